// The commands a user gathers and freezes objects with: group (a new transform over them,
// each keeping its place in the world), makeIdentity (channels reset, their effect baked into
// the points and the children below) and instance (a new transform sharing the shapes).
// Everything a command could refuse is checked before the first node moves.
#include "../core/Ops.h"
#include "CommandArgs.h"
#include "MFn.h"
#include "MGlobal.h"
#include "MSelectionList.h"
#include "Placement.h"
#include "SceneEdits.h"

namespace vrqhost {
namespace mel {

namespace {

// Whether `node` is `ancestor` or lies below it on any path.
bool isAtOrBelow(const Node& node, const Node& ancestor) {
    // Climbs from the node towards the root with a stack, because an instanced node has several
    // parents and each must be followed. The node itself is looked at first, so a node counts as
    // at or below itself. One reached by two routes is visited twice, which costs time but does
    // not alter the answer.
    std::vector<const Node*> pending{&node};
    while (!pending.empty()) {
        const Node* n = pending.back();
        pending.pop_back();
        if (n == &ancestor) return true;
        pending.insert(pending.end(), n->parents.begin(), n->parents.end());
    }
    return false;
}

// Goes through the full path, so another node with the same short name cannot be picked instead.
// An instanced node is selected by its first path.
void selectOnly(Node& node) {
    Scene& sc = Scene::get();
    sc.selection.clear();
    MSelectionList list;
    list.add(MString(sc.fullPathName(firstPath(node)).c_str()));
    MGlobal::setActiveSelectionList(list, MGlobal::kReplaceList);
}

// ---- group ------------------------------------------------------------------------------------
MSyntax groupSyntax() {
    MSyntax s;
    s.addFlag("-n", "-name", MSyntax::kString);
    s.addFlag("-em", "-empty");
    s.addFlag("-w", "-world");
    s.addFlag("-p", "-parent", MSyntax::kString);
    return stringObjects(s);
}
MStatus groupCmd(const MArgList& args) {
    const char* command = "group";
    Parsed p(command, groupSyntax(), args);
    if (!p.status) return p.status;
    Scene& sc = Scene::get();
    std::vector<NodePtr> members;
    // Names are looked up only without -empty. Giving both is refused, so the two readings of the
    // command cannot mix.
    if (!p.has("-em")) {
        MStatus s = objectsNamed(command, p.objects(), true, members);
        if (!s) return s;
        if (members.empty()) return commandFail(command, "Nothing is selected and no object is named; use -em for an empty group");
    } else if (!p.objects().empty()) {
        return commandFail(command, "-empty takes no objects");
    }
    // Under -p's node, the world, or where the first member is.
    NodePtr parent = sc.world();
    // -parent wins over -world, and -world over the first member's own parent. An empty group with
    // neither flag goes under the world.
    if (p.has("-p")) {
        MStatus s = resolveNode(p.str("-p"), parent);
        if (!s) return commandFail(command, s.errorString().asChar());
        if (!parent->has(MFn::kTransform)) return commandFail(command, parent->name + " is no transform to group under");
    } else if (!p.has("-w") && !members.empty() && !members.front()->parents.empty()) {
        parent = sc.share(members.front()->parents.front());
    }
    // The new group is left with its default channels, so its world matrix will equal its
    // parent's. That lets the members be checked against it before the group exists.
    const MMatrix groupWorld = parent == sc.world() ? MMatrix() : worldOf(*parent);
    // Decided now, while the members still hang under their old parents, and read again after the
    // move, when that comparison could no longer be made. Entry i belongs to members[i].
    std::vector<bool> replace(members.size(), false);
    for (size_t i = 0; i < members.size(); ++i) {
        Node& m = *members[i];
        if (!m.isDag() || &m == sc.world().get()) return commandFail(command, m.name + " is no DAG object to group");
        // Without this, grouping a node under its own descendant with -p would close a loop in the
        // hierarchy.
        if (isAtOrBelow(*parent, m)) return commandFail(command, "cannot group " + m.name + " below itself");
        // A member keeps its world placement; only one whose new parent differs is re-placed.
        replace[i] = m.has(MFn::kTransform) && !parentMatrixOf(m).isEquivalent(groupWorld, 1e-12);
        // Only a member that will be re-placed needs writable channels. One with locked channels
        // can still be grouped where its parent matrix already matches the group's.
        MStatus s = replace[i] ? channelsWritable(m, {"translate", "rotate", "scale"}) : MStatus(MStatus::kSuccess);
        if (!s) return s;
    }
    MStatus s;
    // The world is passed as a null parent.
    NodePtr group = sc.createNode("transform", sc.sceneUniqueName(p.has("-n") ? p.str("-n") : "group1"),
                                  parent == sc.world() ? nullptr : parent.get(), s);
    if (!group) return s;
    for (size_t i = 0; i < members.size(); ++i) {
        Node& m = *members[i];
        // Must be read before reparent, since the new parent changes what the world matrix comes
        // to.
        const MMatrix world = m.has(MFn::kTransform) ? worldOf(m) : MMatrix();
        if (!(s = sc.reparent(m, *group, false))) return s;
        // A world matrix is the local one times the parent's, so the new local is the old world
        // times the inverse of the group's. A member at world x 7 put in a group at x 5 gets a
        // local x of 2.
        if (replace[i] && !(s = placeLocal(m, world * groupWorld.inverse()))) return s;
    }
    selectOnly(*group);
    result(Value::ofString(nameOf(group)));
    return MStatus::kSuccess;
}

// ---- makeIdentity -----------------------------------------------------------------------------
MSyntax makeIdentitySyntax() {
    MSyntax s;
    s.addFlag("-a", "-apply", MSyntax::kBoolean);
    s.addFlag("-t", "-translate", MSyntax::kBoolean);
    s.addFlag("-r", "-rotate", MSyntax::kBoolean);
    s.addFlag("-s", "-scale", MSyntax::kBoolean);
    s.addFlag("-n", "-normal", MSyntax::kLong);
    s.addFlag("-pn", "-preserveNormals", MSyntax::kBoolean);
    return stringObjects(s);
}

// Bakes `change` (the old local matrix over the new one) into what hangs below the node:
// the points of its shapes and the placement of its child transforms.
MStatus bakeIntoChildren(Node& node, const MMatrix& change) {
    Scene& sc = Scene::get();
    // Walks a copy of the child list, so edits made during the loop cannot upset the iteration.
    for (Node* child : std::vector<Node*>(node.children.begin(), node.children.end())) {
        MStatus s;
        if (child->has(MFn::kTransform)) {
            // The change goes on the right, between child and parent. If the node's translate x
            // went from 3 to 0, the change is a shift by 3 and a child at x 2 moves to 5, staying
            // where it was in the world.
            s = placeLocal(*child, sc.localMatrix(*child) * change);
        } else if (child->has(MFn::kGeometry)) {
            // Receives the controlPoints index of each point, which need not equal its position in
            // the list. If numbers[1] is 4, points[3] to points[5] are written to
            // controlPoints[4].
            std::vector<unsigned> numbers;
            const std::vector<double> points = sc.ownPoints(*child, &numbers);
            for (size_t i = 0; s && i < numbers.size(); ++i) {
                const MPoint moved = MPoint(points[3 * i], points[3 * i + 1], points[3 * i + 2]) * change;
                s = setNumbers(*child, "controlPoints[" + std::to_string(numbers[i]) + "]", {moved.x, moved.y, moved.z});
            }
        }
        if (!s) return s;
    }
    return MStatus::kSuccess;
}

MStatus makeIdentityCmd(const MArgList& args) {
    const char* command = "makeIdentity";
    Parsed p(command, makeIdentitySyntax(), args);
    if (!p.status) return p.status;
    // A flag that is absent and one given as false both read as off.
    auto flagOn = [&](const char* flag) {
        bool on = false;
        if (p.has(flag)) p.db.getFlagArgument(flag, 0, on);
        return on;
    };
    const bool apply = flagOn("-a");
    // Without -t, -r or -s every channel is reset.
    const bool none = !p.has("-t") && !p.has("-r") && !p.has("-s");
    // Presence and value count separately: -t 1 resets only translate, while -t 0 alone still
    // counts as a choice and so resets nothing.
    const bool translate = none || flagOn("-t"), rotate = none || flagOn("-r"), scale = none || flagOn("-s");
    std::vector<NodePtr> nodes;
    MStatus s = objectsNamed(command, p.objects(), true, nodes);
    if (!s) return s;
    if (nodes.empty()) return commandFail(command, "Nothing is selected and no object is named");
    // Every node is checked before the first is changed, and for all the channels, whichever of
    // them were asked for.
    for (const NodePtr& n : nodes) {
        if (!n->has(MFn::kTransform)) return commandFail(command, n->name + " is no transform");
        if (!(s = channelsWritable(*n, {"translate", "rotate", "scale", "jointOrient"}))) return s;
    }
    Scene& sc = Scene::get();
    for (const NodePtr& np : nodes) {
        Node& n = *np;
        // Read inside the loop and before any reset. When a parent and its child are both named,
        // parent first, the child's matrix here already includes what the parent baked into it.
        const MMatrix before = sc.localMatrix(n);
        if (n.has(MFn::kJoint)) {
            // A joint keeps its translate and scale; its rotation goes into its orientation.
            if (!rotate) continue;
            if (apply) {
                // The old local matrix holds the joint's whole rotation, so all of it moves into
                // jointOrient. The rotateAxis and rotate channels are then cleared, or their share
                // would be applied twice. The joint ends up turned as before, so nothing is baked
                // into its children.
                const MVector jo = eulerAnglesOf(rotationPart(before), 0);
                s = setChannel(n, "jointOrient", jo);
                if (s) s = setChannel(n, "rotateAxis", MVector());
            }
            if (s) s = setChannel(n, "rotate", MVector());
            if (!s) return s;
            continue;
        }
        if (translate && !(s = setChannel(n, "translate", MVector()))) return s;
        if (rotate && !(s = setChannel(n, "rotate", MVector()))) return s;
        if (scale && !(s = setChannel(n, "scale", MVector(1, 1, 1)))) return s;
        // Has to follow the resets, because the second matrix is the node's new local one. It also
        // covers a partial reset: channels that were kept appear in both matrices. Without -apply
        // this step is skipped and everything below moves along with the reset.
        if (apply && !(s = bakeIntoChildren(n, before * sc.localMatrix(n).inverse()))) return s;
    }
    return MStatus::kSuccess;
}

// ---- instance ---------------------------------------------------------------------------------
MSyntax instanceSyntax() {
    MSyntax s;
    s.addFlag("-n", "-name", MSyntax::kString);
    s.addFlag("-lf", "-leaf");
    return stringObjects(s);
}
MStatus instanceCmd(const MArgList& args) {
    const char* command = "instance";
    Parsed p(command, instanceSyntax(), args);
    if (!p.status) return p.status;
    std::vector<NodePtr> originals;
    MStatus s = objectsNamed(command, p.objects(), true, originals);
    if (!s) return s;
    if (originals.empty()) return commandFail(command, "Nothing is selected and no object is named");
    // With -leaf the look at the children is skipped; without it a single child transform is
    // enough to refuse the command. All originals pass before duplicate is called.
    for (const NodePtr& o : originals) {
        if (!o->has(MFn::kTransform)) return commandFail(command, o->name + " is no transform; name the shape's transform");
        if (p.has("-lf")) continue;
        for (const Node* child : o->children)
            if (child->has(MFn::kTransform))
                return commandFail(command, "the stand-in lacks sharing the transforms below " + o->name + "; use -leaf");
    }
    // A transform whose children are all shapes: a copy of it shares them, as -leaf does.
    MArgList duplicateArgs;
    // The work is done by the duplicate command, so its argument list is built here: flags first,
    // then the objects.
    duplicateArgs.addArg(MString("-ilf"));
    duplicateArgs.addArg(MString("-rr"));
    if (p.has("-n")) {
        duplicateArgs.addArg(MString("-n"));
        duplicateArgs.addArg(MString(p.str("-n").c_str()));
    }
    // Full paths keep equal short names apart, and an instanced original is given by its first
    // path.
    for (const NodePtr& o : originals) duplicateArgs.addArg(MString(Scene::get().fullPathName(firstPath(*o)).c_str()));
    Value made;
    // The names duplicate returns become this command's result unchanged, while a failure is
    // reported again under the name instance.
    s = Interpreter::get().callCommand("duplicate", duplicateArgs, made);
    if (!s) return commandFail(command, s.errorString().asChar());
    result(made);
    return MStatus::kSuccess;
}

}  // namespace

// Each entry pairs a syntax with the command that parses by it; the two must stay together, as the
// command reads flags by the names its syntax declares.
void addGroupingBuiltins(std::map<std::string, Builtin>& table) {
    table["group"] = {groupSyntax, groupCmd};
    table["makeIdentity"] = {makeIdentitySyntax, makeIdentityCmd};
    table["instance"] = {instanceSyntax, instanceCmd};
}

}  // namespace mel
}  // namespace vrqhost
