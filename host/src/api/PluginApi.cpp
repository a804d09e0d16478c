// Argument lists, syntax, argument parsing, command results and plug-in registration.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "../core/Core.h"
#include "../mel/Interp.h"
#include "PluginState.h"
#include "MArgDatabase.h"
#include "MArgList.h"
#include "MCommandResult.h"
#include "MFnPlugin.h"
#include "MGlobal.h"
#include "MPxCommand.h"
#include "MPxFileTranslator.h"
#include "MSyntax.h"

using vrqhost::Scene;
using vrqhost::mel::Interpreter;
using vrqhost::mel::Value;

namespace {
// Turns a command's words into typed flags, arguments and objects, carries results back, and
// records what each plug-in registers. MArgDatabase does its matching in the constructor: it
// checks the words of an MArgList against an MSyntax and keeps the values as text, which the
// getters convert on request with the same parse helpers. MPxCommand writes straight into the
// interpreter's one result Value, while an MCommandResult owns its own copy. MFnPlugin reaches the
// PluginInfo behind its MObject and keeps it in step with the interpreter and the shared plug-in
// state, which is what lets deregistering check ownership.
const MStatus kOk(MStatus::kSuccess);
// The default code is kInvalidParameter; callers whose arguments are fine but whose request cannot
// be met pass another code.
MStatus fail(const std::string& text, MStatus::MStatusCode code = MStatus::kInvalidParameter) { return MStatus(code, text); }

// The whole text must be consumed, so "2.5cm" and the empty string are refused. The output may be
// written even when this returns false, so read it only after success.
bool parseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == 0;
}
bool parseInt(const std::string& s, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtoll(s.c_str(), &end, 10);
    if (end && *end == 0) return true;
    double d;
    // Accepts whole numbers that strtoll stops short of: "3.0" gives 3 and "1e3" gives 1000, while
    // "3.5" is refused because it does not survive the round trip through an integer.
    if (parseDouble(s, d) && d == static_cast<double>(static_cast<long long>(d))) {
        out = static_cast<long long>(d);
        return true;
    }
    return false;
}
// The words are matched in lower case only. Any other text must be a number, where zero is false
// and everything else is true, so "2" is true.
bool parseBool(const std::string& s, bool& out) {
    if (s == "true" || s == "on" || s == "yes") return out = true, true;
    if (s == "false" || s == "off" || s == "no") return out = false, true;
    double d;
    if (parseDouble(s, d)) return out = d != 0.0, true;
    return false;
}
// "-name" with a letter after the dash; "-5" and "-.5" are numbers.
bool looksLikeFlag(const std::string& s) {
    // The cast to unsigned char is needed because isalpha is undefined for negative char values,
    // which non-ASCII bytes can produce.
    return s.size() > 1 && s[0] == '-' && std::isalpha(static_cast<unsigned char>(s[1]));
}
}  // namespace

// ---- MArgList -------------------------------------------------------------------------------
unsigned int MArgList::length(MStatus* s) const {
    vrqReport(s, kOk);
    return static_cast<unsigned>(args_.size());
}
MString MArgList::asString(unsigned int i, MStatus* s) const {
    if (i >= args_.size()) return vrqReport(s, fail("Argument index out of range")), MString();
    vrqReport(s, kOk);
    return MString(args_[i]);
}
int MArgList::asInt(unsigned int i, MStatus* s) const {
    long long v = 0;
    // A bad index and text that does not parse share one status, and the index is tested first so
    // that args_ is not read out of range.
    if (i >= args_.size() || !parseInt(args_[i], v)) return vrqReport(s, fail("Argument is not an integer")), 0;
    vrqReport(s, kOk);
    return static_cast<int>(v);
}
double MArgList::asDouble(unsigned int i, MStatus* s) const {
    double v = 0;
    if (i >= args_.size() || !parseDouble(args_[i], v)) return vrqReport(s, fail("Argument is not a number")), 0.0;
    vrqReport(s, kOk);
    return v;
}
bool MArgList::asBool(unsigned int i, MStatus* s) const {
    bool v = false;
    if (i >= args_.size() || !parseBool(args_[i], v)) return vrqReport(s, fail("Argument is not a boolean")), false;
    vrqReport(s, kOk);
    return v;
}
// The number is taken in the current UI time unit. A bad argument gives time 0, with the failure
// status set by asDouble.
MTime MArgList::asTime(unsigned int i, MStatus* s) const { return MTime(asDouble(i, s), MTime::uiUnit()); }
// Returns the position of the first word that matches either name, which callers may give with or
// without the dash; either pointer may be null. A flag's values follow at the next indices.
unsigned int MArgList::flagIndex(const char* shortFlag, const char* longFlag) const {
    for (size_t i = 0; i < args_.size(); ++i) {
        if (!looksLikeFlag(args_[i])) continue;
        std::string name = args_[i].substr(1);
        if ((shortFlag && name == (shortFlag[0] == '-' ? shortFlag + 1 : shortFlag)) ||
            (longFlag && name == (longFlag[0] == '-' ? longFlag + 1 : longFlag)))
            return static_cast<unsigned>(i);
    }
    return kInvalidArgIndex;
}
MStatus MArgList::addArg(const MString& s) {
    args_.push_back(s.asChar());
    return kOk;
}
MStatus MArgList::addArg(int v) {
    args_.push_back(std::to_string(v));
    return kOk;
}
MStatus MArgList::addArg(double v) {
    // Arguments are held as text, so the number goes through the interpreter's own float
    // formatting and is parsed again when read.
    args_.push_back(vrqhost::mel::formatFloat(v));
    return kOk;
}

// ---- MSyntax ----------------------------------------------------------------------------------
namespace {
// Removes one leading dash and turns null into an empty string, so names compare in one form
// wherever they come from.
std::string stripDash(const char* s) { return s ? (s[0] == '-' ? std::string(s + 1) : std::string(s)) : std::string(); }
}  // namespace
MStatus MSyntax::addFlag(const char* shortName, const char* longName, MArgType a1, MArgType a2, MArgType a3,
                         MArgType a4, MArgType a5, MArgType a6) {
    Flag f;
    f.shortName = stripDash(shortName);
    f.longName = stripDash(longName);
    if (f.shortName.empty()) return fail("A flag needs a short name");
    // findFlag looks at short and long names alike, so a new short name may not equal an existing
    // long one either. The long name is optional and is checked only when given.
    if (findFlag(f.shortName) || (!f.longName.empty() && findFlag(f.longName)))
        return fail("Flag -" + f.shortName + " is declared twice");
    // Unused slots are dropped, so the size of args is the number of words the flag takes.
    for (MArgType t : {a1, a2, a3, a4, a5, a6})
        if (t != kNoArg && t != kInvalidArgType) f.args.push_back(t);
    flags_.push_back(f);
    return kOk;
}
namespace {
// Sets a property of the syntax's flag of that name; fails when it has none.
template <typename Set>
MStatus editFlag(std::vector<MSyntax::Flag>& flags, const char* flagName, Set set) {
    for (auto& f : flags)
        if (f.shortName == stripDash(flagName) || f.longName == stripDash(flagName)) {
            set(f);
            return kOk;
        }
    return fail(std::string("No flag ") + (flagName ? flagName : ""));
}
}  // namespace
MStatus MSyntax::makeFlagMultiUse(const char* flagName) {
    return editFlag(flags_, flagName, [](Flag& f) { f.multiUse = true; });
}
MStatus MSyntax::makeFlagQueryWithFullArgs(const char* flagName, bool queryWithFullArgs) {
    // Matters only in query mode, where MArgDatabase otherwise reads the flag without values.
    return editFlag(flags_, flagName, [&](Flag& f) { f.queryWithArgs = queryWithFullArgs; });
}
MStatus MSyntax::addArg(MArgType type) {
    args_.push_back(type);
    return kOk;
}
MStatus MSyntax::setObjectType(MObjectFormat format, unsigned int minimumObjects, unsigned int maximumObjects) {
    // The limits are only stored here; MArgDatabase compares the real count with them once the
    // objects are known.
    objectFormat_ = format;
    minObjects_ = minimumObjects;
    maxObjects_ = maximumObjects;
    return kOk;
}
const MSyntax::Flag* MSyntax::findFlag(const std::string& name) const {
    // One leading dash is removed, so "-name" and "name" find the same flag. A lone "-" is left as
    // it is.
    std::string n = name.size() > 1 && name[0] == '-' ? name.substr(1) : name;
    for (auto& f : flags_)
        if (f.shortName == n || (!f.longName.empty() && f.longName == n)) return &f;
    return nullptr;
}

// ---- MArgDatabase -------------------------------------------------------------------------------
namespace {
// Checks the text without converting it for the caller; the getters parse it again later.
MStatus checkArgType(MSyntax::MArgType t, const std::string& v, const std::string& flag) {
    double d;
    long long i;
    bool b;
    switch (t) {
        case MSyntax::kBoolean:
            if (!parseBool(v, b)) return fail("Flag -" + flag + " needs a boolean, got '" + v + "'");
            break;
        case MSyntax::kLong:
        case MSyntax::kUnsigned:
            // Long and unsigned share the integer parse, so "4.0" passes for both, and only
            // unsigned refuses "-4".
            if (!parseInt(v, i) || (t == MSyntax::kUnsigned && i < 0))
                return fail("Flag -" + flag + " needs an integer, got '" + v + "'");
            break;
        case MSyntax::kDouble: case MSyntax::kDistance: case MSyntax::kAngle:
            if (!parseDouble(v, d)) return fail("Flag -" + flag + " needs a number, got '" + v + "'");
            break;
        case MSyntax::kTime:
            if (!vrqhost::parseTimeText(v, d)) return fail("Flag -" + flag + " needs a time, got '" + v + "'");
            break;
        // The remaining types, such as strings, accept any text.
        default:
            break;
    }
    return kOk;
}
}  // namespace

// Parses everything at once and stops at the first error, reporting it through status. What was
// stored up to then stays in the object, so callers must check the status before using the
// getters.
MArgDatabase::MArgDatabase(const MSyntax& syntax, const MArgList& args, MStatus* status) : syntax_(syntax) {
    std::vector<std::string> words;
    for (unsigned i = 0; i < args.length(); ++i) words.push_back(args.asString(i).asChar());
    // Query and edit modes first, since they change how flags take arguments.
    for (auto& w : words) {
        // The mode words count only when the syntax enables them. Otherwise the second pass treats
        // them like any other flag and looks them up.
        if (syntax.queryEnabled() && (w == "-q" || w == "-query")) query_ = true;
        if (syntax.editEnabled() && (w == "-e" || w == "-edit")) edit_ = true;
    }
    std::vector<std::string> positional;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        // Words that are neither flags nor flag values are collected in order, wherever they stand
        // between the flags. Negative numbers such as "-5" land here too.
        if (!looksLikeFlag(w)) {
            positional.push_back(w);
            continue;
        }
        if ((syntax.queryEnabled() && (w == "-q" || w == "-query")) || (syntax.editEnabled() && (w == "-e" || w == "-edit")))
            continue;
        const MSyntax::Flag* f = syntax.findFlag(w);
        if (!f) {
            vrqReport(status, fail("Invalid flag '" + w + "'"));
            return;
        }
        // Uses are filed under the short name, so "-n" and "-name" of one flag count together and
        // using both trips the single-use test.
        auto& uses = uses_[f->shortName];
        if (!uses.empty() && !f->multiUse) {
            vrqReport(status, fail("Flag '" + w + "' can only be used once"));
            return;
        }
        Use use;
        // A plain query flag asks for a value and takes none, so the word after it is read on its
        // own. With queryWithArgs the flag consumes its full argument list in query mode too.
        if (!query_ || f->queryWithArgs) {
            for (MSyntax::MArgType t : f->args) {
                if (i + 1 >= words.size()) {
                    vrqReport(status, fail("Flag '" + w + "' needs " + std::to_string(f->args.size()) + " argument(s)"));
                    return;
                }
                // Moves the outer index along, so the main loop does not see this word again. The
                // value is taken even if it starts with a dash and a letter.
                const std::string& v = words[++i];
                MStatus s = checkArgType(t, v, f->shortName);
                if (!s) {
                    vrqReport(status, s);
                    return;
                }
                // A time with a unit ("10sec") is kept as the number of UI units it makes.
                double plain = 0, uiTime = 0;
                if (t == MSyntax::kTime && !parseDouble(v, plain) && vrqhost::parseTimeText(v, uiTime)) {
                    char text[64];
                    // Seventeen significant digits are enough for a double to be read back
                    // unchanged. Plain numbers skip this step and keep their original text.
                    std::snprintf(text, sizeof text, "%.17g", uiTime);
                    use.args.push_back(text);
                    continue;
                }
                use.args.push_back(v);
            }
        }
        // A use is recorded even when it has no arguments; that is how isFlagSet and
        // numberOfFlagUses see flags without values.
        uses.push_back(use);
    }
    size_t nargs = std::min(positional.size(), syntax.commandArgs().size());
    if (positional.size() < syntax.commandArgs().size()) {
        vrqReport(status, fail("The command needs " + std::to_string(syntax.commandArgs().size()) + " argument(s)"));
        return;
    }
    // Past the check above, nargs equals the number of declared arguments. With two declared and
    // the words a b c d, a and b become command arguments and c and d become objects.
    commandArgs_.assign(positional.begin(), positional.begin() + static_cast<long>(nargs));
    objects_.assign(positional.begin() + static_cast<long>(nargs), positional.end());
    // A syntax that takes no objects refuses leftovers and names the first one.
    if (syntax.objectFormat() == MSyntax::kNone && !objects_.empty()) {
        vrqReport(status, fail("Unexpected argument '" + objects_.front() + "'"));
        return;
    }
    if (syntax.objectFormat() == MSyntax::kSelectionList) {
        for (auto& o : objects_) {
            // Each name must resolve in the scene, and the first that does not ends the parse.
            MStatus s = selection_.add(MString(o));
            if (!s) {
                vrqReport(status, fail("No object matches name: " + o));
                return;
            }
        }
        // The active selection steps in only when no object was named. objects_ stays empty in
        // that case, so the string version of getObjects does not show it.
        if (objects_.empty() && syntax.selectionDefault()) MGlobal::getActiveSelectionList(selection_);
    }
    // For selection lists the resolved selection is counted, including one taken from the active
    // selection; for other formats the words themselves are counted.
    unsigned count = syntax.objectFormat() == MSyntax::kSelectionList ? selection_.length() : static_cast<unsigned>(objects_.size());
    if (syntax.objectFormat() != MSyntax::kNone && (count < syntax.minObjects() || count > syntax.maxObjects())) {
        vrqReport(status, fail("Wrong number of objects: " + std::to_string(count)));
        return;
    }
    vrqReport(status, kOk);
}

// An unknown name is returned without its dash, so the lookups in uses_ simply find nothing.
std::string MArgDatabase::shortNameOf(const char* flag) const {
    std::string n = stripDash(flag);
    const MSyntax::Flag* f = syntax_.findFlag(n);
    return f ? f->shortName : n;
}
bool MArgDatabase::isFlagSet(const char* flag, MStatus* s) const {
    vrqReport(s, kOk);
    return uses_.count(shortNameOf(flag)) > 0;
}
// Counts every occurrence, so a multi-use flag given three times returns 3 and an absent flag
// returns 0.
unsigned int MArgDatabase::numberOfFlagUses(const char* flag) const {
    auto it = uses_.find(shortNameOf(flag));
    return it == uses_.end() ? 0u : static_cast<unsigned>(it->second.size());
}
// Null means that the flag is absent or has fewer uses than asked for; a use without arguments
// gives an empty list instead. The pointer stays owned by this object.
const std::vector<std::string>* MArgDatabase::flagArgs(const char* flag, unsigned int use) const {
    auto it = uses_.find(shortNameOf(flag));
    if (it == uses_.end() || use >= it->second.size()) return nullptr;
    return &it->second[use].args;
}
namespace {
template <typename F>
MStatus withArg(const std::vector<std::string>* args, unsigned int index, const char* flag, F convert) {
    if (!args) return fail(std::string("Flag ") + (flag ? flag : "") + " is not set");
    if (index >= args->size()) return fail(std::string("Flag ") + (flag ? flag : "") + " has no argument " + std::to_string(index));
    return convert((*args)[index]) ? kOk : fail(std::string("Bad argument for flag ") + (flag ? flag : ""));
}
}  // namespace
MStatus MArgDatabase::getFlagArgument(const char* flag, unsigned int index, bool& v) const {
    // These overloads read the first use only; getFlagArgumentList is the way to the later uses of
    // a multi-use flag.
    return withArg(flagArgs(flag, 0), index, flag, [&](const std::string& s) { return parseBool(s, v); });
}
MStatus MArgDatabase::getFlagArgument(const char* flag, unsigned int index, int& v) const {
    return withArg(flagArgs(flag, 0), index, flag, [&](const std::string& s) {
        long long i;
        if (!parseInt(s, i)) return false;
        v = static_cast<int>(i);
        return true;
    });
}
MStatus MArgDatabase::getFlagArgument(const char* flag, unsigned int index, unsigned int& v) const {
    return withArg(flagArgs(flag, 0), index, flag, [&](const std::string& s) {
        long long i;
        // Negative values are refused here as well, since a flag declared with a signed or string
        // type was not checked for them on parsing.
        if (!parseInt(s, i) || i < 0) return false;
        v = static_cast<unsigned>(i);
        return true;
    });
}
MStatus MArgDatabase::getFlagArgument(const char* flag, unsigned int index, double& v) const {
    return withArg(flagArgs(flag, 0), index, flag, [&](const std::string& s) { return parseDouble(s, v); });
}
MStatus MArgDatabase::getFlagArgument(const char* flag, unsigned int index, MString& v) const {
    return withArg(flagArgs(flag, 0), index, flag, [&](const std::string& s) {
        v = MString(s);
        return true;
    });
}
MStatus MArgDatabase::getFlagArgument(const char* flag, unsigned int index, MTime& v) const {
    return withArg(flagArgs(flag, 0), index, flag, [&](const std::string& s) {
        double d;
        // A plain number is enough, because the constructor has already rewritten times with a
        // unit as a count of UI units.
        if (!parseDouble(s, d)) return false;
        v = MTime(d, MTime::uiUnit());
        return true;
    });
}
MStatus MArgDatabase::getFlagArgumentList(const char* flag, unsigned int use, MArgList& out) const {
    const std::vector<std::string>* args = flagArgs(flag, use);
    // Checked before out is touched, so a failed call leaves the caller's list as it was.
    if (!args) return fail(std::string("Flag ") + (flag ? flag : "") + " has no such use");
    out = MArgList();
    for (auto& a : *args) out.addArg(MString(a));
    return kOk;
}
MStatus MArgDatabase::getCommandArgument(unsigned int index, int& v) const {
    long long i;
    // The constructor does not check command arguments against their declared types, so a wrong
    // type first shows up here.
    if (index >= commandArgs_.size() || !parseInt(commandArgs_[index], i)) return fail("Bad command argument");
    v = static_cast<int>(i);
    return kOk;
}
MStatus MArgDatabase::getCommandArgument(unsigned int index, double& v) const {
    if (index >= commandArgs_.size() || !parseDouble(commandArgs_[index], v)) return fail("Bad command argument");
    return kOk;
}
MStatus MArgDatabase::getCommandArgument(unsigned int index, MString& v) const {
    if (index >= commandArgs_.size()) return fail("Bad command argument");
    v = MString(commandArgs_[index]);
    return kOk;
}
MStatus MArgDatabase::getObjects(MSelectionList& list) const {
    // Filled only when the syntax uses the selection list format; for other formats the names are
    // available through the string version.
    list = selection_;
    return kOk;
}
MStatus MArgDatabase::getObjects(MStringArray& list) const {
    list.clear();
    // These are the names as typed, not resolved against the scene.
    for (auto& o : objects_) list.append(MString(o));
    return kOk;
}

// ---- MCommandResult ------------------------------------------------------------------------------
MCommandResult::MCommandResult(MStatus* status) : value_(new Value) { vrqReport(status, kOk); }
// Copying duplicates the Value, so changing one result never alters the other.
MCommandResult::MCommandResult(const MCommandResult& o) : value_(new Value(*o.value_)) {}
MCommandResult& MCommandResult::operator=(const MCommandResult& o) {
    *value_ = *o.value_;
    return *this;
}
MCommandResult::~MCommandResult() = default;
void MCommandResult::vrqSet(const Value& v) { *value_ = v; }
MCommandResult::Type MCommandResult::resultType(MStatus* s) const {
    vrqReport(s, kOk);
    switch (value_->type) {
        case Value::Int: return kInt;
        case Value::Float: return kDouble;
        case Value::String: return kString;
        case Value::IntArray: return kIntArray;
        case Value::FloatArray: return kDoubleArray;
        case Value::StringArray: return kStringArray;
        // An empty result, as after construction, has no matching type and is reported as
        // kInvalid.
        default: return kInvalid;
    }
}
MStatus MCommandResult::getResult(int& v) const {
    // Integers and floats are both accepted, so a caller may ask for an int when the command
    // returned a float. Strings are refused even if they hold a number.
    if (value_->type != Value::Int && value_->type != Value::Float) return fail("The result is not a number", MStatus::kFailure);
    v = static_cast<int>(value_->asInt());
    return kOk;
}
MStatus MCommandResult::getResult(double& v) const {
    if (value_->type != Value::Int && value_->type != Value::Float) return fail("The result is not a number", MStatus::kFailure);
    v = value_->asFloat();
    return kOk;
}
MStatus MCommandResult::getResult(MString& v) const {
    // Any single value can be read as text, numbers included; only an empty result and arrays are
    // refused.
    if (value_->type == Value::Void || value_->isArray()) return fail("The result is not a single value", MStatus::kFailure);
    v = MString(value_->asString());
    return kOk;
}
MStatus MCommandResult::getResult(MIntArray& v) const {
    // Cleared before the type test, so a refused call leaves an empty array and not the caller's
    // old contents.
    v.clear();
    // Stricter than the double version: a float array is refused here, whereas that one also takes
    // an int array.
    if (value_->type != Value::IntArray) return fail("The result is not an int array", MStatus::kFailure);
    for (auto i : value_->ia) v.append(static_cast<int>(i));
    return kOk;
}
MStatus MCommandResult::getResult(MDoubleArray& v) const {
    v.clear();
    if (value_->type != Value::FloatArray && value_->type != Value::IntArray) return fail("The result is not a number array", MStatus::kFailure);
    for (size_t i = 0; i < value_->size(); ++i) v.append(value_->element(i).asFloat());
    return kOk;
}
MStatus MCommandResult::getResult(MStringArray& v) const {
    v.clear();
    // Arrays of numbers are accepted as well, and each element comes back as text.
    if (!value_->isArray()) return fail("The result is not an array", MStatus::kFailure);
    for (auto& s : value_->asStrings()) v.append(MString(s));
    return kOk;
}

// ---- MPxCommand ------------------------------------------------------------------------------------
namespace {
// Returns a reference to the interpreter's own result, so assigning to it replaces whatever was
// set or appended before.
Value& commandResult() { return Interpreter::get().result(); }
}  // namespace
// The result has no boolean type here, so true and false become the integers 1 and 0.
void MPxCommand::setResult(bool v) { commandResult() = Value::ofInt(v ? 1 : 0); }
void MPxCommand::setResult(int v) { commandResult() = Value::ofInt(v); }
void MPxCommand::setResult(double v) { commandResult() = Value::ofFloat(v); }
void MPxCommand::setResult(const MString& v) { commandResult() = Value::ofString(v.asChar()); }
void MPxCommand::setResult(const MStringArray& v) {
    std::vector<std::string> s;
    for (unsigned i = 0; i < v.length(); ++i) s.push_back(v[i].asChar());
    commandResult() = Value::ofStrings(s);
}
void MPxCommand::setResult(const MIntArray& v) {
    std::vector<long long> s;
    for (unsigned i = 0; i < v.length(); ++i) s.push_back(v[i]);
    commandResult() = Value::ofInts(s);
}
void MPxCommand::setResult(const MDoubleArray& v) {
    std::vector<double> s;
    for (unsigned i = 0; i < v.length(); ++i) s.push_back(v[i]);
    commandResult() = Value::ofFloats(s);
}
namespace {
// Adds one value and widens the array type when needed: string wins over float, and float over
// int. Appending 1, 2.5 and "a" gives an int array, then a float array, and in the end a string
// array of three.
void appendValue(const Value& v) {
    Value& r = commandResult();
    // The first value appended to an empty result already makes an array, so a single append does
    // not leave a scalar.
    if (r.type == Value::Void) {
        r = v.convertTo(vrqhost::mel::arrayType(v.type));
        return;
    }
    // A scalar from an earlier setResult becomes the first element, so setResult(3) followed by
    // appendToResult(4) gives 3 and 4.
    if (!r.isArray()) r = r.convertTo(vrqhost::mel::arrayType(r.type));
    if (r.type == Value::StringArray || v.type == Value::String) {
        // The existing elements are converted before the push, because each array type keeps its
        // elements in its own member.
        r = r.convertTo(Value::StringArray);
        r.sa.push_back(v.asString());
    } else if (r.type == Value::FloatArray || v.type == Value::Float) {
        r = r.convertTo(Value::FloatArray);
        r.fa.push_back(v.asFloat());
    } else {
        r.ia.push_back(v.asInt());
    }
}
}  // namespace
void MPxCommand::appendToResult(const MString& v) { appendValue(Value::ofString(v.asChar())); }
void MPxCommand::appendToResult(int v) { appendValue(Value::ofInt(v)); }
void MPxCommand::appendToResult(double v) { appendValue(Value::ofFloat(v)); }
// Goes back to an empty value, so the next append starts a new array of its own type.
void MPxCommand::clearResult() { commandResult() = Value(); }
// Comes from the interpreter's current state and not from this object, so it is meaningful only
// while the interpreter has a command's syntax in place.
MSyntax MPxCommand::syntax() const { return Interpreter::get().currentSyntax(); }
void MPxCommand::displayInfo(const MString& text, bool) { MGlobal::displayInfo(text); }
void MPxCommand::displayWarning(const MString& text, bool) { MGlobal::displayWarning(text); }
void MPxCommand::displayError(const MString& text, bool) { MGlobal::displayError(text); }

// ---- MPxFileTranslator -------------------------------------------------------------------------------
MStatus MPxFileTranslator::reader(const MFileObject&, const MString&, FileAccessMode) {
    // Base behaviour for translators that do not override it; the writer below answers in the same
    // way.
    return fail("This translator cannot read", MStatus::kNotImplemented);
}
MStatus MPxFileTranslator::writer(const MFileObject&, const MString&, FileAccessMode) {
    return fail("This translator cannot write", MStatus::kNotImplemented);
}
MPxFileTranslator::MFileKind MPxFileTranslator::identifyFile(const MFileObject&, const char*, short) const {
    // A translator that does not override this claims no file.
    return kNotMyFileType;
}
// Reads the mode from the shared plug-in state, so it is the same for all translators at any
// moment.
MPxFileTranslator::FileAccessMode MPxFileTranslator::fileAccessMode() { return vrqhost::pluginState().accessMode; }

// ---- MFnPlugin ----------------------------------------------------------------------------------------
MFnPlugin::MFnPlugin(const MObject& object, const char* vendor, const char* version, const char* requiredApiVersion,
                     MStatus* status) {
    auto info = object.vrqPlugin();
    if (!info) {
        vrqReport(status, fail("Not a plug-in object"));
        return;
    }
    // Set only for a real plug-in object. Otherwise object_ stays unset and the later calls report
    // that no plug-in is attached.
    object_ = object;
    // A null argument leaves what the PluginInfo already holds, so attaching again without these
    // texts does not erase them.
    if (vendor) info->vendor = vendor;
    if (version) info->version = version;
    if (requiredApiVersion) info->apiVersion = requiredApiVersion;
    vrqReport(status, kOk);
}
namespace {
vrqhost::PluginInfo* infoOf(const MObject& o) { return o.vrqPlugin().get(); }
}  // namespace
// The creator is required, while the syntax creator is passed on as given. The plug-in's name goes
// into the record to mark who owns the command.
MStatus MFnPlugin::registerCommand(const MString& name, MCreatorFunction creator, MCreateSyntaxFunction syntaxCreator) {
    auto info = infoOf(object_);
    if (!info) return fail("No plug-in attached");
    if (!creator) return fail("Command " + std::string(name.asChar()) + " has no creator");
    vrqhost::mel::PluginCommand cmd{creator, syntaxCreator, info->name};
    MStatus s = Interpreter::get().registerPluginCommand(name.asChar(), cmd);
    // Recorded only after the interpreter has accepted the command, since this list is what
    // deregisterCommand trusts as proof of ownership.
    if (s) info->commands.push_back(name.asChar());
    return s;
}
MStatus MFnPlugin::deregisterCommand(const MString& name) {
    auto info = infoOf(object_);
    if (!info) return fail("No plug-in attached");
    auto it = std::find(info->commands.begin(), info->commands.end(), name.asChar());
    if (it == info->commands.end()) return fail("Command " + std::string(name.asChar()) + " was not registered by this plug-in", MStatus::kFailure);
    // The plug-in's record is removed before the interpreter is asked, so the name leaves the list
    // whatever status comes back.
    info->commands.erase(it);
    return Interpreter::get().deregisterPluginCommand(name.asChar());
}
MStatus MFnPlugin::registerFileTranslator(const MString& name, const char* pixmapName, MCreatorFunction creator,
                                          const char* optionsScriptName, const char* defaultOptionsString,
                                          bool requiresFullMel) {
    auto info = infoOf(object_);
    if (!info) return fail("No plug-in attached");
    if (!creator) return fail("Translator " + std::string(name.asChar()) + " has no creator");
    auto& reg = vrqhost::pluginState().translators;
    // Names are unique across all plug-ins, because the map is shared. An empty name is refused
    // with the same message.
    if (name.length() == 0 || reg.count(name.asChar())) return fail("Translator " + std::string(name.asChar()) + " is already registered", MStatus::kFailure);
    vrqhost::RegisteredTranslator t;
    t.info.name = name.asChar();
    // Null texts are stored as empty strings, since a std::string must not be built from a null
    // pointer.
    t.info.pixmap = pixmapName ? pixmapName : "";
    t.info.optionsScript = optionsScriptName ? optionsScriptName : "";
    t.info.defaultOptions = defaultOptionsString ? defaultOptionsString : "";
    t.info.requiresFullMel = requiresFullMel;
    t.info.owner = info->name;
    t.creator = creator;
    reg[t.info.name] = t;
    // The map serves lookup by name and this list keeps the order of registration. Both must hold
    // the same names, so each change to one needs the matching change to the other.
    vrqhost::pluginState().translatorOrder.push_back(t.info.name);
    return kOk;
}
MStatus MFnPlugin::deregisterFileTranslator(const MString& name) {
    auto info = infoOf(object_);
    if (!info) return fail("No plug-in attached");
    auto& st = vrqhost::pluginState();
    auto it = st.translators.find(name.asChar());
    // A translator that belongs to another plug-in is refused just like an unknown one. The end
    // test must come first, as the owner is read through the iterator.
    if (it == st.translators.end() || it->second.info.owner != info->name)
        return fail("Translator " + std::string(name.asChar()) + " was not registered by this plug-in", MStatus::kFailure);
    st.translators.erase(it);
    st.translatorOrder.erase(std::remove(st.translatorOrder.begin(), st.translatorOrder.end(), name.asChar()),
                             st.translatorOrder.end());
    return kOk;
}
namespace {
// The pointer to member selects which text to return, so the four getters share one null check.
// Without a plug-in they return an empty string and a failure status.
MString pluginField(const MObject& o, MStatus* s, std::string vrqhost::PluginInfo::*field) {
    auto info = infoOf(o);
    vrqReport(s, info ? kOk : fail("No plug-in attached"));
    return info ? MString(info->*field) : MString();
}
}  // namespace
MString MFnPlugin::vendor(MStatus* s) const { return pluginField(object_, s, &vrqhost::PluginInfo::vendor); }
MString MFnPlugin::version(MStatus* s) const { return pluginField(object_, s, &vrqhost::PluginInfo::version); }
MString MFnPlugin::apiVersion(MStatus* s) const { return pluginField(object_, s, &vrqhost::PluginInfo::apiVersion); }
MString MFnPlugin::name(MStatus* s) const { return pluginField(object_, s, &vrqhost::PluginInfo::name); }
