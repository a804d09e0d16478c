// Geometry, transform and shading converters. Not built yet: each kind is passed over
// (no chunk, true) so that the passes around them run; the README lists these kinds.
#include "ChunkWriter.h"

namespace VRQ {

bool ChunkWriter::WriteMaterials() { return true; }
bool ChunkWriter::WriteVolumeCone(const MObject&) { return true; }
bool ChunkWriter::WriteVolumeSphere(const MObject&) { return true; }
bool ChunkWriter::WriteVolumeBox(const MObject&) { return true; }
bool ChunkWriter::WriteBaseLattice(const MObject&) { return true; }
bool ChunkWriter::WriteLattice(const MObject&) { return true; }
bool ChunkWriter::WriteCamera(const MObject&) { return true; }
bool ChunkWriter::WriteLight(const MObject&) { return true; }
bool ChunkWriter::WriteParticles(const MObject&) { return true; }
bool ChunkWriter::WriteFfd(const MObject&) { return true; }

} // namespace VRQ
