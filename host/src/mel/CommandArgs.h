#pragma once
// What every built-in command shares: parsing its words with its syntax, failing with a
// message that names the command, and setting the command's result.
#include <climits>
#include <map>
#include <string>
#include <vector>

#include "../core/Core.h"
#include "Interp.h"
#include "MArgDatabase.h"
#include "MSyntax.h"

namespace vrqhost {
namespace mel {

inline MStatus fail(const std::string& text) { return MStatus(MStatus::kInvalidParameter, text); }
inline void result(const Value& v) { Interpreter::get().setResult(v); }

// Parses args with the syntax; reports a failure with the command's name.
struct Parsed {
    MSyntax syntax;
    MArgDatabase db;
    MStatus status;
    Parsed(const char* command, MSyntax s, const MArgList& args) : syntax(std::move(s)) {
        db = MArgDatabase(syntax, args, &status);
        if (!status) status = MStatus(MStatus::kInvalidParameter, std::string(command) + ": " + status.errorString().asChar());
    }
    bool has(const char* f) const { return db.isFlagSet(f); }
    std::string str(const char* f, unsigned i = 0) const {
        MString v;
        db.getFlagArgument(f, i, v);
        return v.asChar();
    }
    double num(const char* f, unsigned i = 0) const {
        double v = 0;
        db.getFlagArgument(f, i, v);
        return v;
    }
    // Every use of a multi-use flag: its numbers one use after the other, or its words.
    std::vector<double> numbersOfEachUse(const char* f) const {
        std::vector<double> out;
        for (unsigned u = 0; u < db.numberOfFlagUses(f); ++u) {
            MArgList a;
            db.getFlagArgumentList(f, u, a);
            for (unsigned k = 0; k < a.length(); ++k) out.push_back(a.asDouble(k));
        }
        return out;
    }
    std::vector<std::string> wordsOfEachUse(const char* f) const {
        std::vector<std::string> out;
        for (unsigned u = 0; u < db.numberOfFlagUses(f); ++u) {
            MArgList a;
            db.getFlagArgumentList(f, u, a);
            out.push_back(a.asString(0).asChar());
        }
        return out;
    }
    std::vector<std::string> objects() const {
        MStringArray a;
        db.getObjects(a);
        std::vector<std::string> out;
        for (unsigned i = 0; i < a.length(); ++i) out.push_back(a[i].asChar());
        return out;
    }
};

inline MSyntax stringObjects(MSyntax s, unsigned minObjects = 0, unsigned maxObjects = UINT_MAX) {
    s.setObjectType(MSyntax::kStringObjects, minObjects, maxObjects);
    return s;
}

// A node as commands report it: its name, or for a DAG node its shortest unique path.
std::string nameOf(const NodePtr& node);
// The nodes the words name (names, paths or patterns), or the selection when there are no
// words and `orSelection`; fails naming the first word that matches nothing.
MStatus objectsNamed(const char* command, const std::vector<std::string>& words, bool orSelection,
                     std::vector<NodePtr>& out);
// A DAG node's shape: itself when it is one, else its first shape child of `kind`.
NodePtr shapeOf(const NodePtr& node, int kind);

// The command families defined in their own files, added to the built-in table.
void addCreationBuiltins(std::map<std::string, Builtin>& table);
void addShadingBuiltins(std::map<std::string, Builtin>& table);
void addSceneBuiltins(std::map<std::string, Builtin>& table);
void addPolyBuiltins(std::map<std::string, Builtin>& table);
void addNurbsBuiltins(std::map<std::string, Builtin>& table);
void addAnimationBuiltins(std::map<std::string, Builtin>& table);
void addDeformerBuiltins(std::map<std::string, Builtin>& table);
void addRigBuiltins(std::map<std::string, Builtin>& table);
void addDynamicsBuiltins(std::map<std::string, Builtin>& table);
void addCameraBuiltins(std::map<std::string, Builtin>& table);
void addPlacingBuiltins(std::map<std::string, Builtin>& table);
void addGroupingBuiltins(std::map<std::string, Builtin>& table);
void addQueryBuiltins(std::map<std::string, Builtin>& table);
void addScriptBuiltins(std::map<std::string, Builtin>& table);

}  // namespace mel
}  // namespace vrqhost
