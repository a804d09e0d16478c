// The commands a script asks the scene with: relatives and connections of a node, whether
// a name exists, a node's type, a mesh's counts and where a point is. None changes the scene.
#include <algorithm>

#include "../core/Ops.h"
#include "CommandArgs.h"
#include "MFn.h"
#include "Placement.h"
#include "SceneEdits.h"

namespace vrqhost {
namespace mel {

namespace {

// The node types `-type` flags name; fails on a type the stand-in does not know.
MStatus typesNamed(const char* command, const Parsed& p, std::vector<const NodeType*>& out) {
    // An unknown word fails the whole command instead of being skipped. Otherwise out could stay
    // empty, which ofTypes takes to mean that every node passes.
    for (const std::string& word : p.wordsOfEachUse("-typ")) {
        const NodeType* t = findNodeType(word);
        if (!t) return commandFail(command, "Unknown object type: " + word);
        out.push_back(t);
    }
    return MStatus::kSuccess;
}

// No types means no filter; with several, matching one is enough. A node passes if its type is the
// very one named, or if it has that type's kind. The second way is closed to a type with
// derivedKind set, which matches only exactly.
bool ofTypes(const Node& n, const std::vector<const NodeType*>& types) {
    return types.empty() || std::any_of(types.begin(), types.end(), [&](const NodeType* t) {
               return n.type == t || (!t->derivedKind && n.has(t->kind));
           });
}

// ---- listRelatives --------------------------------------------------------------------------
MSyntax listRelativesSyntax() {
    MSyntax s;
    s.addFlag("-c", "-children");
    s.addFlag("-p", "-parent");
    s.addFlag("-s", "-shapes");
    s.addFlag("-ad", "-allDescendents");
    s.addFlag("-f", "-fullPath");
    s.addFlag("-typ", "-type", MSyntax::kString);
    s.makeFlagMultiUse("-typ");
    return stringObjects(s);
}

// Every path below `path`, each before the paths below it.
void descendantsOf(const std::vector<Node*>& path, std::vector<std::vector<Node*>>& out) {
    for (Node* child : path.back()->children) {
        if (!child->alive) continue;
        // Each child gets its own copy of the path, so siblings do not see each other's steps. A
        // child that is not alive is passed over together with everything below it.
        std::vector<Node*> below = path;
        below.push_back(child);
        out.push_back(below);
        descendantsOf(below, out);
    }
}

MStatus listRelativesCmd(const MArgList& args) {
    const char* command = "listRelatives";
    Parsed p(command, listRelativesSyntax(), args);
    if (!p.status) return p.status;
    std::vector<const NodeType*> types;
    // Types are checked before any node is looked up, so a wrong type is the error reported first.
    MStatus s = typesNamed(command, p, types);
    if (!s) return s;
    Scene& sc = Scene::get();
    std::vector<SelectionItem> items;
    // Selected items may carry the path they were selected by, while named nodes start with an
    // empty one. The path decides which parent is reported for a node that has more than one.
    if (p.objects().empty()) {
        items.assign(sc.selection.begin(), sc.selection.end());
    } else {
        std::vector<NodePtr> nodes;
        if (!(s = objectsNamed(command, p.objects(), false, nodes))) return s;
        for (const NodePtr& n : nodes) items.push_back({n, {}, nullptr});
    }
    std::vector<std::vector<Node*>> found;
    for (const SelectionItem& item : items) {
        // Nodes that are dead or not in the DAG have no relatives. They are left out without an
        // error, so the result may be empty.
        if (!item.node->alive || !item.node->isDag()) continue;
        std::vector<Node*> path;
        for (const NodePtr& step : item.path) path.push_back(step.get());
        // With no path recorded, the node's first path stands in. If that is empty too, there is
        // nothing to walk from.
        if (path.empty()) path = firstPath(*item.node);
        if (path.empty()) continue;
        if (p.has("-p")) {
            // The parent's path is the node's path without its last step. A path of one step has
            // no parent and adds nothing. -parent is tested first, so it wins over -allDescendents
            // and -shapes.
            if (path.size() > 1) found.push_back(std::vector<Node*>(path.begin(), path.end() - 1));
        } else if (p.has("-ad")) {
            // The host lists the deepest last: from the end of a walk that lists parents first.
            std::vector<std::vector<Node*>> below;
            // If A holds B and D, and B holds C, the walk gives B, C, D and the result lists D, C,
            // B: every node comes before its own parent.
            descendantsOf(path, below);
            found.insert(found.end(), below.rbegin(), below.rend());
        } else {
            for (Node* child : path.back()->children) {
                if (!child->alive || (p.has("-s") && !child->has(MFn::kShape))) continue;
                std::vector<Node*> childPath = path;
                childPath.push_back(child);
                found.push_back(childPath);
            }
        }
    }
    std::vector<std::string> names;
    // Types are tested on the last node of each path, and only after the walk. A mesh is thus
    // found even when the transforms above it do not match. For -parent, it is the parent whose
    // type is tested. Nothing is merged: a relative reached from two items is listed twice.
    for (const auto& path : found)
        if (ofTypes(*path.back(), types) && (!p.has("-s") || path.back()->has(MFn::kShape)))
            names.push_back(p.has("-f") ? sc.fullPathName(path) : sc.partialPathName(path));
    result(Value::ofStrings(names));
    return MStatus::kSuccess;
}

// ---- listConnections ------------------------------------------------------------------------
MSyntax listConnectionsSyntax() {
    MSyntax s;
    s.addFlag("-s", "-source", MSyntax::kBoolean);
    s.addFlag("-d", "-destination", MSyntax::kBoolean);
    s.addFlag("-p", "-plugs", MSyntax::kBoolean);
    s.addFlag("-typ", "-type", MSyntax::kString);
    s.makeFlagMultiUse("-typ");
    return stringObjects(s);
}

// An empty prefix matches every path, which is how a bare node name covers all its plugs. A plug
// also matches connections to plugs below it, but not those to its parent. The size test has to
// come first, because std::equal reads as many steps from path as prefix has.
bool startsWith(const PlugPath& path, const PlugPath& prefix) {
    return path.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), path.begin());
}

MStatus listConnectionsCmd(const MArgList& args) {
    const char* command = "listConnections";
    Parsed p(command, listConnectionsSyntax(), args);
    if (!p.status) return p.status;
    // These flags carry a boolean, so being present is not the same as being on: "-s false" turns
    // sources off. An absent flag keeps its default.
    auto flagOn = [&](const char* flag, bool byDefault) {
        bool on = byDefault;
        if (p.has(flag)) p.db.getFlagArgument(flag, 0, on);
        return on;
    };
    // With no flags, both directions are listed, as node names.
    const bool sources = flagOn("-s", true), destinations = flagOn("-d", true), plugs = flagOn("-p", false);
    std::vector<const NodeType*> types;
    MStatus s = typesNamed(command, p, types);
    if (!s) return s;
    Scene& sc = Scene::get();
    std::vector<std::string> words = objectsOrSelection(p.objects());
    std::vector<std::string> names;
    for (const std::string& word : words) {
        NodePtr node;
        PlugPath plug;  // empty: every plug of the node
        const size_t bar = word.rfind('|');
        // A dot counts only after the last bar, in the final part of a path, and decides whether
        // the word is a plug or a node. For a node, plug stays empty.
        if (word.find('.', bar == std::string::npos ? 0 : bar) != std::string::npos) s = resolvePlug(word, node, plug);
        else s = resolveNode(word, node);
        if (!s) return commandFail(command, s.errorString().asChar());
        for (const Connection* c : sc.connectionsOf(*node)) {
            // The node is the destination of a connection from a source, and the other way round.
            for (const bool nodeIsDestination : {true, false}) {
                // Both ends of a connection are tried in turn, so a node connected to itself is
                // reported once as a source and once as a destination.
                if ((nodeIsDestination ? c->dst : c->src) != node.get()) continue;
                if (!(nodeIsDestination ? sources : destinations)) continue;
                if (!startsWith(nodeIsDestination ? c->dstPath : c->srcPath, plug)) continue;
                Node& other = nodeIsDestination ? *c->src : *c->dst;
                // The type filter applies to the node at the far end, not to the one that was
                // asked about.
                if (!other.alive || !ofTypes(other, types)) continue;
                const NodePtr otherPtr = sc.share(&other);
                // One name is added per connection and repeats are kept: two connections to the
                // same node list it twice. With -plugs, the far end's own path is used, which is
                // the source path when this node is the destination.
                names.push_back(plugs ? nameOf(otherPtr) + "." +
                                            sc.plugName(other, nodeIsDestination ? c->srcPath : c->dstPath, true, false)
                                      : nameOf(otherPtr));
            }
        }
    }
    result(Value::ofStrings(names));
    return MStatus::kSuccess;
}

// ---- objExists, nodeType --------------------------------------------------------------------
MStatus objExistsCmd(const MArgList& args) {
    // Exactly one object is asked for, which is what makes the index [0] below valid.
    Parsed p("objExists", stringObjects(MSyntax(), 1, 1), args);
    if (!p.status) return p.status;
    const std::string word = p.objects()[0];
    NodePtr node;
    PlugPath path;
    const size_t bar = word.rfind('|');
    // The same split as in listConnections: a plug has to resolve, while a node name only has to
    // match something.
    const bool plug = word.find('.', bar == std::string::npos ? 0 : bar) != std::string::npos;
    // A name two nodes share exists too.
    const bool exists = plug ? resolvePlug(word, node, path).statusCode() == MStatus::kSuccess : !Scene::get().match(word).empty();
    // A missing name is an answer, 0, and not a failure of the command.
    result(Value::ofInt(exists ? 1 : 0));
    return MStatus::kSuccess;
}

MStatus nodeTypeCmd(const MArgList& args) {
    Parsed p("nodeType", stringObjects(MSyntax(), 1, 1), args);
    if (!p.status) return p.status;
    std::string word = p.objects()[0];
    const size_t bar = word.rfind('|');
    // Cuts off a plug, so "ball.tx" is looked up as "ball". Without a dot the position is npos,
    // and substr then keeps the whole word.
    const size_t dot = word.find('.', bar == std::string::npos ? 0 : bar);
    NodePtr node;
    MStatus s = resolveNode(word.substr(0, dot), node);
    if (!s) return commandFail("nodeType", s.errorString().asChar());
    result(Value::ofString(node->type->name));
    return MStatus::kSuccess;
}

// ---- polyEvaluate, pointPosition ------------------------------------------------------------
MSyntax polyEvaluateSyntax() {
    MSyntax s;
    s.addFlag("-v", "-vertex");
    s.addFlag("-f", "-face");
    return stringObjects(s);
}
MStatus polyEvaluateCmd(const MArgList& args) {
    const char* command = "polyEvaluate";
    Parsed p(command, polyEvaluateSyntax(), args);
    if (!p.status) return p.status;
    std::vector<NodePtr> nodes;
    MStatus s = objectsNamed(command, p.objects(), true, nodes);
    if (!s) return s;
    if (nodes.empty()) return commandFail(command, "Nothing is selected and no object is named");
    // There is no default count; at least one flag must say what to count.
    if (!p.has("-v") && !p.has("-f")) return commandFail(command, "name what to count: -v or -f");
    std::vector<long long> counts;
    Scene& sc = Scene::get();
    for (const NodePtr& n : nodes) {
        NodePtr mesh = shapeOf(n, MFn::kMesh);
        if (!mesh) return commandFail(command, n->name + " is no polygon mesh");
        // Points come as a flat list of three numbers each, so 24 numbers are 8 vertices.
        if (p.has("-v")) counts.push_back(static_cast<long long>(pointsOf(*mesh).size() / 3));
        // Not an else: with both flags each mesh gives its vertices and then its faces, so a plain
        // cube gives 8, 6.
        if (p.has("-f")) {
            PlugPath faces;
            plugOf(*mesh, "polyFaceCounts", faces);
            const vrqhost::Value v = sc.readPlug(*mesh, faces);
            const auto* list = std::get_if<std::vector<int>>(&v);
            // The face counts hold one entry per face, so the length of the list is the answer. A
            // plug that holds no int array counts as 0 faces.
            counts.push_back(list ? static_cast<long long>(list->size()) : 0);
        }
    }
    // A single count is returned as a plain integer, and several as an array in the order of the
    // meshes.
    result(counts.size() == 1 ? Value::ofInt(counts[0]) : Value::ofInts(counts));
    return MStatus::kSuccess;
}

MSyntax pointPositionSyntax() {
    MSyntax s;
    s.addFlag("-w", "-world");
    s.addFlag("-l", "-local");
    return stringObjects(s, 1, 1);
}
MStatus pointPositionCmd(const MArgList& args) {
    const char* command = "pointPosition";
    Parsed p(command, pointPositionSyntax(), args);
    if (!p.status) return p.status;
    ComponentText component;
    std::string error;
    if (!parseComponent(p.objects()[0], component, error)) return commandFail(command, error);
    NodePtr node;
    MStatus s = resolveNode(component.node, node);
    if (!s) return commandFail(command, s.errorString().asChar());
    MPoint point;
    if (component.isComponent) {
        // A range or several indices would have no single position, so exactly one number is
        // required.
        if (component.numbers.size() != 1) return commandFail(command, "name one point: " + p.objects()[0]);
        NodePtr shape = geometryShapeOf(node);
        if (!shape) return commandFail(command, node->name + " has no points");
        std::vector<unsigned> numbers;
        const std::vector<double> points = pointsOf(*shape, &numbers);
        // Point numbers can have gaps, so the number is searched for and not used as an offset.
        // With numbers {0, 2, 3}, point 2 is at place 1 and its coordinates start at 3. A number
        // not in the list fails before any coordinate is read.
        auto at = std::find(numbers.begin(), numbers.end(), static_cast<unsigned>(component.numbers[0]));
        if (at == numbers.end()) return commandFail(command, "No point " + p.objects()[0]);
        const size_t i = static_cast<size_t>(at - numbers.begin()) * 3;
        point = MPoint(points[i], points[i + 1], points[i + 2]);
        // World space is used unless -local is given; with -local the stored coordinates are
        // returned unchanged.
        if (!p.has("-l")) point = point * worldMatrixOf(*shape);
    } else if (!node->has(MFn::kTransform)) {
        return commandFail(command, "name a point or a transform: " + p.objects()[0]);
    } else {
        // A transform's point is its rotate pivot (a joint's, its origin).
        const MVector rp = node->has(MFn::kJoint) ? MVector() : channel(*node, "rotatePivot");
        // The pivot is given in the transform's own space, so even -local applies a matrix: the
        // local one, which leads to the parent's space. Without it the world matrix is used.
        point = MPoint(rp.x, rp.y, rp.z) * (p.has("-l") ? Scene::get().localMatrix(*node) : worldOf(*node));
    }
    // Units are converted last, after all the matrix work, and each coordinate is treated as a
    // distance.
    result(Value::ofFloats({toUi(AttrKind::Distance, point.x), toUi(AttrKind::Distance, point.y), toUi(AttrKind::Distance, point.z)}));
    return MStatus::kSuccess;
}

}  // namespace

void addQueryBuiltins(std::map<std::string, Builtin>& table) {
    table["listRelatives"] = {listRelativesSyntax, listRelativesCmd};
    table["listConnections"] = {listConnectionsSyntax, listConnectionsCmd};
    // A null syntax function marks a command that builds its syntax itself when it runs, as
    // objExists and nodeType do.
    table["objExists"] = {nullptr, objExistsCmd};
    table["nodeType"] = {nullptr, nodeTypeCmd};
    table["polyEvaluate"] = {polyEvaluateSyntax, polyEvaluateCmd};
    table["pointPosition"] = {pointPositionSyntax, pointPositionCmd};
}

}  // namespace mel
}  // namespace vrqhost
