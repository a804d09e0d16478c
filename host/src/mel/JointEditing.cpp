/*
 * Carries out the joint flags on joints in the scene. checkJointFlags looks only at the flags, so
 * it can run before a joint exists; applyJointFlags then writes orientation and radius and ends
 * with -oj. editJoint handles an existing joint: it tests the locks, may move the joint and hands
 * over to applyJointFlags. For -oj, orientJoints gathers the joints, tests their channels and
 * turns them one by one, parents before children, because each frame is worked out from the world
 * matrices the earlier turns left behind.
 */
#include "JointEditing.h"

#include <cmath>

#include "../core/Ops.h"
#include "MFn.h"
#include "Placement.h"
#include "SceneEdits.h"

namespace vrqhost {
namespace mel {

namespace {

constexpr const char* kCommand = "joint";

// The world directions -secondaryAxisOrient names.
bool secondaryDirection(const std::string& word, MVector& out) {
    // The match is exact and case-sensitive. An unknown word leaves `out` untouched, so the return
    // value has to be tested.
    const struct {
        const char* word;
        MVector direction;
    } kDirections[] = {{"xup", {1, 0, 0}}, {"xdown", {-1, 0, 0}}, {"yup", {0, 1, 0}},
                       {"ydown", {0, -1, 0}}, {"zup", {0, 0, 1}}, {"zdown", {0, 0, -1}}};
    for (const auto& d : kDirections)
        if (word == d.word) return out = d.direction, true;
    return false;
}

// An orientation word: three different axis letters ("xyz", "yzx", ...) or "none".
bool axisOrder(const std::string& word, int axes[3]) {
    if (word.size() != 3) return false;
    for (int i = 0; i < 3; ++i) {
        // Letters become row numbers of a matrix: "yzx" gives 1, 2, 0. A repeated letter such as
        // "xxy" gets through this loop as 0, 0, 1 and is refused by the comparison at the end. On
        // failure `axes` may be partly overwritten.
        axes[i] = word[static_cast<size_t>(i)] - 'x';
        if (axes[i] < 0 || axes[i] > 2) return false;
    }
    return axes[0] != axes[1] && axes[1] != axes[2] && axes[0] != axes[2];
}

MVector cross(const MVector& a, const MVector& b) {
    return MVector(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
double dot(const MVector& a, const MVector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Looks at direct children only and skips nodes that are no longer alive; null means the joint
// ends its chain.
Node* firstChildJoint(Node& joint) {
    for (Node* child : joint.children)
        if (child->alive && child->has(MFn::kJoint)) return child;
    return nullptr;
}

// The world rotation whose `axes[0]` points from the joint to its first child joint and
// whose `axes[1]` leans towards `up`; a joint without one takes its parent's.
MMatrix aimedFrame(Node& joint, const int axes[3], const MVector& up) {
    Node* child = firstChildJoint(joint);
    const MMatrix parentRotation = rotationPart(parentMatrixOf(joint));
    if (!child) return parentRotation;
    MVector aim = worldPivotOf(*child) - worldPivotOf(joint);
    // A child on the same spot gives no direction, and the division below would blow up.
    if (aim.length() < 1e-12) return parentRotation;
    aim = aim * (1 / aim.length());
    // Takes the part of `up` along the aim away, leaving a vector square to it. Its length is the
    // sine of the angle between the two, so near zero there is no usable second axis.
    MVector second = up - aim * dot(up, aim);
    if (second.length() < 1e-9) return parentRotation;  // the child lies along the up direction
    second = second * (1 / second.length());
    // The third axis completes a right-handed frame.
    const bool cyclic = axes[1] == (axes[0] + 1) % 3;
    // The sign depends on the order of the letters: xyz, yzx and zxy are cyclic, the other three
    // are not. With xyz, a child along world Y and zup, the aim is (0,1,0), the second (0,0,1) and
    // the third (1,0,0); swapping the product there would mirror the frame.
    const MVector third = cyclic ? cross(aim, second) : cross(second, aim);
    MMatrix frame;
    const MVector rows[3] = {aim, second, third};
    // Each row holds the world direction of one local axis, so the letters decide which row a
    // vector lands in.
    for (int i = 0; i < 3; ++i) {
        frame(static_cast<unsigned>(axes[i]), 0) = rows[i].x;
        frame(static_cast<unsigned>(axes[i]), 1) = rows[i].y;
        frame(static_cast<unsigned>(axes[i]), 2) = rows[i].z;
    }
    return frame;
}

// Gives the joint the world rotation `frame` through its orientation alone (rotate and
// rotate axis zero); what hangs below keeps its place in the world.
MStatus orientTo(Node& joint, const MMatrix& frame) {
    Scene& sc = Scene::get();
    std::vector<std::pair<Node*, MMatrix>> below;
    // World matrices have to be recorded before the first channel changes, since turning the joint
    // carries its children along.
    for (Node* child : joint.children)
        if (child->alive && child->has(MFn::kTransform)) below.push_back({child, worldOf(*child)});
    // World is local times parent, so the parent's rotation is divided out on the right.
    const MMatrix local = frame * rotationPart(parentMatrixOf(joint)).inverse();
    MStatus s = setChannel(joint, "rotate", MVector());
    if (s) s = setChannel(joint, "rotateAxis", MVector());
    if (s) s = setChannel(joint, "jointOrient", eulerAnglesOf(local, 0));
    const MMatrix world = worldOf(joint);
    // Each child's new local matrix is its old world matrix seen from the turned joint. The
    // joint's matrix is therefore read after its three channels are written. A failed write ends
    // the loop.
    for (size_t i = 0; s && i < below.size(); ++i) s = placeLocal(*below[i].first, below[i].second * world.inverse());
    (void)sc;
    return s;
}

// Lists a joint ahead of its descendants, the order orientJoints relies on. The descent goes
// through joints only, so a joint under a plain transform is not reached.
void jointsFrom(Node& joint, bool descend, std::vector<Node*>& out) {
    out.push_back(&joint);
    if (!descend) return;
    for (Node* child : joint.children)
        if (child->alive && child->has(MFn::kJoint)) jointsFrom(*child, true, out);
}

MStatus orientJoints(const Parsed& p, Node& joint) {
    const std::string word = p.str("-oj");
    int axes[3] = {0, 1, 2};
    const bool none = word == "none";
    if (!none && !axisOrder(word, axes)) return commandFail(kCommand, "-orientJoint takes none or an axis order such as xyz, not " + word);
    MVector up;
    if (!none) {
        if (!p.has("-sao"))
            return commandFail(kCommand, "the stand-in lacks the host's own choice of secondary axis; give -secondaryAxisOrient");
        if (!secondaryDirection(p.str("-sao"), up))
            return commandFail(kCommand, "-secondaryAxisOrient takes xup, xdown, yup, ydown, zup or zdown, not " + p.str("-sao"));
    }
    std::vector<Node*> joints;
    jointsFrom(joint, p.has("-ch"), joints);
    // All the joints are tested before the first one turns, so a locked channel far down the chain
    // does not leave the upper part already changed.
    for (Node* j : joints) {
        MStatus s = channelsWritable(*j, {"rotate", "rotateAxis", "jointOrient"});
        if (!s) return s;
    }
    // Parents first: a child's aim is taken once its parent has turned.
    for (Node* j : joints) {
        // With none the wanted frame equals the parent's rotation, so orientTo divides it by
        // itself and the joint orientation comes out zero. A joint without a child joint ends the
        // same way through aimedFrame.
        MStatus s = orientTo(*j, none ? rotationPart(parentMatrixOf(*j)) : aimedFrame(*j, axes, up));
        if (!s) return s;
    }
    return MStatus::kSuccess;
}

}  // namespace

void addJointFlags(MSyntax& s) {
    s.addFlag("-e", "-edit");
    s.addFlag("-o", "-orientation", MSyntax::kDouble, MSyntax::kDouble, MSyntax::kDouble);
    s.addFlag("-rad", "-radius", MSyntax::kDouble);
    s.addFlag("-oj", "-orientJoint", MSyntax::kString);
    s.addFlag("-sao", "-secondaryAxisOrient", MSyntax::kString);
    s.addFlag("-ch", "-children");
}

MStatus checkJointFlags(const Parsed& p) {
    // The negated comparison also refuses a value that is not a number.
    if (p.has("-rad") && !(p.num("-rad") > 0)) return commandFail(kCommand, "-radius must be above 0");
    if (!p.has("-e") && (p.has("-oj") || p.has("-ch")))
        return commandFail(kCommand, "the stand-in lacks -orientJoint while creating; orient the chain with joint -e -oj");
    return MStatus::kSuccess;
}

MStatus applyJointFlags(const Parsed& p, Node& joint) {
    MStatus s;
    if (p.has("-o")) {
        const MVector o(p.num("-o", 0), p.num("-o", 1), p.num("-o", 2));
        s = setChannel(joint, "jointOrient", MVector(toInternal(AttrKind::Angle, o.x), toInternal(AttrKind::Angle, o.y),
                                                     toInternal(AttrKind::Angle, o.z)));
    }
    if (s && p.has("-rad")) s = setNumbers(joint, "radius", {p.num("-rad")});
    // This has to follow -o: both write jointOrient, and the computed orientation replaces the
    // typed one.
    if (s && p.has("-oj")) s = orientJoints(p, joint);
    return s;
}

MStatus editJoint(const Parsed& p, Node& joint) {
    if (!joint.has(MFn::kJoint)) return commandFail(kCommand, joint.name + " is no joint");
    // Both channels are tested whichever flags were given, so a lock on either refuses the edit
    // before anything is written.
    MStatus s = channelsWritable(joint, {"translate", "jointOrient"});
    if (!s) return s;
    if (p.has("-p")) {
        // A world position; the translate is taken in the parent's space.
        const MPoint wanted(toInternal(AttrKind::Distance, p.num("-p", 0)), toInternal(AttrKind::Distance, p.num("-p", 1)),
                            toInternal(AttrKind::Distance, p.num("-p", 2)));
        // With an unrotated, unscaled parent at (0,5,0), a wanted position of (0,8,0) becomes a
        // translate of (0,3,0).
        const MPoint local = wanted * parentMatrixOf(joint).inverse();
        if (!(s = setChannel(joint, "translate", MVector(local.x, local.y, local.z)))) return s;
    }
    return applyJointFlags(p, joint);
}

}  // namespace mel
}  // namespace vrqhost
