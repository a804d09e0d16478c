// The commands a user places objects with: move, rotate and scale (absolute or relative, in
// world, object or parent space) and xform, which sets and queries the same channels and the
// pivots. Every node is checked before the first channel is written.
#include <cstdlib>

#include "../core/Ops.h"
#include "CommandArgs.h"
#include "MFn.h"
#include "Placement.h"
#include "SceneEdits.h"

namespace vrqhost {
namespace mel {

namespace {

// Parent is the space the translate channel is held in; Object means the node's own turned axes.
enum class Space { World, Object, Parent };

// Accepts a word only if the whole of it is a finite number: "2x" stops at the x and fails, "inf"
// parses but is refused, and an empty word is no number. `out` is written even on failure.
bool wordNumber(const std::string& w, double& out) {
    char* end = nullptr;
    out = std::strtod(w.c_str(), &end);
    return !w.empty() && end && *end == 0 && std::isfinite(out);
}

MVector heldVector(AttrKind kind, const MVector& ui) {
    return MVector(toInternal(kind, ui.x), toInternal(kind, ui.y), toInternal(kind, ui.z));
}

// The transforms a placing command works on: the named ones, or the selection.
MStatus placedNodes(const char* command, const std::vector<std::string>& words, std::vector<NodePtr>& out) {
    // Words with a dot are turned away before the lookup so that the message can say what is not
    // supported.
    for (const std::string& w : words) {
        // The search starts at the last bar, so only the final part of a path counts: in "|a|b.tx"
        // the dot after b is found.
        const size_t dot = w.find('.', w.rfind('|') == std::string::npos ? 0 : w.rfind('|'));
        if (dot != std::string::npos)
            return commandFail(command, "the stand-in lacks placing components or plugs (" + w + "); name a transform");
    }
    MStatus s = objectsNamed(command, words, true, out);
    if (!s) return s;
    if (out.empty()) return commandFail(command, "Nothing is selected and no object is named");
    // A named or selected node may be a shape, which has no placement channels of its own.
    for (const NodePtr& n : out)
        if (!n->has(MFn::kTransform))
            return commandFail(command, "the stand-in lacks moving the points of " + n->name + "; name its transform");
    return MStatus::kSuccess;
}

// "x y z objects…": the three numbers in UI units of `kind`, then the nodes.
MStatus vectorThenNodes(const char* command, const Parsed& p, AttrKind kind, MVector& value, std::vector<NodePtr>& nodes) {
    std::vector<std::string> words = p.objects();
    double v[3];
    // The size is tested before the word is read. Passing this loop also proves that three words
    // exist, which the range after it depends on.
    for (size_t i = 0; i < 3; ++i)
        if (i >= words.size() || !wordNumber(words[i], v[i])) return commandFail(command, "give x y z values first");
    value = heldVector(kind, MVector(v[0], v[1], v[2]));
    // For "1 2 3 a b" the nodes are a and b; with the numbers alone the list is empty and the
    // selection is used.
    return placedNodes(command, std::vector<std::string>(words.begin() + 3, words.end()), nodes);
}

// Stops at the first locked channel, and writes nothing itself, so callers run it over all nodes
// before changing one.
MStatus allWritable(const std::vector<NodePtr>& nodes, std::initializer_list<const char*> attrs) {
    for (const NodePtr& n : nodes) {
        MStatus s = channelsWritable(*n, attrs);
        if (!s) return s;
    }
    return MStatus::kSuccess;
}

// Moves the node so that `reference` (a world point it carries) goes to `value`, or by
// `value` when relative; values are in the space named.
MStatus moveNode(Node& n, const MVector& value, bool relative, Space space, const MPoint& reference) {
    // The translate channel is held in the parent's space, so every case below has to end up with
    // a displacement in that space.
    const MMatrix parentInverse = parentMatrixOf(n).inverse();
    MVector delta;
    if (relative) {
        // A relative value is a displacement, so only the linear part of the matrix applies. In
        // object space it is turned but not scaled: for a node rotated 90 degrees about Z, (1,0,0)
        // becomes (0,1,0) in the parent's space.
        delta = space == Space::World    ? throughMatrix(value, parentInverse)
                : space == Space::Object ? throughMatrix(value, rotationPart(Scene::get().localMatrix(n)))
                                         : value;
    } else if (space == Space::World) {
        // The world distance still to go is taken into the parent's space. Under a parent scaled
        // by 2, a reference at x = 4 sent to x = 10 has 6 to go, which adds 3 to the translate.
        delta = throughMatrix(MPoint(value.x, value.y, value.z) - reference, parentInverse);
    } else {
        // An absolute value in object space is treated like one in the parent's space; here the
        // reference is converted instead of the value.
        delta = MPoint(value.x, value.y, value.z) - reference * parentInverse;
    }
    // Adding the difference, rather than writing the value, preserves the offset between the
    // translate and the reference point, such as a pivot away from the origin.
    return setChannel(n, "translate", channel(n, "translate") + delta);
}

// Sets the rotate channels (relative: adds to them); in world space the world orientation
// is set (relative: turned further about the world axes) and the channels follow.
MStatus rotateNode(Node& n, const MVector& value, bool relative, bool world) {
    // Outside world space the numbers are the channels themselves and no matrix is involved.
    if (!world) return setChannel(n, "rotate", relative ? channel(n, "rotate") + value : value);
    const MMatrix parentRotation = rotationPart(parentMatrixOf(n));
    // Factors on the right apply last, so the extra turn happens about the world axes. It is read
    // in xyz order, while an absolute orientation follows the node's own rotate order.
    const MMatrix wanted = relative ? rotationPart(worldOf(n)) * eulerMatrix(value.x, value.y, value.z, 0)
                                    : eulerMatrix(value.x, value.y, value.z, rotateOrderOf(n));
    const MVector ra = channel(n, "rotateAxis");
    // The node's world rotation is rotate axis, rotate, joint orientation, then parent. Taking the
    // outer factors away from both sides leaves what the rotate channels must hold; their inverses
    // have to stand on the same side as the factors they cancel.
    MMatrix local = eulerMatrix(ra.x, ra.y, ra.z, 0).inverse() * wanted * parentRotation.inverse();
    if (n.has(MFn::kJoint)) {
        const MVector jo = channel(n, "jointOrient");
        // The joint orientation sits between rotate and parent, so it comes off on the right,
        // after the parent's rotation.
        local = local * eulerMatrix(jo.x, jo.y, jo.z, 0).inverse();
    }
    return setChannel(n, "rotate", eulerAnglesOf(local, rotateOrderOf(n)));
}

// Relative means multiplied: a scale of 2 with a value of 3 gives 6, and 1 leaves a component as
// it is.
MStatus scaleNode(Node& n, const MVector& value, bool relative) {
    const MVector s = channel(n, "scale");
    return setChannel(n, "scale", relative ? MVector(s.x * value.x, s.y * value.y, s.z * value.z) : value);
}

// Sets both pivots (relative: moves them); the pivot translations make up for the move so
// the object stays where it is.
MStatus pivotNode(Node& n, const MVector& value, bool relative, bool world) {
    Scene& sc = Scene::get();
    // Needed later to measure how far the new pivots shift the object, so it must be taken before
    // they are written.
    const MMatrix before = sc.localMatrix(n);
    MVector local = value;
    if (world) {
        // Pivots are held in object space. The matrix is read once ahead of the loop, so both
        // pivots are converted with the same one even though the first write can change it.
        const MMatrix toObject = worldOf(n).inverse();
        // A relative value is a displacement and takes the linear part only; an absolute one is a
        // point, and subtracting the origin turns it back into a vector.
        local = relative ? throughMatrix(value, toObject) : MPoint(value.x, value.y, value.z) * toObject - MPoint();
    }
    MStatus s;
    for (const char* pivot : {"rotatePivot", "scalePivot"})
        if (!(s = setChannel(n, pivot, relative ? channel(n, pivot) + local : local))) return s;
    const MMatrix after = sc.localMatrix(n);
    const MVector moved(after(3, 0) - before(3, 0), after(3, 1) - before(3, 1), after(3, 2) - before(3, 2));
    // Turning or scaling about another point shifts the translation row, and this channel takes
    // the shift back. For a node turned 180 degrees about Z at scale 1, moving the pivots from the
    // origin to (1,0,0) shifts it by (2,0,0), so (-2,0,0) is added here.
    return setChannel(n, "rotatePivotTranslate", channel(n, "rotatePivotTranslate") - moved);
}

// If several space flags are given, world wins over object and object over parent.
Space spaceOf(const Parsed& p, Space byDefault) {
    if (p.has("-ws")) return Space::World;
    if (p.has("-os")) return Space::Object;
    if (p.has("-ls")) return Space::Parent;
    return byDefault;
}

// ---- move, rotate, scale ---------------------------------------------------------------------
MSyntax placingSyntax(bool spaces) {
    MSyntax s;
    // Only -r is looked at when a value is applied, so absolute is what happens without it, and -r
    // wins if both are given.
    s.addFlag("-r", "-relative");
    s.addFlag("-a", "-absolute");
    if (spaces) {
        s.addFlag("-ws", "-worldSpace");
        s.addFlag("-os", "-objectSpace");
        s.addFlag("-ls", "-localSpace");
    }
    return stringObjects(s);
}
MSyntax moveSyntax() { return placingSyntax(true); }
MSyntax rotateSyntax() { return placingSyntax(true); }
MSyntax scaleSyntax() { return placingSyntax(false); }

// A move, rotate or scale: three numbers in the command's unit, then the nodes (or the
// selection); every node's channel is checked before the first is changed.
using PlaceOne = MStatus (*)(Node& node, const MVector& value, const Parsed& p);
// `place` is a plain function pointer, so the lambdas passed in cannot capture anything and read
// their flags from the parsed arguments handed to them.
MStatus placeEach(const char* command, MSyntax syntax, AttrKind unit, const char* channel, PlaceOne place,
                  const MArgList& args) {
    Parsed p(command, std::move(syntax), args);
    if (!p.status) return p.status;
    MVector value;
    std::vector<NodePtr> nodes;
    MStatus s = vectorThenNodes(command, p, unit, value, nodes);
    if (s) s = allWritable(nodes, {channel});
    // Nodes are handled in the order given, and each reads its matrices when its turn comes. A
    // child named after its parent therefore already sees the parent's new placement. The first
    // failure ends the loop.
    for (size_t i = 0; s && i < nodes.size(); ++i) s = place(*nodes[i], value, p);
    return s;
}

// The world is the default space, and the rotate pivot, not the origin, is what arrives at an
// absolute position.
MStatus moveCmd(const MArgList& args) {
    return placeEach("move", moveSyntax(), AttrKind::Distance, "translate", [](Node& n, const MVector& v, const Parsed& p) {
        return moveNode(n, v, p.has("-r"), spaceOf(p, Space::World), worldPivotOf(n));
    }, args);
}

// Only -ws changes the way of working; with -os, -ls or no space flag the rotate channels are
// written directly.
MStatus rotateCmd(const MArgList& args) {
    return placeEach("rotate", rotateSyntax(), AttrKind::Angle, "rotate", [](Node& n, const MVector& v, const Parsed& p) {
        return rotateNode(n, v, p.has("-r"), p.has("-ws"));
    }, args);
}

MStatus scaleCmd(const MArgList& args) {
    return placeEach("scale", scaleSyntax(), AttrKind::Double, "scale", [](Node& n, const MVector& v, const Parsed& p) {
        return scaleNode(n, v, p.has("-r"));
    }, args);
}

// ---- xform ----------------------------------------------------------------------------------
MSyntax xformSyntax() {
    MSyntax s;
    for (auto flag : {std::pair<const char*, const char*>{"-t", "-translation"}, {"-ro", "-rotation"}, {"-s", "-scale"},
                      {"-piv", "-pivots"}})
        s.addFlag(flag.first, flag.second, MSyntax::kDouble, MSyntax::kDouble, MSyntax::kDouble);
    s.addFlag("-ws", "-worldSpace");
    s.addFlag("-os", "-objectSpace");
    s.addFlag("-r", "-relative");
    s.addFlag("-a", "-absolute");
    s.enableQuery();
    return stringObjects(s);
}

// Converts back from held units, the reverse of heldVector, so queried numbers can be given to the
// command again.
void append(std::vector<double>& out, AttrKind kind, const MVector& v) {
    for (double x : {v.x, v.y, v.z}) out.push_back(toUi(kind, x));
}

// One kind of value is returned per query: with several flags, the first in the order -t, -ro, -s,
// -piv decides. The nodes follow one another in a flat list, so two nodes give 6 numbers, or 12
// for -piv with its two points each.
MStatus xformQuery(const Parsed& p, const std::vector<NodePtr>& nodes) {
    const bool world = p.has("-ws");
    std::vector<double> out;
    for (const NodePtr& np : nodes) {
        Node& n = *np;
        const MMatrix w = worldOf(n);
        if (p.has("-t")) {
            // The bottom row of the world matrix is where the node's origin lies, which differs
            // from its pivot when the pivot has been moved.
            append(out, AttrKind::Distance, world ? MVector(w(3, 0), w(3, 1), w(3, 2)) : channel(n, "translate"));
        } else if (p.has("-ro")) {
            append(out, AttrKind::Angle, world ? eulerAnglesOf(rotationPart(w), rotateOrderOf(n)) : channel(n, "rotate"));
        } else if (p.has("-s")) {
            append(out, AttrKind::Double, world ? scaleOf(w) : channel(n, "scale"));
        } else if (p.has("-piv")) {
            for (const char* pivot : {"rotatePivot", "scalePivot"}) {
                const MVector v = channel(n, pivot);
                // A pivot is a point, so the full matrix including the translation applies.
                append(out, AttrKind::Distance, world ? MPoint(v.x, v.y, v.z) * w - MPoint() : v);
            }
        } else {
            return commandFail("xform", "name what to query: -t, -ro, -s or -piv");
        }
    }
    result(Value::ofFloats(out));
    return MStatus::kSuccess;
}

MStatus xformCmd(const MArgList& args) {
    Parsed p("xform", xformSyntax(), args);
    if (!p.status) return p.status;
    std::vector<NodePtr> nodes;
    MStatus s = placedNodes("xform", p.objects(), nodes);
    if (!s) return s;
    // A query leaves here, ahead of the lock tests, so locked channels can still be read.
    if (p.db.isQuery()) return xformQuery(p, nodes);
    auto vectorOf = [&](const char* flag, AttrKind kind) {
        return heldVector(kind, MVector(p.num(flag, 0), p.num(flag, 1), p.num(flag, 2)));
    };
    const bool relative = p.has("-r"), world = p.has("-ws");
    // A separate pass over all nodes and flags: a lock on the last node stops the command while
    // the first is still unchanged. The pivot test includes rotatePivotTranslate because pivotNode
    // writes it as well.
    for (const NodePtr& n : nodes) {
        // Pivots, scale and rotation first: the translation given is where the node ends up.
        if (p.has("-piv") && !(s = channelsWritable(*n, {"rotatePivot", "scalePivot", "rotatePivotTranslate"}))) return s;
        if (p.has("-s") && !(s = channelsWritable(*n, {"scale"}))) return s;
        if (p.has("-ro") && !(s = channelsWritable(*n, {"rotate"}))) return s;
        if (p.has("-t") && !(s = channelsWritable(*n, {"translate"}))) return s;
    }
    // Each node gets all its changes before the next begins, so a later node in the list works
    // with the finished placement of a parent that came earlier.
    for (const NodePtr& np : nodes) {
        Node& n = *np;
        if (p.has("-piv") && !(s = pivotNode(n, vectorOf("-piv", AttrKind::Distance), relative, world))) return s;
        if (p.has("-s") && !(s = scaleNode(n, vectorOf("-s", AttrKind::Double), relative))) return s;
        if (p.has("-ro") && !(s = rotateNode(n, vectorOf("-ro", AttrKind::Angle), relative, world))) return s;
        if (p.has("-t")) {
            // Object space is the translate channel itself; the world one is the origin's place.
            const MVector t = vectorOf("-t", AttrKind::Distance);
            // Read here and not before the loop body's other steps, since pivots, scale and
            // rotation may just have changed it. The reference passed on is the origin, where the
            // move command uses the rotate pivot.
            const MMatrix w = worldOf(n);
            // A relative value without -ws counts as parent space and is simply added to the
            // translate.
            s = relative || world ? moveNode(n, t, relative, world ? Space::World : Space::Parent, MPoint(w(3, 0), w(3, 1), w(3, 2)))
                                  : setChannel(n, "translate", t);
            if (!s) return s;
        }
    }
    return MStatus::kSuccess;
}

}  // namespace

// The table uses the same syntax functions the commands parse with, so both agree on the flags.
void addPlacingBuiltins(std::map<std::string, Builtin>& table) {
    table["move"] = {moveSyntax, moveCmd};
    table["rotate"] = {rotateSyntax, rotateCmd};
    table["scale"] = {scaleSyntax, scaleCmd};
    table["xform"] = {xformSyntax, xformCmd};
}

}  // namespace mel
}  // namespace vrqhost
