// Particle shapes: the fields that drive them and, from version 4, their empty geometry,
// lifespan, render type and material. Positions are not exported.
#include <MFnDependencyNode.h>
#include <MPlugArray.h>

#include "ChunkFrame.h"
#include "ChunkWriter.h"
#include "ExportOptions.h"
#include "NodeRegistry.h"

namespace VRQ {

namespace {

// The ids of the fields feeding any plug of the particle, one per connection, unexported
// ones as 0.
MIntArray FieldIds(const MObject& node) {
    MIntArray ids;
    MPlugArray plugs;
    MFnDependencyNode(node).getConnections(plugs);
    for (unsigned i = 0; i < plugs.length(); ++i) {
        MPlugArray sources;
        plugs[i].connectedTo(sources, true, false);
        for (unsigned j = 0; j < sources.length(); ++j) {
            const MObject source = sources[j].node();
            if (source.hasFn(MFn::kField)) ids.append(NodeRegistry::Instance()->IdOfNode(source));
        }
    }
    return ids;
}

int IntPlug(const MObject& node, const char* attribute) {
    MStatus status;
    MPlug plug = MFnDependencyNode(node).findPlug(attribute, &status);
    int value = 0;
    if (!status || plug.isNull() || !plug.getValue(value)) return 0;
    return value;
}

const char* LifespanWord(int mode) {
    switch (mode) {
        case 1: return "CONSTANT";
        case 2: return "RANDOM";
        default: return "LIVE_FOREVER";
    }
}

const char* RenderTypeWord(int type) {
    static const char* const kWords[] = {"MULTI_POINT", "MULTI_STREAK", "NUMERIC", "POINT",
                                         "SPHERE",      "SPRITES",      "STREAK"};
    return type >= 0 && type < 7 ? kWords[type] : "POINT_SPRITES";
}

// The id of the first node feeding the named plug of the shading group, or 0.
unsigned ShaderId(const MFnDependencyNode& group, const char* attribute) {
    MPlugArray sources;
    group.findPlug(attribute).connectedTo(sources, true, false);
    return sources.length() == 0 ? 0u : static_cast<unsigned>(NodeRegistry::Instance()->IdOfNode(sources[0].node()));
}

// Render types 7 and 8 take the shading group's volume shader when it has one.
unsigned MaterialId(const MObject& node, int renderType) {
    // The memberships are connections of the instance elements, not of the array plug.
    const MPlug instances = MFnDependencyNode(node).findPlug("instObjGroups");
    MPlugArray members;
    for (unsigned e = 0; e < instances.numElements(); ++e) {
        MPlugArray targets;
        instances.elementByPhysicalIndex(e).connectedTo(targets, false, true);
        for (unsigned t = 0; t < targets.length(); ++t) members.append(targets[t]);
    }
    for (unsigned i = 0; i < members.length(); ++i) {
        const MObject group = members[i].node();
        if (group.apiType() != MFn::kShadingGroup) continue;
        const MFnDependencyNode sg(group);
        if (renderType == 7 || renderType == 8) {
            const unsigned volume = ShaderId(sg, "volumeShader");
            if (volume != 0) return volume;
        }
        return ShaderId(sg, "surfaceShader");
    }
    return 0;
}

} // namespace

bool ChunkWriter::WriteParticles(const MObject& node) {
    if (!WriteChunkOpen(*this, node, "PARTICLE")) return false;
    const bool v4 = CurrentOptions->vrq_version >= 4;
    if (v4) {
        *this << "\tpoints 0\n";
        WriteDeformerQueue(node);
        *this << "\tintermediate_object 0\n";
    }
    const MIntArray fields = FieldIds(node);
    WriteIntValue("fields", static_cast<int>(fields.length()));
    for (int id : fields.items()) WriteIntLine(id);
    if (v4) {
        WritePlugInt("depth_sort", node, "depthSort");
        *this << "\tlifespan_type " << LifespanWord(IntPlug(node, "lifespanMode")) << '\n';
        WritePlugFloat("lifespan", node, "lifespan", 1.0f);
        WritePlugFloat("lifespan_random", node, "lifespanRandom", 1.0f);
        const int renderType = IntPlug(node, "particleRenderType");
        *this << "\tparticle_type " << RenderTypeWord(renderType) << '\n';
        *this << "\tmaterial " << MaterialId(node, renderType) << '\n';
    }
    return WriteChunkClose(*this, node);
}

} // namespace VRQ
