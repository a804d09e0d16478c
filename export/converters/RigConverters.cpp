// Rig, dynamics, set and layer converters. Not built yet: each kind is passed over (no
// chunk, true) so that the passes around them run; the README lists these kinds.
#include "ChunkWriter.h"

namespace VRQ {

bool ChunkWriter::WriteConstraint(const MObject&, const NodeRegistry&) { return true; }
bool ChunkWriter::WriteEmitter(const MObject&, const NodeRegistry&) { return true; }
bool ChunkWriter::WriteAirField(const MObject&, const NodeRegistry&) { return true; }
bool ChunkWriter::WriteDragField(const MObject&, const NodeRegistry&) { return true; }
bool ChunkWriter::WriteGravityField(const MObject&, const NodeRegistry&) { return true; }
bool ChunkWriter::WriteNewtonField(const MObject&, const NodeRegistry&) { return true; }
bool ChunkWriter::WriteRadialField(const MObject&, const NodeRegistry&) { return true; }
bool ChunkWriter::WriteTurbulenceField(const MObject&, const NodeRegistry&) { return true; }
bool ChunkWriter::WriteUniformField(const MObject&, const NodeRegistry&) { return true; }
bool ChunkWriter::WriteVortexField(const MObject&, const NodeRegistry&) { return true; }
bool ChunkWriter::WriteVolumeAxisField(const MObject&, const NodeRegistry&) { return true; }
bool ChunkWriter::WriteBlendShape(const MObject&) { return true; }
bool ChunkWriter::WriteSculptDeformer(const MObject&) { return true; }
bool ChunkWriter::WriteCluster(const MObject&) { return true; }
bool ChunkWriter::WriteJointCluster(const MObject&) { return true; }
bool ChunkWriter::WriteWireDeformer(const MObject&) { return true; }
bool ChunkWriter::WriteNonLinearDeformer(const MObject&) { return true; }
bool ChunkWriter::WriteSkinCluster(const MObject&) { return true; }
bool ChunkWriter::WriteWrapDeformer(const MObject&) { return true; }
bool ChunkWriter::WriteJiggleDeformer(const MObject&) { return true; }
bool ChunkWriter::ExportIkChains() { return true; }
bool ChunkWriter::WriteDisplayLayers() { return true; }
bool ChunkWriter::WriteRenderLayers() { return true; }
bool ChunkWriter::WriteObjectSets() { return true; }

} // namespace VRQ
