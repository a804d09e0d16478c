#pragma once
// Scene edits the building commands share. They work on the nodes a command holds rather
// than on names, since a DAG name need not be unique; values are in held units (cm,
// radians) unless a function says otherwise.
#include <string>
#include <vector>

#include "../core/Core.h"
#include "MPoint.h"

namespace vrqhost {
namespace mel {

// A command's failure, its message starting with the command's name.
inline MStatus commandFail(const char* command, const std::string& text) {
    return MStatus(MStatus::kInvalidParameter, std::string(command) + ": " + text);
}

// The plug "attr" (or "attr[2].child") of a node; false when the node has none.
bool plugOf(Node& node, const std::string& plug, PlugPath& path);
// Writes one number, or each child of a numeric compound in turn.
MStatus setNumbers(Node& node, const std::string& plug, const std::vector<double>& values);
MStatus setData(Node& node, const std::string& plug, const vrqhost::Value& value);
MStatus connectPlugs(Node& src, const std::string& srcPlug, Node& dst, const std::string& dstPlug, bool force = false);
// The next index of an array plug that is neither set nor connected.
unsigned nextFreeElement(Node& node, const std::string& arrayPlug);

// The name a transform's shape takes: "pCube1" gives "pCubeShape1".
std::string shapeNameFor(const std::string& transformName);

// A transform named `name` (or the base name numbered) with a shape of `shapeType` under
// it, named after the transform ("pCube1" gives "pCubeShape1").
MStatus createShapeUnderTransform(const std::string& name, const std::string& baseName, const std::string& shapeType,
                                  NodePtr& transform, NodePtr& shape);

// The geometry a name stands for: a geometry shape itself, or a transform's first
// geometry shape that is no intermediate object; null for anything else.
NodePtr geometryShapeOf(const NodePtr& node);

// The objects a command was given, or the selected nodes' full paths when none were.
std::vector<std::string> objectsOrSelection(const std::vector<std::string>& objects);

// A default shading group ("initialShadingGroup") made with its material lambert1 on first
// use; the shape joins it on its first instance.
MStatus joinDefaultShadingGroup(Node& shape, const std::string& group);

// A node's first DAG path as a list, the world matrix at the end of it, and its origin.
std::vector<Node*> firstPath(const Node& node);
MMatrix worldMatrixOf(const Node& node);
MPoint worldPositionOf(const Node& node);

// Points of a geometry shape as the host shows them (x y z per point) with their numbers.
std::vector<double> pointsOf(Node& shape, std::vector<unsigned>* numbers = nullptr);

// The value of a user flag in UI units, as the plug holds it.
double heldValue(AttrKind kind, double uiValue);

// A component "name.vtx[3]" / "name.cv[2:5]" / "name.pt[0]" or "name.f[1:4]": the node
// part, the component word and the numbers. `isComponent` is false for a plain name.
struct ComponentText {
    std::string node;
    std::string word;
    std::vector<int> numbers;
    bool isComponent = false;
};
// False with `error` set when the brackets do not hold an index or an ordered range.
bool parseComponent(const std::string& text, ComponentText& out, std::string& error);

}  // namespace mel
}  // namespace vrqhost
