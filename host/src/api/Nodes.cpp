// Plugs, dependency and DAG function sets, DAG paths, selection lists and iterators.
#include <algorithm>
#include <set>
#include <unordered_map>

#include "../core/Core.h"
#include "MDagPathArray.h"
#include "MFnDagNode.h"
#include "MFnDependencyNode.h"
#include "MFnGeometryFilter.h"
#include "MIntArray.h"
#include "MItDependencyNodes.h"
#include "MItGeometry.h"
#include "MPlug.h"
#include "MPlugArray.h"
#include "MSelectionList.h"
#include "MStringArray.h"
#include "SelectionImpl.h"

using vrqhost::AttrKind;
using vrqhost::Node;
using vrqhost::NodePtr;
using vrqhost::PlugPath;
using vrqhost::Scene;
using vrqhost::Value;

namespace {
// The code defaults to the general kFailure; callers pass kInvalidParameter for a bad argument or
// index and kNotFound for a search that came up empty, so a caller can tell these apart without
// reading the text.
MStatus fail(const std::string& text, MStatus::MStatusCode code = MStatus::kFailure) { return MStatus(code, text); }
const MStatus kOk(MStatus::kSuccess);

// Gives one null result both for an object that holds no node and for a node whose alive flag is
// down, so callers test a single pointer. The pointer owns nothing: it must not outlive the
// MObject or the scene's hold on the node.
Node* liveNode(const MObject& o) {
    Node* n = o.vrqNode().get();
    return n && n->alive ? n : nullptr;
}

// Strips ownership for the scene calls and comparisons that work on plain node pointers. The
// result is only good while the shared path, or the scene, keeps the nodes.
std::vector<Node*> rawPath(const std::vector<NodePtr>& nodes) {
    std::vector<Node*> out;
    out.reserve(nodes.size());
    for (auto& n : nodes) out.push_back(n.get());
    return out;
}

// The reverse of rawPath: each pointer is exchanged for an owning one through the scene, so that a
// path kept in a selection or a DAG path holds on to its nodes.
std::vector<NodePtr> sharedPath(const std::vector<Node*>& nodes) {
    std::vector<NodePtr> out;
    out.reserve(nodes.size());
    for (Node* n : nodes) out.push_back(Scene::get().share(n));
    return out;
}

// A DAG node is named by the partial path of its first placement. A non-DAG node, or a DAG node
// that has no path at the moment, falls back to its bare name.
std::string displayName(const Node& n) {
    if (!n.isDag()) return n.name;
    auto paths = Scene::get().allPaths(n);
    return paths.empty() ? n.name : Scene::get().partialPathName(paths.front());
}

// Indices of the existing elements of an array plug: set values and connections.
std::set<unsigned> existingIndices(Node& n, const PlugPath& arrayPath) {
    // The ordered set does two jobs: an index that is both set and connected counts once, and the
    // ascending order it gives is what physical indices in elementByPhysicalIndex refer to.
    std::set<unsigned> out;
    // The node may have no slot for this array, in which case the connections below are the sole
    // source of indices.
    if (vrqhost::Slot* s = Scene::get().slotFor(n, arrayPath, false))
        s->elements.forEachIndex([&](unsigned index) { out.insert(index); });
    // Takes one end of a connection and adds its index when it lies on or below an element of this
    // array. With the array path "a", an end at "a[3].b" adds 3: the path is longer, but its step
    // at the array's depth is "a" with an index. An end shorter than the array path can't name an
    // element and is skipped.
    auto collect = [&](const Node* node, const PlugPath& p) {
        if (node != &n || p.size() < arrayPath.size()) return;
        // The steps above the array must match in full, indices included, so "x[1].a[3]" does not
        // add an element to the array "x[0].a".
        for (size_t i = 0; i + 1 < arrayPath.size(); ++i)
            if (!(p[i] == arrayPath[i])) return;
        // This step is compared by attribute alone, because the array path carries no index here
        // while the connection's path does. A connection to the whole array is not indexed and
        // adds nothing.
        const auto& step = p[arrayPath.size() - 1];
        if (step.attr == arrayPath.back().attr && step.indexed) out.insert(step.index);
    };
    // Both ends are offered because the node may be the source, the destination, or both when it
    // is connected to itself; collect drops an end that belongs to another node.
    for (const vrqhost::Connection* c : Scene::get().connectionsOf(n)) {
        collect(c->src, c->srcPath);
        collect(c->dst, c->dstPath);
    }
    return out;
}
}  // namespace

// ---- MPlug ----------------------------------------------------------------------------------
MPlug::MPlug(const MObject& node, std::vector<vrqhost::PlugStep> path) : node_(node), path_(std::move(path)) {}

// Walks from the attribute up through its parents, putting each one in front, so the path runs
// from the outermost attribute down. No step gets an index, so an array on the way stays
// unindexed. An attribute object that holds no attribute leaves the path empty, which makes the
// plug null.
MPlug::MPlug(const MObject& node, const MObject& attribute) : node_(node) {
    const vrqhost::AttrDef* a = attribute.vrqAttr().get();
    std::vector<const vrqhost::AttrDef*> chain;
    for (; a; a = a->parent) chain.insert(chain.begin(), a);
    for (auto* c : chain) path_.push_back({c, false, 0});
}

// A plug also turns null when its node dies, so this can change during the plug's life. The other
// methods check it before they touch path_.back(), which needs a non-empty path.
bool MPlug::isNull() const { return !liveNode(node_) || path_.empty(); }

// The stored object is handed back even when the status reports failure, so a caller that cares
// must look at the status.
MObject MPlug::node(MStatus* status) const {
    vrqReport(status, isNull() ? fail("Null plug") : kOk);
    return node_;
}

MObject MPlug::attribute(MStatus* status) const {
    if (isNull()) {
        vrqReport(status, fail("Null plug"));
        return MObject();
    }
    vrqReport(status, kOk);
    // The step points to a const definition, so the const has to be cast away to get the shared
    // pointer to the definition that MObject is built from.
    return MObject(const_cast<vrqhost::AttrDef*>(path_.back().attr)->shared_from_this());
}

MString MPlug::name(MStatus* status) const {
    if (isNull()) return vrqReport(status, fail("Null plug")), MString();
    vrqReport(status, kOk);
    Node& n = *liveNode(node_);
    // The third argument of plugName picks long names, as partialName shows, so this is the node's
    // display name, a dot and the long plug name.
    return MString(displayName(n) + "." + Scene::get().plugName(n, path_, true, false));
}

// The three unnamed flags have no effect here. With the full attribute path, the steps are joined
// by dots and an index follows its own step, so a path of element 2 of "a" and then "b" reads
// "a[2].b". Without it, the scene chooses the spelling.
MString MPlug::partialName(bool includeNodeName, bool, bool, bool, bool useFullAttributePath, bool useLongNames,
                           MStatus* status) const {
    if (isNull()) return vrqReport(status, fail("Null plug")), MString();
    vrqReport(status, kOk);
    Node& n = *liveNode(node_);
    std::string s;
    if (useFullAttributePath) {
        for (size_t i = 0; i < path_.size(); ++i) {
            if (i) s += ".";
            s += useLongNames ? path_[i].attr->longName : path_[i].attr->shortName;
            if (path_[i].indexed) s += "[" + std::to_string(path_[i].index) + "]";
        }
    } else {
        s = Scene::get().plugName(n, path_, useLongNames, false);
    }
    return MString(includeNodeName ? displayName(n) + "." + s : s);
}

// True for the array as a whole only: one of its elements has the same array attribute but an
// indexed last step, and answers through isElement instead.
bool MPlug::isArray(MStatus* s) const {
    vrqReport(s, isNull() ? fail("Null plug") : kOk);
    return !isNull() && path_.back().attr->array && !path_.back().indexed;
}
bool MPlug::isElement(MStatus* s) const {
    vrqReport(s, isNull() ? fail("Null plug") : kOk);
    return !isNull() && path_.back().indexed;
}
// Looks at the attribute's kind and not at the index, so an unindexed array of compounds is both
// an array and a compound.
bool MPlug::isCompound(MStatus* s) const {
    vrqReport(s, isNull() ? fail("Null plug") : kOk);
    return !isNull() && path_.back().attr->kind == AttrKind::Compound;
}
// Decided by the attribute's parent, so an element of an array that sits inside a compound counts
// as a child too.
bool MPlug::isChild(MStatus* s) const {
    vrqReport(s, isNull() ? fail("Null plug") : kOk);
    return !isNull() && path_.back().attr->parent != nullptr;
}
// The outermost attribute decides, so a child plug answers as the attribute it was reached
// through.
bool MPlug::isDynamic(MStatus* s) const {
    vrqReport(s, isNull() ? fail("Null plug") : kOk);
    return !isNull() && path_.front().attr->dynamic;
}

// An unindexed array is refused since children belong to an element, not to the array. An
// attribute without children passes and gives 0 with a success status.
unsigned int MPlug::numChildren(MStatus* s) const {
    if (isNull() || isArray()) return vrqReport(s, fail("Not a compound plug")), 0u;
    vrqReport(s, kOk);
    return static_cast<unsigned>(path_.back().attr->children.size());
}

// The array check keeps the rule that a path never goes below an array without an index. The new
// path is the old one plus one unindexed step, so the child of "a[2]" keeps the 2.
MPlug MPlug::child(unsigned int index, MStatus* s) const {
    if (isNull() || isArray() || index >= path_.back().attr->children.size())
        return vrqReport(s, fail("No such child plug", MStatus::kInvalidParameter)), MPlug();
    vrqReport(s, kOk);
    std::vector<vrqhost::PlugStep> p;
    p.reserve(path_.size() + 1);
    p.assign(path_.begin(), path_.end());
    p.push_back({path_.back().attr->children[index].get(), false, 0});
    return MPlug(node_, std::move(p));
}

// Finds the child by identity of the attribute definition, not by name, then hands its position to
// the overload above, which makes the remaining checks and reports the status.
MPlug MPlug::child(const MObject& attribute, MStatus* s) const {
    if (!isNull())
        for (unsigned i = 0; i < path_.back().attr->children.size(); ++i)
            if (path_.back().attr->children[i] == attribute.vrqAttr()) return child(i, s);
    return vrqReport(s, fail("No such child plug", MStatus::kInvalidParameter)), MPlug();
}

// Drops the whole last step, index included: the parent of "x.y[2]" is "x", while array() on the
// same plug gives "x.y". An index higher up stays, so "x[1].y" leads to "x[1]".
MPlug MPlug::parent(MStatus* s) const {
    if (isNull() || path_.size() < 2 || !path_.back().attr->parent)
        return vrqReport(s, fail("Plug has no parent")), MPlug();
    vrqReport(s, kOk);
    return MPlug(node_, std::vector<vrqhost::PlugStep>(path_.begin(), path_.end() - 1));
}

MPlug MPlug::array(MStatus* s) const {
    if (isNull() || !path_.back().indexed) return vrqReport(s, fail("Plug is not an element")), MPlug();
    vrqReport(s, kOk);
    auto p = path_;
    p.back().indexed = false;
    return MPlug(node_, p);
}

// Counts elements that hold a value or take part in a connection, not the highest index plus one:
// with elements 0 and 7 the answer is 2.
unsigned int MPlug::numElements(MStatus* s) const {
    if (!isArray()) return vrqReport(s, fail("Not an array plug")), 0u;
    vrqReport(s, kOk);
    return static_cast<unsigned>(existingIndices(*liveNode(node_), path_).size());
}

unsigned int MPlug::numConnectedElements(MStatus* s) const {
    if (!isArray()) return vrqReport(s, fail("Not an array plug")), 0u;
    vrqReport(s, kOk);
    // An element counts when it or a plug below it takes part in a connection.
    Node* n = liveNode(node_);
    // Compares whole steps, index included, so "a[1]" covers "a[1].x" but not "a[10].x", which a
    // comparison of texts would let through.
    auto below = [](const PlugPath& prefix, const PlugPath& p) {
        return p.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), p.begin());
    };
    // The count goes up at most once per element. If "a[1].x" and "a[1].y" are both connected and
    // "a[4]" merely holds a value, the break after the first hit makes the answer 1.
    unsigned count = 0;
    for (unsigned idx : existingIndices(*n, path_)) {
        PlugPath element = elementByLogicalIndex(idx).vrqPath();
        for (const vrqhost::Connection* c : Scene::get().connectionsOf(*n))
            if ((c->dst == n && below(element, c->dstPath)) || (c->src == n && below(element, c->srcPath))) {
                ++count;
                break;
            }
    }
    return count;
}

// The index is not checked against the existing elements, so a caller can name an element that is
// yet to be written. The plug is only a path: nothing is stored in the scene by making it.
MPlug MPlug::elementByLogicalIndex(unsigned int logicalIndex, MStatus* s) const {
    if (!isArray()) return vrqReport(s, fail("Not an array plug")), MPlug();
    vrqReport(s, kOk);
    auto p = path_;
    p.back().indexed = true;
    p.back().index = logicalIndex;
    return MPlug(node_, p);
}

// The physical index is a position among the existing elements in ascending order. With elements
// 0, 3 and 7, physical 1 is logical 3 and physical 3 is out of range. The mapping is worked out
// afresh on each call, so it shifts when elements come or go.
MPlug MPlug::elementByPhysicalIndex(unsigned int physicalIndex, MStatus* s) const {
    if (!isArray()) return vrqReport(s, fail("Not an array plug")), MPlug();
    auto indices = existingIndices(*liveNode(node_), path_);
    if (physicalIndex >= indices.size())
        return vrqReport(s, fail("Physical index out of range", MStatus::kInvalidParameter)), MPlug();
    auto it = indices.begin();
    std::advance(it, physicalIndex);
    return elementByLogicalIndex(*it, s);
}

// A failure also returns 0, which is a legal index, so only the status tells the two apart.
unsigned int MPlug::logicalIndex(MStatus* s) const {
    if (isNull() || !path_.back().indexed) return vrqReport(s, fail("Plug is not an element")), 0u;
    vrqReport(s, kOk);
    return path_.back().index;
}

// The list is emptied before the check, so a failed call leaves no old indices behind. The indices
// come in ascending order, the same order that elementByPhysicalIndex counts in.
unsigned int MPlug::getExistingArrayAttributeIndices(MIntArray& indices, MStatus* s) const {
    indices.clear();
    if (!isArray()) return vrqReport(s, fail("Not an array plug")), 0u;
    vrqReport(s, kOk);
    for (unsigned i : existingIndices(*liveNode(node_), path_)) indices.append(static_cast<int>(i));
    return indices.length();
}

// Fills the list with the far ends of this plug's connections: sources when asked as a
// destination, destinations when asked as a source. The path must match exactly, so a connection
// on a child, an element or the parent does not count. False means either no connection or a null
// plug; the status separates them.
bool MPlug::connectedTo(MPlugArray& plugs, bool asDst, bool asSrc, MStatus* s) const {
    plugs.clear();
    if (isNull()) return vrqReport(s, fail("Null plug")), false;
    vrqReport(s, kOk);
    Node* n = liveNode(node_);
    for (const vrqhost::Connection* c : Scene::get().connectionsOf(*n)) {
        if (asDst && c->dst == n && c->dstPath == path_) plugs.append(MPlug(MObject(Scene::get().share(c->src)), c->srcPath));
        if (asSrc && c->src == n && c->srcPath == path_) plugs.append(MPlug(MObject(Scene::get().share(c->dst)), c->dstPath));
    }
    return plugs.length() > 0;
}

// This and the two methods below ask connectedTo with different flags and throw the list away, so
// they share its exact match and its status.
bool MPlug::isConnected(MStatus* s) const {
    MPlugArray a;
    return connectedTo(a, true, true, s);
}
bool MPlug::isDestination(MStatus* s) const {
    MPlugArray a;
    return connectedTo(a, true, false, s);
}
bool MPlug::isSource(MStatus* s) const {
    MPlugArray a;
    return connectedTo(a, false, true, s);
}

// The order of the checks matters: the null test guards every later use of path_.back(), and v
// stays untouched when a check fails. With a resolved read supplied, the scene reads through it,
// and callers can then try readResolved on the same object; without one, it is an ordinary read.
MStatus MPlug::readChecked(vrqhost::ResolvedRead* resolved, double& v) const {
    if (isNull()) return fail("Null plug");
    if (!vrqhost::isNumeric(path_.back().attr->kind)) return fail("Plug " + std::string(name().asChar()) + " has no numeric value");
    if (path_.back().attr->array && !path_.back().indexed) return fail("Cannot read an array plug as one value");
    Scene& scene = Scene::get();
    Node& node = *liveNode(node_);
    v = resolved ? scene.readNumber(node, path_, *resolved) : vrqhost::asNumber(scene.readPlug(node, path_));
    return kOk;
}

// A read that resolved while the layout stands passed the checks then, and nothing they look
// at has changed since: the node is alive (a deletion moves the layout) and its attributes
// are what they were.
MStatus MPlug::readNumber(double& v) const {
    // Third and later reads land here. The scene is tried with the stored resolution first; when
    // it declines, the full checks run again with the same object, so a deleted node ends in an
    // error.
    if (resolved_) return Scene::get().readResolved(*resolved_, v) ? kOk : readChecked(resolved_.get(), v);
    // The first read takes the plain way and just leaves a mark, so a plug that is read once never
    // allocates a ResolvedRead. The second read creates one. Both members change inside a const
    // method, so copies and const references of a plug still go through these stages.
    if (!readBefore_) {
        readBefore_ = true;
        return readChecked(nullptr, v);
    }
    resolved_ = std::make_unique<vrqhost::ResolvedRead>();
    return readChecked(resolved_.get(), v);
}

// The same shortcut for callers that keep the steps and the resolution themselves. An MPlug is
// built only when the resolution no longer serves, and the caller must pair one resolution with
// one node and path.
MStatus MPlug::vrqReadNumber(const MObject& node, const vrqhost::PlugStep* steps, size_t count,
                             vrqhost::ResolvedRead& resolved, double& v) {
    if (Scene::get().readResolved(resolved, v)) return kOk;
    return MPlug(node, PlugPath(steps, steps + count)).readChecked(&resolved, v);
}

// The value is brought into the attribute's own range of values before it is stored, so a later
// read gives what the attribute can really hold. Whichever setter was used, numbers, bools and
// times come through here.
MStatus MPlug::writeNumber(double v) {
    if (isNull()) return fail("Null plug");
    AttrKind k = path_.back().attr->kind;
    if (!vrqhost::isNumeric(k)) return fail("Plug " + std::string(name().asChar()) + " takes no number");
    // Anything but zero becomes exactly 1, so 0.25 is stored as 1 and not cut to 0.
    if (k == AttrKind::Bool) v = v != 0.0 ? 1.0 : 0.0;
    // The cast drops the fraction towards zero: 2.9 is stored as 2 and -2.9 as -2.
    if (k == AttrKind::Int || k == AttrKind::Enum) v = static_cast<double>(static_cast<long long>(v));
    // The trip through float rounds to single precision, so 0.1 is stored as the float nearest to
    // it, and reading it back as a float is exact.
    if (k == AttrKind::Float) v = static_cast<double>(static_cast<float>(v));
    return Scene::get().writePlug(*liveNode(node_), path_, v);
}

namespace {
// Reads the plug's number and narrows it to T.
template <typename T>
MStatus readConverted(const MPlug& plug, T& v) {
    double d = 0;
    MStatus status = plug.getValue(d);
    // The caller's variable is written only after a good read, so it keeps its old value on
    // failure. Whole-number types lose the fraction: 2.7 becomes 2, with no rounding.
    if (status) v = static_cast<T>(d);
    return status;
}
}  // namespace
// The context is left unnamed in this and the other getValue overloads, so the value read does not
// depend on it. Bool has its own body to spell out that any number other than zero is true.
MStatus MPlug::getValue(bool& v, const MDGContext&) const {
    double d = 0;
    MStatus s = readNumber(d);
    if (s) v = d != 0.0;
    return s;
}
MStatus MPlug::getValue(int& v, const MDGContext&) const { return readConverted(*this, v); }
MStatus MPlug::getValue(short& v, const MDGContext&) const { return readConverted(*this, v); }
MStatus MPlug::getValue(float& v, const MDGContext&) const { return readConverted(*this, v); }
MStatus MPlug::getValue(double& v, const MDGContext&) const { return readNumber(v); }
// Times are held as seconds, and the result is expressed in the current UI unit: with a unit of 24
// per second, a stored 2 becomes 48 of that unit. The MTime setter converts back to seconds, and
// the two must stay in step.
MStatus MPlug::getValue(MTime& v, const MDGContext&) const {
    double d = 0;
    MStatus s = readNumber(d);
    if (s) v = MTime(d * MTime::unitsPerSecond(MTime::uiUnit()), MTime::uiUnit());
    return s;
}
// Text is read from the scene each time; the resolved shortcut serves numbers alone. The attribute
// kind must be String exactly, so a numeric plug is refused rather than printed as text.
MStatus MPlug::getValue(MString& v, const MDGContext&) const {
    if (isNull()) return fail("Null plug");
    if (path_.back().attr->kind != AttrKind::String) return fail("Plug " + std::string(name().asChar()) + " holds no text");
    v = MString(vrqhost::asText(Scene::get().readPlug(*liveNode(node_), path_)));
    return kOk;
}
MStatus MPlug::getValue(MMatrix& v, const MDGContext&) const {
    if (isNull()) return fail("Null plug");
    if (path_.back().attr->kind != AttrKind::Matrix) return fail("Plug " + std::string(name().asChar()) + " holds no matrix");
    Value val = Scene::get().readPlug(*liveNode(node_), path_);
    // The plug can be of the matrix kind while its value holds no matrix; the result is then a
    // default MMatrix with a success status.
    if (auto m = std::get_if<vrqhost::MatrixValue>(&val)) v = m->matrix();
    else v = MMatrix();
    return kOk;
}
MStatus MPlug::setValue(bool v) { return writeNumber(v ? 1.0 : 0.0); }
MStatus MPlug::setValue(int v) { return writeNumber(v); }
MStatus MPlug::setValue(short v) { return writeNumber(v); }
MStatus MPlug::setValue(float v) { return writeNumber(v); }
MStatus MPlug::setValue(double v) { return writeNumber(v); }
// Seconds are the stored unit whatever unit the MTime was made in, which is what the MTime
// overload of getValue counts on.
MStatus MPlug::setValue(const MTime& v) { return writeNumber(v.as(MTime::kSeconds)); }
MStatus MPlug::setValue(const MString& v) {
    if (isNull()) return fail("Null plug");
    if (path_.back().attr->kind != AttrKind::String) return fail("Plug " + std::string(name().asChar()) + " takes no text");
    return Scene::get().writePlug(*liveNode(node_), path_, std::string(v.asChar()));
}
// The matrix goes to the scene as it is and skips writeNumber, so the kind check has to be made
// here.
MStatus MPlug::setValue(const MMatrix& v) {
    if (isNull()) return fail("Null plug");
    if (path_.back().attr->kind != AttrKind::Matrix) return fail("Plug " + std::string(name().asChar()) + " takes no matrix");
    return Scene::get().writePlug(*liveNode(node_), path_, v);
}

namespace {
// Reads a plug into a default-made T, reporting the status.
template <typename T>
T readAs(const MPlug& plug, const MDGContext& c, MStatus* s) {
    // The braces matter: getValue leaves v alone on failure, so without them a failed read of a
    // number would return an undefined value instead of 0 or false.
    T v{};
    vrqReport(s, plug.getValue(v, c));
    return v;
}
}  // namespace
bool MPlug::asBool(const MDGContext& c, MStatus* s) const { return readAs<bool>(*this, c, s); }
int MPlug::asInt(const MDGContext& c, MStatus* s) const { return readAs<int>(*this, c, s); }
short MPlug::asShort(const MDGContext& c, MStatus* s) const { return readAs<short>(*this, c, s); }
float MPlug::asFloat(const MDGContext& c, MStatus* s) const { return readAs<float>(*this, c, s); }
double MPlug::asDouble(const MDGContext& c, MStatus* s) const { return readAs<double>(*this, c, s); }
MString MPlug::asString(const MDGContext& c, MStatus* s) const { return readAs<MString>(*this, c, s); }
MTime MPlug::asMTime(const MDGContext& c, MStatus* s) const { return readAs<MTime>(*this, c, s); }
// Equal means the same node and the same steps, so two plugs made in different ways compare equal,
// while an array and one of its elements do not. getConnections uses this to drop repeats.
bool MPlug::operator==(const MPlug& o) const { return node_ == o.node_ && path_ == o.path_; }

// ---- MFnDependencyNode ---------------------------------------------------------------------
MFnDependencyNode::MFnDependencyNode(const MObject& node, MStatus* status) { vrqReport(status, setObject(node)); }

// Declares `n` in the calling method, returns the fallback when the node is gone and otherwise
// reports success at once. A method that fails later must therefore report again to overwrite that
// success. It can stand only once in a scope, and before any use of `n`.
#define VRQ_NODE_OR(status, fallback)                                     \
    Node* n = liveNode(object_);                                          \
    if (!n) return vrqReport(status, fail("No node attached")), fallback; \
    vrqReport(status, kOk)

MString MFnDependencyNode::name(MStatus* s) const {
    VRQ_NODE_OR(s, MString());
    return MString(n->name);
}
// Returns the name the node carries after the attempt, which need not be the one asked for, and
// replaces the early success with the scene's own status. The bool has no effect.
MString MFnDependencyNode::setName(const MString& name, bool, MStatus* s) {
    VRQ_NODE_OR(s, MString());
    MStatus r = Scene::get().rename(*n, name.asChar());
    vrqReport(s, r);
    return MString(n->name);
}
MString MFnDependencyNode::typeName(MStatus* s) const {
    VRQ_NODE_OR(s, MString());
    return MString(n->type->name);
}
MTypeId MFnDependencyNode::typeId(MStatus* s) const {
    VRQ_NODE_OR(s, MTypeId());
    return MTypeId(n->type->typeId);
}
// Cuts at the last colon, so "a:b:c" gives "a:b". A name without a colon gives an empty text and
// still counts as success.
MString MFnDependencyNode::parentNamespace(MStatus* s) const {
    VRQ_NODE_OR(s, MString());
    auto p = n->name.rfind(':');
    return p == std::string::npos ? MString() : MString(n->name.substr(0, p));
}
// The name is parsed as a plug path on this node, so the plug has the full chain of steps that the
// scene finds, not just one attribute.
MPlug MFnDependencyNode::findPlug(const MString& attributeName, MStatus* s) const {
    VRQ_NODE_OR(s, MPlug());
    PlugPath path;
    if (!Scene::get().parsePlugPath(*n, attributeName.asChar(), path))
        return vrqReport(s, fail("No attribute " + std::string(attributeName.asChar()) + " on " + n->name,
                                 MStatus::kInvalidParameter)),
               MPlug();
    return MPlug(object_, path);
}
MPlug MFnDependencyNode::findPlug(const MString& attributeName, bool, MStatus* s) const { return findPlug(attributeName, s); }
// Only an empty attribute object is refused; the caller must pass an attribute that this node has.
// The path comes from the attribute's parents and carries no indices.
MPlug MFnDependencyNode::findPlug(const MObject& attribute, MStatus* s) const {
    VRQ_NODE_OR(s, MPlug());
    if (!attribute.vrqAttr()) return vrqReport(s, fail("Not an attribute", MStatus::kInvalidParameter)), MPlug();
    return MPlug(object_, attribute);
}
// Uses the same parser as findPlug, so the two agree on what exists. A missing attribute is a
// plain false with a success status; failure is reported only when there is no node.
bool MFnDependencyNode::hasAttribute(const MString& name, MStatus* s) const {
    VRQ_NODE_OR(s, false);
    PlugPath p;
    return Scene::get().parsePlugPath(*n, name.asChar(), p);
}
unsigned int MFnDependencyNode::attributeCount(MStatus* s) const {
    VRQ_NODE_OR(s, 0u);
    return static_cast<unsigned>(n->attributes.size());
}
MObject MFnDependencyNode::attribute(unsigned int index, MStatus* s) const {
    VRQ_NODE_OR(s, MObject());
    if (index >= n->attributes.size()) return vrqReport(s, fail("Attribute index out of range", MStatus::kInvalidParameter)), MObject();
    return MObject(n->attributes[index]);
}
// Goes through findPlug and returns the attribute of the last step, so a name that parses to a
// child gives the child's definition and not the outer one.
MObject MFnDependencyNode::attribute(const MString& name, MStatus* s) const {
    MPlug p = findPlug(name, s);
    return p.isNull() ? MObject() : p.attribute();
}
MStatus MFnDependencyNode::getConnections(MPlugArray& plugs) const {
    plugs.clear();
    Node* n = liveNode(object_);
    if (!n) return fail("No node attached");
    // Lists a plug once even if it feeds several others: a plug with three destinations has three
    // connections but one entry. The search is linear, so the work grows with the square of the
    // number of connected plugs.
    auto add = [&](const PlugPath& p) {
        MPlug plug(object_, p);
        for (unsigned i = 0; i < plugs.length(); ++i)
            if (plugs[i] == plug) return;
        plugs.append(plug);
    };
    for (const vrqhost::Connection* c : Scene::get().connectionsOf(*n)) {
        if (c->src == n) add(c->srcPath);
        if (c->dst == n) add(c->dstPath);
    }
    // Having no connections is reported as kNotFound, not as success with an empty list, so
    // callers for whom that is normal should look at the list instead of the status.
    return plugs.length() ? kOk : fail("The node has no connections", MStatus::kNotFound);
}

// ---- MDagPath -------------------------------------------------------------------------------
namespace {
// Makes a new end link that points up to the existing chain, so paths with a common upper part
// share its links. The counter records each link made here.
vrqhost::PathPtr linkBelow(vrqhost::PathPtr up, NodePtr node) {
    ++Scene::get().dagWork.pathLinks;
    // The length has to be taken before `up` is moved into the new link on the next line, since a
    // moved-from pointer is null. The first link of a path has length 1.
    const unsigned length = up ? up->length + 1 : 1u;
    return std::make_shared<vrqhost::PathLink>(vrqhost::PathLink{std::move(node), std::move(up), length, 0});
}
}  // namespace

// Expects the nodes from the top down; the last one becomes the tail. An empty list leaves the
// path without a tail, which isValid refuses.
MDagPath::MDagPath(const std::vector<NodePtr>& nodes) {
    for (const NodePtr& n : nodes) tail_ = linkBelow(tail_, n);
}
// The links lead from the tail upwards, so the list is sized by the stored length and filled from
// its end, which gives the nodes from the top down again.
std::vector<NodePtr> MDagPath::vrqNodes() const {
    std::vector<NodePtr> out(tail_ ? tail_->length : 0);
    size_t i = out.size();
    for (const vrqhost::PathLink* l = tail_.get(); l; l = l->up.get()) out[--i] = l->node;
    return out;
}
bool MDagPath::operator==(const MDagPath& o) const {
    if (world_ != o.world_) return false;
    // Shared links hold the same nodes above them.
    const vrqhost::PathLink *a = tail_.get(), *b = o.tail_.get();
    // Lengths are stored in the tail, so paths of unequal depth are told apart without a walk.
    if (a && b && a->length != b->length) return false;
    // Climbs both chains together and stops as soon as they meet in one shared link, or when both
    // run out. Two siblings' children under a common parent thus never need the links above that
    // parent compared.
    for (; a != b; a = a->up.get(), b = b->up.get())
        if (!a || !b || a->node != b->node) return false;
    return true;
}
// The world has no link of its own: it is a path with no tail and the flag set. The flag is what
// separates it from an empty, invalid path.
MDagPath MDagPath::vrqWorldPath() {
    MDagPath path;
    path.world_ = true;
    return path;
}
// The status reports success even for an invalid path; the return value carries the answer. The
// world is valid without any link.
bool MDagPath::isValid(MStatus* s) const {
    vrqReport(s, kOk);
    if (world_) return true;
    if (!tail_) return false;
    // Up to the first link found alive in this generation: no node can have gone since.
    const unsigned long long now = Scene::get().dagGeneration();
    const vrqhost::PathLink* l = tail_.get();
    // Climbs only as far as the first link already stamped with the current generation, since that
    // link and the ones above it passed then. After one node is pushed below a checked path, a
    // single link is looked at instead of the whole chain.
    for (; l && l->aliveAt != now; l = l->up.get())
        if (!l->node->alive) return false;
    // Stamping waits until the climb has succeeded. Doing it on the way up would mark links below
    // a dead node as good, and the next call would stop at them and answer true.
    for (const vrqhost::PathLink* m = tail_.get(); m != l; m = m->up.get()) m->aliveAt = now;
    return true;
}
MObject MDagPath::node(MStatus* s) const {
    if (!isValid()) return vrqReport(s, fail("Invalid DAG path")), MObject();
    vrqReport(s, kOk);
    return world_ ? MObject(Scene::get().world()) : MObject(tail_->node);
}
MObject MDagPath::transform(MStatus* s) const {
    if (!isValid()) return vrqReport(s, fail("Invalid DAG path")), MObject();
    // Searches from the tail upwards, so a path ending in a transform gives that node itself and a
    // path ending in a shape gives the closest transform above it. The world path has no links and
    // so finds none.
    for (const vrqhost::PathLink* l = tail_.get(); l; l = l->up.get())
        if (l->node->has(MFn::kTransform)) return vrqReport(s, kOk), MObject(l->node);
    return vrqReport(s, fail("No transform on the path")), MObject();
}
// An invalid path gives a null object from node(), whose type is then asked; the failure is left
// in the status.
MFn::Type MDagPath::apiType(MStatus* s) const { return node(s).apiType(); }
bool MDagPath::hasFn(MFn::Type t, MStatus* s) const { return node(s).hasFn(t); }
// Counts the links, so the world is not included: a node directly below the world has length 1 and
// the world path 0.
unsigned int MDagPath::length(MStatus* s) const {
    vrqReport(s, kOk);
    return tail_ ? tail_->length : 0u;
}
unsigned int MDagPath::childCount(MStatus* s) const {
    if (!isValid()) return vrqReport(s, fail("Invalid DAG path")), 0u;
    vrqReport(s, kOk);
    return static_cast<unsigned>(node().vrqNode()->children.size());
}
MObject MDagPath::child(unsigned int i, MStatus* s) const {
    if (!isValid() || i >= node().vrqNode()->children.size()) return vrqReport(s, fail("No such child", MStatus::kInvalidParameter)), MObject();
    vrqReport(s, kOk);
    return MObject(Scene::get().share(node().vrqNode()->children[i]));
}
// Accepts only a real child of the current end, which keeps a path a true walk through the
// hierarchy. Other copies of this path keep their own tail and are not changed. The world flag is
// dropped because the path now ends in a node.
MStatus MDagPath::push(const MObject& child) {
    Node* c = liveNode(child);
    if (!c || !isValid()) return fail("Invalid DAG path", MStatus::kInvalidParameter);
    if (!node().vrqNode()->children.contains(c)) return fail("Not a child of the path", MStatus::kInvalidParameter);
    tail_ = linkBelow(tail_, child.vrqNode());
    world_ = false;
    return kOk;
}
// The length test comes first because the loop follows `up` without looking for null. Links are
// released, not altered, so copies that share them keep their depth.
MStatus MDagPath::pop(unsigned int count) {
    if (count > length()) return fail("Cannot pop past the world", MStatus::kInvalidParameter);
    for (; count > 0; --count) tail_ = tail_->up;
    return kOk;
}
MStatus MDagPath::extendToShape() {
    if (!isValid()) return fail("Invalid DAG path");
    Node* last = tail_->node.get();
    if (last->has(MFn::kShape)) return kOk;
    Node* shape = nullptr;
    int count = 0;
    for (Node* c : last->children)
        if (c->has(MFn::kShape)) {
            // A shape without the intermediateObject attribute counts as a normal one: the `&&`
            // skips the read when the name does not parse, so `io` is never used unfilled.
            PlugPath io;
            bool intermediate = Scene::get().parsePlugPath(*c, "intermediateObject", io) &&
                                vrqhost::asNumber(Scene::get().readPlug(*c, io)) != 0.0;
            if (!intermediate) {
                shape = c;
                ++count;
            }
        }
    // The path is extended only when exactly one non-intermediate shape remains; with none or
    // several it stays as it was, and the message tells which case it is. A transform with one
    // visible shape and its intermediate original therefore works.
    if (count != 1) return fail(count ? "More than one shape below the transform" : "No shape below the transform",
                                MStatus::kInvalidParameter);
    tail_ = linkBelow(tail_, Scene::get().share(shape));
    return kOk;
}
unsigned int MDagPath::instanceNumber(MStatus* s) const {
    if (!isValid() || world_) return vrqReport(s, world_ ? kOk : fail("Invalid DAG path")), 0u;
    vrqReport(s, kOk);
    const Scene& sc = Scene::get();
    // A node with one path must be instance 0, so the list of all paths is not built for the
    // common case.
    if (sc.pathCount(*tail_->node) == 1) return 0;
    auto paths = sc.allPaths(*tail_->node);
    // The scene lists paths as plain pointers, so this one is brought to the same form. The
    // instance number is its position in that list and can change when instances are added or
    // removed.
    auto raw = rawPath(vrqNodes());
    for (size_t i = 0; i < paths.size(); ++i)
        if (paths[i] == raw) return static_cast<unsigned>(i);
    return 0;
}
bool MDagPath::isInstanced(MStatus* s) const {
    if (!isValid() || world_) return vrqReport(s, world_ ? kOk : fail("Invalid DAG path")), false;
    vrqReport(s, kOk);
    return Scene::get().pathCount(*tail_->node) > 1;
}
MString MDagPath::fullPathName(MStatus* s) const {
    if (!isValid()) return vrqReport(s, fail("Invalid DAG path")), MString();
    vrqReport(s, kOk);
    // The world path has no tail and gives an empty text with success; an invalid path gives an
    // empty text with failure.
    return tail_ ? MString(Scene::get().fullPathName(*tail_)) : MString();
}
MString MDagPath::partialPathName(MStatus* s) const {
    if (!isValid()) return vrqReport(s, fail("Invalid DAG path")), MString();
    vrqReport(s, kOk);
    return tail_ ? MString(Scene::get().partialPathName(*tail_)) : MString();
}
MMatrix MDagPath::inclusiveMatrix(MStatus* s) const {
    if (!isValid()) return vrqReport(s, fail("Invalid DAG path")), MMatrix();
    vrqReport(s, kOk);
    return Scene::get().inclusiveMatrix(tail_.get());
}
MMatrix MDagPath::exclusiveMatrix(MStatus* s) const {
    if (!isValid()) return vrqReport(s, fail("Invalid DAG path")), MMatrix();
    vrqReport(s, kOk);
    // The path's own node is left out by starting from the link above the tail. For a top node or
    // the world there is no such link, and the scene is asked with null.
    return Scene::get().inclusiveMatrix(tail_ ? tail_->up.get() : nullptr);
}
// On an invalid path the matrix being inverted is the default one, so the failure shows in the
// status alone.
MMatrix MDagPath::inclusiveMatrixInverse(MStatus* s) const { return inclusiveMatrix(s).inverse(); }
MMatrix MDagPath::exclusiveMatrixInverse(MStatus* s) const { return exclusiveMatrix(s).inverse(); }

MStatus MDagPath::getAPathTo(const MObject& node, MDagPath& path) {
    Node* n = liveNode(node);
    if (!n || !n->isDag()) return fail("Not a DAG node", MStatus::kInvalidParameter);
    // The world is handled apart because its path has no links to look up. For other nodes, the
    // first path stands for the node, whichever instance the caller had in mind.
    if (n->kind() == MFn::kWorld) {
        path = vrqWorldPath();
        return kOk;
    }
    vrqhost::PathPtr first = Scene::get().firstPathLink(*n);
    if (!first) return fail("The node has no path", MStatus::kInvalidParameter);
    path = MDagPath(std::move(first));
    return kOk;
}
MStatus MDagPath::getAllPathsTo(const MObject& node, MDagPathArray& out) {
    out.clear();
    Node* n = liveNode(node);
    if (!n || !n->isDag()) return fail("Not a DAG node", MStatus::kInvalidParameter);
    if (n->kind() == MFn::kWorld) out.append(vrqWorldPath());
    const Scene& sc = Scene::get();
    // A node with one path reuses the link the scene gives. Only instanced nodes take the longer
    // way below, where each raw path is turned into a new chain of links.
    if (n->kind() != MFn::kWorld && sc.pathCount(*n) == 1) {
        out.append(MDagPath(sc.firstPathLink(*n)));
        return kOk;
    }
    for (auto& p : sc.allPaths(*n)) out.append(MDagPath(sharedPath(p)));
    return kOk;
}

// ---- MFnDagNode ---------------------------------------------------------------------------------
MFnDagNode::MFnDagNode(const MObject& node, MStatus* status) { vrqReport(status, setObject(node)); }
MFnDagNode::MFnDagNode(const MDagPath& path, MStatus* status) { vrqReport(status, setObject(path)); }
MStatus MFnDagNode::setObject(const MObject& object) {
    // A path from an earlier setObject must be forgotten, or getPath would go on answering for the
    // old node.
    hasPath_ = false;
    return MFnBase::setObject(object);
}
// The object overload runs first because it clears hasPath_; setting the path before it would lose
// it. The path is kept only when the node was accepted.
MStatus MFnDagNode::setObject(const MDagPath& path) {
    MStatus s = setObject(path.node());
    if (s) {
        path_ = path;
        hasPath_ = true;
    }
    return s;
}
unsigned int MFnDagNode::parentCount(MStatus* s) const {
    VRQ_NODE_OR(s, 0u);
    return static_cast<unsigned>(n->parents.size());
}
MObject MFnDagNode::parent(unsigned int i, MStatus* s) const {
    VRQ_NODE_OR(s, MObject());
    if (i >= n->parents.size()) return vrqReport(s, fail("Parent index out of range", MStatus::kInvalidParameter)), MObject();
    return MObject(Scene::get().share(n->parents[i]));
}
unsigned int MFnDagNode::childCount(MStatus* s) const {
    VRQ_NODE_OR(s, 0u);
    return static_cast<unsigned>(n->children.size());
}
MObject MFnDagNode::child(unsigned int i, MStatus* s) const {
    VRQ_NODE_OR(s, MObject());
    if (i >= n->children.size()) return vrqReport(s, fail("Child index out of range", MStatus::kInvalidParameter)), MObject();
    return MObject(Scene::get().share(n->children[i]));
}
bool MFnDagNode::isIntermediateObject(MStatus* s) const {
    // If the attribute is missing, findPlug returns a null plug and reports failure, and asBool on
    // that plug gives false.
    return findPlug("intermediateObject", s).asBool();
}
bool MFnDagNode::isInstanced(bool, MStatus* s) const { return instanceCount(true, s) > 1; }
// Counts whole paths and not direct parents, so a node with a single parent is still instanced
// when something above it is. The bool is ignored here and in isInstanced.
unsigned int MFnDagNode::instanceCount(bool, MStatus* s) const {
    VRQ_NODE_OR(s, 0u);
    return static_cast<unsigned>(Scene::get().allPaths(*n).size());
}
MStatus MFnDagNode::getPath(MDagPath& path) const {
    // A function set made from a path answers with that very instance. One made from a plain
    // object has to settle for the node's first path.
    if (hasPath_) {
        path = path_;
        return kOk;
    }
    return MDagPath::getAPathTo(object_, path);
}
MStatus MFnDagNode::getAllPaths(MDagPathArray& paths) const { return MDagPath::getAllPathsTo(object_, paths); }
MDagPath MFnDagNode::dagPath(MStatus* s) const {
    MDagPath p;
    vrqReport(s, getPath(p));
    return p;
}
// Only dagPath reports the status. When it fails, the path it returns is invalid and the name
// comes out empty.
MString MFnDagNode::fullPathName(MStatus* s) const { return dagPath(s).fullPathName(); }
MString MFnDagNode::partialPathName(MStatus* s) const { return dagPath(s).partialPathName(); }

// ---- MSelectionList -------------------------------------------------------------------------------
MSelectionList::MSelectionList() : impl_(new Impl) {}
// Copies the contents into an Impl of its own, so later changes to one list do not show in the
// other.
MSelectionList::MSelectionList(const MSelectionList& o) : impl_(new Impl(*o.impl_)) {}
MSelectionList& MSelectionList::operator=(const MSelectionList& o) {
    *impl_ = *o.impl_;
    return *this;
}
MSelectionList::~MSelectionList() = default;
// One object serves all callers that must pass a component but do not want it. Any call may
// overwrite it, so its contents mean nothing afterwards.
MObject& MSelectionList::dummyComponent() {
    static MObject dummy;
    return dummy;
}
MStatus MSelectionList::clear() {
    impl_->clear();
    return kOk;
}
unsigned int MSelectionList::length(MStatus* s) const {
    vrqReport(s, kOk);
    return static_cast<unsigned>(impl_->size());
}
MStatus MSelectionList::add(const MObject& node, bool) {
    Node* n = liveNode(node);
    if (!n) return fail("Null object", MStatus::kInvalidParameter);
    vrqhost::SelectionItem item{node.vrqNode(), {}, nullptr};
    if (n->isDag()) {
        // A bare node stands for no particular instance, so its first path is taken. A DAG node
        // without a path is kept with an empty one, and getDagPath then refuses it as it does a
        // non-DAG node.
        auto paths = Scene::get().allPaths(*n);
        if (!paths.empty()) item.path = sharedPath(paths.front());
    }
    impl_->add(item);
    return kOk;
}
MStatus MSelectionList::add(const MDagPath& path, const MObject& component, bool) {
    if (!path.isValid()) return fail("Invalid DAG path", MStatus::kInvalidParameter);
    std::shared_ptr<vrqhost::DataValue> points;
    // Only a component that lists points is stored. Another kind of object is dropped without an
    // error, and the item then stands for the whole path.
    if (vrqhost::componentPoints(component)) points = component.vrqData();
    impl_->add({path.vrqTail()->node, path.vrqNodes(), points});
    return kOk;
}
MStatus MSelectionList::add(const MString& matchString, bool) {
    std::string text = matchString.asChar();
    auto dot = text.find('.');
    if (dot != std::string::npos) text = text.substr(0, dot);  // a plug selects its node
    Scene& sc = Scene::get();
    std::vector<NodePtr> found;
    // Wildcards may find many nodes; a text without them is looked up as one name.
    if (text.find_first_of("*?") != std::string::npos) {
        found = sc.match(text);
    } else if (NodePtr n = sc.findByName(text)) {
        found.push_back(n);
    }
    if (found.empty()) return fail("No object matches name: " + text, MStatus::kInvalidParameter);
    for (auto& n : found) {
        // Only an exact text containing a bar names a placement. Plain names and wildcard matches
        // go to the add call below, which takes the first path.
        if (n->isDag() && text.find('|') != std::string::npos && text.find_first_of("*?") == std::string::npos) {
            // A path names that placement of an instanced node.
            for (auto& p : sc.allPaths(*n)) {
                std::string full = sc.fullPathName(p);
                // A relative path must match the end of the full one at a node boundary. For the
                // text "b|c" and the full path "|a|b|c", the comparison starts at 6 - 3 - 1 = 2
                // and sees "|b|c", a match; "|a|xb|c" gives "xb|c" and fails. A text that starts
                // with a bar must equal the full path.
                if (full == text || (text[0] != '|' && full.size() > text.size() &&
                                     full.compare(full.size() - text.size() - 1, std::string::npos, "|" + text) == 0)) {
                    impl_->add({n, sharedPath(p), nullptr});
                    break;
                }
            }
            continue;
        }
        add(MObject(n));
    }
    return kOk;
}
MStatus MSelectionList::add(const MSelectionList& other) {
    for (auto& item : *other.impl_) impl_->add(item);
    return kOk;
}
MStatus MSelectionList::remove(unsigned int index) {
    if (index >= impl_->size()) return fail("Index out of range", MStatus::kInvalidParameter);
    impl_->removeAt(index);
    return kOk;
}
// Matches by node alone, so any selected instance of the node counts. The overload below compares
// the whole path and tells instances apart.
bool MSelectionList::hasItem(const MObject& node, MStatus* s) const {
    vrqReport(s, kOk);
    for (auto& i : *impl_)
        if (i.node == node.vrqNode()) return true;
    return false;
}
bool MSelectionList::hasItem(const MDagPath& path, MStatus* s) const {
    vrqReport(s, kOk);
    for (auto& i : *impl_)
        if (i.path == path.vrqNodes()) return true;
    return false;
}
MStatus MSelectionList::getDependNode(unsigned int index, MObject& node) const {
    if (index >= impl_->size()) return fail("Index out of range", MStatus::kInvalidParameter);
    node = MObject((*impl_)[index].node);
    return kOk;
}
MStatus MSelectionList::getDagPath(unsigned int index, MDagPath& path, MObject& component) const {
    if (index >= impl_->size()) return fail("Index out of range", MStatus::kInvalidParameter);
    const vrqhost::SelectionItem& item = (*impl_)[index];
    if (item.path.empty()) return fail("Item is not a DAG node", MStatus::kInvalidParameter);
    path = MDagPath(item.path);
    // A null component tells the caller that the item covers the whole shape.
    component = item.component ? MObject(item.component) : MObject();
    return kOk;
}
MStatus MSelectionList::getSelectionStrings(MStringArray& out) const {
    out.clear();
    for (unsigned i = 0; i < length(); ++i) {
        // A separate list is needed because the indexed overload clears its output before it adds
        // the item's text.
        MStringArray one;
        getSelectionStrings(i, one);
        for (unsigned k = 0; k < one.length(); ++k) out.append(one[k]);
    }
    return kOk;
}
MStatus MSelectionList::getSelectionStrings(unsigned int index, MStringArray& out) const {
    out.clear();
    if (index >= impl_->size()) return fail("Index out of range", MStatus::kInvalidParameter);
    auto& item = (*impl_)[index];
    // The name covers the node only; a component held by the item is not spelled out.
    out.append(item.path.empty() ? MString(item.node->name) : MString(Scene::get().partialPathName(rawPath(item.path))));
    return kOk;
}

// ---- MItDependencyNodes ----------------------------------------------------------------------
MItDependencyNodes::MItDependencyNodes(MFn::Type filter, MStatus* status) { vrqReport(status, reset(filter)); }
MStatus MItDependencyNodes::reset(MFn::Type filter) {
    nodes_.clear();
    pos_ = 0;
    // Takes a snapshot, so nodes made during the iteration are not visited, and a node deleted
    // meanwhile is still returned as an object. kInvalid stands for no filter.
    for (auto& n : Scene::get().nodes())
        if (n->alive && (filter == MFn::kInvalid || n->has(filter))) nodes_.push_back(MObject(n));
    return kOk;
}
bool MItDependencyNodes::isDone(MStatus* s) const {
    vrqReport(s, kOk);
    return pos_ >= nodes_.size();
}
MStatus MItDependencyNodes::next() {
    // Stops at the end, so extra calls are harmless and isDone stays true.
    if (pos_ < nodes_.size()) ++pos_;
    return kOk;
}
MObject MItDependencyNodes::item(MStatus* s) const {
    if (pos_ >= nodes_.size()) return vrqReport(s, fail("Iterator is done")), MObject();
    vrqReport(s, kOk);
    return nodes_[pos_];
}

// ---- MItGeometry -------------------------------------------------------------------------------
void MItGeometry::load(const MObject& shape, MStatus* status) {
    Node* n = liveNode(shape);
    if (!n || !n->has(MFn::kGeometry)) {
        vrqReport(status, fail("Object is not a geometry shape", MStatus::kInvalidParameter));
        return;
    }
    // The points arrive as one flat list of x, y, z, with the point numbers in a second list.
    auto xyz = Scene::get().geometryPoints(*n, 0, &numbers_);
    points_.reserve(xyz.size() / 3);
    // The bound needs all three numbers to be present, so a leftover of one or two is ignored: 7
    // numbers make 2 points.
    for (size_t i = 0; i + 2 < xyz.size(); i += 3) points_.emplace_back(xyz[i], xyz[i + 1], xyz[i + 2]);
    // Keeps both lists equally long, so that pos_ can index either one.
    numbers_.resize(points_.size());
    vrqReport(status, kOk);
}
MItGeometry::MItGeometry(const MObject& shape, MStatus* status) { load(shape, status); }
MItGeometry::MItGeometry(const MDagPath& path, MStatus* status) {
    load(path.node(), status);
    // The stored points stay in object space, and position() applies this matrix when world space
    // is asked for. An iterator made from a bare object has no path to take a matrix from.
    world_ = path.inclusiveMatrix();
}
// The other constructor loads every point first; this one then narrows them down. A null component
// keeps them all. An object that is not a point component reports failure, and the full set of
// points stays loaded.
MItGeometry::MItGeometry(const MDagPath& path, const MObject& component, MStatus* status) : MItGeometry(path, status) {
    const std::vector<int>* wanted = vrqhost::componentPoints(component);
    if (!wanted) {
        if (!component.isNull()) vrqReport(status, fail("Object is not a component", MStatus::kInvalidParameter));
        return;
    }
    // Each listed number that the geometry has, found through an index of its numbers.
    std::unordered_map<unsigned, size_t> at;
    // Maps a point number to its position in the lists, because the two can differ. emplace keeps
    // the first entry should a number appear twice.
    for (size_t i = 0; i < numbers_.size(); ++i) at.emplace(numbers_[i], i);
    std::vector<MPoint> points;
    std::vector<unsigned> numbers;
    for (int w : *wanted) {
        // Negative numbers must be caught before the cast, which would turn -1 into a huge
        // unsigned number. Numbers the geometry does not have are skipped without an error. The
        // result follows the component's order, and a number listed twice is visited twice.
        auto found = w < 0 ? at.end() : at.find(static_cast<unsigned>(w));
        if (found == at.end()) continue;
        points.push_back(points_[found->second]);
        numbers.push_back(found->first);
    }
    // Both lists are exchanged together, since they must go on describing the same points.
    points_.swap(points);
    numbers_.swap(numbers);
}
MObject MItGeometry::component(MStatus* s) const {
    if (pos_ >= points_.size()) return vrqReport(s, fail("Iterator is done")), MObject();
    vrqReport(s, kOk);
    // Holds the point's number in the geometry and not the position in the iteration, so it can be
    // handed to the constructor that takes a component.
    return vrqhost::makeComponent({static_cast<int>(numbers_[pos_])});
}
bool MItGeometry::isDone(MStatus* s) const {
    vrqReport(s, kOk);
    return pos_ >= points_.size();
}
MStatus MItGeometry::next() {
    if (pos_ < points_.size()) ++pos_;
    return kOk;
}
MStatus MItGeometry::reset() {
    pos_ = 0;
    return kOk;
}
int MItGeometry::count(MStatus* s) const {
    vrqReport(s, kOk);
    return static_cast<int>(points_.size());
}
int MItGeometry::index(MStatus* s) const {
    vrqReport(s, kOk);
    // Gives the point's own number: for a component of points 4 and 9, the second step answers 9
    // and not 1. Past the end it falls back to the position.
    return pos_ < numbers_.size() ? static_cast<int>(numbers_[pos_]) : static_cast<int>(pos_);
}
MPoint MItGeometry::position(MSpace::Space space, MStatus* s) const {
    if (pos_ >= points_.size()) return vrqReport(s, fail("Iterator is done")), MPoint();
    vrqReport(s, kOk);
    // The point stands on the left of the matrix, so it is treated as a row. Any space other than
    // kWorld gives the stored object-space point.
    return space == MSpace::kWorld ? points_[pos_] * world_ : points_[pos_];
}

// ---- MFnGeometryFilter -----------------------------------------------------------------------
MFnGeometryFilter::MFnGeometryFilter(const MObject& node, MStatus* status) { vrqReport(status, setObject(node)); }
float MFnGeometryFilter::envelope(MStatus* s) const {
    MPlug p = findPlug("envelope", s);
    // A missing attribute gives 0, and the failure from findPlug stays in the status because
    // asFloat is not reached.
    return p.isNull() ? 0.0f : p.asFloat(MDGContext::fsNormal, s);
}
MStatus MFnGeometryFilter::setEnvelope(float envelope) {
    MStatus s;
    MPlug p = findPlug("envelope", &s);
    return s ? p.setValue(envelope) : s;
}
namespace {
std::vector<unsigned> outputIndices(const MFnGeometryFilter& fn) {
    std::vector<unsigned> out;
    MPlug og = fn.findPlug("outputGeometry");
    if (og.isNull()) return out;
    MIntArray idx;
    og.getExistingArrayAttributeIndices(idx);
    // An element can exist merely because it holds a value, so existing elements are narrowed to
    // those that feed something. The methods below share this ascending list, which keeps their
    // counts and positions in agreement.
    for (unsigned i = 0; i < idx.length(); ++i)
        if (og.elementByLogicalIndex(static_cast<unsigned>(idx[i])).isSource()) out.push_back(static_cast<unsigned>(idx[i]));
    return out;
}
}  // namespace
unsigned int MFnGeometryFilter::numOutputConnections(MStatus* s) const {
    vrqReport(s, liveNode(object_) ? kOk : fail("No node attached"));
    return static_cast<unsigned>(outputIndices(*this).size());
}
unsigned int MFnGeometryFilter::indexForOutputConnection(unsigned int i, MStatus* s) const {
    // Turns a running number from 0 to numOutputConnections() - 1 into the logical index of the
    // plug. With outputs 0 and 3 connected, 1 gives 3. The shape lookups below expect this logical
    // index and not the running number.
    auto idx = outputIndices(*this);
    if (i >= idx.size()) return vrqReport(s, fail("Connection index out of range", MStatus::kInvalidParameter)), 0u;
    vrqReport(s, kOk);
    return idx[i];
}
MObject MFnGeometryFilter::outputShapeAtIndex(unsigned int plugIndex, MStatus* s) const {
    Node* filter = liveNode(object_);
    Node* shape = filter ? Scene::get().deformedShape(*filter, plugIndex) : nullptr;
    if (!shape) return vrqReport(s, fail("No output geometry at that index", MStatus::kInvalidParameter)), MObject();
    vrqReport(s, kOk);
    return MObject(Scene::get().share(shape));
}
MObject MFnGeometryFilter::inputShapeAtIndex(unsigned int plugIndex, MStatus* s) const {
    MPlugArray src;
    // Follows the first child of the input element. If a link of this chain fails, it yields a
    // null plug, connectedTo then returns false, and no separate checks are needed.
    MPlug ig = findPlug("input").elementByLogicalIndex(plugIndex).child(0);
    // With nothing connected to the input, the output shape stands in for it. Otherwise the result
    // is the node directly connected, whatever its type, which need not be a shape.
    if (!ig.connectedTo(src, true, false)) return outputShapeAtIndex(plugIndex, s);
    vrqReport(s, kOk);
    return src[0].node();
}
MStatus MFnGeometryFilter::getPathAtIndex(unsigned int plugIndex, MDagPath& path) const {
    MStatus s;
    MObject shape = outputShapeAtIndex(plugIndex, &s);
    return s ? MDagPath::getAPathTo(shape, path) : s;
}
MStatus MFnGeometryFilter::getInputGeometry(MObjectArray& objects) const {
    objects.clear();
    // A lookup that fails adds a null object, so entry k still belongs to the k-th connected
    // output. getOutputGeometry does the same, and the two lists line up.
    for (unsigned i : outputIndices(*this)) objects.append(inputShapeAtIndex(i));
    return kOk;
}
MStatus MFnGeometryFilter::getOutputGeometry(MObjectArray& objects) const {
    objects.clear();
    for (unsigned i : outputIndices(*this)) objects.append(outputShapeAtIndex(i));
    return kOk;
}
MObject MFnGeometryFilter::deformerSet(MStatus* s) const {
    MPlugArray plugs;
    // The status is not needed: a node without connections gives an empty list, and the search
    // then ends in the kNotFound below.
    getConnections(plugs);
    for (unsigned i = 0; i < plugs.length(); ++i) {
        MPlugArray other;
        // Both directions are asked for, so a set is found whichever end of the connection it is
        // on. The first one wins, and shading groups are passed over because they also count as
        // object sets.
        plugs[i].connectedTo(other, true, true);
        for (unsigned k = 0; k < other.length(); ++k)
            if (other[k].node().hasFn(MFn::kObjectSet) && !other[k].node().hasFn(MFn::kShadingGroup))
                return vrqReport(s, kOk), other[k].node();
    }
    return vrqReport(s, fail("The deformer has no set", MStatus::kNotFound)), MObject();
}
