#pragma once
// One node's animatable attributes, kept by the node registry for the animation writers.
// Binding and sampling come with the animation export; until then a record holds only
// its node.
#include <MObject.h>

namespace VRQ {

class NodeRegistry;

struct AnimatedNode {
    MObject node;
};

// Binders, one per registry category; each appends the node's record to its list.
void AddMaterialAnimAttrs(NodeRegistry& registry, const MObject& node);
void AddShapeAnimAttrs(NodeRegistry& registry, const MObject& node);
void AddTransformAnimAttrs(NodeRegistry& registry, const MObject& node);
void AddDeformerAnimAttrs(NodeRegistry& registry, const MObject& node);

} // namespace VRQ
