#pragma once
// The MEL interpreter: parses text into statements and runs them against the scene.
// Commands (built-in and plug-in) are called with an MArgList; their results come back
// through setResult.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MArgList.h"
#include "MFnPlugin.h"
#include "MStatus.h"
#include "MSyntax.h"
#include "Value.h"

namespace vrqhost {
namespace mel {

struct ProcDef;

// A built-in command: its syntax and its body.
struct Builtin {
    MSyntax (*syntax)();
    MStatus (*run)(const MArgList& args);
};

struct PluginCommand {
    MCreatorFunction creator = nullptr;
    MCreateSyntaxFunction syntaxCreator = nullptr;
    std::string owner;  // plug-in that registered it
};

class Interpreter {
public:
    static Interpreter& get();

    // Runs MEL text; on failure the message log holds "<source> line N: <what>".
    MStatus execute(const std::string& text, Value* result, const std::string& source = "");
    // Forgets global variables and procedures (a new session).
    void reset();

    // Command results while a command runs.
    void setResult(const Value& v) { result_ = v; }
    Value& result() { return result_; }

    bool hasCommand(const std::string& name) const;
    MStatus registerPluginCommand(const std::string& name, const PluginCommand& cmd);
    MStatus deregisterPluginCommand(const std::string& name);
    // Syntax of the plug-in command that is running (empty outside one).
    MSyntax currentSyntax() const;

    // Calls a command by name with ready-made arguments.
    MStatus callCommand(const std::string& name, const MArgList& args, Value& result);

    struct Impl;

private:
    Interpreter();
    Value result_;
    std::unique_ptr<Impl> impl_;
};

const std::map<std::string, Builtin>& builtins();

}  // namespace mel
}  // namespace vrqhost
