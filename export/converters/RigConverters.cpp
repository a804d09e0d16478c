// Deformer converters. Not built yet: each kind is passed over (no chunk, true) so that
// the passes around them run; the README lists these kinds.
#include "ChunkWriter.h"

namespace VRQ {

bool ChunkWriter::WriteBlendShape(const MObject&) { return true; }
bool ChunkWriter::WriteSculptDeformer(const MObject&) { return true; }
bool ChunkWriter::WriteCluster(const MObject&) { return true; }
bool ChunkWriter::WriteJointCluster(const MObject&) { return true; }
bool ChunkWriter::WriteWireDeformer(const MObject&) { return true; }
bool ChunkWriter::WriteNonLinearDeformer(const MObject&) { return true; }
bool ChunkWriter::WriteSkinCluster(const MObject&) { return true; }
bool ChunkWriter::WriteWrapDeformer(const MObject&) { return true; }
bool ChunkWriter::WriteJiggleDeformer(const MObject&) { return true; }

} // namespace VRQ
