// MEL parsing and evaluation.
#include "Interp.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string_view>

#include "../core/Core.h"
#include "MPxCommand.h"

namespace vrqhost {
namespace mel {

namespace {

using namespace std::string_view_literals;

// Caps how deep statement(), expression() and unary() may nest together. A pair of parentheses
// costs two levels, one in expression() and one in unary().
constexpr int kMaxParseDepth = 200;
// Caps the procedure calls in progress at one time, so that a procedure calling itself without end
// becomes a script error.
constexpr int kMaxCallDepth = 200;
// Counted per run of a loop, not per script: an inner loop starts again from zero each time the
// outer one reaches it.
constexpr long long kMaxLoopIterations = 1000000;
// The largest index allowed, itself included. Writing past the end of an array grows it to the
// index, so this also bounds what one assignment can allocate.
constexpr size_t kMaxArrayIndex = 10000000;
// A string that grows past this is a script error, long before it could take the
// host's memory (a doubling loop reaches it in a few dozen steps).
constexpr size_t kMaxStringBytes = size_t(1) << 28;

// Carries a script fault, from parsing and running alike, up to whoever handles it.
// Interpreter::execute() and callCommand() turn it into a message and a failed MStatus; the script
// functions catch and catchQuiet turn it into the value 1.
struct MelError {
    int line;
    std::string message;
};

// ---- syntax tree ---------------------------------------------------------------------
struct Expr;
// Declared ahead because the two trees hold each other: a backquoted command is an expression made
// of statements, and statements contain expressions.
struct Stmt;
using ExprPtr = std::shared_ptr<Expr>;
using StmtPtr = std::shared_ptr<Stmt>;

// One node type serves all expression kinds and they share its fields. In `$a + 2` name is "+", a
// the variable and b the literal. A Conditional keeps its condition in a, the true branch in b and
// the false branch in args[0].
struct Expr {
    enum Kind { Literal, Var, Assign, Unary, Binary, Call, Backquote, IncDec, ArrayLit, Conditional } kind;
    int line = 0;
    Value literal;
    std::string name;         // variable or function name, operator text
    ExprPtr index;            // Var: optional subscript
    ExprPtr a, b;             // operands
    std::vector<ExprPtr> args;
    StmtPtr command;          // Backquote
    bool prefix = false;      // IncDec
};

// An argument as written in a command: either a bare word, with its characters in text, or an
// expression in expr that is evaluated when the command runs.
struct CmdArg {
    bool word = false;  // a bare word
    std::string text;
    ExprPtr expr;
};

struct Param {
    // Already the array type when the parameter was written with brackets, as in `string $s[]`.
    Value::Type type;
    std::string name;
};

// One node type serves all statement kinds. Running a tree does not change it, so a loop or
// procedure body can be run again and again from the same nodes.
struct Stmt {
    enum Kind { Empty, Block, ExprStmt, Command, Decl, If, While, DoWhile, For, ForIn, Return, Break, Continue, Proc } kind;
    int line = 0;
    std::vector<StmtPtr> body;  // Block
    ExprPtr expr;               // ExprStmt, If/While cond, Return value, ForIn array
    std::string name;           // Command name, ForIn variable, Proc name
    std::vector<CmdArg> cmdArgs;
    // Decl
    bool global = false;
    Value::Type declType = Value::Void;
    // One name of a declaration. `int $a[3], $b = 2` gives two of them, the first with a size and
    // the second with an init; both pointers are null where nothing was written.
    struct Declarator {
        std::string name;
        bool array = false;
        ExprPtr size, init;
    };
    std::vector<Declarator> decls;
    // thenS and elseS belong to If, with elseS null when there is no else; loopBody serves all
    // four loop kinds.
    StmtPtr thenS, elseS, init, step, loopBody;
    // If, While, DoWhile and For read their condition from cond. In a For both may be null:
    // without cond the loop goes on until a break or the iteration limit, and without stepExpr
    // nothing runs between passes.
    ExprPtr cond, stepExpr;
    // Proc
    std::shared_ptr<ProcDef> proc;
};

}  // namespace

// A procedure as its proc statement defined it. Both the statement and the interpreter's table
// share ownership, so it outlives the tree of the script that defined it.
struct ProcDef {
    std::string name;
    // Stays Void when no return type is written, and callProc() then drops the value of a return.
    Value::Type returnType = Value::Void;
    std::vector<Param> params;
    StmtPtr body;
};

namespace {

// ---- parser ----------------------------------------------------------------------------
struct BinaryOperator {
    std::string_view text;
    int level;  // operators of a higher level bind tighter
};
// Two-character operators before the one-character ones they start with.
constexpr BinaryOperator kBinaryOperators[] = {
    {"||"sv, 0}, {"&&"sv, 1}, {"=="sv, 2}, {"!="sv, 2}, {"<="sv, 3}, {">="sv, 3}, {"<"sv, 3},
    {">"sv, 3},  {"+"sv, 4},  {"-"sv, 4},  {"*"sv, 5},  {"/"sv, 5},  {"%"sv, 5},
};

// Recursive-descent parser that reads characters directly, without a separate token pass.
// statement() picks a form from the first word and calls expression() for the parts that are
// expressions; a backquote leads from there back to commandStatement(). A method leaves the cursor
// right behind what it consumed, and the first error throws.
class Parser {
public:
    // Only a reference is kept, so the text has to outlive the parser.
    explicit Parser(const std::string& text) : t_(text) {}

    std::vector<StmtPtr> program() {
        std::vector<StmtPtr> out;
        // Blanks are skipped before each end test. Otherwise a trailing newline or comment would
        // look like one more statement and fail with an unexpected end of text.
        skip();
        while (!atEnd()) {
            out.push_back(statement());
            skip();
        }
        return out;
    }

private:
    const std::string& t_;
    size_t p_ = 0;
    // Only get() counts lines. Code that moves p_ directly must not pass over a newline, or must
    // set line_ along with it.
    int line_ = 1;
    int depth_ = 0;

    // Holds one level for its lifetime, so the guarded methods give it back on whichever return
    // they take.
    struct DepthGuard {
        Parser& p;
        explicit DepthGuard(Parser& parser) : p(parser) {
            if (++p.depth_ > kMaxParseDepth) p.error("Nesting too deep");
        }
        ~DepthGuard() { --p.depth_; }
    };

    [[noreturn]] void error(const std::string& what) const { throw MelError{line_, what}; }
    bool atEnd() const { return p_ >= t_.size(); }
    // Answers '\0' past the end, which lets callers compare characters without a bounds test. The
    // text may itself contain a '\0', so the end is decided by atEnd().
    char peek(size_t ahead = 0) const { return p_ + ahead < t_.size() ? t_[p_ + ahead] : '\0'; }
    char get() {
        char c = peek();
        if (!atEnd()) {
            if (c == '\n') ++line_;
            ++p_;
        }
        return c;
    }
    void skip() {
        // Most calls find the next token right at the cursor: a printable character that
        // starts no comment.
        if (!atEnd()) {
            const unsigned char c = static_cast<unsigned char>(t_[p_]);
            // A '/' takes the slower way because it may open a comment; when it is a division,
            // skipBlanksAndComments() leaves it in place.
            if (c > ' ' && c < 0x7f && c != '/') return;
        }
        skipBlanksAndComments();
    }
    void skipBlanksAndComments() {
        for (;;) {
            while (!atEnd() && std::isspace(static_cast<unsigned char>(peek()))) get();
            if (peek() == '/' && peek(1) == '/') {
                while (!atEnd() && peek() != '\n') get();
            } else if (peek() == '/' && peek(1) == '*') {
                get();
                get();
                while (!atEnd() && !(peek() == '*' && peek(1) == '/')) get();
                if (atEnd()) error("Unterminated comment");
                get();
                get();
            } else {
                return;
            }
        }
    }
    // Skips blanks on the same line only (command words end at a newline-free terminator).
    void skipBlanks() {
        for (;;) {
            while (!atEnd() && std::isspace(static_cast<unsigned char>(peek()))) get();
            if (peek() == '/' && (peek(1) == '/' || peek(1) == '*')) {
                skip();
                continue;
            }
            return;
        }
    }
    // Whether the text at the cursor starts with s.
    bool at(std::string_view s) const {
        // The subtraction cannot wrap, because the cursor never moves beyond the end of the text.
        if (t_.size() - p_ < s.size()) return false;
        for (size_t i = 0; i < s.size(); ++i)
            if (t_[p_ + i] != s[i]) return false;
        return true;
    }
    // Skips blanks and comments even when it then refuses, but consumes s only on a match. Whole
    // words are required for keywords, so accept("in") leaves `index` alone. s must not be empty,
    // since its first character is read.
    bool accept(std::string_view s) {
        skip();
        const size_t n = s.size();
        if (!at(s)) return false;
        // Keywords must not run into identifier characters.
        if (std::isalpha(static_cast<unsigned char>(s[0])) && isIdent(peek(n))) return false;
        for (size_t i = 0; i < n; ++i) get();
        return true;
    }
    void expect(std::string_view s) {
        if (!accept(s)) error("Syntax error: expected '" + std::string(s) + "'");
    }
    // Whether an assignment or binary operator can start with the character.
    static bool startsOperator(char c) {
        // A cheap test made before the operator tables are searched. True promises nothing: a
        // single '|' passes here and then matches no operator. The first character of a new
        // operator has to be listed, or it would not be found.
        switch (c) {
            case '|': case '&': case '=': case '!': case '<': case '>': case '+': case '-': case '*': case '/': case '%':
                return true;
            default:
                return false;
        }
    }
    static bool isIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
    static bool isIdent(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
    // The end of the run of identifier characters from q (no line ends among them).
    size_t identEnd(size_t q) const {
        while (q < t_.size() && isIdent(t_[q])) ++q;
        return q;
    }
    std::string ident() {
        skip();
        if (!isIdentStart(peek())) error("Syntax error: expected a name");
        const size_t start = p_;
        p_ = identEnd(p_);
        return t_.substr(start, p_ - start);
    }
    // Skips no blanks, so callers do that first; the result is empty when no name starts at the
    // cursor. It is a view into the text and stays valid after the cursor moves, which the break
    // and continue branch of statement() uses.
    std::string_view peekIdent() const {
        if (p_ >= t_.size() || !isIdentStart(t_[p_])) return {};
        return std::string_view(t_).substr(p_, identEnd(p_) - p_);
    }
    std::string varName() {
        skip();
        if (peek() != '$') error("Syntax error: expected a variable");
        if (!isIdentStart(peek(1))) {
            get();
            error("Syntax error: bad variable name");
        }
        const size_t start = p_;
        // Starts one past the '$', which is no identifier character and would end the run at once.
        // The '$' stays in the returned name, so variables are stored and looked up as `$name`.
        p_ = identEnd(p_ + 1);
        return t_.substr(start, p_ - start);
    }
    // Leaves t and the cursor alone when no type stands there, which lets procDef() treat the
    // return type as optional. The whole identifier is compared, so `integer` does not pass for
    // `int`.
    bool typeWord(Value::Type& t) {
        const std::string_view w = peekIdent();
        if (w == "int") t = Value::Int;
        else if (w == "float") t = Value::Float;
        else if (w == "string") t = Value::String;
        else return false;
        for (size_t i = 0; i < w.size(); ++i) get();
        return true;
    }

    StmtPtr make(Stmt::Kind k) {
        auto s = std::make_shared<Stmt>();
        s->kind = k;
        // The line of the cursor at the time of the call. Statement forms make their node before
        // parsing the rest, so a fault in a statement of several lines is reported near its start.
        s->line = line_;
        return s;
    }
    ExprPtr makeE(Expr::Kind k) {
        auto e = std::make_shared<Expr>();
        e->kind = k;
        e->line = line_;
        return e;
    }

    // Keywords are tested before the command form, because otherwise `if` or `int` would be read
    // as the name of a command. Text that starts with neither a name, ';' nor '{' is an
    // expression, such as `$a = 1`.
    StmtPtr statement() {
        DepthGuard guard(*this);
        skip();
        if (atEnd()) error("Syntax error: unexpected end of text");
        char c = peek();
        if (c == ';') {
            get();
            return make(Stmt::Empty);
        }
        // A brace at the start of a statement opens a block; array literals are recognised where
        // an expression or a command argument is expected.
        if (c == '{') return block();
        const std::string_view w = peekIdent();
        if (w == "global") {
            // Looks past `global` for `proc`. If a variable follows instead, cursor and line go
            // back together and `global` is consumed a second time before the declaration.
            size_t save = p_;
            int saveLine = line_;
            accept("global");
            skip();
            if (peekIdent() == "proc") return procDef(true);
            p_ = save;
            line_ = saveLine;
            accept("global");
            return declaration(true);
        }
        if (w == "proc") return procDef(false);
        if (w == "int" || w == "float" || w == "string") return declaration(false);
        if (w == "vector" || w == "matrix") error("The " + std::string(w) + " type is not supported");
        if (w == "if") return ifStmt();
        if (w == "while") return whileStmt();
        if (w == "do") return doStmt();
        if (w == "for") return forStmt();
        if (w == "return") {
            accept("return");
            auto s = make(Stmt::Return);
            skip();
            // A plain `return;` leaves expr null, which exec() turns into a value with no type.
            if (peek() != ';') s->expr = expression();
            endStatement();
            return s;
        }
        if (w == "break" || w == "continue") {
            accept(w);
            auto s = make(w == "break" ? Stmt::Break : Stmt::Continue);
            endStatement();
            return s;
        }
        if (!w.empty()) {
            // name(...) with the parenthesis right after the name is a call expression;
            // anything else after a name is a command whose words may be (expressions).
            size_t q = p_ + w.size();
            // So `size($a) + 1` is an addition, while `size ($a)` is a command with one argument.
            if (q < t_.size() && t_[q] == '(') {
                auto s = make(Stmt::ExprStmt);
                s->expr = expression();
                endStatement();
                return s;
            }
            auto s = commandStatement();
            endStatement();
            return s;
        }
        auto s = make(Stmt::ExprStmt);
        s->expr = expression();
        endStatement();
        return s;
    }

    void endStatement() {
        skip();
        // The '}' is only looked at, because block() has to see it to end its loop.
        if (atEnd() || peek() == '}') return;  // the last statement of a text or block
        expect(";");
    }

    StmtPtr block() {
        expect("{");
        auto s = make(Stmt::Block);
        for (;;) {
            skip();
            if (atEnd()) error("Syntax error: missing '}'");
            if (peek() == '}') break;
            s->body.push_back(statement());
        }
        get();
        return s;
    }

    StmtPtr declaration(bool global) {
        auto s = make(Stmt::Decl);
        s->global = global;
        skip();
        if (!typeWord(s->declType)) error("Syntax error: expected a type");
        do {
            Stmt::Declarator d;
            d.name = varName();
            skip();
            if (peek() == '[') {
                get();
                // `$a[]` and `$a[4]` both declare an array; the first leaves size null and starts
                // out empty.
                d.array = true;
                skip();
                if (peek() != ']') d.size = expression();
                expect("]");
            }
            if (accept("=")) d.init = expression();
            s->decls.push_back(std::move(d));
        } while (accept(","));
        endStatement();
        return s;
    }

    // Expects the cursor before `proc`, with `global` already consumed. Parsing defines nothing
    // yet: the procedure can be called once exec() has reached this statement and put it into
    // procs.
    StmtPtr procDef(bool global) {
        expect("proc");
        auto s = make(Stmt::Proc);
        auto def = std::make_shared<ProcDef>();
        skip();
        Value::Type rt;
        if (typeWord(rt)) {
            skip();
            if (peek() == '[') {
                get();
                expect("]");
                rt = arrayType(rt);
            }
            def->returnType = rt;
        }
        def->name = ident();
        expect("(");
        skip();
        if (peek() != ')') {
            do {
                skip();
                Param prm;
                if (!typeWord(prm.type)) error("Syntax error: expected a parameter type");
                prm.name = varName();
                skip();
                if (peek() == '[') {
                    get();
                    expect("]");
                    prm.type = arrayType(prm.type);
                }
                def->params.push_back(std::move(prm));
            } while (accept(","));
        }
        expect(")");
        def->body = block();
        (void)global;  // every procedure is visible everywhere in this stand-in
        s->name = def->name;
        s->proc = def;
        return s;
    }

    StmtPtr ifStmt() {
        expect("if");
        auto s = make(Stmt::If);
        expect("(");
        s->cond = expression();
        expect(")");
        // An else goes to the nearest if, since the inner statement() looks for it before
        // returning here. In `if ($a) if ($b) f; else g;` it belongs to the test of $b.
        s->thenS = statement();
        skip();
        if (peekIdent() == "else") {
            accept("else");
            s->elseS = statement();
        }
        return s;
    }

    StmtPtr whileStmt() {
        expect("while");
        auto s = make(Stmt::While);
        expect("(");
        s->cond = expression();
        expect(")");
        s->loopBody = statement();
        return s;
    }

    StmtPtr doStmt() {
        expect("do");
        auto s = make(Stmt::DoWhile);
        // The body consumes its own ';' or '}' before `while` is looked for, as in `do $i++; while
        // ($i < 3);`.
        s->loopBody = statement();
        expect("while");
        expect("(");
        s->cond = expression();
        expect(")");
        endStatement();
        return s;
    }

    StmtPtr forStmt() {
        expect("for");
        expect("(");
        skip();
        // for ($x in $array)
        size_t save = p_;
        // `$x in` and `$i = 0` both begin with a variable, so it is read on trial. Without `in`
        // behind it, cursor and line return to the '$' and the first clause is parsed from there
        // as an expression.
        int saveLine = line_;
        if (peek() == '$') {
            std::string v = varName();
            skip();
            if (peekIdent() == "in") {
                accept("in");
                auto s = make(Stmt::ForIn);
                s->name = v;
                s->expr = expression();
                expect(")");
                s->loopBody = statement();
                return s;
            }
            p_ = save;
            line_ = saveLine;
        }
        auto s = make(Stmt::For);
        skip();
        if (peek() != ';') {
            auto init = make(Stmt::ExprStmt);
            init->expr = expression();
            s->init = init;
            while (accept(",")) {
                auto blockS = make(Stmt::Block);
                blockS->body.push_back(s->init);
                auto more = make(Stmt::ExprStmt);
                more->expr = expression();
                blockS->body.push_back(more);
                s->init = blockS;
            }
        }
        expect(";");
        skip();
        if (peek() != ';') s->cond = expression();
        expect(";");
        skip();
        if (peek() != ')') s->stepExpr = expression();
        expect(")");
        s->loopBody = statement();
        return s;
    }

    // ---- command syntax: name word word -flag (expr) $var "text" `cmd` ...
    StmtPtr commandStatement(char terminator = ';') {
        auto s = make(Stmt::Command);
        s->name = ident();
        for (;;) {
            skipBlanks();
            char c = peek();
            // The terminator is only looked at here, and the caller consumes it. Inside backquotes
            // a ';' ends the command as well, so several can stand in one pair.
            if (atEnd() || c == ';' || c == '}' || c == terminator) break;
            CmdArg arg;
            if (c == '"') {
                // Reads the quoted text alone and no operator behind it: `print "a" + "b"` has
                // three arguments, the middle one the word `+`. To join the two they must stand in
                // parentheses.
                arg.expr = primary();
            } else if (c == '$') {
                arg.expr = variable();
            } else if (c == '(') {
                get();
                arg.expr = expression();
                expect(")");
            } else if (c == '`') {
                arg.expr = backquote();
            } else if (c == '{') {
                arg.expr = arrayLiteral();
            } else {
                // A word is kept as written, so flags, paths and numbers such as `-tx` or `0.5`
                // arrive as text. A '$' in the middle starts no variable: `a$b` is one word.
                arg.word = true;
                while (!atEnd()) {
                    char d = peek();
                    if (std::isspace(static_cast<unsigned char>(d)) || d == ';' || d == '`' || d == '"' ||
                        d == terminator || d == '}' || d == '(' || d == ')')
                        break;
                    arg.text += get();
                }
                // A ')' with no partner gets here with nothing consumed; without the error the
                // outer loop would stand still on it.
                if (arg.text.empty()) error(std::string("Syntax error near '") + c + "'");
            }
            s->cmdArgs.push_back(std::move(arg));
        }
        return s;
    }

    ExprPtr backquote() {
        if (get() != '`') error("Syntax error: expected '`'");
        auto e = makeE(Expr::Backquote);
        skip();
        // The Block serves as a container only. eval() runs its statements one by one without
        // opening a scope, so variables they create live in the surrounding one.
        auto blockS = make(Stmt::Block);
        for (;;) {
            skip();
            if (atEnd()) error("Syntax error: missing closing '`'");
            if (peek() == '`') break;
            const std::string_view w = peekIdent();
            if (w.empty()) error("Syntax error: expected a command inside '`'");
            size_t q = p_ + w.size();
            // The same rule as in statement(): a parenthesis right behind the name makes a call
            // expression, anything else a command.
            if (q < t_.size() && t_[q] == '(') {
                auto st = make(Stmt::ExprStmt);
                st->expr = expression();
                blockS->body.push_back(st);
            } else {
                blockS->body.push_back(commandStatement('`'));
            }
            skip();
            if (peek() == ';') get();
        }
        get();
        e->command = blockS;
        return e;
    }

    // `{}` gives a node without args, which eval() makes an empty int array.
    ExprPtr arrayLiteral() {
        expect("{");
        auto e = makeE(Expr::ArrayLit);
        skip();
        if (peek() != '}') {
            do {
                e->args.push_back(expression());
            } while (accept(","));
        }
        expect("}");
        return e;
    }

    // ---- expressions
    ExprPtr expression() {
        DepthGuard guard(*this);
        return assignment();
    }

    ExprPtr assignment() {
        // The left side is parsed as a full conditional first and only checked to be a variable
        // once an assignment operator follows.
        ExprPtr lhs = conditional();
        skip();
        if (!startsOperator(peek())) return lhs;
        for (std::string_view op : {"+="sv, "-="sv, "*="sv, "/="sv, "="sv}) {
            // The second test keeps the first '=' of `==` from being taken as an assignment.
            if (at(op) && !(op[0] == '=' && peek(1) == '=')) {
                if (lhs->kind != Expr::Var) error("Syntax error: cannot assign to this expression");
                for (size_t i = 0; i < op.size(); ++i) get();
                auto e = makeE(Expr::Assign);
                e->name = std::string(op);
                e->a = std::move(lhs);
                // Recursing here makes assignment group to the right: `$a = $b = 3` sets $b first
                // and then gives $a the value stored in $b.
                e->b = assignment();
                return e;
            }
        }
        return lhs;
    }

    // The binary operator at the cursor, null when there is none.
    const BinaryOperator* binaryOperator() const {
        if (!startsOperator(peek())) return nullptr;
        for (const BinaryOperator& op : kBinaryOperators) {
            if (!at(op.text)) continue;
            // Keep "<" from eating "<=", "*" from "*=", and "+" from "+=" / "++".
            const char after = peek(op.text.size());
            // In `$a += 2` this finds no operator at the '+', so binary() returns $a and
            // assignment() gets to see the whole `+=`.
            if (op.text.size() == 1 &&
                (after == '=' || (op.text[0] == '+' && after == '+') || (op.text[0] == '-' && after == '-')))
                continue;
            return &op;
        }
        return nullptr;
    }
    // Operands joined by operators of at least that level; each level is left-associative.
    ExprPtr binary(int lowestLevel) {
        // Precedence climbing. In `1 + 2 * 3` the '+' has level 4, so its right side is parsed
        // from level 5 and takes in `2 * 3`. In `8 - 3 - 2` the right side stops before the second
        // '-', so 8 - 3 is joined first and the loop then subtracts 2.
        ExprPtr lhs = unary();
        for (;;) {
            skip();
            const BinaryOperator* op = binaryOperator();
            if (!op || op->level < lowestLevel) return lhs;
            for (size_t i = 0; i < op->text.size(); ++i) get();
            auto e = makeE(Expr::Binary);
            e->name = std::string(op->text);
            e->a = std::move(lhs);
            e->b = binary(op->level + 1);
            lhs = std::move(e);
        }
    }
    // cond ? a : b
    ExprPtr conditional() {
        ExprPtr c = binary(0);
        skip();
        if (peek() != '?') return c;
        get();
        auto e = makeE(Expr::Conditional);
        e->a = std::move(c);
        e->b = expression();
        expect(":");
        // Parsing the false branch as another conditional groups chains to the right: `$a ? 1 : $b
        // ? 2 : 3` asks about $b only when $a is false.
        e->args.push_back(conditional());
        return e;
    }

    // Signs bind tighter than the binary operators, so `-$a * 2` negates first. The doubled signs
    // are tested before the single ones: `--1` is therefore refused for want of a variable, while
    // `- -1` negates twice.
    ExprPtr unary() {
        DepthGuard guard(*this);
        skip();
        if ((peek() == '+' && peek(1) == '+') || (peek() == '-' && peek(1) == '-')) {
            auto e = makeE(Expr::IncDec);
            // One of the two characters is enough for eval() to tell the direction; the other is
            // consumed and dropped.
            e->name = std::string(1, get());
            get();
            e->prefix = true;
            e->a = unary();
            if (e->a->kind != Expr::Var) error("Syntax error: ++/-- needs a variable");
            return e;
        }
        if (peek() == '!' || peek() == '-' || peek() == '+') {
            auto e = makeE(Expr::Unary);
            e->name = std::string(1, get());
            e->a = unary();
            return e;
        }
        return postfix();
    }

    ExprPtr postfix() {
        ExprPtr e = primary();
        skip();
        // Blanks may stand before the sign, so `$a ++` is an increment too. Behind anything but a
        // variable the sign is left where it is.
        if (e->kind == Expr::Var && ((peek() == '+' && peek(1) == '+') || (peek() == '-' && peek(1) == '-'))) {
            auto x = makeE(Expr::IncDec);
            x->name = std::string(1, get());
            get();
            x->a = std::move(e);
            return x;
        }
        return e;
    }

    ExprPtr variable() {
        auto e = makeE(Expr::Var);
        e->name = varName();
        // No blanks are skipped first, so the bracket has to touch the name to be a subscript. In
        // a command this makes `$a[1]` a single argument.
        if (peek() == '[') {
            get();
            e->index = expression();
            expect("]");
        }
        return e;
    }

    ExprPtr primary() {
        skip();
        char c = peek();
        if (c == '$') return variable();
        if (c == '(') {
            get();
            // Parentheses leave no node behind. The inner expression is returned as it is, so
            // `($a)` still counts as a variable and can be assigned to.
            ExprPtr e = expression();
            expect(")");
            return e;
        }
        if (c == '`') return backquote();
        if (c == '{') return arrayLiteral();
        if (c == '"') {
            get();
            std::string s;
            for (;;) {
                if (atEnd()) error("Syntax error: unterminated string");
                // A run without quotes, escapes or line ends is taken whole: names of deep
                // paths make long literals.
                size_t run = p_;
                while (run < t_.size() && t_[run] != '"' && t_[run] != '\\' && t_[run] != '\n') ++run;
                s.append(t_, p_, run - p_);
                // The run holds no newline, so jumping over it leaves line_ correct; newlines go
                // through get() below.
                p_ = run;
                // Returns to the test at the top of the loop, which reports the missing quote.
                if (atEnd()) continue;
                char d = get();
                if (d == '"') break;
                if (d == '\\') {
                    if (atEnd()) error("Syntax error: unterminated string");
                    char x = get();
                    switch (x) {
                        case 'n': s += '\n'; break;
                        case 't': s += '\t'; break;
                        case 'r': s += '\r'; break;
                        // Other escaped characters stand for themselves: `\"` gives a quote and
                        // `\\` one backslash.
                        default: s += x; break;
                    }
                    continue;
                }
                s += d;
            }
            auto e = makeE(Expr::Literal);
            e->literal = Value::ofString(s);
            return e;
        }
        // A sign is not part of the number; `-5` is a unary minus applied to 5. Both `.5` and `5.`
        // are read as floats.
        if (std::isdigit(static_cast<unsigned char>(c)) || (c == '.' && std::isdigit(static_cast<unsigned char>(peek(1))))) {
            size_t start = p_;
            bool isFloat = false;
            while (std::isdigit(static_cast<unsigned char>(peek()))) get();
            if (peek() == '.') {
                isFloat = true;
                get();
                while (std::isdigit(static_cast<unsigned char>(peek()))) get();
            }
            // An 'e' counts as an exponent only with digits behind it. `2e3` and `2e-3` are
            // floats, while in `2em` the number ends after the 2.
            if ((peek() == 'e' || peek() == 'E') &&
                (std::isdigit(static_cast<unsigned char>(peek(1))) ||
                 ((peek(1) == '-' || peek(1) == '+') && std::isdigit(static_cast<unsigned char>(peek(2)))))) {
                isFloat = true;
                get();
                if (peek() == '-' || peek() == '+') get();
                while (std::isdigit(static_cast<unsigned char>(peek()))) get();
            }
            std::string num = t_.substr(start, p_ - start);
            auto e = makeE(Expr::Literal);
            // An integer literal too large for long long becomes the largest one, because
            // strtoll() clamps.
            e->literal = isFloat ? Value::ofFloat(std::strtod(num.c_str(), nullptr))
                                 : Value::ofInt(std::strtoll(num.c_str(), nullptr, 10));
            return e;
        }
        if (isIdentStart(c)) {
            std::string name = ident();
            skip();
            // A bare word inside an expression can only be a function name. Unlike at the start of
            // a statement, blanks may stand before the parenthesis.
            if (peek() != '(') error("Syntax error: unexpected word '" + name + "'");
            get();
            auto e = makeE(Expr::Call);
            e->name = name;
            skip();
            if (peek() != ')') {
                do {
                    e->args.push_back(expression());
                } while (accept(","));
            }
            expect(")");
            return e;
        }
        if (atEnd()) error("Syntax error: unexpected end of text");
        error(std::string("Syntax error near '") + c + "'");
    }
};

// ---- evaluation --------------------------------------------------------------------------
struct Variable {
    Value value;
    Value::Type type = Value::Void;
};
using VarRef = std::shared_ptr<Variable>;

// The variables of one running text or procedure call. lookup() searches the newest frame alone,
// so a procedure does not see the locals of its caller.
struct Frame {
    // Innermost scope last. There has to be at least one before anything runs, because
    // declareLocal() writes into the last.
    std::vector<std::map<std::string, VarRef>> scopes;
    // Set for script text, where globals are found without a declaration and `return` is an error.
    bool topLevel = false;
};

// Thrown by a return statement and caught in callProc(), unwinding the blocks and loops in
// between. It is no MelError, so the script function catch does not stop it.
struct ReturnSignal {
    Value value;
};
// Ends the nearest running loop; loopPass() catches it and reports it to the loop as false.
struct BreakSignal {};
struct ContinueSignal {};


}  // namespace

// The running state behind Interpreter. exec() runs statements and eval() works out expressions;
// both take a name to the script's procedures first and then to runCommand(), which tries
// built-ins and plug-in commands. Script faults leave as MelError.
struct Interpreter::Impl {
    Interpreter& owner;
    std::map<std::string, VarRef> globals;
    // Searched before the commands, so a procedure can take the place of a command of the same
    // name, except for the names intrinsic() handles.
    std::map<std::string, std::shared_ptr<ProcDef>> procs;
    // Kept across reset(); an entry goes when its command is deregistered.
    std::map<std::string, PluginCommand> pluginCommands;
    std::vector<Frame> frames;
    // The syntax of the commands in progress, innermost last. A command that runs another one
    // finds its own on top again once the inner one has returned.
    std::vector<MSyntax> runningSyntax;
    // The value of the latest expression or command statement. Backquotes, eval and execute() take
    // their result from it and set the outer value aside meanwhile.
    Value last;
    int callDepth = 0;

    explicit Impl(Interpreter& o) : owner(o) {}

    // -- variables
    VarRef lookup(const std::string& name) {
        // Searches from the inside out, so an inner variable hides an outer one of the same name.
        // The globals come last and only at top level. Null means the name is unknown, which
        // assign() answers by declaring it and readVar() by failing.
        Frame& f = frames.back();
        for (auto it = f.scopes.rbegin(); it != f.scopes.rend(); ++it) {
            auto v = it->find(name);
            if (v != it->end()) return v->second;
        }
        if (f.topLevel) {
            auto g = globals.find(name);
            if (g != globals.end()) return g->second;
        }
        return nullptr;
    }
    // Works on the innermost scope of the newest frame. Declaring a name again in the same scope
    // puts a new variable in place of the old one.
    VarRef declareLocal(const std::string& name, Value::Type t) {
        auto v = std::make_shared<Variable>();
        v->type = t;
        v->value = Value().convertTo(t);
        if (t == Value::Int) v->value = Value::ofInt(0);
        if (t == Value::Float) v->value = Value::ofFloat(0);
        if (t == Value::String) v->value = Value::ofString("");
        frames.back().scopes.back()[name] = v;
        return v;
    }

    // The value a type starts with, also used for a procedure that ends without a return. Void
    // falls to the default and gives a value with no type.
    static Value emptyOf(Value::Type t) {
        switch (t) {
            case Value::Int: return Value::ofInt(0);
            case Value::Float: return Value::ofFloat(0);
            case Value::String: return Value::ofString("");
            case Value::IntArray: return Value::ofInts({});
            case Value::FloatArray: return Value::ofFloats({});
            case Value::StringArray: return Value::ofStrings({});
            default: return Value();
        }
    }

    // Shared by reads, writes and declared array sizes, so one limit holds for all three.
    size_t checkedIndex(const Value& idx, int line) {
        long long i = idx.asInt();
        if (i < 0 || static_cast<unsigned long long>(i) > kMaxArrayIndex)
            throw MelError{line, "Array index out of range: " + std::to_string(i)};
        return static_cast<size_t>(i);
    }

    // Grows the array when needed: writing index 5 into an array of two gives six elements, the
    // gap filled with 0 or empty strings. The index must have passed checkedIndex(), which bounds
    // that growth.
    void assignElement(Variable& v, size_t index, const Value& val, int line) {
        switch (v.type) {
            case Value::IntArray:
                if (v.value.ia.size() <= index) v.value.ia.resize(index + 1, 0);
                v.value.ia[index] = val.asInt();
                break;
            case Value::FloatArray:
                if (v.value.fa.size() <= index) v.value.fa.resize(index + 1, 0.0);
                v.value.fa[index] = val.asFloat();
                break;
            case Value::StringArray:
                if (v.value.sa.size() <= index) v.value.sa.resize(index + 1);
                v.value.sa[index] = val.asString();
                break;
            default:
                throw MelError{line, "Variable is not an array"};
        }
    }

    // Declares an unknown name in the innermost scope with the type of the value; `$a[2] = "x"`
    // makes it a string array. The result is what was stored after conversion, and chained
    // assignments pass that on.
    Value assign(const Expr& target, const Value& val, int line) {
        VarRef v = lookup(target.name);
        if (!v) {
            if (target.index) {
                v = declareLocal(target.name, arrayType(val.type == Value::Void ? Value::String : val.type));
            } else {
                if (val.type == Value::Void) throw MelError{line, "Cannot assign a value with no type to " + target.name};
                v = declareLocal(target.name, val.type);
            }
        }
        if (target.index) {
            size_t idx = checkedIndex(eval(*target.index), line);
            assignElement(*v, idx, val, line);
            return v->value.element(idx);
        }
        // Arrays and scalars do not replace each other. A value with no type passes in both cases
        // and is left to convertTo().
        if (v->type != Value::Void && v->value.isArray() != val.isArray() && val.type != Value::Void)
            throw MelError{line, "Cannot assign " + std::string(val.isArray() ? "an array" : "a scalar") + " to " +
                                     target.name};
        v->value = val.convertTo(v->type);
        return v->value;
    }

    Value readVar(const Expr& e) {
        VarRef v = lookup(e.name);
        // Reading does not declare a name, so a misspelt variable is reported here.
        if (!v) throw MelError{e.line, "Variable " + e.name + " is used before it is declared"};
        if (e.index) {
            if (!v->value.isArray()) throw MelError{e.line, e.name + " is not an array"};
            return v->value.element(checkedIndex(eval(*e.index), e.line));
        }
        return v->value;
    }

    // -- expressions
    Value eval(const Expr& e) {
        switch (e.kind) {
            case Expr::Literal: return e.literal;
            case Expr::Var: return readVar(e);
            case Expr::ArrayLit: {
                std::vector<Value> items;
                // The widest type among the items wins: {1, 2.5} becomes floats and {1, "a"}
                // strings. The items are evaluated first and converted in a second pass, once the
                // type is known.
                Value::Type t = Value::Int;
                for (auto& a : e.args) {
                    items.push_back(eval(*a));
                    if (items.back().type == Value::String) t = Value::String;
                    else if (items.back().type == Value::Float && t == Value::Int) t = Value::Float;
                }
                Value out = emptyOf(arrayType(t));
                for (auto& it : items) {
                    if (t == Value::String) out.sa.push_back(it.asString());
                    else if (t == Value::Float) out.fa.push_back(it.asFloat());
                    else out.ia.push_back(it.asInt());
                }
                return out;
            }
            case Expr::Assign: {
                // The right side runs before the variable is looked up or created, so `$a = $a +
                // 1` fails when $a is unknown.
                Value rhs = eval(*e.b);
                if (e.name != "=") {
                    Value cur = readVar(*e.a);
                    // `$a += 2` is worked out as `$a + 2`, taking the first character of the
                    // operator, and then assigned. The variable has to exist already; on a string
                    // `+=` appends.
                    rhs = arith(std::string(1, e.name[0]), cur, rhs, e.line);
                }
                return assign(*e.a, rhs, e.line);
            }
            case Expr::IncDec: {
                Value cur = readVar(*e.a);
                Value next = arith(e.name == "+" ? "+" : "-", cur, Value::ofInt(1), e.line);
                Value stored = assign(*e.a, next, e.line);
                // `$i++` gives the value from before the step, `++$i` the one stored.
                return e.prefix ? stored : cur;
            }
            case Expr::Unary: {
                Value v = eval(*e.a);
                // Tested before the check for numbers, so '!' also takes strings and arrays,
                // judged by truthy().
                if (e.name == "!") return Value::ofInt(v.truthy() ? 0 : 1);
                if (v.isArray() || v.type == Value::String) throw MelError{e.line, "Unary " + e.name + " needs a number"};
                if (e.name == "+") return v;
                return v.type == Value::Int ? Value::ofInt(-v.i) : Value::ofFloat(-v.f);
            }
            case Expr::Binary: {
                // Both logical operators are settled before the general case evaluates its
                // operands, so the right side is skipped once the left decides. `size($a) && $a[0]
                // > 1` does not read an element of an empty array.
                if (e.name == "&&") return Value::ofInt(eval(*e.a).truthy() && eval(*e.b).truthy());
                if (e.name == "||") return Value::ofInt(eval(*e.a).truthy() || eval(*e.b).truthy());
                Value l = eval(*e.a), r = eval(*e.b);
                return arith(e.name, l, r, e.line);
            }
            case Expr::Call: return call(e);
            // Only the chosen branch is evaluated, so side effects in the other do not happen.
            case Expr::Conditional: return eval(*e.a).truthy() ? eval(*e.b) : eval(*e.args[0]);
            case Expr::Backquote: {
                Value saved = last;
                // Cleared so that commands without a result give a value with no type instead of
                // what an earlier statement left.
                last = Value();
                for (auto& st : e.command->body) exec(*st);
                Value r = last;
                last = saved;
                return r;
            }
        }
        return Value();
    }

    // The cases come in a fixed order: arrays are refused, '+' with a string on either side joins
    // text, two strings compare as text, and the rest is numeric. So "10" < "9" is true, but "10"
    // < 9 is false.
    Value arith(const std::string& op, const Value& l, const Value& r, int line) {
        if (l.isArray() || r.isArray()) throw MelError{line, "Operator " + op + " does not take arrays"};
        if (op == "+" && (l.type == Value::String || r.type == Value::String)) {
            std::string left = l.asString(), right = r.asString();
            // Tested on the two lengths before joining, so the oversized string is not built.
            if (left.size() + right.size() > kMaxStringBytes)
                throw MelError{line, "A string of " + std::to_string(left.size() + right.size()) +
                                         " bytes is longer than the " + std::to_string(kMaxStringBytes) +
                                         " a string can hold"};
            return Value::ofString(left + right);
        }
        if (l.type == Value::String && r.type == Value::String) {
            int c = l.s.compare(r.s);
            if (op == "==") return Value::ofInt(c == 0);
            if (op == "!=") return Value::ofInt(c != 0);
            if (op == "<") return Value::ofInt(c < 0);
            if (op == ">") return Value::ofInt(c > 0);
            if (op == "<=") return Value::ofInt(c <= 0);
            if (op == ">=") return Value::ofInt(c >= 0);
        }
        // One float operand is enough for float arithmetic: 7 / 2 is 3, while 7 / 2.0 is 3.5.
        bool integer = l.type != Value::Float && r.type != Value::Float;
        if (integer) {
            long long a = l.asInt(), b = r.asInt();
            // Added as unsigned, where overflow wraps around; signed overflow would be undefined
            // in C++. Subtraction and multiplication do the same.
            if (op == "+") return Value::ofInt(static_cast<long long>(static_cast<unsigned long long>(a) + static_cast<unsigned long long>(b)));
            if (op == "-") return Value::ofInt(static_cast<long long>(static_cast<unsigned long long>(a) - static_cast<unsigned long long>(b)));
            if (op == "*") return Value::ofInt(static_cast<long long>(static_cast<unsigned long long>(a) * static_cast<unsigned long long>(b)));
            if (op == "/" || op == "%") {
                // Only the integer branch checks for zero. A float divided by zero gives infinity
                // or NaN in IEEE arithmetic.
                if (b == 0) throw MelError{line, "Division by zero"};
                // The smallest long long divided by -1 has no result that fits and would stop the
                // program on common processors. Negating as unsigned wraps instead, and a
                // remainder by -1 is 0.
                if (b == -1) return Value::ofInt(op == "/" ? static_cast<long long>(0ULL - static_cast<unsigned long long>(a)) : 0);
                return Value::ofInt(op == "/" ? a / b : a % b);
            }
        } else {
            double a = l.asFloat(), b = r.asFloat();
            if (op == "+") return Value::ofFloat(a + b);
            if (op == "-") return Value::ofFloat(a - b);
            if (op == "*") return Value::ofFloat(a * b);
            if (op == "/") return Value::ofFloat(a / b);
            if (op == "%") return Value::ofFloat(std::fmod(a, b));
        }
        // Integers arrive here too, since their branch returns for the arithmetic operators alone.
        // Comparisons give the int 1 or 0.
        double a = l.asFloat(), b = r.asFloat();
        if (op == "==") return Value::ofInt(a == b);
        if (op == "!=") return Value::ofInt(a != b);
        if (op == "<") return Value::ofInt(a < b);
        if (op == ">") return Value::ofInt(a > b);
        if (op == "<=") return Value::ofInt(a <= b);
        if (op == ">=") return Value::ofInt(a >= b);
        throw MelError{line, "Unknown operator " + op};
    }

    // Functions that take their arguments as values rather than command words.
    bool intrinsic(const std::string& name, const std::vector<ExprPtr>& args, int line, Value& out) {
        // The arguments arrive unevaluated because clear needs the variable itself and catch has
        // to evaluate inside its own try. False means the name belongs to none of these. The
        // Command case of exec() lists the same names, and a new one must be added in both places.
        if (name == "size") {
            if (args.size() != 1) throw MelError{line, "size takes one argument"};
            // A variable is measured where it lives: `$a[size($a)] = v` appends without a copy.
            const Expr& a = *args[0];
            VarRef var = a.kind == Expr::Var && !a.index ? lookup(a.name) : nullptr;
            Value copy;
            // The reference stays valid because var or copy outlives it. An unknown variable
            // leaves var null and goes to eval(), which reports it.
            const Value& v = var ? var->value : (copy = eval(a));
            // For a scalar this is the byte length of its text: size("abc") is 3.
            out = Value::ofInt(static_cast<long long>(v.isArray() ? v.size() : v.asString().size()));
            return true;
        }
        if (name == "catch" || name == "catchQuiet") {
            // 1 when the expression failed; the script goes on either way.
            if (args.size() != 1) throw MelError{line, name + " takes one expression"};
            try {
                eval(*args[0]);
                out = Value::ofInt(0);
            } catch (MelError& e) {
                // The one difference between the two names: catchQuiet logs nothing.
                if (name == "catch") Scene::get().message(MessageKind::Error, "line " + std::to_string(e.line) + ": " + e.message);
                out = Value::ofInt(1);
            }
            return true;
        }
        if (name == "eval") {
            std::string text;
            // The pieces are joined by single blanks, and an array contributes each of its
            // elements as a piece.
            for (size_t i = 0; i < args.size(); ++i)
                for (auto& word : eval(*args[i]).asStrings()) text += (text.empty() ? "" : " ") + word;
            out = runText(text, line);
            return true;
        }
        if (name == "clear") {
            for (auto& a : args) {
                if (a->kind != Expr::Var || a->index) throw MelError{line, "clear takes array variables"};
                VarRef v = lookup(a->name);
                if (!v) throw MelError{line, "Variable " + a->name + " is used before it is declared"};
                if (!v->value.isArray()) throw MelError{line, a->name + " is not an array"};
                // The declared type picks the empty value, so the variable stays an array of the
                // same kind. A global is emptied for all scopes that share it.
                v->value = emptyOf(v->type);
            }
            out = Value();
            return true;
        }
        return false;
    }

    // Runs MEL text as a script of its own (its variables are not the caller's); its value
    // is its last statement's. A fault in it is a fault of the line that ran it.
    Value runText(const std::string& text, int line) {
        std::vector<StmtPtr> program;
        try {
            Parser parser(text);
            program = parser.program();
        } catch (MelError& e) {
            throw MelError{line, e.message};
        }
        Frame top;
        // The text counts as top level even when a procedure runs it: globals are visible without
        // a declaration and `return` is refused.
        top.topLevel = true;
        top.scopes.emplace_back();
        frames.push_back(std::move(top));
        Value saved = last;
        last = Value();
        try {
            for (auto& st : program) exec(*st);
        } catch (MelError& e) {
            // The frame has to go before the error leaves, because a catch further out carries on
            // in the frame below it.
            frames.pop_back();
            last = saved;
            throw MelError{line, e.message};
        } catch (...) {
            frames.pop_back();
            last = saved;
            throw;
        }
        frames.pop_back();
        Value value = last;
        last = saved;
        return value;
    }

    Value call(const Expr& e) {
        Value out;
        // Intrinsics come first as they want the expressions themselves; for other names the
        // arguments are evaluated from left to right.
        if (intrinsic(e.name, e.args, e.line, out)) return out;
        std::vector<Value> args;
        for (auto& a : e.args) args.push_back(eval(*a));
        return invoke(e.name, args, e.line);
    }

    Value invoke(const std::string& name, const std::vector<Value>& args, int line) {
        auto p = procs.find(name);
        if (p != procs.end()) return callProc(*p->second, args, line);
        // Called as a function, a command gets ints and floats with their types kept, and other
        // values as strings, one per element of an array. Command statements in exec() pass
        // strings throughout.
        MArgList list;
        for (auto& a : args) {
            if (a.type == Value::Int) list.addArg(static_cast<int>(a.i));
            else if (a.type == Value::Float) list.addArg(a.f);
            else
                for (auto& s : a.asStrings()) list.addArg(MString(s));
        }
        Value result;
        MStatus st = runCommand(name, list, result, line);
        if (!st) throw MelError{line, failureText(name, st)};
        return result;
    }

    // A bare "Failure" or an empty text does not say what went wrong, so the command is named
    // instead; other text is used as it is.
    static std::string failureText(const std::string& name, const MStatus& st) {
        std::string text = st.errorString().asChar();
        if (text == "Failure" || text.empty()) return "Command " + name + " failed";
        return text;
    }

    // A command that fails comes back as a failed MStatus. An unknown name, or an exception out of
    // a plug-in command, leaves as MelError instead, so callers have to be ready for both.
    MStatus runCommand(const std::string& name, const MArgList& args, Value& result, int line) {
        auto b = builtins().find(name);
        // Cleared so that a command that sets no result does not return the one before it.
        owner.result_ = Value();
        if (b != builtins().end()) {
            // Pushed before the command runs, because currentSyntax() answers with the top entry
            // while it works.
            runningSyntax.push_back(b->second.syntax ? b->second.syntax() : MSyntax());
            // A failing built-in leaves nothing it made behind.
            const Scene::Mark before = Scene::get().mark();
            MStatus st = b->second.run(args);
            if (!st) Scene::get().rollback(before);
            runningSyntax.pop_back();
            result = owner.result_;
            return st;
        }
        auto pc = pluginCommands.find(name);
        if (pc != pluginCommands.end()) {
            void* raw = pc->second.creator ? pc->second.creator() : nullptr;
            if (!raw) return MStatus(MStatus::kFailure, "The creator of " + name + " made no command");
            // Owns the new command, which is destroyed when this call ends, by exception as well.
            std::unique_ptr<MPxCommand> cmd(static_cast<MPxCommand*>(raw));
            runningSyntax.push_back(pc->second.syntaxCreator ? pc->second.syntaxCreator() : MSyntax());
            MStatus st;
            try {
                st = cmd->doIt(args);
            } catch (const MelError&) {
                // MelError does not derive from std::exception, so without this branch the
                // catch-all below would replace its message with a general one.
                runningSyntax.pop_back();
                throw;
            } catch (const std::exception& e) {
                // A plug-in's exception must not take the host down.
                runningSyntax.pop_back();
                throw MelError{line, "Command " + name + " threw: " + e.what()};
            } catch (...) {
                runningSyntax.pop_back();
                throw MelError{line, "Command " + name + " threw an exception"};
            }
            runningSyntax.pop_back();
            result = owner.result_;
            return st;
        }
        throw MelError{line, "Cannot find procedure \"" + name + "\""};
    }

    // Runs a procedure in a frame of its own. The parameters fill the first scope, and the body,
    // being a block, opens another on top of it. The checks come before the frame is pushed, so a
    // refused call leaves frames and callDepth unchanged.
    Value callProc(const ProcDef& proc, const std::vector<Value>& args, int line) {
        if (args.size() != proc.params.size())
            throw MelError{line, "Wrong number of arguments to procedure " + proc.name + ": " +
                                     std::to_string(args.size()) + " given, " + std::to_string(proc.params.size()) +
                                     " expected"};
        if (callDepth >= kMaxCallDepth) throw MelError{line, "Procedure calls nested too deeply"};
        Frame f;
        f.scopes.emplace_back();
        for (size_t i = 0; i < args.size(); ++i) {
            const Param& prm = proc.params[i];
            // An argument with no type passes for both kinds of parameter and is left to
            // convertTo().
            if (prm.type == Value::IntArray || prm.type == Value::FloatArray || prm.type == Value::StringArray) {
                if (!args[i].isArray() && args[i].type != Value::Void)
                    throw MelError{line, "Argument " + prm.name + " of " + proc.name + " must be an array"};
            } else if (args[i].isArray()) {
                throw MelError{line, "Argument " + prm.name + " of " + proc.name + " must not be an array"};
            }
            auto v = std::make_shared<Variable>();
            v->type = prm.type;
            v->value = args[i].convertTo(prm.type);
            f.scopes.back()[prm.name] = v;
        }
        frames.push_back(std::move(f));
        ++callDepth;
        // The result when the body ends without a return: zero or empty for the declared type.
        Value ret = emptyOf(proc.returnType);
        try {
            exec(*proc.body);
        } catch (ReturnSignal& r) {
            if (proc.returnType != Value::Void) ret = r.value.convertTo(proc.returnType);
        } catch (...) {
            // Undone on this way out too, since a catch in the caller may keep the script running.
            --callDepth;
            frames.pop_back();
            throw;
        }
        --callDepth;
        frames.pop_back();
        return ret;
    }

    // -- statements
    // Runs one pass of a loop body; false when the body broke out of the loop.
    bool loopPass(const Stmt& loop, long long& n) {
        // n belongs to the calling loop and counts the passes since it was entered. Pass 1000001
        // fails before its body runs.
        if (++n > kMaxLoopIterations)
            throw MelError{loop.line, "Loop ran more than " + std::to_string(kMaxLoopIterations) + " times"};
        try {
            exec(*loop.loopBody);
        } catch (BreakSignal&) {
            return false;
        } catch (ContinueSignal&) {
        }
        // A continue arrives here like the normal end of the body, so a For still evaluates its
        // step.
        return true;
    }

    // Runs one statement. The ExprStmt and Command cases set last, and the other kinds leave it to
    // the statements inside them. Control leaves early by exception: a signal for break, continue
    // and return, MelError for a fault.
    void exec(const Stmt& s) {
        switch (s.kind) {
            case Stmt::Empty: return;
            case Stmt::Block: {
                // A fresh scope for each run, so variables first assigned inside are gone
                // afterwards, and a loop body in braces begins each pass without those of the pass
                // before.
                frames.back().scopes.emplace_back();
                try {
                    for (auto& st : s.body) exec(*st);
                } catch (...) {
                    // The frame may live on after the exception, for instance when a break leaves
                    // this block and the script continues behind the loop.
                    frames.back().scopes.pop_back();
                    throw;
                }
                frames.back().scopes.pop_back();
                return;
            }
            case Stmt::ExprStmt: last = eval(*s.expr); return;
            case Stmt::Command: {
                Value out;
                std::vector<ExprPtr> exprArgs;
                // These names are settled before procs is searched, because their arguments must
                // reach intrinsic() as expressions.
                if (s.name == "size" || s.name == "clear" || s.name == "catch" || s.name == "catchQuiet" || s.name == "eval") {
                    for (auto& a : s.cmdArgs) {
                        if (a.word && s.name == "eval") {
                            // `eval polyCube -n box`: the bare words are the text.
                            auto literal = std::make_shared<Expr>();
                            literal->kind = Expr::Literal;
                            literal->literal = Value::ofString(a.text);
                            exprArgs.push_back(literal);
                            continue;
                        }
                        if (a.word) throw MelError{s.line, s.name + " takes " + (s.name == "catch" || s.name == "catchQuiet" ? "an expression" : "variables")};
                        exprArgs.push_back(a.expr);
                    }
                    intrinsic(s.name, exprArgs, s.line, out);
                    last = out;
                    return;
                }
                std::vector<Value> args;
                // A word becomes a string, so `f 3` passes the text 3, which callProc() converts
                // to the type of the parameter.
                for (auto& a : s.cmdArgs) args.push_back(a.word ? Value::ofString(a.text) : eval(*a.expr));
                auto p = procs.find(s.name);
                if (p != procs.end()) {
                    last = callProc(*p->second, args, s.line);
                    return;
                }
                // Commands get strings, one per element for an array, so a command given an array
                // of three names sees three arguments.
                MArgList list;
                for (auto& a : args)
                    for (auto& text : a.asStrings()) list.addArg(MString(text));
                Value result;
                MStatus st = runCommand(s.name, list, result, s.line);
                if (!st) throw MelError{s.line, failureText(s.name, st)};
                last = result;
                return;
            }
            case Stmt::Decl: {
                for (auto& d : s.decls) {
                    Value::Type t = d.array ? arrayType(s.declType) : s.declType;
                    VarRef v;
                    if (s.global) {
                        auto g = globals.find(d.name);
                        if (g == globals.end()) {
                            v = std::make_shared<Variable>();
                            v->type = t;
                            v->value = emptyOf(t);
                            globals[d.name] = v;
                        } else {
                            v = g->second;
                            // The array form is part of the type, so `int $a` and `int $a[]` clash
                            // as well.
                            if (v->type != t) throw MelError{s.line, "Global " + d.name + " was declared with another type"};
                        }
                        // Make it visible in the current scope (procedures see globals only this way).
                        frames.back().scopes.back()[d.name] = v;
                        // An initializer is applied each time the declaration runs, also when the
                        // global already has a value.
                        if (d.init) v->value = initValue(eval(*d.init), t, s.line);
                        continue;
                    }
                    // Declared before the initializer is evaluated: in `int $a = $a + 1` the right
                    // side reads the new variable, which is 0, even if an outer $a exists.
                    v = declareLocal(d.name, t);
                    v->value = emptyOf(t);
                    if (d.array && d.size) {
                        size_t n = checkedIndex(eval(*d.size), s.line);
                        Value filled = emptyOf(t);
                        if (t == Value::IntArray) filled.ia.resize(n);
                        if (t == Value::FloatArray) filled.fa.resize(n);
                        if (t == Value::StringArray) filled.sa.resize(n);
                        // `int $a[3]` starts with three zeros; an initializer then replaces the
                        // whole array.
                        v->value = filled;
                    }
                    if (d.init) v->value = initValue(eval(*d.init), t, s.line);
                }
                return;
            }
            case Stmt::If:
                if (eval(*s.cond).truthy()) exec(*s.thenS);
                else if (s.elseS) exec(*s.elseS);
                return;
            case Stmt::While: {
                long long n = 0;
                while (eval(*s.cond).truthy())
                    if (!loopPass(s, n)) break;
                return;
            }
            case Stmt::DoWhile: {
                long long n = 0;
                do {
                    if (!loopPass(s, n)) break;
                } while (eval(*s.cond).truthy());
                return;
            }
            case Stmt::For: {
                // A single first expression runs in the current scope, so the variable it creates
                // is still there after the loop.
                if (s.init) exec(*s.init);
                long long n = 0;
                while (!s.cond || eval(*s.cond).truthy()) {
                    if (!loopPass(s, n)) break;
                    if (s.stepExpr) eval(*s.stepExpr);
                }
                return;
            }
            case Stmt::ForIn: {
                // Evaluated once, before the first pass.
                Value arr = eval(*s.expr);
                if (!arr.isArray()) throw MelError{s.line, "for-in needs an array"};
                // A made-up variable node lets assign() do the work, so the loop variable is
                // created and converted as in a plain assignment and keeps its latest value after
                // the loop.
                Expr target;
                target.kind = Expr::Var;
                target.name = s.name;
                long long n = 0;
                for (size_t i = 0; i < arr.size(); ++i) {
                    assign(target, arr.element(i), s.line);
                    if (!loopPass(s, n)) break;
                }
                return;
            }
            case Stmt::Return: {
                // Refusing it here means ReturnSignal is thrown only while a callProc() is waiting
                // for it.
                if (frames.back().topLevel) throw MelError{s.line, "return outside a procedure"};
                throw ReturnSignal{s.expr ? eval(*s.expr) : Value()};
            }
            case Stmt::Break: throw BreakSignal{};
            case Stmt::Continue: throw ContinueSignal{};
            // Defining a name again replaces the earlier procedure.
            case Stmt::Proc: procs[s.proc->name] = s.proc; return;
        }
    }

    // The counterpart in declarations of the check in assign(): `int $a[] = 3` and `int $b = {1}`
    // both fail, while a value with no type is converted.
    Value initValue(const Value& v, Value::Type t, int line) {
        bool wantArray = t == Value::IntArray || t == Value::FloatArray || t == Value::StringArray;
        if (wantArray != v.isArray() && v.type != Value::Void)
            throw MelError{line, wantArray ? "An array needs an array value" : "A scalar cannot take an array value"};
        return v.convertTo(t);
    }
};

// One interpreter for the whole process, made on first use, so globals, procedures and plug-in
// commands are shared by its callers.
Interpreter& Interpreter::get() {
    static Interpreter interp;
    return interp;
}

// Impl gets a reference back to this object because it clears and reads result_ around each
// command.
Interpreter::Interpreter() : impl_(new Impl(*this)) {}

// Forgets what scripts defined; registered plug-in commands stay.
void Interpreter::reset() {
    impl_->globals.clear();
    impl_->procs.clear();
}

// Answers for commands alone; procedures defined by scripts do not count.
bool Interpreter::hasCommand(const std::string& name) const {
    return builtins().count(name) || impl_->pluginCommands.count(name);
}

MStatus Interpreter::registerPluginCommand(const std::string& name, const PluginCommand& cmd) {
    if (name.empty()) return MStatus(MStatus::kInvalidParameter, "A command needs a name");
    // A procedure of the same name is no obstacle here, but scripts will then reach the procedure
    // and not the command.
    if (hasCommand(name)) return MStatus(MStatus::kFailure, "Command " + name + " is already registered");
    impl_->pluginCommands[name] = cmd;
    return MStatus::kSuccess;
}

MStatus Interpreter::deregisterPluginCommand(const std::string& name) {
    if (!impl_->pluginCommands.erase(name)) return MStatus(MStatus::kFailure, "Command " + name + " is not registered");
    return MStatus::kSuccess;
}

MSyntax Interpreter::currentSyntax() const {
    // With no command running, a default MSyntax is returned.
    return impl_->runningSyntax.empty() ? MSyntax() : impl_->runningSyntax.back();
}

// Runs a single command without script text, so procedures are not searched and the line is given
// as 0. A MelError is logged and becomes a status; a command that fails by itself just returns its
// status, with nothing logged here.
MStatus Interpreter::callCommand(const std::string& name, const MArgList& args, Value& result) {
    try {
        return impl_->runCommand(name, args, result, 0);
    } catch (MelError& e) {
        Scene::get().message(MessageKind::Error, e.message);
        return MStatus(MStatus::kFailure, e.message);
    }
}

// Runs script text and may be entered again by a command that itself runs MEL. The whole text is
// parsed first, so a syntax error anywhere in it means that none of its statements run.
MStatus Interpreter::execute(const std::string& text, Value* result, const std::string& source) {
    std::vector<StmtPtr> program;
    std::string where = source.empty() ? "" : source + ": ";
    try {
        Parser parser(text);
        program = parser.program();
    } catch (MelError& e) {
        std::string msg = where + "line " + std::to_string(e.line) + ": " + e.message;
        Scene::get().message(MessageKind::Error, msg);
        return MStatus(MStatus::kFailure, msg);
    }
    // Each text gets a new top-level frame. Its plain variables end with it; globals and
    // procedures last until reset().
    Frame top;
    top.topLevel = true;
    top.scopes.emplace_back();
    impl_->frames.push_back(std::move(top));
    Value saved = std::move(impl_->last);
    impl_->last = Value();
    // A command that runs MEL while it works keeps the result it has set so far (every
    // command the text runs starts from an empty result).
    Value savedResult = std::move(result_);
    MStatus status = MStatus::kSuccess;
    try {
        // Stops at the first fault, and what the statements before it did is kept.
        for (auto& st : program) impl_->exec(*st);
    } catch (MelError& e) {
        std::string msg = where + "line " + std::to_string(e.line) + ": " + e.message;
        Scene::get().message(MessageKind::Error, msg);
        status = MStatus(MStatus::kFailure, msg);
    } catch (BreakSignal&) {
        // Signals reach this point when no loopPass() caught them.
        Scene::get().message(MessageKind::Error, where + "break outside a loop");
        status = MStatus(MStatus::kFailure, "break outside a loop");
    } catch (ContinueSignal&) {
        Scene::get().message(MessageKind::Error, where + "continue outside a loop");
        status = MStatus(MStatus::kFailure, "continue outside a loop");
    } catch (const std::bad_alloc&) {
        // Whatever the script grew past the memory there is: an error of the script, not an abort.
        Scene::get().message(MessageKind::Error, where + "out of memory");
        status = MStatus(MStatus::kFailure, "out of memory");
    } catch (ReturnSignal&) {
        // a return at top level is refused before it is thrown
    }
    // The handled failures arrive here as well, so the frame and both saved values are restored
    // for an outer script.
    impl_->frames.pop_back();
    // Filled in after a failure too, then with whatever last held when the script stopped.
    if (result) *result = std::move(impl_->last);
    impl_->last = std::move(saved);
    result_ = std::move(savedResult);
    return status;
}

}  // namespace mel
}  // namespace vrqhost
