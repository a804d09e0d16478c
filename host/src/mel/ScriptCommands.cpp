// The commands a script talks to its user with: print (text as it is), warning (a warning
// that lets the script go on) and error (stops the script with the text). `catch` and `eval`
// run MEL themselves and live in the interpreter.
#include "CommandArgs.h"

namespace vrqhost {
namespace mel {

namespace {

// The words joined with blanks: these commands take any text, dashes included.
std::string textOf(const MArgList& args) {
    std::string text;
    for (unsigned i = 0; i < args.length(); ++i) text += (i ? " " : "") + std::string(args.asString(i).asChar());
    return text;
}

MStatus printCmd(const MArgList& args) {
    // An array prints one element to a line.
    std::string text;
    for (unsigned i = 0; i < args.length(); ++i) text += std::string(args.asString(i).asChar()) + (args.length() > 1 ? "\n" : "");
    Scene::get().message(MessageKind::Output, text);
    return MStatus::kSuccess;
}

MStatus warningCmd(const MArgList& args) {
    Scene::get().message(MessageKind::Warning, textOf(args));
    return MStatus::kSuccess;
}

MStatus errorCmd(const MArgList& args) { return fail(textOf(args)); }

}  // namespace

void addScriptBuiltins(std::map<std::string, Builtin>& table) {
    table["print"] = {nullptr, printCmd};
    table["warning"] = {nullptr, warningCmd};
    table["error"] = {nullptr, errorCmd};
}

}  // namespace mel
}  // namespace vrqhost
