#include "ShapeBuilding.h"

#include <cstdio>

namespace vrqhost {
namespace mel {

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
    for (size_t i = 0; s && i + 2 < points.size(); i += 3)
        s = setNumbers(shape + ".controlPoints[" + std::to_string(i / 3) + "]", {points[i], points[i + 1], points[i + 2]});
    return s;
}

MStatus createShapeUnderTransform(const std::string& name, const std::string& baseName, const std::string& shapeType,
                                  NodePtr& transform, NodePtr& shape) {
    std::string wanted = name.empty() ? baseName + "1" : name;
    MStatus s = opCreateNode("transform", wanted, "", transform);
    if (!s) return s;
    std::string shapeName = transform->name;
    size_t digits = shapeName.find_last_not_of("0123456789") + 1;
    shapeName = shapeName.substr(0, digits) + "Shape" + shapeName.substr(digits);
    return opCreateNode(shapeType, shapeName, "|" + transform->name, shape);
}

MStatus joinInitialShadingGroup(const NodePtr& shape) {
    const char* group = "initialShadingGroup";
    if (!Scene::get().findByName(group)) {
        NodePtr sg, material;
        MStatus s = opCreateNode("shadingGroup", group, "", sg);
        if (s) s = opCreateNode("lambert", "lambert1", "", material);
        if (s) s = opConnect(material->name + ".outColor", std::string(group) + ".surfaceShader", false);
        if (!s) return s;
    }
    return opConnect(shape->name + ".instObjGroups[0]", std::string(group) + ".dagSetMembers", false);
}

}  // namespace mel
}  // namespace vrqhost
