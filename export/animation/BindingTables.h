#pragma once
// The binding tables: which host attributes of a registered node are animated, under
// which format names. Each builds the node's record and appends it to its category's list.
#include <MObject.h>

namespace VRQ {

class NodeRegistry;

void AddMaterialAnimAttrs(NodeRegistry& registry, const MObject& node);
void AddShapeAnimAttrs(NodeRegistry& registry, const MObject& node);
void AddTransformAnimAttrs(NodeRegistry& registry, const MObject& node);
void AddDeformerAnimAttrs(NodeRegistry& registry, const MObject& node);

} // namespace VRQ
