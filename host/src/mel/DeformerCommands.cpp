// The commands a user deforms geometry with: skin clusters and their weights, clusters,
// blend shapes, lattices, wires, deformers by type and the non-linear deformers. Each
// checks every argument before the first node is made, then builds what the host would:
// the deformer last in each shape's chain, its set of deformed points, and its handles.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "../core/Ops.h"
#include "CommandArgs.h"
#include "MFn.h"
#include "SceneEdits.h"

namespace vrqhost {
namespace mel {

namespace {

// ---- what a deformer deforms ----------------------------------------------------------------

// A geometry named on the command line: its shape and, for a component, the points listed.
struct Deformable {
    NodePtr shape;
    std::vector<int> points;  // empty: every point
};

// These three words alone may name points, so a face or edge component is refused by
// resolveDeformable before its numbers are looked at.
bool isPointWord(const std::string& word) { return word == "vtx" || word == "cv" || word == "pt"; }

// Turns one name from the command line into a shape and its listed points. The node named may be
// the shape or something geometryShapeOf can lead from to a shape. On failure the error is already
// reported, so callers just pass the status on.
MStatus resolveDeformable(const char* command, const std::string& text, Deformable& out) {
    ComponentText component;
    std::string error;
    if (!parseComponent(text, component, error)) return commandFail(command, error);
    if (component.isComponent && !isPointWord(component.word))
        return commandFail(command, text + " is no point component (vtx, cv or pt)");
    NodePtr node;
    if (!resolveNode(component.node, node)) return commandFail(command, "No object matches name: " + component.node);
    out.shape = geometryShapeOf(node);
    if (!out.shape) return commandFail(command, component.node + " is no deformable geometry");
    out.points = component.numbers;
    if (component.isComponent) {
        // Point numbers are checked against the numbers the shape really has, not against a count,
        // so gaps in the numbering are handled. A negative number becomes a huge unsigned one in
        // the cast and is refused in the same way as one past the end.
        std::vector<unsigned> numbers;
        pointsOf(*out.shape, &numbers);
        const std::set<unsigned> known(numbers.begin(), numbers.end());
        for (int p : out.points)
            if (!known.count(static_cast<unsigned>(p)))
                return commandFail(command, text + " names a point that " + out.shape->name + " does not have");
    }
    return MStatus::kSuccess;
}

// Every object of the command as deformables, the selection standing in when none are given;
// a shape named twice is deformed once.
MStatus resolveDeformables(const char* command, const std::vector<std::string>& objects, std::vector<Deformable>& out) {
    // Errors stop the loop at the first bad name, and out then holds only the names before it.
    // Callers drop it in that case, so nothing acts on half a list.
    const std::vector<std::string> names = objectsOrSelection(objects);
    if (names.empty()) return commandFail(command, "No deformable objects given");
    for (const std::string& name : names) {
        Deformable d;
        MStatus s = resolveDeformable(command, name, d);
        if (!s) return s;
        // Shapes are compared by node, not by the text typed, so a transform and the shape below
        // it count as the same target.
        auto same = std::find_if(out.begin(), out.end(), [&](const Deformable& o) { return o.shape == d.shape; });
        if (same == out.end()) {
            out.push_back(std::move(d));
        } else if (!same->points.empty()) {
            // An empty list stands for the whole shape, and the whole shape wins over any part.
            // Points 1 and 2 followed by point 5 give 1, 2, 5; points 1 and 2 followed by the bare
            // object give an empty list. A shape first named whole never gets here and stays
            // whole. Repeated point numbers are kept.
            same->points.insert(same->points.end(), d.points.begin(), d.points.end());
            if (d.points.empty()) same->points.clear();
        }
    }
    return MStatus::kSuccess;
}

// Returns point numbers, as a component names them, not positions in the coordinate array. Where a
// position is needed, skinPercent looks it up from the number.
std::vector<int> allPoints(Node& shape) {
    std::vector<unsigned> numbers;
    pointsOf(shape, &numbers);
    return std::vector<int>(numbers.begin(), numbers.end());
}

// Puts the filter last in the shape's chain on its element k: whatever fed the shape's
// inGeometry now feeds the filter, and the filter feeds the shape.
MStatus appendToChain(Node& filter, unsigned k, Node& shape) {
    // Example: with orig feeding shape, adding A gives orig, A, shape; adding B later gives orig,
    // A, B, shape. The incoming connection has to be read before the last connect, which takes its
    // place at inGeometry.
    Scene& sc = Scene::get();
    const std::string element = "[" + std::to_string(k) + "]";
    PlugPath in;
    if (!plugOf(shape, "inGeometry", in)) return commandFail("deformer", shape.name + " takes no input geometry");
    if (const Connection* c = sc.incoming(shape, in)) {
        // The source and its path are taken out of the connection first, because the connects
        // below change the scene's connections and c should not be relied on after them.
        Node* src = c->src;
        const PlugPath srcPath = c->srcPath;
        PlugPath ig;
        if (!plugOf(filter, "input" + element + ".inputGeometry", ig)) return commandFail("deformer", "no input on " + filter.name);
        MStatus s = sc.connect(*src, srcPath, filter, ig, false);
        if (!s) return s;
    }
    // The shape's inGeometry may still hold its old source here, so this call passes true where
    // the connect above passes false: the filter's output replaces that source.
    return connectPlugs(filter, "outputGeometry" + element, shape, "inGeometry", true);
}

// The deformer's set ("cluster1Set"): its message feeds the set's usedBy, and each shape
// joins with the points it deforms on a new object group.
MStatus makeDeformerSet(Node& filter, const std::vector<Deformable>& members) {
    // The set is named from the filter's final name, read after creation, so it follows whatever
    // name the filter ended up with. Each step runs only while the status is good, and the first
    // failure is what the caller gets.
    NodePtr set;
    MStatus s = opCreateNode("objectSet", filter.name + "Set", "", set);
    if (s) s = connectPlugs(filter, "message", *set, "usedBy");
    for (size_t i = 0; s && i < members.size(); ++i) {
        Node& shape = *members[i].shape;
        // A shape can be in several sets, one object group for each, so a free element is taken
        // rather than a fixed one. Writing over a used group would change the members of another
        // set.
        const std::string group =
            "instObjGroups[0].objectGroups[" + std::to_string(nextFreeElement(shape, "instObjGroups[0].objectGroups")) + "]";
        // The empty list that means every point is spelled out here, so the group always stores
        // real point numbers.
        s = setData(shape, group + ".objectGrpCompList", members[i].points.empty() ? allPoints(shape) : members[i].points);
        if (s) s = connectPlugs(shape, group, *set, "dagSetMembers");
    }
    return s;
}

// A new deformer of `type` on every deformable, in order, with its set.
MStatus createDeformer(const std::string& type, const std::string& name, const std::vector<Deformable>& targets, NodePtr& filter) {
    // Target k is wired to input[k] and outputGeometry[k]. Callers count on this order:
    // skinCluster writes weightList[k] for its geometry k without looking the element up again.
    MStatus s = opCreateNode(type, name, "", filter);
    for (size_t k = 0; s && k < targets.size(); ++k) s = appendToChain(*filter, static_cast<unsigned>(k), *targets[k].shape);
    if (s) s = makeDeformerSet(*filter, targets);
    return s;
}

// The centre and the largest side of the world box around the deformed points.
struct WorldBox {
    MPoint centre;
    double largestSide = 0;
};
// Starts from an inverted box, so the first point sets both ends. For points with x from -1 to 3,
// y from 0 to 2 and z at 0, the centre is (1, 1, 0) and the largest side is 4.
WorldBox worldBoxOf(const std::vector<Deformable>& targets) {
    double lo[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, hi[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (const Deformable& d : targets) {
        std::vector<unsigned> numbers;
        const std::vector<double> points = pointsOf(*d.shape, &numbers);
        const std::set<int> wanted(d.points.begin(), d.points.end());
        const MMatrix world = worldMatrixOf(*d.shape);
        for (size_t i = 0; i < numbers.size(); ++i) {
            // An empty wanted set lets every point in, matching the meaning of an empty list in
            // Deformable.
            if (!wanted.empty() && !wanted.count(static_cast<int>(numbers[i]))) continue;
            const MPoint p = MPoint(points[3 * i], points[3 * i + 1], points[3 * i + 2]) * world;
            const double xyz[3] = {p.x, p.y, p.z};
            for (int a = 0; a < 3; ++a) lo[a] = std::min(lo[a], xyz[a]), hi[a] = std::max(hi[a], xyz[a]);
        }
    }
    WorldBox box;
    // No point was taken in, so the bounds are still infinite and a centre made from them would be
    // meaningless. The default box has a side of 0, which lattice and nonLinear test for and
    // replace with a usable scale.
    if (lo[0] > hi[0]) return box;
    box.centre = MPoint((lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2);
    for (int a = 0; a < 3; ++a) box.largestSide = std::max(box.largestSide, hi[a] - lo[a]);
    return box;
}

// The syntax shared by the commands that make a deformer: an optional name and a list of objects.
// Each command adds its own flags to the copy it gets back.
MSyntax namedSyntax() {
    MSyntax s;
    s.addFlag("-n", "-name", MSyntax::kString);
    return stringObjects(s);
}
// Gives an empty string when no name was typed. The lattice and nonLinear commands read -n
// themselves instead, because they put their own default in its place.
std::string nameFlag(const Parsed& p) { return p.has("-n") ? p.str("-n") : ""; }

// ---- skin clusters ------------------------------------------------------------------------------

MSyntax skinClusterSyntax() {
    MSyntax s = namedSyntax();
    s.addFlag("-tsb", "-toSelectedBones");
    s.addFlag("-mi", "-maxInfluences", MSyntax::kLong);
    s.addFlag("-dr", "-dropoffRate", MSyntax::kDouble);
    return s;
}

// A joint and the joints below it, depth first, each once.
void addJointTree(Node* joint, bool descend, std::vector<Node*>& out) {
    // Naming both a root and one of its descendants gives each joint once, in the order first met.
    // That order decides the matrix elements and so the columns of the weights. Stopping at a
    // known joint loses nothing, since its own tree was walked when it was added.
    if (std::find(out.begin(), out.end(), joint) != out.end()) return;
    out.push_back(joint);
    if (!descend) return;
    // Only joint children are followed, so a joint below some other kind of node is not reached
    // from here and has to be named on its own.
    for (Node* child : joint->children)
        if (child->alive && child->has(MFn::kJoint)) addJointTree(child, true, out);
}

// The element of the filter's outputGeometry that deforms the shape, through the filters
// after it in the chain; false when none does.
bool deformerElementOf(Node& filter, Node& shape, unsigned& element) {
    // The element matters because one filter can deform several shapes, each with its own
    // weightList entry. A match is either a direct connection to the shape or a connection to a
    // later filter where deformedShape, followed from that element, ends at this shape.
    Scene& sc = Scene::get();
    for (ConnectionRef c : filter.outputs)
        if (!c->srcPath.empty() && c->srcPath[0].attr->longName == "outputGeometry" &&
            (c->dst == &shape || (c->dst->has(MFn::kGeometryFilter) && sc.deformedShape(filter, c->srcPath[0].index) == &shape))) {
            element = c->srcPath[0].index;
            return true;
        }
    return false;
}

// Only a filter upstream of the shape can deform it: the walk follows outputGeometry
// connections back from the shape, each filter once, and asks every skin cluster it meets.
bool isSkinned(Node& shape) {
    // The walk uses its own stack and a seen set, so chains that join again are looked at once and
    // a loop in the graph cannot keep it going.
    std::vector<Node*> pending{&shape};
    std::set<const Node*> seen;
    unsigned element = 0;
    while (!pending.empty()) {
        Node* n = pending.back();
        pending.pop_back();
        for (ConnectionRef c : n->inputs) {
            Node* filter = c->src;
            if (c->srcPath.empty() || c->srcPath[0].attr->longName != "outputGeometry" || !seen.insert(filter).second) continue;
            // Meeting a skin cluster upstream is not enough. If one filter deforms shapes A and B,
            // walking back from B also meets a skin cluster that feeds only A's element, so
            // deformerElementOf has to confirm that it ends at this shape.
            if (filter->alive && filter->has(MFn::kSkinCluster) && deformerElementOf(*filter, shape, element)) return true;
            if (filter->has(MFn::kGeometryFilter)) pending.push_back(filter);
        }
    }
    return false;
}

// Each point weighs 1 on its nearest influence (by world position), 0 on the others.
std::vector<double> nearestInfluenceWeights(Node& shape, const std::vector<MPoint>& influences) {
    // The result holds one row for each point, in the order pointsOf gives them, with one column
    // for each influence. With 3 influences the row of the third point starts at index 6.
    // skinPercent reads and writes the same layout.
    const std::vector<double> points = pointsOf(shape);
    const MMatrix world = worldMatrixOf(shape);
    std::vector<double> weights;
    weights.reserve(points.size() / 3 * influences.size());
    for (size_t i = 0; i + 2 < points.size(); i += 3) {
        const MPoint p = MPoint(points[i], points[i + 1], points[i + 2]) * world;
        // The strict comparison below keeps the lower index on a tie, so a point midway between
        // two joints goes to the one listed first.
        size_t nearest = 0;
        for (size_t j = 1; j < influences.size(); ++j)
            if (p.distanceTo(influences[j]) < p.distanceTo(influences[nearest])) nearest = j;
        for (size_t j = 0; j < influences.size(); ++j) weights.push_back(j == nearest ? 1.0 : 0.0);
    }
    return weights;
}

// With a dropoff rate each point weighs on its `most` nearest influences by the inverse
// of their distance to the power of the rate, the weights adding up to 1.
std::vector<double> dropoffWeights(Node& shape, const std::vector<MPoint>& influences, double rate, size_t most) {
    // Gives the same row and column layout as nearestInfluenceWeights. Example: influences at
    // distances 1 and 2 with rate 4 weigh 1 and 1/16 before scaling, and 16/17 and 1/17 after it.
    const std::vector<double> points = pointsOf(shape);
    const MMatrix world = worldMatrixOf(shape);
    std::vector<double> weights;
    weights.reserve(points.size() / 3 * influences.size());
    std::vector<size_t> order(influences.size());
    for (size_t i = 0; i + 2 < points.size(); i += 3) {
        const MPoint p = MPoint(points[i], points[i + 1], points[i + 2]) * world;
        for (size_t j = 0; j < order.size(); ++j) order[j] = j;
        // A stable sort keeps influences at equal distance in their given order, so which of them
        // falls within the limit does not vary from run to run.
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return p.distanceTo(influences[a]) < p.distanceTo(influences[b]); });
        std::vector<double> w(influences.size(), 0.0);
        double sum = 0;
        // Influences past the nearest `most` keep the 0 they started with, so the row still has a
        // column for every influence.
        for (size_t k = 0; k < order.size() && k < most; ++k) {
            const double d = p.distanceTo(influences[order[k]]);
            // At distance 0 the inverse would be infinite, and dividing infinity by an infinite
            // sum gives no number at all. The test catches this before the division.
            if (d < 1e-12) {
                // A point on an influence belongs to it alone.
                std::fill(w.begin(), w.end(), 0.0);
                // The sum is set to 1 together with the weight, so the scaling below leaves this
                // row as it is. If two influences share the point's position, the first in the
                // sorted order takes it all.
                w[order[k]] = sum = 1;
                break;
            }
            sum += w[order[k]] = std::pow(1 / d, rate);
        }
        for (double& x : w) weights.push_back(x / sum);
    }
    return weights;
}

// The host records the pose a joint was bound in; gotoBindPose returns to it.
MStatus recordBindPose(Node& joint) {
    // Copies the current local translate, rotate and scale into the bind attributes. A channel the
    // joint has no plug for is skipped and is not an error.
    Scene& sc = Scene::get();
    const std::pair<const char*, const char*> channels[] = {
        {"translate", "bindTranslate"}, {"rotate", "bindRotate"}, {"scale", "bindScale"}};
    for (const auto& [from, to] : channels) {
        PlugPath path;
        if (!plugOf(joint, from, path)) continue;
        std::vector<double> values;
        // The channel is a compound, so its numbers are read child by child by adding one step to
        // the path. They are collected in child order, which is the order setNumbers is given them
        // in.
        for (const AttrPtr& child : path.back().attr->children) {
            PlugPath c = path;
            c.push_back({child.get(), false, 0});
            values.push_back(asNumber(sc.readPlug(joint, c)));
        }
        MStatus s = setNumbers(joint, to, values);
        if (!s) return s;
    }
    return MStatus::kSuccess;
}

// Names are sorted into joints and geometry, the limits are checked, and the deformer is then made
// and filled: one matrix element for each joint, one weight list for each geometry. The result is
// the skin cluster's name.
MStatus skinClusterCmd(const MArgList& args) {
    const char* command = "skinCluster";
    Parsed p(command, skinClusterSyntax(), args);
    if (!p.status) return p.status;
    // Joints first, then the geometry they bind.
    std::vector<Node*> joints;
    std::vector<Deformable> geometry;
    for (const std::string& name : objectsOrSelection(p.objects())) {
        NodePtr node;
        // A name that does not resolve to a joint falls through to resolveDeformable, which either
        // takes it as geometry or reports what is wrong with it.
        if (resolveNode(name, node) && node->has(MFn::kJoint)) {
            if (!geometry.empty()) return commandFail(command, "give the joints before the geometry: " + name);
            // Without -toSelectedBones each named joint brings the joints below it; with the flag
            // only the named ones become influences.
            addJointTree(node.get(), !p.has("-tsb"), joints);
            continue;
        }
        Deformable d;
        MStatus s = resolveDeformable(command, name, d);
        if (!s) return s;
        if (isSkinned(*d.shape)) return commandFail(command, name + " is already connected to a skinCluster");
        geometry.push_back(d);
    }
    if (joints.empty()) return commandFail(command, "No influence joints given");
    if (geometry.empty()) return commandFail(command, "No geometry given to bind");
    int most = 5;
    if (p.has("-mi")) p.db.getFlagArgument("-mi", 0, most);
    if (most < 1) return commandFail(command, "-maxInfluences must be 1 or more");
    const double rate = p.has("-dr") ? p.num("-dr") : 4.0;
    // Written as a negated range test so that a value that is not a number fails too: every
    // comparison with it is false. The default of 4 is stored on the skin even without -dr,
    // although the weights then come from the nearest influence alone.
    if (!(rate >= 0.1 && rate <= 10)) return commandFail(command, "-dropoffRate must be from 0.1 to 10");

    NodePtr skin;
    MStatus s = createDeformer("skinCluster", nameFlag(p), geometry, skin);
    std::vector<MPoint> positions;
    for (size_t i = 0; s && i < joints.size(); ++i) {
        const std::string element = "[" + std::to_string(i) + "]";
        s = connectPlugs(*joints[i], "worldMatrix[0]", *skin, "matrix" + element);
        // The inverse of the joint's world matrix at this moment. Multiplied by the live matrix
        // connected above it gives the identity while the joint stays put, so binding by itself
        // does not move the points.
        if (s) s = setData(*skin, "bindPreMatrix" + element, worldMatrixOf(*joints[i]).inverse());
        if (s) s = recordBindPose(*joints[i]);
        if (s) s = setNumbers(*skin, "dropoff" + element, {rate});
        // Positions are gathered in the same order as the matrix elements, so column j of the
        // weights belongs to matrix[j].
        positions.push_back(worldPositionOf(*joints[i]));
    }
    // The limit is stored whether or not -dr is given, but only dropoffWeights uses it here.
    // Nearest influence weights have a single influence for each point anyway.
    if (s) s = setNumbers(*skin, "maxInfluences", {static_cast<double>(most)});
    for (size_t k = 0; s && k < geometry.size(); ++k)
        s = setData(*skin, "weightList[" + std::to_string(k) + "]",
                    p.has("-dr") ? dropoffWeights(*geometry[k].shape, positions, rate, static_cast<size_t>(most))
                                 : nearestInfluenceWeights(*geometry[k].shape, positions));
    if (!s) return s;
    result(Value::ofStrings({skin->name}));
    return MStatus::kSuccess;
}

// ---- skin weights -------------------------------------------------------------------------------

MSyntax skinPercentSyntax() {
    // The -tv flag may be repeated, each use pairing an influence with a weight. The same syntax
    // serves edit and query; skinPercentCmd refuses the query flags outside a query.
    MSyntax s;
    s.addFlag("-tv", "-transformValue", MSyntax::kString, MSyntax::kDouble);
    s.makeFlagMultiUse("-tv");
    s.addFlag("-nrm", "-normalize", MSyntax::kBoolean);
    // Query: -t names the influence (its name follows as the first object), -v asks for all.
    s.addFlag("-t", "-transform", MSyntax::kString);
    s.addFlag("-v", "-value");
    s.enableQuery();
    return stringObjects(s, 1);
}

// The influences of a skin: the joints feeding its matrix elements, in index order.
std::vector<Node*> influencesOf(Node& skin) {
    // The connections may come in any order, so the map sorts them by element. Gaps close up: with
    // matrix[0] and matrix[2] connected the list has positions 0 and 1. The position in this list
    // is what the skinPercent code uses as the weight column.
    std::map<unsigned, Node*> byIndex;
    for (ConnectionRef c : skin.inputs)
        if (!c->dstPath.empty() && c->dstPath[0].attr->longName == "matrix" && c->dstPath[0].indexed)
            byIndex[c->dstPath[0].index] = c->src;
    std::vector<Node*> out;
    for (const auto& entry : byIndex) out.push_back(entry.second);
    return out;
}

// Sets the listed influences of one point; with normalising, the others share what is
// left in the proportion they had (or the listed ones are scaled to 1 when nothing is).
void setPointWeights(double* w, size_t count, const std::map<size_t, double>& listed, bool normalize) {
    // Example: weights 0.5, 0.3, 0.2 with the first set to 0.8 leave 0.2 to share, so the others
    // are multiplied by 0.2 / 0.5 and become 0.12 and 0.08. The keys of listed must be below
    // count, which holds because they are positions in the influence list.
    for (const auto& [i, v] : listed) w[i] = v;
    if (!normalize) return;
    double given = 0, others = 0;
    for (size_t i = 0; i < count; ++i) (listed.count(i) ? given : others) += w[i];
    // With nothing listed, given is 0 and the others are simply scaled to add up to 1. This is how
    // skinPercent without -tv normalises a point.
    if (given < 1 && others > 0) {
        for (size_t i = 0; i < count; ++i)
            if (!listed.count(i)) w[i] *= (1 - given) / others;
    } else if (given > 0) {
        for (size_t i = 0; i < count; ++i) w[i] = listed.count(i) ? w[i] / given : 0.0;
    }
}

// The weights of one point: each influence's, or the one -t names.
MStatus skinPercentQuery(const Parsed& p) {
    // Works in three steps: settle which influence is asked for, find the one point and the weight
    // list of its shape, then read that point's row.
    const char* command = "skinPercent";
    std::vector<std::string> objects = p.objects();
    std::string influence;
    if (p.has("-t")) {
        if (objects.size() < 2) return commandFail(command, "-q -t takes the influence, the skinCluster and a point");
        influence = objects.front();
        // Once the influence is taken off the front, the skin cluster is objects[0] in both forms
        // of the query. The size check above leaves at least the skin cluster and one more name.
        objects.erase(objects.begin());
    } else if (!p.has("-v")) {
        return commandFail(command, "name what to query: -t influence or -v");
    }
    NodePtr skin;
    if (!resolveNode(objects[0], skin) || !skin->has(MFn::kSkinCluster))
        return commandFail(command, "No skinCluster matches name: " + objects[0]);
    std::vector<Deformable> targets;
    MStatus s = resolveDeformables(command, std::vector<std::string>(objects.begin() + 1, objects.end()), targets);
    if (!s) return s;
    // Listed points are required, since a bare shape resolves to an empty list and is refused here
    // even if it has only one point.
    if (targets.size() != 1 || targets[0].points.size() != 1) return commandFail(command, "query one point of one shape");
    unsigned element = 0;
    if (!deformerElementOf(*skin, *targets[0].shape, element))
        return commandFail(command, targets[0].shape->name + " is not deformed by " + skin->name);
    const std::vector<Node*> influences = influencesOf(*skin);
    // The number of influences, one past the last column, stands for asking about all of them. It
    // is replaced by a real column only when an influence was named.
    size_t wanted = influences.size();
    if (!influence.empty()) {
        NodePtr joint;
        auto at = resolveNode(influence, joint) ? std::find(influences.begin(), influences.end(), joint.get()) : influences.end();
        if (at == influences.end()) return commandFail(command, influence + " is no influence of " + skin->name);
        wanted = static_cast<size_t>(at - influences.begin());
    }
    std::vector<unsigned> numbers;
    pointsOf(*targets[0].shape, &numbers);
    // Rows go by position, not by point number. On a shape whose points are numbered 0, 2 and 5,
    // point 5 is row 2. The number was checked when the target was resolved, so it is found.
    const size_t position = static_cast<size_t>(
        std::find(numbers.begin(), numbers.end(), static_cast<unsigned>(targets[0].points[0])) - numbers.begin());
    PlugPath path;
    plugOf(*skin, "weightList[" + std::to_string(element) + "]", path);
    const vrqhost::Value stored = Scene::get().readPlug(*skin, path);
    const auto* weights = std::get_if<std::vector<double>>(&stored);
    // Starts at 0 for each influence and copies only what is stored, so a skin with no weight
    // data, or with a list too short for this row, answers 0 and reads nothing past the end.
    std::vector<double> point(influences.size(), 0.0);
    for (size_t i = 0; weights && i < point.size() && (position * point.size() + i) < weights->size(); ++i)
        point[i] = (*weights)[position * point.size() + i];
    // A named influence answers a single number, while -v answers an array in influence order.
    if (wanted < point.size()) result(Value::ofFloat(point[wanted]));
    else result(Value::ofFloats(point));
    return MStatus::kSuccess;
}

// All influences, values and targets are checked before the first write, so a bad name late in the
// command leaves the weights untouched.
MStatus skinPercentCmd(const MArgList& args) {
    const char* command = "skinPercent";
    Parsed p(command, skinPercentSyntax(), args);
    if (!p.status) return p.status;
    if (p.db.isQuery()) return skinPercentQuery(p);
    if (p.has("-t") || p.has("-v")) return commandFail(command, "-transform and -value are for a query (-q)");
    const std::vector<std::string> objects = p.objects();
    NodePtr skin;
    if (!resolveNode(objects[0], skin) || !skin->has(MFn::kSkinCluster))
        return commandFail(command, "No skinCluster matches name: " + objects[0]);
    const std::vector<Node*> influences = influencesOf(*skin);
    std::map<size_t, double> listed;
    for (unsigned use = 0; use < p.db.numberOfFlagUses("-tv"); ++use) {
        MArgList words;
        p.db.getFlagArgumentList("-tv", use, words);
        NodePtr joint;
        const std::string name = words.asString(0).asChar();
        // A name that resolves to nothing and a name of some node that is no influence both end at
        // the list's end, and so give the same error.
        auto at = resolveNode(name, joint) ? std::find(influences.begin(), influences.end(), joint.get()) : influences.end();
        if (at == influences.end()) return commandFail(command, name + " is no influence of " + skin->name);
        const double value = words.asDouble(1);
        if (!(value >= 0 && value <= 1)) return commandFail(command, "the weight of " + name + " must be from 0 to 1");
        // Listing an influence twice keeps the last value, as the map holds one weight for each
        // column.
        listed[static_cast<size_t>(at - influences.begin())] = value;
    }
    std::vector<Deformable> targets;
    MStatus s = resolveDeformables(command, std::vector<std::string>(objects.begin() + 1, objects.end()), targets);
    if (!s) return s;
    // The weightList element of each target, in step with targets. All are found in a pass of
    // their own, so a shape this skin does not deform stops the command before any other shape is
    // changed.
    std::vector<unsigned> elements;
    for (const Deformable& d : targets) {
        elements.push_back(0);
        if (!deformerElementOf(*skin, *d.shape, elements.back()))
            return commandFail(command, d.shape->name + " is not deformed by " + skin->name);
    }
    bool normalize = true;
    if (p.has("-nrm")) p.db.getFlagArgument("-nrm", 0, normalize);
    const size_t count = influences.size();
    // A skin without influences has rows of no width, so there is nothing to set and no row to
    // point into.
    for (size_t t = 0; t < targets.size() && count > 0; ++t) {
        std::vector<unsigned> numbers;
        pointsOf(*targets[t].shape, &numbers);
        const std::string plug = "weightList[" + std::to_string(elements[t]) + "]";
        PlugPath path;
        plugOf(*skin, plug, path);
        const vrqhost::Value stored = Scene::get().readPlug(*skin, path);
        std::vector<double> weights = std::holds_alternative<std::vector<double>>(stored) ? std::get<std::vector<double>>(stored)
                                                                                         : std::vector<double>{};
        // Weights go point after point in the order of the point numbers.
        std::map<unsigned, size_t> position;
        // Maps a point number to its row. The lookup below would quietly give row 0 for an unknown
        // number, but the numbers come from the shape itself or were checked against it.
        for (size_t i = 0; i < numbers.size(); ++i) position[numbers[i]] = i;
        const std::vector<int> points = targets[t].points.empty() ? allPoints(*targets[t].shape) : targets[t].points;
        // The list only grows here, with new entries at 0, and data past the expected size is
        // kept. It must happen before rows are pointed into. In a row of zeros a single weight of
        // 0.3 is scaled up to 1 when normalising, since no other influence can take the rest.
        weights.resize(std::max(weights.size(), numbers.size() * count), 0.0);
        for (int point : points)
            setPointWeights(&weights[position[static_cast<unsigned>(point)] * count], count, listed, normalize);
        // The whole list is written back in one go for each shape, after its points are done.
        if (!(s = setData(*skin, plug, weights))) return s;
    }
    return MStatus::kSuccess;
}

// ---- clusters -----------------------------------------------------------------------------------

MSyntax clusterSyntax() { return namedSyntax(); }
// The cluster gets its matrix from a separate handle transform, and both names are returned, the
// cluster first.
MStatus clusterCmd(const MArgList& args) {
    const char* command = "cluster";
    Parsed p(command, clusterSyntax(), args);
    if (!p.status) return p.status;
    std::vector<Deformable> targets;
    MStatus s = resolveDeformables(command, p.objects(), targets);
    if (!s) return s;
    NodePtr cluster, handle;
    s = createDeformer("cluster", nameFlag(p), targets, cluster);
    // The handle's pivots sit at the centre of the points, as the host places them.
    if (s) s = opCreateNode("transform", cluster->name + "Handle", "", handle);
    // Only the pivots are moved to the centre and no translation is set, so the handle's own
    // matrix is still the identity when it is connected and the points stay where they are.
    // Turning or scaling the handle then works around the centre of the points.
    const WorldBox box = worldBoxOf(targets);
    for (const char* pivot : {"rotatePivot", "scalePivot"})
        if (s) s = setNumbers(*handle, pivot, {box.centre.x, box.centre.y, box.centre.z});
    if (s) s = connectPlugs(*handle, "worldMatrix[0]", *cluster, "matrix");
    if (!s) return s;
    result(Value::ofStrings({cluster->name, handle->name}));
    return MStatus::kSuccess;
}

// ---- blend shapes -------------------------------------------------------------------------------

MSyntax blendShapeSyntax() {
    // Each use of -w pairs a target's index, counted from 0 in the order given, with its starting
    // weight.
    MSyntax s = namedSyntax();
    s.addFlag("-w", "-weight", MSyntax::kLong, MSyntax::kDouble);
    s.makeFlagMultiUse("-w");
    return s;
}
MStatus blendShapeCmd(const MArgList& args) {
    const char* command = "blendShape";
    Parsed p(command, blendShapeSyntax(), args);
    if (!p.status) return p.status;
    // Targets first, the base last.
    const std::vector<std::string> objects = objectsOrSelection(p.objects());
    // One name would be a base without a target. The selection counts too, so two selected objects
    // do without any typed names.
    if (objects.size() < 2) return commandFail(command, "give one or more targets and then the base object");
    std::vector<Deformable> shapes;
    for (const std::string& name : objects) {
        shapes.emplace_back();
        MStatus s = resolveDeformable(command, name, shapes.back());
        if (!s) return s;
        // Listed points mean a component was given, and a target is matched to the base as a
        // whole.
        if (!shapes.back().points.empty()) return commandFail(command, name + ": give whole objects");
    }
    // Copied before pop_back, which destroys the entry it comes from. Afterwards shapes[i] and
    // objects[i] still name the same target, as only the last was taken away.
    const Deformable base = shapes.back();
    shapes.pop_back();
    const size_t basePoints = allPoints(*base.shape).size();
    for (size_t i = 0; i < shapes.size(); ++i) {
        if (shapes[i].shape == base.shape) return commandFail(command, objects[i] + " is the base itself");
        // A blend shape moves point i of the base towards point i of the target, so the counts
        // have to agree. Only the count is compared, not how the points are joined.
        if (allPoints(*shapes[i].shape).size() != basePoints)
            return commandFail(command, objects[i] + " does not have as many points as " + objects.back());
    }
    std::map<unsigned, double> weights;
    for (unsigned use = 0; use < p.db.numberOfFlagUses("-w"); ++use) {
        MArgList words;
        p.db.getFlagArgumentList("-w", use, words);
        const int index = words.asInt(0);
        // The sign is tested before the cast, since a negative index would turn into a huge one.
        // With two targets only 0 and 1 pass. Repeating an index keeps the last weight.
        if (index < 0 || static_cast<size_t>(index) >= shapes.size())
            return commandFail(command, "-weight " + std::to_string(index) + " names no target");
        weights[static_cast<unsigned>(index)] = words.asDouble(1);
    }
    NodePtr blend;
    MStatus s = createDeformer("blendShape", nameFlag(p), {base}, blend);
    // Target i feeds inputTarget[i] and is driven by weight[i]. A target without a -w starts at 0
    // and has no effect until its weight is raised.
    for (unsigned i = 0; s && i < shapes.size(); ++i) {
        const std::string element = "[" + std::to_string(i) + "]";
        s = connectPlugs(*shapes[i].shape, "outGeometry", *blend, "inputTarget" + element);
        if (s) s = setNumbers(*blend, "weight" + element, {weights.count(i) ? weights[i] : 0.0});
    }
    if (!s) return s;
    result(Value::ofStrings({blend->name}));
    return MStatus::kSuccess;
}

// ---- lattices -----------------------------------------------------------------------------------

// A lattice of more points than this is a typing slip, not a cage.
constexpr long long kMaxLatticePoints = 1000000;

// The divisions are point counts along s, t and u, not numbers of cells, so 2 is the least that
// spans a box.
MSyntax latticeSyntax() {
    MSyntax s = namedSyntax();
    s.addFlag("-dv", "-divisions", MSyntax::kLong, MSyntax::kLong, MSyntax::kLong);
    s.addFlag("-oc", "-objectCentered", MSyntax::kBoolean);
    return s;
}
MStatus latticeCmd(const MArgList& args) {
    const char* command = "lattice";
    Parsed p(command, latticeSyntax(), args);
    if (!p.status) return p.status;
    // The default of 2 by 5 by 2 makes 20 cage points.
    int divisions[3] = {2, 5, 2};
    if (p.has("-dv"))
        for (unsigned i = 0; i < 3; ++i) p.db.getFlagArgument("-dv", i, divisions[i]);
    // Two is the least because the spacing below divides by one less than the count. The upper
    // limit on each number also guards the product: three factors of a million make 10^18, which
    // still fits in a long long, so the check after it cannot be fooled by overflow.
    for (int d : divisions)
        if (d < 2 || d > kMaxLatticePoints) return commandFail(command, "-divisions must each be 2 or more");
    const long long count = 1LL * divisions[0] * divisions[1] * divisions[2];
    if (count > kMaxLatticePoints) return commandFail(command, "-divisions give more than a million points");
    std::vector<Deformable> targets;
    MStatus s = resolveDeformables(command, p.objects(), targets);
    if (!s) return s;
    bool centred = true;
    if (p.has("-oc")) p.db.getFlagArgument("-oc", 0, centred);
    // The cage and its base enclose the deformed points: a unit lattice scaled to their box.
    const WorldBox box = worldBoxOf(targets);
    // A single point, or points that all coincide, give a side of 0. Scaling by that would flatten
    // the lattice to nothing and leave a matrix without an inverse, so 1 is used instead.
    const double side = box.largestSide > 0 ? box.largestSide : 1.0;
    NodePtr ffd, cage, cageShape, base, baseShape;
    s = createDeformer("latticeDeformer", p.has("-n") ? p.str("-n") : "ffd1", targets, ffd);
    if (s) s = createShapeUnderTransform(ffd->name + "Lattice", "", "lattice", cage, cageShape);
    if (s) s = createShapeUnderTransform(ffd->name + "Base", "", "baseLattice", base, baseShape);
    // The cage and the base get the same placement, so at first there is no difference between
    // them to deform by. If a step above failed these pointers may be null; testing s first keeps
    // them from being used.
    for (Node* xf : {cage.get(), base.get()}) {
        // Turning -objectCentered off leaves both at their created position, but they are still
        // scaled to the size of the box.
        if (s && centred) s = setNumbers(*xf, "translate", {box.centre.x, box.centre.y, box.centre.z});
        if (s) s = setNumbers(*xf, "scale", {side, side, side});
    }
    const char* names[] = {"sDivisions", "tDivisions", "uDivisions"};
    for (int a = 0; s && a < 3; ++a) s = setNumbers(*cageShape, names[a], {static_cast<double>(divisions[a])});
    // Points s fastest, then t, then u, from -0.5 to 0.5 in each direction.
    auto at = [](int i, int n) { return static_cast<double>(i) / (n - 1) - 0.5; };
    // With 5 points the coordinates are -0.5, -0.25, 0, 0.25 and 0.5. The index grows with the
    // innermost loop: in the default 2 by 5 by 2 cage the point s 1, t 2, u 1 has index 1 + 2 * (2
    // + 5 * 1) = 15. A failed write stops all three loops.
    long long index = 0;
    for (int u = 0; s && u < divisions[2]; ++u)
        for (int t = 0; s && t < divisions[1]; ++t)
            for (int sd = 0; s && sd < divisions[0]; ++sd, ++index)
                s = setNumbers(*cageShape, "controlPoints[" + std::to_string(index) + "]",
                               {at(sd, divisions[0]), at(t, divisions[1]), at(u, divisions[2])});
    // The deformer reads two world matrices, so moving the cage's transform deforms the points
    // while the base holds the space they started in.
    if (s) s = connectPlugs(*cageShape, "worldMatrix[0]", *ffd, "deformedLatticeMatrix");
    if (s) s = connectPlugs(*baseShape, "worldMatrix[0]", *ffd, "baseLatticeMatrix");
    if (!s) return s;
    result(Value::ofStrings({ffd->name, cage->name, base->name}));
    return MStatus::kSuccess;
}

// ---- wires --------------------------------------------------------------------------------------

MSyntax wireSyntax() {
    // Both flags may be repeated. -dds pairs a wire's index, in the order of the -w flags, with
    // its dropoff distance.
    MSyntax s = namedSyntax();
    s.addFlag("-w", "-wire", MSyntax::kString);
    s.makeFlagMultiUse("-w");
    s.addFlag("-dds", "-dropoffDistance", MSyntax::kLong, MSyntax::kDouble);
    s.makeFlagMultiUse("-dds");
    return s;
}

// The curve's shape and data copied under a new hidden transform: the wire's rest shape.
MStatus makeBaseWire(Node& curve, NodePtr& baseShape) {
    // The copy is a shape of its own and not a connection to the curve, so later edits to the
    // curve leave the rest shape alone. The difference between the two is what a wire deforms by.
    NodePtr base;
    const std::string owner = curve.parents.empty() ? curve.name : curve.parents.front()->name;
    MStatus s = createShapeUnderTransform(owner + "BaseWire", "", "nurbsCurve", base, baseShape);
    for (const char* attribute : {"degree", "form", "knots", "controlPoints"}) {
        // Slots are found by attribute position, looked up separately on each node, since the two
        // may not lay out their attributes alike. An attribute missing on either side is passed
        // over.
        const int from = Scene::findAttribute(curve, attribute), to = Scene::findAttribute(*baseShape, attribute);
        if (s && from >= 0 && to >= 0)
            baseShape->slots.assign(static_cast<size_t>(to), baseShape->attributes.size(), curve.slots.find(static_cast<size_t>(from)));
    }
    // The slots were filled directly rather than through setNumbers or setData, so the scene has
    // to be told of the change here.
    Scene::get().dataChanged();
    Scene::get().layoutChanged();  // the copied slots replace the shape's
    if (s) s = setNumbers(*base, "visibility", {0});
    return s;
}

// Curves are resolved first because the dropoff indices are checked against them, then the
// targets, and only then is anything created.
MStatus wireCmd(const MArgList& args) {
    const char* command = "wire";
    Parsed p(command, wireSyntax(), args);
    if (!p.status) return p.status;
    std::vector<NodePtr> curves;
    for (unsigned use = 0; use < p.db.numberOfFlagUses("-w"); ++use) {
        MArgList words;
        p.db.getFlagArgumentList("-w", use, words);
        const std::string name = words.asString(0).asChar();
        NodePtr node;
        if (!resolveNode(name, node)) return commandFail(command, "No object matches name: " + name);
        curves.push_back(geometryShapeOf(node));
        // The shape is pushed before it is tested, and it may be null when the node has no
        // geometry, so the null test has to come first.
        if (!curves.back() || !curves.back()->has(MFn::kNurbsCurve)) return commandFail(command, name + " is no NURBS curve");
    }
    if (curves.empty()) return commandFail(command, "-wire names the curve that deforms");
    std::map<unsigned, double> dropoffs;
    for (unsigned use = 0; use < p.db.numberOfFlagUses("-dds"); ++use) {
        MArgList words;
        p.db.getFlagArgumentList("-dds", use, words);
        const int index = words.asInt(0);
        const double distance = words.asDouble(1);
        if (index < 0 || static_cast<size_t>(index) >= curves.size())
            return commandFail(command, "-dropoffDistance " + std::to_string(index) + " names no wire");
        // The negated form also refuses a value that is not a number.
        if (!(distance >= 0)) return commandFail(command, "-dropoffDistance must not be negative");
        // Goes through heldValue as a distance here, because setNumbers below is handed the number
        // as it is.
        dropoffs[static_cast<unsigned>(index)] = heldValue(AttrKind::Distance, distance);
    }
    std::vector<Deformable> targets;
    MStatus s = resolveDeformables(command, p.objects(), targets);
    if (!s) return s;
    NodePtr wire;
    s = createDeformer("wire", nameFlag(p), targets, wire);
    // Curve i, its base copy and its dropoff share element i on the wire node. A wire without a
    // -dds keeps the dropoff the node type starts with.
    for (unsigned i = 0; s && i < curves.size(); ++i) {
        const std::string element = "[" + std::to_string(i) + "]";
        NodePtr baseShape;
        s = makeBaseWire(*curves[i], baseShape);
        if (s) s = connectPlugs(*curves[i], "outGeometry", *wire, "deformedWire" + element);
        if (s) s = connectPlugs(*baseShape, "outGeometry", *wire, "baseWire" + element);
        if (s && dropoffs.count(i)) s = setNumbers(*wire, "wireDropoff" + element, {dropoffs[i]});
    }
    if (!s) return s;
    result(Value::ofStrings({wire->name}));
    return MStatus::kSuccess;
}

// ---- deformers by type --------------------------------------------------------------------------

MSyntax deformerSyntax() {
    MSyntax s = namedSyntax();
    s.addFlag("-typ", "-type", MSyntax::kString);
    return s;
}
// The general form: it makes any geometry filter type with its chain and set, but no handle or
// settings, which the commands for particular deformers add themselves.
MStatus deformerCmd(const MArgList& args) {
    const char* command = "deformer";
    Parsed p(command, deformerSyntax(), args);
    if (!p.status) return p.status;
    if (!p.has("-typ")) return commandFail(command, "-type names the deformer to make");
    const std::string type = p.str("-typ");
    const NodeType* nodeType = findNodeType(type);
    // Checked before creation, since a node of another kind would lack the input and
    // outputGeometry plugs that appendToChain wires up.
    if (!nodeType || !typeHas(*nodeType, MFn::kGeometryFilter)) return commandFail(command, type + " is no deformer type");
    std::vector<Deformable> targets;
    MStatus s = resolveDeformables(command, p.objects(), targets);
    if (!s) return s;
    NodePtr filter;
    if (!(s = createDeformer(type, nameFlag(p), targets, filter))) return s;
    result(Value::ofStrings({filter->name}));
    return MStatus::kSuccess;
}

// ---- non-linear deformers -----------------------------------------------------------------------

struct NonLinearKind {
    // The word typed after -type, and beside it the node type of the handle shape. That node type
    // also decides which setting flags the kind accepts.
    const char* word;
    const char* handleType;
};
// The flags, the check of the settings and the handle's type all come from this table. The error
// text in nonLinearCmd lists the words separately and has to be kept in step with it.
const NonLinearKind kNonLinearKinds[] = {{"bend", "bendHandle"},   {"flare", "flareHandle"}, {"sine", "sineHandle"},
                                         {"squash", "squashHandle"}, {"twist", "twistHandle"}, {"wave", "waveHandle"}};

// The settings a handle shape holds: one flag each, by the attribute's names.
std::vector<const AttrDef*> handleSettings(const char* handleType) {
    // Their base kinds hold no doubles, so the doubles are the settings.
    std::vector<const AttrDef*> out;
    // An unknown handle type gives an empty list instead of failing. The pointers belong to the
    // node type's attributes, so callers must not free them.
    if (const NodeType* type = findNodeType(handleType))
        for (const AttrPtr& a : type->attributes)
            if (a->kind == AttrKind::Double) out.push_back(a.get());
    return out;
}

MSyntax nonLinearSyntax() {
    // The flags are built from the node types, so a new double on a handle type becomes a flag
    // without a change here. The handle types therefore have to be registered before this runs.
    MSyntax s = namedSyntax();
    s.addFlag("-typ", "-type", MSyntax::kString);
    std::set<std::string> added;
    for (const NonLinearKind& kind : kNonLinearKinds)
        for (const AttrDef* a : handleSettings(kind.handleType))
            if (added.insert(a->longName).second) s.addFlag(("-" + a->shortName).c_str(), ("-" + a->longName).c_str(), MSyntax::kDouble);
    return s;
}

MStatus nonLinearCmd(const MArgList& args) {
    const char* command = "nonLinear";
    Parsed p(command, nonLinearSyntax(), args);
    if (!p.status) return p.status;
    // Without -type the word is empty, matches no kind and ends in the error that lists the
    // choices.
    const std::string word = p.has("-typ") ? p.str("-typ") : "";
    const NonLinearKind* kind = nullptr;
    for (const NonLinearKind& k : kNonLinearKinds)
        if (word == k.word) kind = &k;
    if (!kind) return commandFail(command, "-type must be bend, flare, sine, squash, twist or wave");
    // Every setting flag given must be one of this kind's.
    const std::vector<const AttrDef*> own = handleSettings(kind->handleType);
    // All kinds are searched, not just the chosen one, so that a flag belonging to another kind is
    // found and refused instead of being silently ignored.
    std::vector<std::pair<const AttrDef*, double>> settings;
    for (const NonLinearKind& k : kNonLinearKinds)
        for (const AttrDef* a : handleSettings(k.handleType)) {
            const std::string flag = "-" + a->shortName;
            // A setting that several kinds share comes up once for each of them. After the first
            // time it is already in the list and is passed over.
            if (!p.has(flag.c_str()) || std::any_of(settings.begin(), settings.end(), [&](auto& e) { return e.first->longName == a->longName; }))
                continue;
            auto mine = std::find_if(own.begin(), own.end(), [&](const AttrDef* o) { return o->longName == a->longName; });
            if (mine == own.end()) return commandFail(command, "-" + a->longName + " is no setting of a " + word + " deformer");
            settings.emplace_back(*mine, p.num(flag.c_str()));
        }
    std::vector<Deformable> targets;
    MStatus s = resolveDeformables(command, p.objects(), targets);
    if (!s) return s;
    NodePtr deformer, handle, handleShape;
    // Without -n the name is the word with a 1 after it, such as bend1 for a bend, rather than one
    // made from the node type.
    s = createDeformer("nonLinearDeformer", p.has("-n") ? p.str("-n") : std::string(word) + "1", targets, deformer);
    if (s) s = createShapeUnderTransform(deformer->name + "Handle", "", kind->handleType, handle, handleShape);
    // The handle stands at the centre of the points, scaled to half their largest side.
    const WorldBox box = worldBoxOf(targets);
    // For points whose largest side is 4 the scale is 2. Points without any extent get 1, so the
    // handle's matrix can still be inverted.
    const double scale = box.largestSide > 0 ? box.largestSide / 2 : 1.0;
    if (s) s = setNumbers(*handle, "translate", {box.centre.x, box.centre.y, box.centre.z});
    if (s) s = setNumbers(*handle, "scale", {scale, scale, scale});
    // Only settings typed on the command line are written; the others keep the defaults of the
    // handle type.
    for (size_t i = 0; s && i < settings.size(); ++i) s = setNumbers(*handleShape, settings[i].first->longName, {settings[i].second});
    // The deformer is fed from two nodes: the handle shape gives the settings and the handle's
    // transform gives the placement. Both connections are needed for edits to either one to reach
    // the points.
    if (s) s = connectPlugs(*handleShape, "deformerData", *deformer, "deformerData");
    if (s) s = connectPlugs(*handle, "worldMatrix[0]", *deformer, "matrix");
    if (!s) return s;
    result(Value::ofStrings({deformer->name, handle->name}));
    return MStatus::kSuccess;
}

}  // namespace

// Pairs each command name with the function that builds its syntax and the one that runs it. Each
// command function parses with that same syntax function, so the two must be changed together. An
// entry already in the table under one of these names is replaced.
void addDeformerBuiltins(std::map<std::string, Builtin>& table) {
    table["skinCluster"] = {skinClusterSyntax, skinClusterCmd};
    table["skinPercent"] = {skinPercentSyntax, skinPercentCmd};
    table["cluster"] = {clusterSyntax, clusterCmd};
    table["blendShape"] = {blendShapeSyntax, blendShapeCmd};
    table["lattice"] = {latticeSyntax, latticeCmd};
    table["wire"] = {wireSyntax, wireCmd};
    table["deformer"] = {deformerSyntax, deformerCmd};
    table["nonLinear"] = {nonLinearSyntax, nonLinearCmd};
}

}  // namespace mel
}  // namespace vrqhost
