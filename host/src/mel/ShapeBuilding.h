#pragma once
// What the creation commands share for writing plugs by name: numbers, arrays and points
// in UI units, as setAttr takes them.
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

}  // namespace mel
}  // namespace vrqhost
