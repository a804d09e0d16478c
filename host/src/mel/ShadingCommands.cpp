// The commands a user builds materials with: shading nodes by role, and shading groups
// with the surfaces that join them.
#include <algorithm>

#include "../core/Ops.h"
#include "CommandArgs.h"
#include "SceneEdits.h"
#include "MFn.h"
#include "MFnMesh.h"

namespace vrqhost {
namespace mel {

namespace {

// The role flag of shadingNode and the kind a node type must have to take that role.
struct ShadingRole {
    const char *shortName, *longName;
    int kind;
};
const ShadingRole kShadingRoles[] = {
    {"-as", "-asShader", MFn::kShadingNode},
    {"-at", "-asTexture", MFn::kTexture},
    {"-au", "-asUtility", MFn::kDependencyNode},
    {"-al", "-asLight", MFn::kLight},
};
const char* const kRoleChoice = "shadingNode: give one of -asShader, -asTexture, -asUtility, -asLight";

MSyntax shadingNodeSyntax() {
    MSyntax s;
    for (auto& r : kShadingRoles) s.addFlag(r.shortName, r.longName);
    s.addFlag("-n", "-name", MSyntax::kString);
    return stringObjects(s, 1, 1);
}
MStatus shadingNodeCmd(const MArgList& args) {
    Parsed p("shadingNode", shadingNodeSyntax(), args);
    if (!p.status) return p.status;
    const ShadingRole* role = nullptr;
    for (auto& r : kShadingRoles)
        if (p.has(r.shortName)) {
            if (role) return fail(kRoleChoice);
            role = &r;
        }
    if (!role) return fail(kRoleChoice);
    std::string type = p.objects()[0];
    const NodeType* nodeType = findNodeType(type);
    if (!nodeType) return fail("shadingNode: Unknown node type: " + type);
    if (!typeHas(*nodeType, role->kind) || nodeType->kind == MFn::kWorld)
        return fail("shadingNode: " + type + " is not a node type for " + role->longName);
    // A light is a shape: it comes under a new transform, whose name is the result.
    NodePtr node, shape;
    MStatus s = role->kind == MFn::kLight ? createShapeUnderTransform(p.has("-n") ? p.str("-n") : "", type, type, node, shape)
                                          : opCreateNode(type, p.has("-n") ? p.str("-n") : "", "", node);
    if (!s) return s;
    result(Value::ofString(node->name));
    return MStatus::kSuccess;
}

// The plug a member joins a set on: a shape's first instance group, or a face group
// holding the faces of "shape.f[i:j]".
MStatus membershipPlug(const std::string& member, const NodePtr& set, std::string& plug, std::vector<int>& faces) {
    ComponentText component;
    std::string error;
    if (!parseComponent(member, component, error) || (component.isComponent && component.word != "f"))
        return fail("sets: bad face range in " + member);
    NodePtr node;
    MStatus s = resolveNode(component.node, node);
    if (!s) return fail("sets: No object matches name: " + member);
    if (node->has(MFn::kTransform))
        for (auto& child : node->children)
            if (child->has(MFn::kShape) || child->has(MFn::kGeometry)) {
                node = Scene::get().share(child);
                break;
            }
    if (!node->isDag()) return fail("sets: " + member + " cannot join " + set->name);
    plug = node->name + ".instObjGroups[0]";
    faces = component.numbers;
    return MStatus::kSuccess;
}

// The face list of a face group plug (instObjGroups[i].objectGroups[j]).
PlugPath faceListOf(const PlugPath& group) {
    PlugPath list = group;
    list.push_back({group.back().attr->children[0].get(), false, 0});
    return list;
}

// A face group of the shape's instance listing the faces, joined to the set.
MStatus joinFaces(const std::string& instancePlug, const std::vector<int>& faces, Node& set) {
    Scene& sc = Scene::get();
    NodePtr shape;
    PlugPath path;
    MStatus s = resolvePlug(instancePlug, shape, path);
    if (!s) return s;
    Slot* groups = sc.slotFor(*shape, path, false);
    unsigned next = 0;
    if (groups && !groups->children.empty() && !groups->children[0].elements.empty())
        next = groups->children[0].elements.rbegin()->first + 1;
    PlugPath group = path;
    group.push_back({path.back().attr->children[0].get(), true, next});
    PlugPath members;
    if (!(s = sc.writePlug(*shape, faceListOf(group), faces))) return s;
    if (!sc.parsePlugPath(set, "dagSetMembers", members)) return fail("sets: " + set.name + " takes no members");
    return sc.connect(*shape, group, set, members, false);
}

// A shape (or a face) is in one shading group at a time: before it joins one, it leaves every
// shading group it is in. A group that held the whole shape keeps the faces not moved.
MStatus leaveShadingGroups(const std::string& instancePlug, const std::vector<int>& faces) {
    Scene& sc = Scene::get();
    NodePtr shape;
    PlugPath instance;
    MStatus s = resolvePlug(instancePlug, shape, instance);
    if (!s) return s;
    std::vector<const Connection*> memberships;
    for (ConnectionRef c : shape->outputs)
        if (c->dst->has(MFn::kShadingGroup) && c->srcPath[0].attr == instance[0].attr && c->srcPath[0].index == instance[0].index)
            memberships.push_back(&*c);
    auto moved = [&](int f) { return std::find(faces.begin(), faces.end(), f) != faces.end(); };
    for (const Connection* c : memberships) {
        Node& group = *c->dst;
        const PlugPath src = c->srcPath, dst = c->dstPath;
        const bool whole = src.size() == 1;
        // What stays in the group: the shape's other faces, or the group's list without these.
        std::vector<int> kept;
        if (!faces.empty() && whole) {
            const int count = MFnMesh(MObject(shape)).numPolygons();
            for (int f = 0; f < count; ++f) kept.push_back(f);
        } else if (!faces.empty()) {
            const vrqhost::Value v = sc.readPlug(*shape, faceListOf(src));
            if (auto ints = std::get_if<std::vector<int>>(&v)) kept = *ints;
        }
        kept.erase(std::remove_if(kept.begin(), kept.end(), moved), kept.end());
        if (!whole && !kept.empty()) {
            if (!(s = sc.writePlug(*shape, faceListOf(src), kept))) return s;
            continue;
        }
        if (!(s = sc.disconnect(*shape, src, group, dst))) return s;
        if (whole && !kept.empty() && !(s = joinFaces(instancePlug, kept, group))) return s;
    }
    return MStatus::kSuccess;
}

// Joins each member to the set: whole shapes on their instance group, faces on a new face
// group. Every member is checked before any joins, so a bad one leaves the set as it was.
MStatus joinSet(const NodePtr& set, const std::vector<std::string>& members) {
    std::vector<std::pair<std::string, std::vector<int>>> joins;
    for (auto& member : members) {
        joins.emplace_back();
        MStatus s = membershipPlug(member, set, joins.back().first, joins.back().second);
        if (!s) return s;
    }
    for (auto& j : joins) {
        MStatus s;
        if (set->has(MFn::kShadingGroup) && !(s = leaveShadingGroups(j.first, j.second))) return s;
        s = j.second.empty() ? opConnect(j.first, set->name + ".dagSetMembers", true) : joinFaces(j.first, j.second, *set);
        if (!s) return s;
    }
    return MStatus::kSuccess;
}

MSyntax setsSyntax() {
    MSyntax s;
    s.addFlag("-r", "-renderable", MSyntax::kBoolean);
    s.addFlag("-nss", "-noSurfaceShader", MSyntax::kBoolean);
    s.addFlag("-em", "-empty");
    s.addFlag("-n", "-name", MSyntax::kString);
    s.addFlag("-fe", "-forceElement", MSyntax::kString);
    s.enableEdit();
    return stringObjects(s);
}
MStatus setsCmd(const MArgList& args) {
    Parsed p("sets", setsSyntax(), args);
    if (!p.status) return p.status;
    if (p.db.isEdit()) {
        if (!p.has("-fe")) return fail("sets: -edit needs -forceElement");
        NodePtr set;
        if (!resolveNode(p.str("-fe"), set) || !set->has(MFn::kObjectSet))
            return fail("sets: No set matches name: " + p.str("-fe"));
        return joinSet(set, p.objects());
    }
    bool renderable = false;
    if (p.has("-r")) p.db.getFlagArgument("-r", 0, renderable);
    NodePtr set;
    MStatus s = opCreateNode(renderable ? "shadingEngine" : "objectSet", p.has("-n") ? p.str("-n") : "", "", set);
    if (!s) return s;
    // A new set holds the objects named, or without them (and without -empty) the selection.
    std::vector<std::string> members = p.objects();
    if (members.empty() && !p.has("-em"))
        for (auto& item : Scene::get().selection) members.push_back(nameOf(item.node));
    if (!(s = joinSet(set, members))) return s;
    result(Value::ofString(set->name));
    return MStatus::kSuccess;
}

}  // namespace

void addShadingBuiltins(std::map<std::string, Builtin>& table) {
    table["shadingNode"] = {shadingNodeSyntax, shadingNodeCmd};
    table["sets"] = {setsSyntax, setsCmd};
}

}  // namespace mel
}  // namespace vrqhost
