// Geometry, transform and shading converters. Not built yet: each kind is passed over
// (no chunk, true) so that the passes around them run; the README lists these kinds.
#include "ChunkWriter.h"

namespace VRQ {

bool ChunkWriter::WriteTexture2DChunks() { return true; }
bool ChunkWriter::WriteBumpMap(const MObject&) { return true; }
bool ChunkWriter::WriteCubeMap(const MObject&) { return true; }
bool ChunkWriter::WriteSphereMap(const MObject&) { return true; }
bool ChunkWriter::WriteLayeredTexture(const MObject&) { return true; }

} // namespace VRQ
