#pragma once
// Scene-building operations shared by the MEL commands and the C++ scene builder, so both
// routes give the same scene.
#include <string>
#include <vector>

#include "Core.h"

namespace vrqhost {

// "node.attr[2].child": the node by name or path, then the plug path.
MStatus resolvePlug(const std::string& text, NodePtr& node, PlugPath& path);
MStatus resolveNode(const std::string& text, NodePtr& node);

MStatus opCreateNode(const std::string& type, const std::string& name, const std::string& parent, NodePtr& out);
// Re-parents the child; with `keepWorld` a transform keeps where it is in the world (its
// channels change to match), as the parent command does without -r.
MStatus opParent(const NodePtr& child, const NodePtr& parent, bool addInstance, bool keepWorld = false);
// Sets a transform's scale, shear, rotation and translation so its local matrix is `local`;
// pivots, rotate axis and joint orientation stay.
MStatus placeAtLocal(Node& transform, const MMatrix& local);
// Whether a connection drives one of the channels placeAtLocal sets.
bool placementDriven(Node& transform);
// Whether a command may not write the plug: it, a plug above it or one below it is locked.
bool plugLocked(const Node& node, const PlugPath& path);
MStatus lockedFailure(const Node& node, const PlugPath& path);
// Values in UI units; typeFlag is setAttr's -type word (empty for numbers).
MStatus opSetAttr(const std::string& plug, const std::vector<std::string>& values, const std::string& typeFlag);
MStatus opConnect(const std::string& source, const std::string& destination, bool force);
MStatus opDisconnect(const std::string& source, const std::string& destination);
struct AddAttrRequest {
    std::string node, longName, shortName, attributeType, dataType, parent;
    bool hasDefault = false;
    double defaultValue = 0.0;
    bool hasMin = false, hasMax = false;
    double minValue = 0.0, maxValue = 0.0;
    bool multi = false;
    bool usedAsColor = false;
    unsigned numberOfChildren = 0;
    std::vector<std::string> enumNames;
};
MStatus opAddAttr(const AddAttrRequest& r);
// Key at `frame` (UI time unit); without a value the plug's present value is keyed.
MStatus opSetKeyframe(const std::string& plug, bool hasFrame, double frame, bool hasValue, double value);
// Keys a numeric plug at a time in seconds (a value in held units, or its present value),
// making the curve that drives it when none does; `curve` is that curve.
MStatus keyPlug(Node& node, const PlugPath& path, double seconds, const double* value, Node*& curve);
// Why a plug cannot take keys (empty when it can): it holds no number, or a connection
// other than an animation curve drives it.
std::string whyNotKeyable(Node& node, const PlugPath& path);

// Unit conversion between UI units and the units plugs hold (radians, cm, seconds).
double toInternal(AttrKind kind, double uiValue);
double toUi(AttrKind kind, double internalValue);

}  // namespace vrqhost
