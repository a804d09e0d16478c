/*
 * Turns the text that commands use into edits and queries on the scene. Plug names are resolved to
 * paths by plugOf, and the setters and connectPlugs go on only once that has succeeded, reporting
 * an unresolved plug as an invalid parameter. Scene access goes through the one Scene::get(), so
 * commands share its nodes and selection and keep nothing here between calls. The component parser
 * at the end works on text alone and never looks at the scene.
 */
#include "SceneEdits.h"

#include <algorithm>
#include <cctype>

#include "../core/Ops.h"
#include "MFn.h"

namespace vrqhost {
namespace mel {

bool plugOf(Node& node, const std::string& plug, PlugPath& path) {
    return Scene::get().parsePlugPath(node, plug, path);
}

namespace {
MStatus noPlug(const Node& node, const std::string& plug) {
    return MStatus(MStatus::kInvalidParameter, "No attribute '" + plug + "' on " + node.name);
}
}  // namespace

// A compound needs exactly one value per child, and a plain attribute exactly one value; any other
// count is reported like a missing attribute. Children are written in order, so a write that fails
// partway leaves the earlier ones changed.
MStatus setNumbers(Node& node, const std::string& plug, const std::vector<double>& values) {
    Scene& sc = Scene::get();
    PlugPath path;
    if (!plugOf(node, plug, path)) return noPlug(node, plug);
    const AttrDef* a = path.back().attr;
    if (a->kind != AttrKind::Compound) return values.size() == 1 ? sc.writePlug(node, path, values[0]) : noPlug(node, plug);
    if (a->children.size() != values.size()) return noPlug(node, plug);
    for (size_t i = 0; i < values.size(); ++i) {
        PlugPath child = path;
        child.push_back({a->children[i].get(), false, 0});
        MStatus s = sc.writePlug(node, child, values[i]);
        if (!s) return s;
    }
    return MStatus::kSuccess;
}

MStatus setData(Node& node, const std::string& plug, const vrqhost::Value& value) {
    PlugPath path;
    if (!plugOf(node, plug, path)) return noPlug(node, plug);
    return Scene::get().writePlug(node, path, value);
}

MStatus connectPlugs(Node& src, const std::string& srcPlug, Node& dst, const std::string& dstPlug, bool force) {
    PlugPath sp, dp;
    if (!plugOf(src, srcPlug, sp)) return noPlug(src, srcPlug);
    if (!plugOf(dst, dstPlug, dp)) return noPlug(dst, dstPlug);
    return Scene::get().connect(src, sp, dst, dp, force);
}

// Takes the largest of three answers: stored elements, outgoing connections and incoming
// connections. If storage gives 2 and the incoming connections give 5, the result is 5. A plug
// that does not resolve gives 0.
unsigned nextFreeElement(Node& node, const std::string& arrayPlug) {
    Scene& sc = Scene::get();
    PlugPath path;
    if (!plugOf(node, arrayPlug, path)) return 0;
    unsigned next = 0;
    if (const Slot* slot = sc.slotFor(node, path, false)) next = slot->elements.nextIndex();
    // An element counts once it, or a plug below it, is an end of a connection.
    return std::max({next, nextElementIn(node.outputByPlug, path, true), nextElementIn(node.inputByPlug, path, true)});
}

// Trailing digits move behind the word: "pCube12" becomes "pCubeShape12". For a name of digits
// alone the search finds nothing, and npos + 1 wraps to 0, so "12" becomes "Shape12".
std::string shapeNameFor(const std::string& transformName) {
    size_t digits = transformName.find_last_not_of("0123456789") + 1;
    return transformName.substr(0, digits) + "Shape" + transformName.substr(digits);
}

MStatus createShapeUnderTransform(const std::string& name, const std::string& baseName, const std::string& shapeType,
                                  NodePtr& transform, NodePtr& shape) {
    // A name the command makes up is unique in the whole scene, as the host numbers it.
    Scene& sc = Scene::get();
    std::string wanted = name.empty() ? sc.sceneUniqueName(baseName + "1") : name;
    MStatus s = opCreateNode("transform", wanted, "", transform);
    if (!s) return s;
    // Built from the name the transform holds after creation, so the pair keeps matching numbers
    // unless the shape's name is already taken.
    const std::string shapeName = sc.sceneUniqueName(shapeNameFor(transform->name));
    s = MStatus::kSuccess;
    shape = sc.createNode(shapeType, shapeName, transform.get(), s);
    return s;
}

// A geometry node is returned as it is, even an intermediate one; only a transform's children are
// filtered, and the first that passes wins.
NodePtr geometryShapeOf(const NodePtr& node) {
    if (!node) return nullptr;
    if (node->has(MFn::kGeometry)) return node;
    if (!node->has(MFn::kTransform)) return nullptr;
    Scene& sc = Scene::get();
    for (Node* child : node->children) {
        if (!child->alive || !child->has(MFn::kGeometry)) continue;
        PlugPath io;
        // A child without this attribute counts as visible geometry, since the value is read only
        // when the plug resolves.
        if (plugOf(*child, "intermediateObject", io) && asNumber(sc.readPlug(*child, io)) != 0) continue;
        return sc.share(child);
    }
    return nullptr;
}

std::vector<std::string> objectsOrSelection(const std::vector<std::string>& objects) {
    if (!objects.empty()) return objects;
    Scene& sc = Scene::get();
    std::vector<std::string> selected;
    for (const SelectionItem& item : sc.selection) {
        if (!item.node || !item.node->alive) continue;
        if (!item.node->isDag()) {
            selected.push_back(item.node->name);
            continue;
        }
        std::vector<Node*> path;
        for (const NodePtr& step : item.path) path.push_back(step.get());
        // A full path tells apart nodes that share a short name; an item selected without a path
        // stands for its node's first placement.
        selected.push_back(sc.fullPathName(path.empty() ? firstPath(*item.node) : path));
    }
    return selected;
}

MStatus joinDefaultShadingGroup(Node& shape, const std::string& group) {
    Scene& sc = Scene::get();
    NodePtr sg = sc.findByName(group);
    // An existing group keeps whatever material it has; the lambert is looked up or made only when
    // the group itself has to be created.
    if (!sg || !sg->has(MFn::kShadingGroup)) {
        NodePtr material = sc.findByName("lambert1");
        MStatus s = opCreateNode("shadingEngine", group, "", sg);
        if (s && !material) s = opCreateNode("lambert", "lambert1", "", material);
        if (s) s = connectPlugs(*material, "outColor", *sg, "surfaceShader");
        if (!s) return s;
    }
    return connectPlugs(shape, "instObjGroups[0]", *sg, "dagSetMembers");
}

std::vector<Node*> firstPath(const Node& node) {
    auto paths = Scene::get().allPaths(node);
    return paths.empty() ? std::vector<Node*>{} : paths.front();
}

MMatrix worldMatrixOf(const Node& node) { return Scene::get().inclusiveMatrix(firstPath(node)); }

// Carries the local origin through the world matrix, which leaves the matrix's translation. An
// instanced node is measured at its first placement.
MPoint worldPositionOf(const Node& node) { return MPoint(0, 0, 0) * worldMatrixOf(node); }

std::vector<double> pointsOf(Node& shape, std::vector<unsigned>* numbers) {
    return Scene::get().geometryPoints(shape, 0, numbers);
}

double heldValue(AttrKind kind, double uiValue) { return toInternal(kind, uiValue); }

namespace {
// Enough for any component a script names; a longer run is a typing slip.
constexpr long long kMaxComponentRun = 10000000;

bool parseIndex(const std::string& text, long long& out) {
    // Twelve digits at most keeps std::stoll within range; the digit test below also turns away
    // signs and spaces.
    if (text.empty() || text.size() > 12) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    out = std::stoll(text);
    return true;
}
}  // namespace

// "|a|b.vtx[3:5]" gives node "|a|b", word "vtx" and numbers 3, 4, 5. Text without a bracket after
// a dot succeeds as a plain node name, so callers must look at isComponent.
bool parseComponent(const std::string& text, ComponentText& out, std::string& error) {
    out = ComponentText();
    const size_t bar = text.rfind('|');
    const size_t dot = text.find('.', bar == std::string::npos ? 0 : bar);
    const size_t open = dot == std::string::npos ? std::string::npos : text.find('[', dot);
    if (open == std::string::npos) {
        out.node = text;
        return true;
    }
    out.isComponent = true;
    out.node = text.substr(0, dot);
    out.word = text.substr(dot + 1, open - dot - 1);
    // Set ahead of the checks so that each failing return below carries it; success clears it.
    error = "bad component " + text;
    if (text.back() != ']' || open + 2 > text.size() - 1) return false;
    const std::string range = text.substr(open + 1, text.size() - open - 2);
    const size_t colon = range.find(':');
    long long first = 0, last = 0;
    if (!parseIndex(range.substr(0, colon), first)) return false;
    last = first;
    if (colon != std::string::npos && !parseIndex(range.substr(colon + 1), last)) return false;
    // The run 0:9999999 passes and 0:10000000 does not. The upper bound is the largest int, so the
    // cast below loses nothing.
    if (last < first || last - first >= kMaxComponentRun || last > 2147483647) return false;
    for (long long i = first; i <= last; ++i) out.numbers.push_back(static_cast<int>(i));
    error.clear();
    return true;
}

}  // namespace mel
}  // namespace vrqhost
