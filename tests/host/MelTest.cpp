// The MEL interpreter: expressions, variables, procedures, control flow, command
// substitution, and errors that name their line.
#include "HostFixture.h"
#include "MCommandResult.h"

namespace {

// One row of the expression table: the script runs and the value of its last statement is compared
// as text. A row therefore can't tell the int 3 from the string "3"; CommandResultsHaveTypes
// covers the types.
struct ExprCase {
    const char* text;
    const char* expected;  // the result as text
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ExprCase. Without it a failing row is not shown as its script.
void PrintTo(const ExprCase& c, std::ostream* out) { *out << c.text << " gives " << c.expected; }

class MelResult : public HostTest, public ::testing::WithParamInterface<ExprCase> {};

TEST_P(MelResult, LastStatementGivesTheResult) {
    EXPECT_EQ(melString(GetParam().text), GetParam().expected) << GetParam().text;
}

// Many rows pin precedence and grouping. "7 - 2 * 3 % 4" is 7 - ((2 * 3) % 4) = 7 - 2 = 5, and "10
// - 4 - 3" groups from the left to give 3, where grouping from the right would give 9. "1 || 0 &&
// 0" is 1 only because && binds tighter. Adding a string also goes left to right, hence "3a" but
// "a12". The while row skips 3 and breaks at 6, so it sums 1 + 2 + 4 + 5 = 12.
INSTANTIATE_TEST_SUITE_P(
    Expressions, MelResult,
    ::testing::Values(
        ExprCase{"1 + 2 * 3", "7"}, ExprCase{"(1 + 2) * 3", "9"}, ExprCase{"7 / 2", "3"}, ExprCase{"7 % 3", "1"},
        ExprCase{"7.0 / 2", "3.5"}, ExprCase{"-3 + 1", "-2"}, ExprCase{"!0", "1"}, ExprCase{"1 < 2 && 2 <= 2", "1"},
        ExprCase{"1 > 2 || 0", "0"}, ExprCase{"\"a\" + 1 + 2", "a12"}, ExprCase{"1 + 2 + \"a\"", "3a"},
        ExprCase{"\"abc\" == \"abc\"", "1"}, ExprCase{"\"abc\" != \"abd\"", "1"}, ExprCase{"\"tab\\there\"", "tab\there"},
        ExprCase{"int $i = 3.9; $i", "3"}, ExprCase{"float $f = 1; $f / 4", "0.25"}, ExprCase{"string $s = 2.5; $s", "2.5"},
        ExprCase{"int $a[] = {4, 5, 6}; size($a)", "3"}, ExprCase{"string $s[]; $s[2] = \"x\"; size($s)", "3"},
        ExprCase{"int $n[3]; size($n)", "3"}, ExprCase{"int $a[] = {1, 2}; clear($a); size($a)", "0"},
        ExprCase{"size(\"hello\")", "5"}, ExprCase{"int $i = 5; $i++; $i", "6"}, ExprCase{"int $i = 5; $i--", "5"},
        ExprCase{"int $i = 5; ++$i", "6"}, ExprCase{"int $i = 1; $i += 4; $i *= 2; $i", "10"},
        ExprCase{"int $t = 0; for ($i = 0; $i < 5; ++$i) $t += $i; $t", "10"},
        ExprCase{"int $t = 0; int $i = 0; while ($i < 10) { $i++; if ($i == 3) continue; if ($i > 5) break; $t += $i; } $t", "12"},
        ExprCase{"int $t = 0; do { $t++; } while ($t < 3); $t", "3"},
        ExprCase{"string $out = \"\"; string $w[] = {\"a\", \"b\"}; for ($x in $w) $out += $x; $out", "ab"},
        ExprCase{"int $x = 2; if ($x == 1) $x = 10; else if ($x == 2) $x = 20; else $x = 30; $x", "20"},
        ExprCase{"global proc int twice(int $v) { return $v * 2; } twice(21)", "42"},
        ExprCase{"global proc string greet(string $who) { return \"hi \" + $who; } greet(\"you\")", "hi you"},
        ExprCase{"proc int fact(int $n) { if ($n <= 1) return 1; return $n * fact($n - 1); } fact(6)", "720"},
        ExprCase{"global proc int total(int $v[]) { int $t = 0; for ($e in $v) $t += $e; return $t; } total({1, 2, 3})", "6"},
        ExprCase{"/* comment */ 4 // trailing\n", "4"}, ExprCase{"1e2 + 0.5", "100.5"},
        ExprCase{"10 - 4 - 3", "3"}, ExprCase{"8 / 2 / 2", "2"}, ExprCase{"2 * 3 + 4 * 5", "26"},
        ExprCase{"7 - 2 * 3 % 4", "5"}, ExprCase{"1 || 0 && 0", "1"}, ExprCase{"1 < 2 == 1", "1"},
        ExprCase{"1 + 2 == 3 && 4 > 3 || 0", "1"}, ExprCase{"int $a = 5; -$a * 2 + 1", "-9"},
        ExprCase{"int $i = 2; $i += 3 * 2; $i", "8"},
        ExprCase{"1 ? 2 : 3", "2"}, ExprCase{"0 ? 2 : 0 ? 4 : 5", "5"}, ExprCase{"int $i = 3; ($i > 2) ? \"big\" : \"small\"", "big"}));

TEST_F(HostTest, GlobalsPersistAcrossCommandsAndProceduresSeeThemOnlyWhenDeclared) {
    mel("global int $counter = 5;");
    EXPECT_EQ(melString("$counter + 1"), "6");
    mel("global proc int bump() { global int $counter; $counter++; return $counter; }");
    EXPECT_EQ(melString("bump()"), "6");
    // The call on the line above left the counter at 6, so this second bump makes it 7. Top-level
    // code reads the global in a later command without declaring it again.
    EXPECT_EQ(melString("bump(); $counter"), "7");
    // Unlike bump, this body has no global declaration, so $counter is unknown inside it. The
    // error is expected from the call below, not from the definition.
    mel("global proc int blind() { return size($counter); }");
    EXPECT_FALSE(MGlobal::executeCommand("blind()"));
    EXPECT_NE(lastError().find("$counter is used before it is declared"), std::string::npos);
    mel("int $local = 1;");
    EXPECT_FALSE(MGlobal::executeCommand("$local + 1")) << "top-level locals end with their command";
}

TEST_F(HostTest, CommandSubstitutionFeedsCommandArguments) {
    mel("createNode joint -n j1; createNode joint -n j2; createNode transform -n t;");
    // The substituted array has to spread into one argument per name, or select would not receive
    // j1 and j2 as two nodes.
    mel("select -r `ls -type joint`;");
    EXPECT_EQ(melStrings("ls -sl"), (std::vector<std::string>{"j1", "j2"}));
    EXPECT_EQ(melString("string $all[] = `ls -type joint`; $all[1]"), "j2");
    // The count is 3 because the two joints are listed as transforms along with t.
    EXPECT_EQ(melString("size(`ls -type transform`)"), "3");
    std::string name = "t";
    // The parentheses make the joined string a single argument, "t.tx", for both commands.
    EXPECT_EQ(melString("string $n = \"t\"; setAttr ($n + \".tx\") 3; getAttr ($n + \".tx\")"), "3");
}

TEST_F(HostTest, ExporterDataIdGlobalsAndLookupProcedure) {
    // The exporter core defines these globals and the lookup procedure in one text.
    const char* definitions =
        "global string $g_NNs[];\nglobal int $g_NIDS[];\nglobal proc int getDataID(string $name) {\n\n"
        "    global string $g_NNs[];\n    global int $g_NIDS[];\n\n    for($i=0;$i<size($g_NIDS);++$i) {\n"
        "        if($g_NNs[$i]==$name) {\n            return $g_NIDS[$i];\n        }\n    }\n    return 0;\n}\n";
    mel(definitions);
    // The registry appends each new id with this text.
    auto append = [&](const std::string& name, int id) {
        // Writing at index size() adds one element. Both arrays must grow together, since the
        // lookup finds a name's index in one and reads the id at the same index in the other.
        mel("$g_NNs[size($g_NNs)] = \"" + name + "\";\n$g_NIDS[size($g_NIDS)] = " + std::to_string(id) + ";\n");
    };
    append("|grpA", 1);
    append("grpA|pCubeShape1", 2);
    append("rig:root", 3);
    // The lookup scans from index 0 and returns at the first match, so "|grpA" still gives 1 and
    // the later 4 is never reached.
    append("|grpA", 4);  // a second pair for a name given again after removal
    MCommandResult r;
    int id = -1;
    struct Case {
        const char* name;
        int id;
    } cases[] = {{"|grpA", 1}, {"grpA|pCubeShape1", 2}, {"rig:root", 3}, {"missing", 0}, {"", 0}};
    for (auto& c : cases) {
        ASSERT_TRUE(MGlobal::executeCommand(MString("getDataID(\"") + c.name + "\")", r, false, false)) << lastError();
        ASSERT_TRUE(r.getResult(id));
        EXPECT_EQ(id, c.id) << c.name;
    }
    // The duplicate name adds a pair of its own rather than replacing the first, so four appends
    // leave four elements.
    EXPECT_EQ(melString("size($g_NNs)"), "4");
    mel(definitions);  // defining again keeps the arrays
    EXPECT_EQ(melString("size($g_NIDS)"), "4");
    mel("clear $g_NNs; clear $g_NIDS;");
    // With both arrays empty the loop makes no pass, and the procedure falls through to its final
    // return of 0.
    EXPECT_EQ(melString("getDataID(\"rig:root\")"), "0");
}

TEST_F(HostTest, AppendingToAGlobalArrayKeepsEveryElement) {
    // Appends change the array where it lives, so a long run stays linear.
    mel("global string $names[]; global int $ids[];"
        "for ($i = 0; $i < 100000; $i++) { $names[size($names)] = (\"n\" + $i); $ids[size($ids)] = $i * 2; }");
    EXPECT_EQ(melString("size($names)"), "100000");
    EXPECT_EQ(melString("$names[99999]"), "n99999");
    // Each id is twice its index: 12345 * 2 = 24690.
    EXPECT_EQ(melString("$ids[12345]"), "24690");
    EXPECT_EQ(melString("size(\"four\")"), "4");
    // A list holding one name has size 1. Taken as a plain string it would give the number of
    // characters, as "four" does above.
    EXPECT_EQ(melString("size(`ls -type time`)"), "1");
}

TEST_F(HostTest, CommandResultsHaveTypes) {
    mel("createNode transform -n t");
    MCommandResult r;
    ASSERT_TRUE(MGlobal::executeCommand("ls -type transform", r));
    EXPECT_EQ(r.resultType(), MCommandResult::kStringArray);
    MStringArray names;
    ASSERT_TRUE(r.getResult(names));
    EXPECT_EQ(names.length(), 1u);
    int i = 0;
    // A string array is not converted to a number, even when it holds a single element.
    EXPECT_FALSE(r.getResult(i));
    ASSERT_TRUE(MGlobal::executeCommand("getAttr t.sx", r));
    EXPECT_EQ(r.resultType(), MCommandResult::kDouble);
    ASSERT_TRUE(MGlobal::executeCommand("getAttr t.visibility", r));
    EXPECT_EQ(r.resultType(), MCommandResult::kInt);
    ASSERT_TRUE(r.getResult(i));
    EXPECT_EQ(i, 1);
}

// A script that must fail. The line counts from 1 within the text, and the message need only be
// part of the reported error.
struct ErrorCase {
    const char* text;
    int line;
    const char* message;
};
void PrintTo(const ErrorCase& c, std::ostream* out) { *out << "line " << c.line << ": " << c.message; }

class MelError : public HostTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(MelError, FailsWithLineAndMessage) {
    const ErrorCase& c = GetParam();
    EXPECT_FALSE(MGlobal::executeCommand(MString(c.text)));
    std::string err = lastError();
    EXPECT_NE(err.find("line " + std::to_string(c.line) + ":"), std::string::npos) << err;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(
    Errors, MelError,
    ::testing::Values(
        ErrorCase{"int $a = 1;\nint $b = (2;\n", 2, "expected ')'"},
        ErrorCase{"string $s = \"open", 1, "unterminated string"},
        ErrorCase{"\n\nnoSuchCommand -x;", 3, "Cannot find procedure \"noSuchCommand\""},
        ErrorCase{"int $x = 1 / 0;", 1, "Division by zero"},
        ErrorCase{"int $a[];\n$a[-1] = 2;", 2, "Array index out of range"},
        ErrorCase{"int $a[];\n$a[99999999999] = 2;", 2, "Array index out of range"},
        ErrorCase{"$undeclared + 1", 1, "used before it is declared"},
        ErrorCase{"global proc f(int $a) {}\nf(1, 2);", 2, "Wrong number of arguments"},
        ErrorCase{"global proc g() { g(); }\ng();", 1, "nested too deeply"},
        ErrorCase{"if (1) {\n  createNode transform -n t;\n  setAttr t.nope 1;\n}", 3, "No attribute"},
        ErrorCase{"return 1;", 1, "return outside a procedure"},
        ErrorCase{"int $a[] = 5;", 1, "array"},
        ErrorCase{"{ int $x = 1;", 1, "missing '}'"},
        ErrorCase{"vector $v;", 1, "not supported"},
        ErrorCase{"setAttr -bogus t.tx 1;", 1, "Invalid flag '-bogus'"},
        ErrorCase{"`ls", 1, "closing '`'"},
        ErrorCase{"/* never closed", 1, "Unterminated comment"},
        ErrorCase{"int $n = 0;\nwhile (1) { $n++; }", 2, "Loop ran more than"},
        ErrorCase{"int $x = 1 ? 2;", 1, "expected ':'"}));

TEST_F(HostTest, DeepNestingIsAnErrorNotACrash) {
    // Five thousand open parentheses must reach the nesting limit and come back as an ordinary
    // error, before the recursion can exhaust the stack.
    std::string deep(5000, '(');
    EXPECT_FALSE(MGlobal::executeCommand(MString(deep.c_str())));
    EXPECT_NE(lastError().find("Nesting too deep"), std::string::npos);
    // Length alone is no nesting: a literal of 100000 characters must still parse.
    std::string longLine = "string $s = \"" + std::string(100000, 'x') + "\"; size($s)";
    EXPECT_EQ(melString(longLine), "100000");
}

TEST_F(HostTest, FailedStatementStopsTheScriptAndKeepsEarlierEffects) {
    // All three statements parse and the second fails as it runs, so the first node stays and the
    // third is never made. Nothing is rolled back.
    EXPECT_FALSE(MGlobal::executeCommand("createNode transform -n before;\nsetAttr before.nope 1;\ncreateNode transform -n after;"));
    EXPECT_FALSE(node("before").isNull());
    EXPECT_TRUE(node("after").isNull());
}

}  // namespace

namespace {

TEST_F(HostTest, ScriptFilesNameThemselvesInErrors) {
    std::string path = std::string(HOST_TEST_DATA) + "/broken_scene.mel";
    EXPECT_FALSE(vrqhost::runScript(path));
    // The whole text is compared, so this fixes the format: the script's path goes in front of the
    // line and message that a plain command would report.
    EXPECT_EQ(lastError(), path + ": line 4: No attribute 'noSuchAttr' on grp");
    EXPECT_FALSE(node("grp").isNull()) << "the lines before the error ran";
    EXPECT_FALSE(vrqhost::runScript(std::string(HOST_TEST_DATA) + "/missing.mel"));
    EXPECT_NE(lastError().find("Cannot read script"), std::string::npos);
    // The scene is not reset first, so this script runs beside what the broken one left behind,
    // and the earlier failures must not make it fail.
    EXPECT_TRUE(vrqhost::runScript(std::string(HOST_TEST_DATA) + "/instanced_scene.mel")) << lastError();
}

}  // namespace
