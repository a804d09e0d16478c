/*
 * Brackets an export with changes to the host that the destructor undoes, namely auto-keying and
 * the current time. The MEL arrays are defined before the registry exists, because registering a
 * name appends to them. The options script is looked up last, when the core it receives is fully
 * set up.
 */
#include "ExporterCore.h"

#include <MAnimControl.h>
#include <MCommandResult.h>
#include <MGlobal.h>

#include "ChunkFrame.h"
#include "OptionsScript.h"
#include "converters/CustomNodeTypes.h"
#include "converters/SceneFreeze.h"

namespace VRQ {

const char* const kDataIdGlobals =
    "global string $g_NNs[];\nglobal int $g_NIDS[];\nglobal proc int getDataID(string $name) {\n\n"
    "    global string $g_NNs[];\n    global int $g_NIDS[];\n\n    for($i=0;$i<size($g_NIDS);++$i) {\n"
    "        if($g_NNs[$i]==$name) {\n            return $g_NIDS[$i];\n        }\n    }\n    return 0;\n}\n";

ExporterCore::ExporterCore() {
    InitLua();
    MGlobal::executeCommand(kDataIdGlobals, false, false);
    MCommandResult result;
    MGlobal::executeCommand("autoKeyframe -q -state", result, false, false);
    MGlobal::executeCommand("autoKeyframe -state false", false, false);
    int state = 0;
    // If the query gives no result the saved state stays 0, and the destructor then leaves
    // auto-keying off.
    if (result.getResult(state)) savedAutoKeyState = state;
    savedTime = MAnimControl::currentTime();
    registry = std::make_unique<NodeRegistry>();
    FindOptionsScript(*this);
}

ExporterCore::~ExporterCore() {
    registry.reset();
    ReleaseCustomNodeTypes();
    ClearAnimatedCustomNodes();
    FreeIkChains();
    MGlobal::executeCommand("clear $g_NNs; clear $g_NIDS;", false, false);
    MGlobal::executeCommand(savedAutoKeyState != 0 ? "autoKeyframe -state 1;" : "autoKeyframe -state 0;", false, false);
    MAnimControl::setCurrentTime(savedTime);
}

bool ExporterCore::AddNode(const MObject& node) {
    // Cached path names may predate a rename or reparenting, so they are dropped before the node
    // is registered.
    registry->ForgetPathNames();
    registry->RegisterObject(node);
    return true;
}

} // namespace VRQ
