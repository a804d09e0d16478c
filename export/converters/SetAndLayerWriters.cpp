// Object sets, display layers and render layers as node collections: one chunk per group
// with exported members, the members read from the group's connections.
#include <string>
#include <vector>

#include <MFnStringData.h>
#include <MGlobal.h>
#include <MItDependencyNodes.h>
#include <MPlugArray.h>

#include "ChunkFrame.h"
#include "ChunkWriter.h"
#include "HostStatus.h"
#include "converters/DataIds.h"

namespace VRQ {

namespace {

// How a pass meets a failed host call: a lenient pass leaves out the group, plug or
// member concerned; a strict one ends with the host's error.
enum class Strictness { Lenient, Strict };

struct GroupPass {
    MFn::Type type;
    const char* keyword;
    std::vector<std::string> skippedNames;
    // Members feed a set's plugs; a layer's plugs feed its members.
    bool membersFeedGroup;
    bool isObjectSet;
    Strictness strictness;
};

const GroupPass kObjectSets{MFn::kObjectSet, "OBJECT_SET", {}, true, true, Strictness::Lenient};
const GroupPass kRenderLayers{MFn::kRenderLayer, "RENDER_LAYER", {"defaultRenderLayer", "globalRender"},
                              false, false, Strictness::Strict};
const GroupPass kDisplayLayers{MFn::kDisplayLayer, "DISPLAY_LAYER", {"defaultLayer"}, false, false,
                               Strictness::Lenient};

bool Skipped(const GroupPass& pass, const MString& name) {
    for (const std::string& skipped : pass.skippedNames)
        if (skipped == name.asChar()) return true;
    return false;
}

// Through the registry's index by node: transforms are registered by full path, shapes
// by partial path, the rest by name.
MStatus MemberId(const MObject& node, int& id) {
    MStatus status;
    const MFnDependencyNode fn(node, &status);
    if (status) id = DataIdOfNode(node);
    return status;
}

// The ids of the exported members, one per connection, in the host's order. False when
// a strict pass meets a failed host call.
bool ReadMembers(const GroupPass& pass, const MFnDependencyNode& group, std::vector<int>& members) {
    const bool strict = pass.strictness == Strictness::Strict;
    MPlugArray plugs;
    if (!group.getConnections(plugs)) {
        if (strict) MGlobal::displayWarning("Unable to get any connections to " + group.name() + "\n");
        return true;
    }
    for (unsigned i = 0; i < plugs.length(); ++i) {
        MStatus status;
        MPlugArray others;
        plugs[i].connectedTo(others, pass.membersFeedGroup, !pass.membersFeedGroup, &status);
        if (!status) {
            if (strict) return !Failed(status);
            continue;
        }
        for (unsigned k = 0; k < others.length(); ++k) {
            int id = 0;
            const MStatus found = MemberId(others[k].node(), id);
            if (!found) {
                if (strict) return !Failed(found);
                continue;
            }
            if (id != 0) members.push_back(id);
        }
    }
    return true;
}

MString Annotation(const MFnDependencyNode& set) {
    const MPlug plug = set.findPlug("annotation");
    MObject data;
    plug.getValue(data);
    MFnStringData text;
    text.setObject(data);
    return text.string();
}

bool WriteGroups(ChunkWriter& writer, const GroupPass& pass) {
    const bool strict = pass.strictness == Strictness::Strict;
    MStatus status;
    MItDependencyNodes it(pass.type, &status);
    if (strict && Failed(status)) return false;
    for (; !it.isDone(); it.next()) {
        const MObject group = it.item();
        const MFnDependencyNode fn(group, &status);
        if (!status) {
            if (strict) return !Failed(status);
            continue;
        }
        if (Skipped(pass, fn.name())) continue;
        std::vector<int> members;
        if (!ReadMembers(pass, fn, members)) return false;
        if (members.empty()) continue;
        if (pass.isObjectSet && DataIdOfName(fn.name().asChar()) == 0) continue;
        if (!WriteChunkOpen(writer, group, pass.keyword)) return false;
        writer.WriteIntValue("num_items", static_cast<int>(members.size()));
        for (int id : members) writer.WriteIntLine(id);
        if (pass.isObjectSet) writer.WriteStringValue("annotation", Annotation(fn).asChar());
        if (!WriteChunkClose(writer, group)) return false;
    }
    return true;
}

} // namespace

bool ChunkWriter::WriteObjectSets() {
    return WriteGroups(*this, kObjectSets);
}

bool ChunkWriter::WriteRenderLayers() {
    return WriteGroups(*this, kRenderLayers);
}

bool ChunkWriter::WriteDisplayLayers() {
    return WriteGroups(*this, kDisplayLayers);
}

} // namespace VRQ
