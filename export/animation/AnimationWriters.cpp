#include "AnimationWriters.h"

#include "AnimatedNode.h"
#include "ChunkWriter.h"

namespace VRQ {

// The animation binders and take writers are not built yet: nodes get no animation
// records and takes write no chunk.
void AddMaterialAnimAttrs(NodeRegistry&, const MObject&) {}
void AddShapeAnimAttrs(NodeRegistry&, const MObject&) {}
void AddTransformAnimAttrs(NodeRegistry&, const MObject&) {}
void AddDeformerAnimAttrs(NodeRegistry&, const MObject&) {}

bool WriteAnimationTake(ChunkWriter&, const TakeRequest&) {
    return true;
}

bool ChunkWriter::WriteAnimCycle(const TakeRequest&) {
    return true;
}

} // namespace VRQ
