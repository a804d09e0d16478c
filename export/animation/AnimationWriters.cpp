#include "AnimationWriters.h"

#include "AnimatedNode.h"
#include "ChunkWriter.h"
#include "NodeRegistry.h"

namespace VRQ {

// The animation binders and take writers are not built yet: each node gets a record
// without bindings and takes write no chunk.
void AddMaterialAnimAttrs(NodeRegistry& registry, const MObject& node) { registry.AppendAnimatedMaterial({node}); }
void AddShapeAnimAttrs(NodeRegistry& registry, const MObject& node) { registry.AppendAnimatedShape({node}); }
void AddTransformAnimAttrs(NodeRegistry& registry, const MObject& node) { registry.AppendAnimatedTransform({node}); }
void AddDeformerAnimAttrs(NodeRegistry& registry, const MObject& node) { registry.AppendAnimatedDeformer({node}); }

bool WriteAnimationTake(ChunkWriter&, const TakeRequest&) {
    return true;
}

bool ChunkWriter::WriteAnimCycle(const TakeRequest&) {
    return true;
}

} // namespace VRQ
