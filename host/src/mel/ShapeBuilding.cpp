/*
 * Turns numbers into the words setAttr takes and writes them to plugs by name through opSetAttr.
 */
#include "ShapeBuilding.h"

#include <cstdio>

namespace vrqhost {
namespace mel {

// Seventeen significant digits let a double come back unchanged from its text.
std::string formatNumber(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

MStatus setNumbers(const std::string& plug, const std::vector<double>& values) {
    std::vector<std::string> words;
    for (double v : values) words.push_back(formatNumber(v));
    return opSetAttr(plug, words, "");
}

MStatus setControlPoints(const std::string& shape, const std::vector<double>& points) {
    MStatus s;
    // The first failed write ends the loop, with earlier points already written. Seven values
    // write points 0 and 1.
    for (size_t i = 0; s && i + 2 < points.size(); i += 3)
        s = setNumbers(shape + ".controlPoints[" + std::to_string(i / 3) + "]", {points[i], points[i + 1], points[i + 2]});
    return s;
}

}  // namespace mel
}  // namespace vrqhost
