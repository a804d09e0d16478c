// The transform pass: one chunk per registered transform, its writer chosen by the exact
// host type and the option that gates the kind; BONE, JOINT and TEXTURE_PLACEMENT_3D
// chunks are the chunk frame around the transform body.
#include <MFnDependencyNode.h>
#include <MObjectArray.h>

#include "ChunkFrame.h"
#include "ChunkWriter.h"
#include "ExportOptions.h"
#include "HostStatus.h"
#include "NodeRegistry.h"
#include "converters/CustomNodeTypes.h"

namespace VRQ {

namespace {

using TransformWriter = bool (ChunkWriter::*)(const MObject&, const NodeRegistry&);

// Ties one exact host type to the member function that writes it and the option that must be set
// for that writer to be used.
struct Route {
    MFn::Type type;
    TransformWriter writer;
    // A pointer to member, not a value: the flag is read from CurrentOptions for each node, so the
    // table stays constant while the options change.
    bool ExportOptions::*option;
};

// Kinds with a writer of their own while their option is set. Every other kind, the
// look-at, pole-vector and plain constraint kinds among them, is a BONE or JOINT chunk
// unless a script declares it as a transform type.
const Route kRoutes[] = {
    {MFn::kAimConstraint, &ChunkWriter::WriteConstraint, &ExportOptions::constraints},
    {MFn::kGeometryConstraint, &ChunkWriter::WriteConstraint, &ExportOptions::constraints},
    {MFn::kNormalConstraint, &ChunkWriter::WriteConstraint, &ExportOptions::constraints},
    {MFn::kOrientConstraint, &ChunkWriter::WriteConstraint, &ExportOptions::constraints},
    {MFn::kPointConstraint, &ChunkWriter::WriteConstraint, &ExportOptions::constraints},
    {MFn::kParentConstraint, &ChunkWriter::WriteConstraint, &ExportOptions::constraints},
    {MFn::kScaleConstraint, &ChunkWriter::WriteConstraint, &ExportOptions::constraints},
    {MFn::kTangentConstraint, &ChunkWriter::WriteConstraint, &ExportOptions::constraints},
    {MFn::kEmitter, &ChunkWriter::WriteEmitter, &ExportOptions::particles},
    {MFn::kAirField, &ChunkWriter::WriteAirField, &ExportOptions::particles},
    {MFn::kDragField, &ChunkWriter::WriteDragField, &ExportOptions::particles},
    {MFn::kGravityField, &ChunkWriter::WriteGravityField, &ExportOptions::particles},
    {MFn::kNewtonField, &ChunkWriter::WriteNewtonField, &ExportOptions::particles},
    {MFn::kRadialField, &ChunkWriter::WriteRadialField, &ExportOptions::particles},
    {MFn::kTurbulenceField, &ChunkWriter::WriteTurbulenceField, &ExportOptions::particles},
    {MFn::kUniformField, &ChunkWriter::WriteUniformField, &ExportOptions::particles},
    {MFn::kVortexField, &ChunkWriter::WriteVortexField, &ExportOptions::particles},
    {MFn::kVolumeAxisField, &ChunkWriter::WriteVolumeAxisField, &ExportOptions::particles},
    {MFn::kPlacement3D, &ChunkWriter::WriteTexturePlacement3D, &ExportOptions::textures},
};

// Linear search by exact type, null when the kind has no row. Rows are compared with ==, so a kind
// derived from a listed one doesn't match.
const Route* RouteOf(MFn::Type type) {
    for (const Route& route : kRoutes)
        if (route.type == type) return &route;
    return nullptr;
}

} // namespace

bool ChunkWriter::WriteTransforms(const NodeRegistry& registry) {
    MObjectArray nodes;
    // The node list comes from the current registry instance, while the writers get the one passed
    // in. With no instance the list stays empty and the pass succeeds without writing a chunk.
    if (const NodeRegistry* current = NodeRegistry::Instance()) current->GetTransforms(nodes);
    for (const MObject& node : nodes.items()) {
        MStatus status;
        MFnDependencyNode fn(node, &status);
        if (Failed(status)) return false;
        bool ok;
        const Route* route = RouteOf(node.apiType());
        // A route whose option is off falls through. For kAimConstraint with constraints false,
        // desc below is null because route is set, so no script declaration is looked up and the
        // node ends in WriteBone.
        if (route && CurrentOptions->*route->option) {
            ok = (this->*route->writer)(node, registry);
        } else if (const NewNodeDesc* desc = route ? nullptr : FindNewNode(node);
                   desc && desc->GetBaseKind() == NewNodeDesc::kTransform) {
            // A script-declared transform takes its keyword from the declaration. The && chain
            // stops at the first failure, leaving the chunk unclosed.
            ok = WriteChunkOpen(*this, node, desc->GetHeader().c_str()) && WriteTransformPart(node, registry) &&
                 WriteChunkClose(*this, node);
        } else {
            ok = WriteBone(node, registry);
        }
        // The first failed node ends the whole pass; chunks already written stay in the output.
        if (!ok) return false;
    }
    return true;
}

bool ChunkWriter::WriteBone(const MObject& node, const NodeRegistry& registry) {
    // hasFn also accepts kinds derived from a joint, unlike the exact match in RouteOf.
    const bool joint = node.hasFn(MFn::kJoint);
    if (!WriteChunkOpen(*this, node, joint ? "JOINT" : "BONE") || !WriteTransformPart(node, registry)) return false;
    if (joint) {
        MStatus status;
        // The plug is looked up for every joint, whatever the file version, so a failed lookup
        // fails the chunk even below version 4.
        const MPlug plug = MFnTransform(node).findPlug("segmentScaleCompensate", &status);
        if (Failed(status)) return false;
        bool compensate = false;
        plug.getValue(compensate);
        // The line exists from version 4 on: a version 3 export reads the value but leaves it out.
        if (CurrentOptions->vrq_version >= 4) {
            WriteIndent();
            *this << "segment_scale_compensate " << (compensate ? "1" : "0") << '\n';
        }
    }
    return WriteChunkClose(*this, node);
}

// Reached through the kPlacement3D row while textures is set; otherwise the same node becomes a
// BONE chunk through WriteBone.
bool ChunkWriter::WriteTexturePlacement3D(const MObject& node, const NodeRegistry& registry) {
    return WriteChunkOpen(*this, node, "TEXTURE_PLACEMENT_3D") && WriteTransformPart(node, registry) &&
           WriteChunkClose(*this, node);
}

} // namespace VRQ
