/*
 * Parks the process-wide export state in one object for the length of a scope, so that a second
 * export starts from empty globals. The two pointers are only remembered, while the containers are
 * moved and then reset. The second export's core must be gone before the destructor runs, because
 * its own teardown clears the MEL arrays and the current registry.
 */
#include "ExportSession.h"

#include <utility>

#include <MGlobal.h>

#include "ChunkFrame.h"
#include "ExportOptions.h"
#include "NodeRegistry.h"

namespace VRQ {

namespace {
const char* const kSaveIdArrays =
    "global string $g_NNs[]; global int $g_NIDS[]; global string $vrq_savedNNs[]; global int $vrq_savedNIDS[];"
    "$vrq_savedNNs = $g_NNs; $vrq_savedNIDS = $g_NIDS; clear $g_NNs; clear $g_NIDS;";
const char* const kRestoreIdArrays =
    "global string $g_NNs[]; global int $g_NIDS[]; global string $vrq_savedNNs[]; global int $vrq_savedNIDS[];"
    "$g_NNs = $vrq_savedNNs; $g_NIDS = $vrq_savedNIDS; clear $vrq_savedNNs; clear $vrq_savedNIDS;";
} // namespace

SavedExportSession::SavedExportSession()
    : options(CurrentOptions),
      registry(NodeRegistry::Instance()),
      scriptTypes(std::move(CurrentScriptTypes)),
      animatedCustomNodes(std::move(AnimatedCustomNodes)),
      takes(std::move(TakeRequests)) {
    CurrentOptions = nullptr;
    NodeRegistry::SetInstance(nullptr);
    CurrentScriptTypes = ScriptTypes();
    AnimatedCustomNodes.clear();
    TakeRequests.clear();
    MGlobal::executeCommand(kSaveIdArrays, false, false);
}

SavedExportSession::~SavedExportSession() {
    MGlobal::executeCommand(kRestoreIdArrays, false, false);
    CurrentOptions = options;
    NodeRegistry::SetInstance(registry);
    // Runs before the saved script types move back in, so that it acts on what the other export
    // left and not on the restored types.
    ReleaseCustomNodeTypes();
    CurrentScriptTypes = std::move(scriptTypes);
    AnimatedCustomNodes = std::move(animatedCustomNodes);
    TakeRequests = std::move(takes);
}

} // namespace VRQ
