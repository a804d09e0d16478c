#pragma once
// The stand-in's own controls, for the host program and for tests: the scene's life, the
// message log, plug-in loading and translator export, and a small scene builder that
// makes the same scenes as the MEL scene commands.
#include <string>
#include <vector>

#include "MObject.h"
#include "MPxFileTranslator.h"
#include "MStatus.h"
#include "MTypeId.h"
#include "vrqhost/WorkCounts.h"

namespace vrqhost {

// A new scene with default host state; global MEL variables and procedures are kept
// unless `forgetMel` is set. Registered commands and translators stay.
void resetScene(bool forgetMel = true);

struct LogEntry {
    enum Kind { Info, Warning, Error, Output } kind;
    std::string text;
};
std::vector<LogEntry> messages();
std::vector<std::string> messages(LogEntry::Kind kind);
void clearMessages();
// Also print messages as they arrive (info to stdout, warnings and errors to stderr).
void setEcho(bool on);

void setPreferencesFolder(const std::string& path);

// The work the DAG queries have done since the scene was made: local matrices computed,
// boxes made, path counts made, links made for DAG paths and characters of path names
// built. Tests read it to keep an export linear in the depth.
struct DagWork {
    unsigned long long localMatrices = 0, boxes = 0, pathSteps = 0, pathLinks = 0, pathChars = 0;
};
DagWork dagWork();

// Runs a MEL script file; errors name the file and the line ("scene.mel: line 3: ...").
MStatus runScript(const std::string& path);

// Plug-ins: a module with initializePlugin/uninitializePlugin, or the two entry points
// given directly (a plug-in linked into a test).
using PluginEntry = MStatus (*)(MObject);
MStatus loadPlugin(const std::string& path);
MStatus loadPlugin(const std::string& name, PluginEntry initialize, PluginEntry uninitialize);
MStatus unloadPlugin(const std::string& nameOrPath);
std::vector<std::string> loadedPlugins();

// A node type as a plug-in registers one: createNode makes its nodes with the type id,
// the kind kPluginDependNode, and the function sets and static attributes of the
// built-in kind it derives from (a shader derived from kLambert answers hasFn(kLambert)).
// Fails for a name already in use or a kind that is no node kind. Registered types stay
// for the life of the process.
MStatus registerNodeType(const std::string& name, const MTypeId& id, MFn::Type derivesFrom);

struct TranslatorInfo {
    std::string name, pixmap, optionsScript, defaultOptions;
    bool requiresFullMel = false;
    std::string owner;
};
std::vector<TranslatorInfo> translators();
// Runs a translator's writer on a path; empty options mean the registered defaults.
MStatus exportFile(const std::string& translator, const std::string& path, const std::string& options,
                   MPxFileTranslator::FileAccessMode mode);

// Builds scenes through the same operations as createNode, parent, setAttr, connectAttr,
// addAttr and setKeyframe. Each call reports failure in its status.
class SceneBuilder {
public:
    MObject create(const std::string& type, const std::string& name, const MObject& parent = MObject(),
                   MStatus* status = nullptr);
    // The child keeps its local values, as `parent -r` does.
    MStatus parent(const MObject& child, const MObject& parent, bool addInstance = false);
    MStatus set(const std::string& plug, double value);
    MStatus set(const std::string& plug, std::initializer_list<double> values);
    MStatus set(const std::string& plug, const std::string& text);
    // An integer array, as setAttr -type Int32Array sets it (mesh polygons, face lists).
    MStatus setInts(const std::string& plug, const std::vector<int>& values);
    MStatus connect(const std::string& source, const std::string& destination);
    // type: "bool", "long", "float", "double", "double3", "message", "string", "matrix", ...
    MStatus addAttr(const std::string& node, const std::string& longName, const std::string& shortName,
                    const std::string& type, double defaultValue = 0.0);
    // A key at a frame of the UI time unit, value in UI units (degrees for angles).
    MStatus key(const std::string& plug, double frame, double value);
};

}  // namespace vrqhost
