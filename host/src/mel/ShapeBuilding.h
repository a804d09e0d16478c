#pragma once
// What the creation commands share: writing numbers and arrays into plugs, a shape under
// a new transform named as the host names it, and the default shading group.
#include <string>
#include <vector>

#include "../core/Core.h"
#include "../core/Ops.h"

namespace vrqhost {
namespace mel {

std::string formatNumber(double v);
MStatus setNumbers(const std::string& plug, const std::vector<double>& values);

// An array attribute from values: "-type doubleArray" or "-type Int32Array".
template <class T>
MStatus setArray(const std::string& plug, const std::vector<T>& values, const char* type) {
    std::vector<std::string> words{std::to_string(values.size())};
    for (T v : values) words.push_back(formatNumber(v));
    return opSetAttr(plug, words, type);
}

// Points x y z after x y z into the shape's controlPoints.
MStatus setControlPoints(const std::string& shape, const std::vector<double>& points);

// A transform named `name` (or the base name numbered) with a shape of `shapeType` under
// it, named like the transform with "Shape" before its number.
MStatus createShapeUnderTransform(const std::string& name, const std::string& baseName, const std::string& shapeType,
                                  NodePtr& transform, NodePtr& shape);

// The default shading group every new surface joins, made with its material on first use.
MStatus joinInitialShadingGroup(const NodePtr& shape);

}  // namespace mel
}  // namespace vrqhost
