// Function sets for transforms, joints, cameras, deformers, curves and the graph iterator.
#include <array>
#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <set>

#include "../core/Core.h"
#include "AttributeReads.h"
#include "MAnimControl.h"
#include "MFnAnimCurve.h"
#include "MFnCamera.h"
#include "MFnIkJoint.h"
#include "MFnPhongShader.h"
#include "MFnSkinCluster.h"
#include "MFnTransform.h"
#include "MFnWeightGeometryFilter.h"
#include "MFnWireDeformer.h"
#include "MIntArray.h"
#include "MItDependencyGraph.h"
#include "MPlugArray.h"
#include "MQuaternion.h"

using vrqhost::Scene;

namespace {
// Implements function sets that read and write node attributes, plus an iterator over the node
// graph. Transform and joint reads go through channels bound to the attached node, so a repeated
// read skips the name lookup; writes go through plugs found by name. Rotations pass between Euler
// channels and quaternions by way of a matrix. Camera, shader and deformer getters read attributes
// or follow connections, and the curve methods work on the node's key data directly. The iterator
// does its whole walk when constructed and then only steps through the result.
const MStatus kOk(MStatus::kSuccess);
// The code defaults to a plain failure; callers pass kInvalidParameter where an argument or a
// value read is out of range.
MStatus fail(const std::string& text, MStatus::MStatusCode code = MStatus::kFailure) { return MStatus(code, text); }
}  // namespace

// ---- MQuaternion ------------------------------------------------------------------------------
const MQuaternion MQuaternion::identity;

// Takes the rotation out of a matrix that may also carry scale. The quaternion comes from the
// diagonal and the sums or differences of mirrored entries, in one of four forms chosen so that
// the divisor s stays well above zero.
MQuaternion MQuaternion::fromMatrix(const MMatrix& scaled) {
    MMatrix m = scaled;
    for (unsigned r = 0; r < 3; ++r) {
        const double length = std::sqrt(m(r, 0) * m(r, 0) + m(r, 1) * m(r, 1) + m(r, 2) * m(r, 2));
        // A row scaled to zero has no direction; it is left as zeros rather than divided into NaN.
        if (length > 0)
            for (unsigned k = 0; k < 3; ++k) m(r, k) /= length;
    }
    // The row-vector matrix is the transpose of the usual column form c(r, c) = m(c, r).
    auto c = [&](unsigned r, unsigned k) { return m(k, r); };
    MQuaternion q;
    double trace = c(0, 0) + c(1, 1) + c(2, 2);
    if (trace > 0) {
        // With a positive trace s is above 2, so dividing by it is stable. For the identity the
        // trace is 3, s is 4, w is 1 and x, y and z are 0.
        double s = std::sqrt(trace + 1.0) * 2;
        q.w = 0.25 * s;
        q.x = (c(2, 1) - c(1, 2)) / s;
        q.y = (c(0, 2) - c(2, 0)) / s;
        q.z = (c(1, 0) - c(0, 1)) / s;
    } else if (c(0, 0) > c(1, 1) && c(0, 0) > c(2, 2)) {
        // Here w may be near zero, so x, the largest of the other three, is found first. A half
        // turn about X has the diagonal 1, -1, -1: s is 4, x is 1 and w is 0.
        double s = std::sqrt(1.0 + c(0, 0) - c(1, 1) - c(2, 2)) * 2;
        q.w = (c(2, 1) - c(1, 2)) / s;
        q.x = 0.25 * s;
        q.y = (c(0, 1) + c(1, 0)) / s;
        q.z = (c(0, 2) + c(2, 0)) / s;
    } else if (c(1, 1) > c(2, 2)) {
        double s = std::sqrt(1.0 + c(1, 1) - c(0, 0) - c(2, 2)) * 2;
        q.w = (c(0, 2) - c(2, 0)) / s;
        q.x = (c(0, 1) + c(1, 0)) / s;
        q.y = 0.25 * s;
        q.z = (c(1, 2) + c(2, 1)) / s;
    } else {
        double s = std::sqrt(1.0 + c(2, 2) - c(0, 0) - c(1, 1)) * 2;
        q.w = (c(1, 0) - c(0, 1)) / s;
        q.x = (c(0, 2) + c(2, 0)) / s;
        q.y = (c(1, 2) + c(2, 1)) / s;
        q.z = 0.25 * s;
    }
    // Rows that are not at right angles, as with shear, give a result that is not of unit length,
    // so it is normalized before it leaves.
    return q.normalizeIt();
}

// Expects a unit quaternion, as no length is divided out. A quarter turn about Z has z and w near
// 0.7071, so c[1][0] is 1 and lands in m(0, 1): row 0, the image of the X axis, points along Y.
MMatrix MQuaternion::asMatrix() const {
    MMatrix m;
    double xx = x * x, yy = y * y, zz = z * z;
    // Column form, written transposed into the row-vector matrix.
    double c[3][3] = {{1 - 2 * (yy + zz), 2 * (x * y - z * w), 2 * (x * z + y * w)},
                      {2 * (x * y + z * w), 1 - 2 * (xx + zz), 2 * (y * z - x * w)},
                      {2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (xx + yy)}};
    for (unsigned r = 0; r < 3; ++r)
        for (unsigned k = 0; k < 3; ++k) m(k, r) = c[r][k];
    return m;
}

MQuaternion& MQuaternion::normalizeIt() {
    double n = std::sqrt(x * x + y * y + z * z + w * w);
    // A quaternion of zero length can't be scaled to one, so it becomes the default value, the
    // same that identity holds.
    if (n > 0) {
        x /= n;
        y /= n;
        z /= n;
        w /= n;
    } else {
        *this = MQuaternion();
    }
    return *this;
}

MQuaternion MQuaternion::operator*(const MQuaternion& o) const {
    // this first, then o: the Hamilton product o * this.
    const MQuaternion& a = o;
    const MQuaternion& b = *this;
    // The components are listed x, y, z, w. With the operands swapped, a * b turns by a and then
    // by b, which matches the product of their row-vector matrices in the same order.
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

bool MQuaternion::isEquivalent(const MQuaternion& o, double tolerance) const {
    // q and -q are the same rotation.
    double d = std::fabs(x * o.x + y * o.y + z * o.z + w * o.w);
    // Both quaternions must be of unit length for the dot product to reach 1. The tolerance
    // applies to the cosine of half the angle between them, not to the angle: 1e-6 accepts
    // rotations about 0.0028 radians apart.
    return std::fabs(d - 1.0) <= tolerance;
}

// ---- MFnTransform ---------------------------------------------------------------------------
MFnTransform::MFnTransform(const MObject& node, MStatus* status) { vrqReport(status, setObject(node)); }
MFnTransform::MFnTransform(const MDagPath& path, MStatus* status) { vrqReport(status, MFnDagNode::setObject(path)); }

bool MFnTransform::BoundChannel::named(const char* text) const {
    // The first letters tell most names apart: the bound channels are searched by text often.
    const std::string& longName = top.attr->longName;
    // An empty name is harmless here, since index 0 of an empty string reads its terminator. The
    // text itself must not be null, as its first letter is read before any comparison.
    const std::string& shortName = top.attr->shortName;
    return (longName[0] == text[0] && std::strcmp(longName.c_str(), text) == 0) ||
           (shortName[0] == text[0] && std::strcmp(shortName.c_str(), text) == 0);
}

MStatus MFnTransform::BoundChannel::read(const MObject& node, double& v) {
    if (children > 0) return MPlug(node, {top}).getValue(v);  // a compound has no number of its own
    // The attribute is a path of one step, and reads[0] is handed along so that the reader can use
    // the resolved read kept for this channel.
    return MPlug::vrqReadNumber(node, &top, 1, reads[0], v);
}

// Reads one child of a compound channel. An index past the bound children is read through a null
// plug, so the caller gets that plug's failure and no array is read out of bounds.
MStatus MFnTransform::BoundChannel::readChild(const MObject& node, unsigned i, double& v) {
    if (i >= children) return MPlug().getValue(v);
    if (Scene::get().readResolved(reads[i], v)) return kOk;
    // The child is addressed as compound first, then child, neither step being an array element.
    const vrqhost::PlugStep path[2] = {top, {child[i], false, 0}};
    return MPlug::vrqReadNumber(node, path, 2, reads[i], v);
}

namespace {
// The static transform channel the text names on the attached live node; null for other
// text, and where the node's type has no such channel.
const vrqhost::AttrDef* staticChannel(const MObject& object, const char* attr) {
    // Returns null for a missing or dead node too, which sends boundChannel on to its plug lookup.
    const vrqhost::Node* n = object.vrqNode().get();
    if (!n || !n->alive) return nullptr;
    vrqhost::TypePlaces& channels = vrqhost::transformChannels();
    const std::vector<std::string>& names = channels.names();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == attr) return channels.of(*n, i);
    return nullptr;
}
}  // namespace

// Reads the whole channel in one go, or returns false so that the caller takes a slower way. The
// count must fit exactly: 3 for a compound of three, 1 for an attribute without children. On
// false, out may already hold some numbers and must not be used.
bool MFnTransform::BoundChannel::readAll(const MObject& node, unsigned count, double* out) {
    if (count != std::max(children, 1u)) return false;
    // A channel without children is treated as a list of one part, the attribute itself, so one
    // loop serves both shapes.
    const vrqhost::AttrDef* const* parts = children ? child : &top.attr;
    Scene& scene = Scene::get();
    vrqhost::Node* n = nullptr;
    vrqhost::PlugPath path;  // made only for a read that resolves
    for (unsigned i = 0; i < count; ++i) {
        // A part whose earlier resolution still holds costs no path and no node check.
        if (scene.readResolved(reads[i], out[i])) continue;
        // The first part that does not resolve makes the path and checks the node and all the
        // parts at once, so later parts need neither. Parts that are not numbers, or are arrays,
        // are left to the plug route.
        if (path.empty()) {
            n = node.vrqNode().get();
            if (!n || !n->alive) return false;
            for (unsigned k = 0; k < count; ++k)
                if (!vrqhost::isNumeric(parts[k]->kind) || parts[k]->array) return false;
            path.push_back(top);
            // An empty step holds the child's place; each unresolved part then writes its own
            // attribute into the last step, so one path serves all three.
            if (children) path.push_back({nullptr, false, 0});
        }
        path.back().attr = parts[i];
        out[i] = scene.readNumber(*n, path, reads[i]);
    }
    return true;
}

// Finds or makes the binding for a channel name. There are three outcomes: a failed status with
// null; a good status with null, where the plug that was found is left in unbound; or a channel.
// The pointer aims into bound_, so a later call that binds another channel or finds another node
// can leave it dangling: use it at once.
MFnTransform::BoundChannel* MFnTransform::boundChannel(const char* attr, MStatus& status, MPlug& unbound) const {
    // Bindings hold attributes and resolved reads of one node, so all of them are dropped when the
    // function set is attached to another.
    if (object_.vrqNode() != boundNode_) {
        bound_.clear();
        boundNode_ = object_.vrqNode();
    }
    // The first read of a frame asks for the keys of every curve the channels read, so that
    // the memory of each arrives while the others are read, not one after another.
    Scene& scene = Scene::get();
    if (curvesAskedAt_ != scene.timeGeneration()) {
        // The generation is noted before the loop so that further reads at the same time skip it.
        // The prefetch is a hint to the processor and changes no result.
        curvesAskedAt_ = scene.timeGeneration();
        for (const BoundChannel& b : bound_)
            for (const vrqhost::ResolvedRead& read : b.reads)
                if (read.kind == vrqhost::ResolvedRead::Kind::TimeCurve) __builtin_prefetch(read.keys.keys);
    }
    // The channel bound by the text at this address (checked, as a caller's buffer may have
    // changed), then one that the text names.
    for (BoundChannel& b : bound_)
        if (b.key == attr && b.named(attr)) {
            status = kOk;
            return &b;
        }
    for (BoundChannel& b : bound_)
        if (b.named(attr)) {
            status = kOk;
            return &b;
        }
    // A transform channel stands at one place on every node of a type; other text is found
    // by its plug, and only a top-level attribute named by the text is kept.
    BoundChannel channel{attr, {staticChannel(object_, attr), false, 0}, 0, {}, {}};
    if (channel.top.attr) {
        status = kOk;
    } else {
        unbound = findPlug(attr, &status);
        if (!status) return nullptr;
        const std::vector<vrqhost::PlugStep>& path = unbound.vrqPath();
        channel.top = path.front();
        // A path of several steps, such as a child below its compound, or an indexed element does
        // not fit a binding's single plain step. The caller reads it through unbound instead.
        if (path.size() != 1 || path.front().indexed) return nullptr;
    }
    // A binding is found again only by its long or short name. One kept under other text would
    // never match, and each call would add another copy.
    if (!channel.named(attr)) return nullptr;
    // The cap matches the three numbers a triple read asks for; children past the third are not
    // bound.
    channel.children = static_cast<unsigned>(std::min<size_t>(3, channel.top.attr->children.size()));
    for (unsigned i = 0; i < channel.children; ++i) channel.child[i] = channel.top.attr->children[i].get();
    constexpr size_t kSampledChannels = 4;  // rotation, its order, translation and scale: one block
    // Room for the usual channels is taken once, before the first binding, so the vector does not
    // grow step by step as they are added.
    if (bound_.empty()) bound_.reserve(kSampledChannels);
    bound_.push_back(channel);
    return &bound_.back();
}

// Reads three numbers by the quickest way that works: all at once through readAll, then child by
// child through the binding, then through the unbound plug's children. It stops at the first
// failure, so out may be partly filled and counts only when the status is good.
MStatus MFnTransform::readTriple(const char* attr, double out[3]) const {
    MStatus s;
    MPlug unbound;
    BoundChannel* channel = boundChannel(attr, s, unbound);
    if (!s) return s;
    if (channel && channel->readAll(object_, 3, out)) return s;
    Scene& scene = Scene::get();
    for (unsigned i = 0; i < 3; ++i) {
        if (channel && i < channel->children && scene.readResolved(channel->reads[i], out[i])) continue;
        if (channel)
            s = channel->readChild(object_, i, out[i]);
        else  // a child the plug does not have is a null plug, which fails to read
            s = (i < unbound.numChildren() ? unbound.child(i) : MPlug()).getValue(out[i]);
        if (!s) return s;
    }
    return s;
}

// Sets the three children one after another through a fresh plug. If one fails the earlier ones
// keep their new values, as nothing is rolled back.
MStatus MFnTransform::writeTriple(const char* attr, const double in[3]) {
    MStatus s;
    MPlug p = findPlug(attr, &s);
    if (!s) return s;
    for (unsigned i = 0; i < 3; ++i)
        if (!(s = p.child(i).setValue(in[i]))) return s;
    return kOk;
}

MQuaternion MFnTransform::eulerToQuaternion(const double r[3], MTransformationMatrix::RotationOrder order) {
    // The enum counts the six orders from 1 and the matrix code from 0, hence the minus one. An
    // order outside the range, kInvalid included, is taken as XYZ.
    int o = order >= MTransformationMatrix::kXYZ && order <= MTransformationMatrix::kZYX ? order - 1 : 0;
    return MQuaternion::fromMatrix(vrqhost::eulerMatrix(r[0], r[1], r[2], o));
}

void MFnTransform::quaternionToEuler(const MQuaternion& q, MTransformationMatrix::RotationOrder order, double r[3]) {
    // Each row lists the axes in the order they are applied: row 0 turns about X, then Y, then Z;
    // row 3 about X, then Z, then Y.
    static const int kAxes[6][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {0, 2, 1}, {1, 0, 2}, {2, 1, 0}};
    int o = order >= MTransformationMatrix::kXYZ && order <= MTransformationMatrix::kZYX ? order - 1 : 0;
    int i = kAxes[o][0], j = kAxes[o][1], k = kAxes[o][2];
    // Column form R = Rk Rj Ri; s is +1 for the cyclic orders.
    double sgn = (j == (i + 1) % 3) ? 1.0 : -1.0;
    MMatrix m = q.asMatrix();
    // Swaps the indices so that the formulas below can be read in column form.
    auto R = [&](int a, int b) { return m(static_cast<unsigned>(b), static_cast<unsigned>(a)); };
    // The sine of the middle angle stands alone in one entry. For XYZ that is R(2, 0), which holds
    // minus the sine of the Y angle.
    double sj = -sgn * R(k, i);
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    sj = std::max(-1.0, std::min(1.0, sj));
    double angles[3];
    angles[j] = std::asin(sj);
    // Away from a quarter turn of the middle axis the cosine is not zero, and the outer angles
    // follow from ratios in which it cancels.
    if (std::fabs(sj) < 1.0 - 1e-12) {
        angles[i] = std::atan2(sgn * R(k, j), R(k, k));
        angles[k] = std::atan2(sgn * R(j, i), R(i, i));
    } else {
        // At a quarter turn the first and third axes line up and only their combined angle is
        // defined. The third is set to 0 and the first takes it all; a pure 90 degree turn about Y
        // in XYZ order comes back as 0, 90, 0 degrees, given in radians.
        angles[k] = 0.0;
        angles[i] = std::atan2(-sgn * R(j, k), R(j, j));
    }
    for (int a = 0; a < 3; ++a) r[a] = angles[a];
}

// The numbers go to the node's own translate channels unchanged, whichever space is named.
MStatus MFnTransform::setTranslation(const MVector& v, MSpace::Space) {
    const double t[3] = {v.x, v.y, v.z};
    return writeTriple("translate", t);
}
MTransformationMatrix::RotationOrder MFnTransform::rotationOrder(MStatus* status) const {
    double number = 0;
    // The attribute counts orders from 0 and the enum from 1, so 2 becomes 3, whose axes are Z, X,
    // Y. An order that can't be read counts as 0, which is XYZ; one outside 0 to 5 gives kInvalid.
    int ro = readNumber("rotateOrder", number, status) ? static_cast<int>(number) : 0;
    if (ro < 0 || ro > 5) return MTransformationMatrix::kInvalid;
    return static_cast<MTransformationMatrix::RotationOrder>(ro + 1);
}
bool MFnTransform::readNumber(const char* attr, double& v, MStatus* status) const {
    MStatus s;
    MPlug unbound;
    BoundChannel* channel = boundChannel(attr, s, unbound);
    // The status tells how the lookup of the channel went and is set before the read. Whether v
    // holds a number is told by the return value alone, so callers must test that.
    vrqReport(status, s);
    return channel && (channel->readAll(object_, 1, &v) || channel->read(object_, v));
}
MTransformationMatrix MFnTransform::transformation(MStatus* status) const {
    vrqhost::Node* n = object_.vrqNode().get();
    if (!n || !n->alive) return vrqReport(status, fail("No node attached")), MTransformationMatrix();
    vrqReport(status, kOk);
    // A live node that is not a transform has no local matrix: it gives the default one with a
    // good status, unlike a missing node, which is a failure.
    if (!n->has(MFn::kTransform)) return MTransformationMatrix();
    // Through the channels this function set binds, so that a pose taken apart channel by
    // channel and as a matrix reads each channel once; a channel it cannot read counts zero.
    ++Scene::get().dagWork.localMatrices;
    return MTransformationMatrix(
        vrqhost::composeLocalMatrix(n->has(MFn::kJoint), [&](vrqhost::TransformChannel c, double v[3]) {
            const char* name = vrqhost::transformChannelName(c);
            // The rotate order is a single number in v[0]; the other channels fill all three.
            // After a failed read all three are cleared, since a triple may have stopped halfway.
            if (c == vrqhost::kRotateOrder ? !readNumber(name, v[0]) : !readTriple(name, v)) v[0] = v[1] = v[2] = 0;
        }));
}
namespace {
// The attribute names of each limit type, made once: "minTransXLimit" and its
// "minTransXLimitEnable".
struct LimitNames {
    std::string value[24], enable[24];
    LimitNames() {
        static const char* const kChannels[] = {"Scale", "Shear", "Rot", "Trans"};
        static const char* const kAxes[2][3] = {{"X", "Y", "Z"}, {"XY", "XZ", "YZ"}};
        for (int t = 0; t < 24; ++t) {
            // The types run in four groups of six, scale, shear, rotation and translation, with
            // min and max taking turns on each axis. Type 8 is group 1, axis 1, even:
            // minShearXZLimit. Type 19 is group 3, axis 0, odd: maxTransXLimit. A change to the
            // order of LimitType would break this.
            const int channel = t / 6, axis = (t % 6) / 2;
            value[t] = std::string(t % 2 ? "max" : "min") + kChannels[channel] + kAxes[channel == 1][axis] + "Limit";
            enable[t] = value[t] + "Enable";
        }
    }
};
const LimitNames& limitNames() {
    static const LimitNames names;
    return names;
}
// Must be asked before a type is used as an index, since the name tables hold 24 entries and the
// table of places 48.
bool validLimit(MFnTransform::LimitType type) {
    return type >= MFnTransform::kScaleMinX && type <= MFnTransform::kTranslateMaxZ;
}
// The limit attributes stand at one place on every node of a type: each is found by name
// once per type and then taken by its place, so a transform's limits cost no name lookup.
constexpr int kUnknownPlace = -2;
const vrqhost::AttrDef* staticLimitAttribute(const vrqhost::Node& n, int type, bool enable) {
    static std::map<const vrqhost::NodeType*, std::array<int, 48>> places;
    auto [at, fresh] = places.try_emplace(n.type);
    // A new array starts as zeros, and 0 is a valid place, so it is filled with the mark for not
    // yet looked up.
    if (fresh) at->second.fill(kUnknownPlace);
    // Each type has two slots, value then enable flag: type 19 uses slots 38 and 39.
    int& place = at->second[static_cast<size_t>(2 * type + (enable ? 1 : 0))];
    if (place == kUnknownPlace) {
        const std::string& name = enable ? limitNames().enable[type] : limitNames().value[type];
        const int found = Scene::findAttribute(n, name);
        // The place must hold for every node of the type, so an index outside the type's own list
        // is stored as -1. That differs from kUnknownPlace, so a search that found nothing is not
        // repeated.
        place = found >= 0 && static_cast<size_t>(found) < n.type->attributes.size() ? found : -1;
    }
    return place >= 0 ? n.type->attributes[static_cast<size_t>(place)].get() : nullptr;
}
// The number of a limit's value or enable flag on the attached node: a plain number
// attribute of its type is read on the node itself, through one plug path kept for it (a
// transform's limits are read eighteen at a time); any other through its plug by name.
double limitNumber(const MFnTransform& fn, const MObject& object, int type, bool enable, MStatus* status) {
    vrqhost::Node* n = object.vrqNode().get();
    if (n && n->alive && n->type)
        if (const vrqhost::AttrDef* a = staticLimitAttribute(*n, type, enable);
            a && vrqhost::isNumeric(a->kind) && !a->array) {
            // The path is made once with a single step, and that step is overwritten on each call,
            // so a limit read allocates no path.
            static vrqhost::PlugPath path(1);
            path[0] = {a, false, 0};
            vrqReport(status, kOk);
            return vrqhost::asNumber(Scene::get().readPlug(*n, path));
        }
    const std::string& name = enable ? limitNames().enable[type] : limitNames().value[type];
    return fn.findPlug(MString(name.c_str()), status).asDouble(MDGContext::fsNormal, status);
}
}  // namespace
bool MFnTransform::isLimited(LimitType type, MStatus* status) const {
    if (!validLimit(type)) return vrqReport(status, fail("Invalid limit type", MStatus::kInvalidParameter)), false;
    // The flag is read as a number, and anything other than zero counts as on.
    return limitNumber(*this, object_, type, true, status) != 0.0;
}
double MFnTransform::limitValue(LimitType type, MStatus* status) const {
    if (!validLimit(type)) return vrqReport(status, fail("Invalid limit type", MStatus::kInvalidParameter)), 0.0;
    // The limit's number is returned whether or not it is enabled; isLimited tells whether it
    // applies.
    return limitNumber(*this, object_, type, false, status);
}
MStatus MFnTransform::getRotation(MQuaternion& q, MSpace::Space) const {
    double r[3];
    MStatus s = readTriple("rotate", r);
    // Only the rotate channel goes into q, not the joint orientation or the rotate axis. On
    // failure q keeps what it held.
    if (s) q = eulerToQuaternion(r, rotationOrder());
    return s;
}
MStatus MFnTransform::getRotation(double rotation[3], MTransformationMatrix::RotationOrder& order) const {
    // The order is set even when the angles can't be read, and the returned status speaks for the
    // angles only.
    order = rotationOrder();
    return readTriple("rotate", rotation);
}
MStatus MFnTransform::setRotation(const MQuaternion& q, MSpace::Space) {
    double r[3];
    // The node's rotate order is kept, and the angles are worked out to suit it.
    quaternionToEuler(q, rotationOrder(), r);
    return writeTriple("rotate", r);
}
MStatus MFnTransform::setRotation(const double rotation[3], MTransformationMatrix::RotationOrder order) {
    MStatus s;
    MPlug ro = findPlug("rotateOrder", &s);
    if (!s) return s;
    // The order is checked before anything is written, so a bad one leaves the node as it was.
    if (order < MTransformationMatrix::kXYZ || order > MTransformationMatrix::kZYX) return fail("Invalid rotation order", MStatus::kInvalidParameter);
    // The order goes in before the angles and is shifted back to count from 0. If the angles then
    // fail to write, the new order stays.
    if (!(s = ro.setValue(static_cast<int>(order) - 1))) return s;
    return writeTriple("rotate", rotation);
}
MQuaternion MFnTransform::rotateOrientation(MSpace::Space, MStatus* status) const {
    // The quaternion is built even after a failed read, so the angles start at zero rather than
    // undefined.
    double r[3] = {0, 0, 0};
    MStatus s = readTriple("rotateAxis", r);
    vrqReport(status, s);
    // The rotate axis is taken as XYZ whatever the node's rotate order, and setRotateOrientation
    // writes it the same way, so the two must stay in step.
    return eulerToQuaternion(r, MTransformationMatrix::kXYZ);
}
MStatus MFnTransform::setRotateOrientation(const MQuaternion& q, MSpace::Space, bool) {
    double r[3];
    quaternionToEuler(q, MTransformationMatrix::kXYZ, r);
    return writeTriple("rotateAxis", r);
}
MStatus MFnTransform::getScale(double scale[3]) const { return readTriple("scale", scale); }
MStatus MFnTransform::setScale(const double scale[3]) { return writeTriple("scale", scale); }
MStatus MFnTransform::getShear(double shear[3]) const { return readTriple("shear", shear); }
namespace {
// A three-number channel as a point or vector.
template <typename T>
T tripleAs(const MFnTransform& fn, MStatus (MFnTransform::*read)(const char*, double*) const, const char* attr,
           MStatus* status) {
    // The three numbers are returned whatever the status, so they start at zero. The reader comes
    // in as a member pointer, which lets the methods below share this for both points and vectors.
    double v[3] = {0, 0, 0};
    vrqReport(status, (fn.*read)(attr, v));
    return T(v[0], v[1], v[2]);
}
}  // namespace
MVector MFnTransform::translation(MSpace::Space, MStatus* status) const {
    return tripleAs<MVector>(*this, &MFnTransform::readTriple, "translate", status);
}
MPoint MFnTransform::scalePivot(MSpace::Space, MStatus* status) const {
    return tripleAs<MPoint>(*this, &MFnTransform::readTriple, "scalePivot", status);
}
MPoint MFnTransform::rotatePivot(MSpace::Space, MStatus* status) const {
    return tripleAs<MPoint>(*this, &MFnTransform::readTriple, "rotatePivot", status);
}
MVector MFnTransform::scalePivotTranslation(MSpace::Space, MStatus* status) const {
    return tripleAs<MVector>(*this, &MFnTransform::readTriple, "scalePivotTranslate", status);
}
MVector MFnTransform::rotatePivotTranslation(MSpace::Space, MStatus* status) const {
    return tripleAs<MVector>(*this, &MFnTransform::readTriple, "rotatePivotTranslate", status);
}

// ---- MFnIkJoint ---------------------------------------------------------------------------------
MFnIkJoint::MFnIkJoint(const MObject& node, MStatus* status) { vrqReport(status, setObject(node)); }
MStatus MFnIkJoint::getOrientation(MQuaternion& q) const {
    double r[3];
    MStatus s = readTriple("jointOrient", r);
    // A joint's orientation is XYZ whatever its rotate order; setOrientation relies on the same
    // order. On failure q is left alone.
    if (s) q = eulerToQuaternion(r, MTransformationMatrix::kXYZ);
    return s;
}
MStatus MFnIkJoint::setOrientation(const MQuaternion& q) {
    double r[3];
    quaternionToEuler(q, MTransformationMatrix::kXYZ, r);
    return writeTriple("jointOrient", r);
}

// ---- MFnCamera ------------------------------------------------------------------------------------
MFnCamera::MFnCamera(const MObject& node, MStatus* status) { vrqReport(status, setObject(node)); }
// The status covers finding the plug; the read that follows is given no status. The two clipping
// planes work the same way.
bool MFnCamera::isOrtho(MStatus* status) const { return findPlug("orthographic", status).asBool(); }
double MFnCamera::nearClippingPlane(MStatus* status) const { return findPlug("nearClipPlane", status).asDouble(); }
double MFnCamera::farClippingPlane(MStatus* status) const { return findPlug("farClipPlane", status).asDouble(); }
double MFnCamera::aspectRatio(MStatus* status) const {
    MStatus s;
    const double width = vrqhost::attributeNumber(*this, "horizontalFilmAperture", &s);
    // The height is read only after the width succeeded, so the first error is the one reported.
    const double height = s ? vrqhost::attributeNumber(*this, "verticalFilmAperture", &s) : 0.0;
    // A zero height is turned into an error before the division, and the result is then 0.
    if (s && height == 0.0) s = fail("The film aperture has no height", MStatus::kInvalidParameter);
    vrqReport(status, s);
    return s ? width / height : 0.0;
}
namespace {
// 2 atan(aperture / 2 / focal length), the aperture in inches and the focal length in mm.
double fieldOfView(const MFnCamera& camera, const char* aperture, MStatus* status) {
    constexpr double kMillimetresPerInch = 25.4;
    MStatus s;
    const double size = vrqhost::attributeNumber(camera, aperture, &s);
    const double focal = s ? vrqhost::attributeNumber(camera, "focalLength", &s) : 0.0;
    // Zero would divide by zero and a negative length has no meaning here, so both are reported
    // and the angle is 0.
    if (s && focal <= 0.0) s = fail("The focal length is not positive", MStatus::kInvalidParameter);
    vrqReport(status, s);
    // The result is in radians. An aperture of 1 inch at 12.7 mm gives 25.4 / 25.4 = 1, whose
    // arctangent doubled is a right angle.
    return s ? 2.0 * std::atan(size * kMillimetresPerInch / (2.0 * focal)) : 0.0;
}
}  // namespace
double MFnCamera::horizontalFieldOfView(MStatus* status) const { return fieldOfView(*this, "horizontalFilmAperture", status); }
double MFnCamera::verticalFieldOfView(MStatus* status) const { return fieldOfView(*this, "verticalFilmAperture", status); }

// ---- MFnPhongShader -------------------------------------------------------------------------------
MFnPhongShader::MFnPhongShader(const MObject& node, MStatus* status) { vrqReport(status, setObject(node)); }
float MFnPhongShader::cosPower(MStatus* status) const {
    return static_cast<float>(vrqhost::attributeNumber(*this, "cosinePower", status));
}

// ---- deformers ---------------------------------------------------------------------------------------
MFnWeightGeometryFilter::MFnWeightGeometryFilter(const MObject& node, MStatus* status) { vrqReport(status, setObject(node)); }
MFnSkinCluster::MFnSkinCluster(const MObject& node, MStatus* status) { vrqReport(status, setObject(node)); }
MFnWireDeformer::MFnWireDeformer(const MObject& node, MStatus* status) { vrqReport(status, setObject(node)); }

namespace {
// The plugs feeding the existing elements of an array attribute, in ascending index.
std::vector<MPlug> arraySources(const MFnDependencyNode& fn, const char* attr) {
    std::vector<MPlug> out;
    MPlug arr = fn.findPlug(attr);
    // An attribute the node does not have gives an empty list, not an error.
    if (arr.isNull()) return out;
    MIntArray idx;
    arr.getExistingArrayAttributeIndices(idx);
    for (unsigned i = 0; i < idx.length(); ++i) {
        MPlugArray src;
        // Looks only at the incoming side, and elements with nothing connected are skipped. The
        // position in the result is therefore not the element's index: with elements 0, 2 and 5,
        // and 2 unconnected, entry 1 is the source of element 5.
        if (arr.elementByLogicalIndex(static_cast<unsigned>(idx[i])).connectedTo(src, true, false)) out.push_back(src[0]);
    }
    return out;
}
}  // namespace

unsigned int MFnSkinCluster::influenceObjects(MDagPathArray& paths, MStatus* status) const {
    // Cleared first, so a caller never finds paths of an earlier call after a failure.
    paths.clear();
    if (object_.isNull()) return vrqReport(status, fail("No node attached")), 0u;
    for (const MPlug& src : arraySources(*this, "matrix")) {
        MDagPathArray all;
        // A source whose paths can't be had is passed over, so the count can be lower than the
        // number of connected matrices and positions shift with it.
        if (!MDagPath::getAllPathsTo(src.node(), all)) continue;
        // The element of the source plug names the instance that drives the skin: a plug with
        // index 1 picks the second path. A plug that is no element, or an index past the paths,
        // falls back to the first.
        unsigned instance = src.isElement() ? src.logicalIndex() : 0;
        paths.append(all[instance < all.length() ? instance : 0]);
    }
    vrqReport(status, kOk);
    return paths.length();
}

unsigned int MFnWireDeformer::numWires(MStatus* status) const {
    vrqReport(status, object_.isNull() ? fail("No node attached") : kOk);
    // Only connected elements count as wires, the same list that wire() indexes.
    return static_cast<unsigned>(arraySources(*this, "deformedWire").size());
}
MObject MFnWireDeformer::wire(unsigned int index, MStatus* status) const {
    auto wires = arraySources(*this, "deformedWire");
    // The index is a place in the list of connected wires, not an element index of deformedWire.
    if (index >= wires.size()) return vrqReport(status, fail("Wire index out of range", MStatus::kInvalidParameter)), MObject();
    vrqReport(status, kOk);
    return wires[index].node();
}
namespace {
// An entry of a per-wire array; the index must name one of the wires.
double perWire(const MFnWireDeformer& fn, const char* attribute, unsigned index, MStatus* status) {
    MStatus s;
    const unsigned wires = fn.numWires(&s);
    // The range is checked before the array is read, and a failure to count the wires is passed on
    // ahead of it.
    if (s && index >= wires) s = fail("Wire index out of range", MStatus::kInvalidParameter);
    if (!s) return vrqReport(status, s), 0.0;
    return vrqhost::attributeElement(fn, attribute, index, status);
}
}  // namespace
double MFnWireDeformer::wireScale(unsigned int index, MStatus* status) const { return perWire(*this, "wireScale", index, status); }
double MFnWireDeformer::wireDropOffDistance(unsigned int index, MStatus* status) const {
    return perWire(*this, "wireDropoff", index, status);
}
double MFnWireDeformer::localIntensity(MStatus* status) const { return vrqhost::attributeNumber(*this, "localIntensity", status); }
double MFnWireDeformer::rotation(MStatus* status) const { return vrqhost::attributeNumber(*this, "rotation", status); }
double MFnWireDeformer::crossingEffect(MStatus* status) const { return vrqhost::attributeNumber(*this, "crossingEffect", status); }

// ---- MItDependencyGraph --------------------------------------------------------------------------
MItDependencyGraph::MItDependencyGraph(const MObject& root, MFn::Type filter, Direction direction, Traversal,
                                       Level, MStatus* status)
    : root_(root) {
    vrqhost::Node* start = root.vrqNode().get();
    if (!start || !start->alive) {
        vrqReport(status, fail("No root node", MStatus::kInvalidParameter));
        return;
    }
    // Breadth first whatever traversal is asked for: the exporter's walks use that one.
    std::set<const vrqhost::Node*> seen{start};
    std::vector<vrqhost::Node*> queue{start};
    // The root is recorded as its own predecessor, which keeps from_ in step with the queue;
    // getNodePath must stop there.
    from_.push_back(0);
    Scene& sc = Scene::get();
    // The queue grows inside this loop, so it is walked by index, as growth would invalidate
    // iterators.
    for (size_t at = 0; at < queue.size(); ++at) {
        vrqhost::Node* n = queue[at];
        // Nodes are added here in queue order, so one index names the same node in queue, reached_
        // and from_.
        reached_.push_back(MObject(sc.share(n)));
        // The filter decides what the iterator yields, not where it goes: the neighbours of a node
        // that does not match are still followed.
        if (filter == MFn::kInvalid || n->has(filter)) order_.push_back(at);
        for (const auto& c : direction == kUpstream ? n->inputs : n->outputs) {
            vrqhost::Node* next = direction == kUpstream ? c->src : c->dst;
            // Each node is entered once, which ends the walk on cycles and keeps the first,
            // shortest way to it.
            if (next->alive && seen.insert(next).second) {
                queue.push_back(next);
                from_.push_back(at);
            }
        }
    }
    vrqReport(status, kOk);
}
bool MItDependencyGraph::isDone(MStatus* status) const {
    vrqReport(status, kOk);
    // After a failed construction order_ is empty, so the iterator is done from the start.
    return pos_ >= order_.size();
}
MStatus MItDependencyGraph::next() {
    // Stepping past the end stays at the end and still reports success.
    if (pos_ < order_.size()) ++pos_;
    return kOk;
}
MObject MItDependencyGraph::currentItem(MStatus* status) const {
    if (pos_ >= order_.size()) return vrqReport(status, fail("Iterator is done")), MObject();
    vrqReport(status, kOk);
    return reached_[order_[pos_]];
}
MObject MItDependencyGraph::rootNode(MStatus* status) const {
    vrqReport(status, kOk);
    return root_;
}
MStatus MItDependencyGraph::getNodePath(MObjectArray& path) const {
    path.clear();
    if (pos_ >= order_.size()) return fail("Iterator is done");
    // Follows the predecessors from the current item to the root, both included. If item 3 was
    // reached from 1 and 1 from the root, the path lists 3, 1, 0.
    for (size_t at = order_[pos_];; at = from_[at]) {
        path.append(reached_[at]);
        // The root's predecessor is itself, so without this stop the loop would never end.
        if (at == 0) break;
    }
    return kOk;
}

// ---- MFnAnimCurve ------------------------------------------------------------------------------------
MFnAnimCurve::MFnAnimCurve(const MObject& node, MStatus* status) { vrqReport(status, setObject(node)); }

namespace {
// Null means no node, a dead one or one that is not a curve, and the callers turn that into their
// error. The pointer aims into the node itself, so writes through it change the curve.
vrqhost::CurveData* curveOf(const MObject& o) {
    vrqhost::Node* n = o.vrqNode().get();
    return n && n->alive && n->has(MFn::kAnimCurve) ? &n->curve : nullptr;
}
// Keys are held in seconds and shown in the user's time unit: 1.5 seconds at 24 units per second
// becomes 36.
MTime uiTime(double seconds) { return MTime(seconds * MTime::unitsPerSecond(MTime::uiUnit()), MTime::uiUnit()); }
}  // namespace

MFnAnimCurve::AnimCurveType MFnAnimCurve::animCurveType(MStatus* status) const {
    vrqReport(status, curveOf(object_) ? kOk : fail("No curve attached"));
    switch (object_.apiType()) {
        case MFn::kAnimCurveTimeToAngular: return kAnimCurveTA;
        case MFn::kAnimCurveTimeToDistance: return kAnimCurveTL;
        case MFn::kAnimCurveTimeToTime: return kAnimCurveTT;
        case MFn::kAnimCurveTimeToUnitless: return kAnimCurveTU;
        case MFn::kAnimCurveUnitlessToAngular: return kAnimCurveUA;
        case MFn::kAnimCurveUnitlessToDistance: return kAnimCurveUL;
        case MFn::kAnimCurveUnitlessToTime: return kAnimCurveUT;
        case MFn::kAnimCurveUnitlessToUnitless: return kAnimCurveUU;
        default: return kAnimCurveUnknown;
    }
}
unsigned int MFnAnimCurve::numKeys(MStatus* status) const {
    auto c = curveOf(object_);
    vrqReport(status, c ? kOk : fail("No curve attached"));
    return c ? static_cast<unsigned>(c->keys.size()) : 0u;
}
MTime MFnAnimCurve::time(unsigned int index, MStatus* status) const {
    auto c = curveOf(object_);
    if (!c || index >= c->keys.size()) return vrqReport(status, fail("Key index out of range", MStatus::kInvalidParameter)), MTime();
    vrqReport(status, kOk);
    return uiTime(c->keys[index].time);
}
double MFnAnimCurve::value(unsigned int index, MStatus* status) const {
    auto c = curveOf(object_);
    if (!c || index >= c->keys.size()) return vrqReport(status, fail("Key index out of range", MStatus::kInvalidParameter)), 0.0;
    vrqReport(status, kOk);
    return c->keys[index].value;
}
double MFnAnimCurve::evaluate(const MTime& at, MStatus* status) const {
    auto c = curveOf(object_);
    vrqReport(status, c ? kOk : fail("No curve attached"));
    return c ? c->evaluate(at.as(MTime::kSeconds)) : 0.0;
}
MStatus MFnAnimCurve::evaluate(const MTime& at, double& v) const {
    MStatus s;
    // On failure v is set to 0, where the overload that gives an MTime leaves its argument alone.
    v = evaluate(at, &s);
    return s;
}
MStatus MFnAnimCurve::evaluate(const MTime& at, MTime& v) const {
    MStatus s;
    double seconds = evaluate(at, &s);
    // The curve's value is taken as a number of seconds and turned into the user's unit.
    if (s) v = uiTime(seconds);
    return s;
}
MFnAnimCurve::InfinityType MFnAnimCurve::preInfinityType(MStatus* status) const {
    auto c = curveOf(object_);
    vrqReport(status, c ? kOk : fail("No curve attached"));
    // The cast relies on both infinity enums using the same numbers; the setters cast back the
    // same way.
    return c ? static_cast<InfinityType>(c->pre) : kConstant;
}
MFnAnimCurve::InfinityType MFnAnimCurve::postInfinityType(MStatus* status) const {
    auto c = curveOf(object_);
    vrqReport(status, c ? kOk : fail("No curve attached"));
    return c ? static_cast<InfinityType>(c->post) : kConstant;
}
MStatus MFnAnimCurve::setPreInfinityType(InfinityType t) {
    auto c = curveOf(object_);
    if (!c) return fail("No curve attached");
    c->pre = static_cast<vrqhost::Infinity>(t);
    // Told after the change, so that values worked out with the old infinity are not taken as
    // current.
    Scene::get().valuesChanged();
    return kOk;
}
MStatus MFnAnimCurve::setPostInfinityType(InfinityType t) {
    auto c = curveOf(object_);
    if (!c) return fail("No curve attached");
    c->post = static_cast<vrqhost::Infinity>(t);
    Scene::get().valuesChanged();
    return kOk;
}
MStatus MFnAnimCurve::getTangent(unsigned int index, float& x, float& y, bool inTangent) const {
    auto c = curveOf(object_);
    if (!c || index >= c->keys.size()) return fail("Key index out of range", MStatus::kInvalidParameter);
    const auto& k = c->keys;
    double span = 0.0;
    // The width of the segment on the asked side of the key. At either end of the curve there is
    // none, so the neighbouring segment's width is borrowed; a lone key keeps 0 and gets a tangent
    // of zero length.
    if (inTangent && index > 0) span = k[index].time - k[index - 1].time;
    else if (!inTangent && index + 1 < k.size()) span = k[index + 1].time - k[index].time;
    else if (k.size() > 1) span = inTangent ? k[1].time - k[0].time : k[index].time - k[index - 1].time;
    // The handle reaches a third of the way along the segment, as in the Bezier form of a cubic.
    // With keys at 0, 1 and 2.5 seconds, the out tangent of the last borrows 1.5, so x is 0.5, and
    // a slope of 2 makes y 1.
    double third = span / 3.0;
    x = static_cast<float>(third);
    y = static_cast<float>(third * c->slope(index, inTangent));
    return kOk;
}
MStatus MFnAnimCurve::addKey(const MTime& at, double v) {
    auto c = curveOf(object_);
    if (!c) return fail("No curve attached");
    c->setKey(at.as(MTime::kSeconds), v);
    // A new key can move the key storage that resolved reads point into, so the scene is told that
    // data changed, not only values.
    Scene::get().dataChanged();
    return kOk;
}
