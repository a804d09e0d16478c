// The commands a user edits the scene with as a whole: deleting, renaming and duplicating
// nodes (a duplicate may share its shapes with the original as instances).
#include <algorithm>
#include <set>
#include <unordered_map>

#include "../core/Ops.h"
#include "CommandArgs.h"
#include "MFn.h"
#include "History.h"
#include "SceneEdits.h"

namespace vrqhost {
namespace mel {

namespace {

MSyntax deleteSyntax() {
    MSyntax s;
    s.addFlag("-ch", "-constructionHistory");
    return stringObjects(s);
}
MStatus deleteCmd(const MArgList& args) {
    Parsed p("delete", deleteSyntax(), args);
    if (!p.status) return p.status;
    std::vector<NodePtr> doomed;
    MStatus s = objectsNamed("delete", p.objects(), true, doomed);
    if (!s) return s;
    if (doomed.empty()) return fail("delete: Nothing is selected and no object is named");
    if (p.has("-ch")) return deleteHistory("delete", doomed);
    std::vector<Node*> raw;
    for (auto& n : doomed) raw.push_back(n.get());
    s = Scene::get().deleteNodes(raw);
    return s ? s : fail("delete: " + std::string(s.errorString().asChar()));
}

MSyntax renameSyntax() { return stringObjects(MSyntax(), 1, 2); }
MStatus renameCmd(const MArgList& args) {
    Parsed p("rename", renameSyntax(), args);
    if (!p.status) return p.status;
    auto words = p.objects();
    NodePtr node;
    if (words.size() == 2) {
        MStatus s = resolveNode(words[0], node);
        if (!s) return fail("rename: " + std::string(s.errorString().asChar()));
    } else {
        auto& sel = Scene::get().selection;
        if (sel.empty()) return fail("rename: Nothing is selected to rename");
        node = sel.front().node;
    }
    if (node == Scene::get().world() || node->has(MFn::kTimeNode)) return fail("rename: Cannot rename the default node " + node->name);
    MStatus s = Scene::get().rename(*node, words.back());
    if (!s) return fail("rename: " + std::string(s.errorString().asChar()));
    result(Value::ofString(node->name));
    return MStatus::kSuccess;
}

// A dynamic attribute of its own for the copy, so adding to one node's compound leaves
// the other's alone.
AttrPtr cloneAttribute(const AttrDef& a, AttrDef* parent) {
    auto copy = std::make_shared<AttrDef>(a);
    copy->parent = parent;
    for (auto& child : copy->children) child = cloneAttribute(*child, copy.get());
    return copy;
}

// A copy of the node's type, data and animation under `parent` (null: outside the DAG or
// at the world), with a name free in the whole scene.
NodePtr copyNode(const Node& original, Node* parent, const std::string& wanted, MStatus& s) {
    Scene& sc = Scene::get();
    NodePtr copy = sc.createNode(original.type->name, sc.sceneUniqueName(wanted.empty() ? original.name : wanted), parent, s);
    if (!copy) return nullptr;
    copy->attributes = original.attributes;
    for (auto& a : copy->attributes.added())
        if (a->dynamic) a = cloneAttribute(*a, nullptr);
    copy->slots = original.slots;
    sc.layoutChanged();
    copy->curve = original.curve;
    return copy;
}

// Copies `original` and the nodes below it. With `instanceLeaves` the shapes at the
// leaves are not copied: the copied transforms take them as further instances.
struct Duplicator {
    bool instanceLeaves = false;
    std::unordered_map<const Node*, Node*> copies;  // original -> copy
    std::vector<NodePtr> made;
    std::vector<Node*> instanced;  // shapes that gained a placement

    MStatus copyTree(Node& original, Node* parent, const std::string& wanted) {
        Scene& sc = Scene::get();
        bool leafShape = original.children.empty() && !original.has(MFn::kTransform);
        if (instanceLeaves && leafShape && parent) {
            instanced.push_back(&original);
            return sc.reparent(original, *parent, true);
        }
        MStatus s;
        NodePtr copy = copyNode(original, parent, wanted, s);
        if (!copy) return s;
        copies[&original] = copy.get();
        made.push_back(copy);
        // A shape named after its transform is named after the copy.
        for (Node* child : std::vector<Node*>(original.children.begin(), original.children.end()))
            if (!(s = copyTree(*child, copy.get(), child->name == shapeNameFor(original.name) ? shapeNameFor(copy->name) : "")))
                return s;
        return MStatus::kSuccess;
    }

    // The set memberships out of the nodes, in the order the connections were made, as the
    // sets number the members they gain in that order.
    template <typename Nodes>
    static std::vector<Connection> membershipsOf(const Nodes& nodes) {
        std::vector<Connection> found;
        for (const auto& entry : nodes)
            for (ConnectionRef c : entry.first->outputs)
                if (c->dst->has(MFn::kObjectSet) && !c->srcPath.empty() && c->srcPath[0].attr->longName == "instObjGroups")
                    found.push_back(*c);
        std::sort(found.begin(), found.end(), [](const Connection& a, const Connection& b) { return a.serial < b.serial; });
        return found;
    }

    // A copied shape joins the sets its original is in, whole or by the same faces.
    MStatus joinSets() {
        Scene& sc = Scene::get();
        std::vector<Connection> memberships = membershipsOf(copies);
        // A new placement of an instanced shape joins the sets its first one is in whole.
        std::unordered_map<const Node*, unsigned> newPlacement;
        for (Node* shape : instanced) newPlacement[shape] = static_cast<unsigned>(sc.allPaths(*shape).size() - 1);
        for (Connection& c : membershipsOf(newPlacement))
            if (c.srcPath.size() == 1 && c.srcPath[0].index == 0) {
                c.srcPath[0].index = newPlacement[c.src];
                memberships.push_back(std::move(c));
            }
        for (auto& c : memberships) {
            PlugPath members = c.dstPath;
            members.back().indexed = false;
            auto copy = copies.find(c.src);
            MStatus s = sc.connect(copy != copies.end() ? *copy->second : *c.src, c.srcPath, *c.dst, members, false);
            if (!s) return s;
        }
        return MStatus::kSuccess;
    }
};

MSyntax duplicateSyntax() {
    MSyntax s;
    s.addFlag("-n", "-name", MSyntax::kString);
    s.addFlag("-rr", "-returnRootsOnly");
    s.addFlag("-ilf", "-instanceLeaf");
    return stringObjects(s);
}
MStatus duplicateCmd(const MArgList& args) {
    Parsed p("duplicate", duplicateSyntax(), args);
    if (!p.status) return p.status;
    std::vector<NodePtr> originals;
    MStatus s = objectsNamed("duplicate", p.objects(), true, originals);
    if (!s) return s;
    if (originals.empty()) return fail("duplicate: Nothing is selected and no object is named");
    Scene& sc = Scene::get();
    Duplicator d;
    d.instanceLeaves = p.has("-ilf");
    std::vector<std::string> roots;
    std::set<const Node*> rootNodes;
    for (size_t i = 0; i < originals.size(); ++i) {
        Node& o = *originals[i];
        if (&o == sc.world().get() || o.has(MFn::kTimeNode)) return fail("duplicate: Cannot duplicate the default node " + o.name);
        if (o.isDag() && !o.has(MFn::kTransform)) return fail("duplicate: " + o.name + " is a shape; duplicate its transform");
        Node* parent = o.isDag() && !o.parents.empty() && o.parents.front() != sc.world().get() ? o.parents.front() : nullptr;
        size_t first = d.made.size();
        if (!(s = d.copyTree(o, parent, i == 0 && p.has("-n") ? p.str("-n") : ""))) return fail("duplicate: " + std::string(s.errorString().asChar()));
        rootNodes.insert(d.made[first].get());
    }
    if (!(s = d.joinSets())) return s;
    // The roots' names are taken once every copy is placed, so they name one path each.
    for (auto& n : d.made)
        if (rootNodes.count(n.get())) roots.push_back(nameOf(n));
    if (!p.has("-rr"))
        for (auto& n : d.made)
            if (!rootNodes.count(n.get())) roots.push_back(nameOf(n));
    result(Value::ofStrings(roots));
    return MStatus::kSuccess;
}

}  // namespace

void addSceneBuiltins(std::map<std::string, Builtin>& table) {
    table["delete"] = {deleteSyntax, deleteCmd};
    table["rename"] = {renameSyntax, renameCmd};
    table["duplicate"] = {duplicateSyntax, duplicateCmd};
}

}  // namespace mel
}  // namespace vrqhost
