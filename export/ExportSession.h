#pragma once
// What a command session (vrqInit .. vrqTerminate) keeps process-wide, set aside while
// another entry point (the translator) runs an export of its own, and put back after.
#include <vector>

#include <MObject.h>

#include "TakeRequest.h"
#include "converters/CustomNodeTypes.h"

namespace VRQ {

class ExportOptions;
class NodeRegistry;

class SavedExportSession {
public:
    // Moves the current options, registry, script types, animated custom nodes, takes
    // and the MEL id arrays out of the way, leaving them empty.
    SavedExportSession();
    // Puts everything back, replacing whatever the other export left.
    ~SavedExportSession();
    SavedExportSession(const SavedExportSession&) = delete;
    SavedExportSession& operator=(const SavedExportSession&) = delete;

private:
    ExportOptions* options;
    NodeRegistry* registry;
    ScriptTypes scriptTypes;
    std::vector<MObject> animatedCustomNodes;
    std::vector<TakeRequest> takes;
};

} // namespace VRQ
