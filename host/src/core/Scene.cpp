// Scene storage, names, DAG paths, plugs, connections and evaluation.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <string_view>

#include "Core.h"
#include "MBoundingBox.h"
#include "MFn.h"
#include "MPoint.h"

namespace vrqhost {

namespace {
// The bound on how far evaluation follows connections. readPlug, resolvePoints, filterOutput and
// deformedShape test `depth > kMaxEvalDepth`, so depths 0 to 64 are evaluated and 65 gives an
// empty value, no points or null. A loop of connected plugs ends this way instead of running off
// the stack.
constexpr int kMaxEvalDepth = 64;

// Letters, digits, underscore and colon. Leaving out '|', '.', '[', '*' and '?' is what lets
// paths, plug text and patterns be taken apart without escapes. The cast matters because isalnum
// on a negative char is undefined. An empty name passes a loop over its characters, so callers
// deal with that case themselves.
bool validNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':';
}

// Matches the whole of `s`, not a part of it. With "a*c" on "abcbc", the star first takes "b" and
// 'c' matches, but text is left over, so the search returns to the star, lets it take "bcb", and
// the last 'c' then ends both strings together.
bool wildcardMatch(const char* p, const char* s) {
    // Iterative '*' matching; no recursion depth to worry about.
    const char* star = nullptr;
    const char* retry = nullptr;
    while (*s) {
        if (*p == '*') {
            star = p++;
            retry = s;
        } else if (*p == *s || *p == '?') {
            ++p;
            ++s;
        } else if (star) {
            // A mismatch after a star lets that star swallow one more character and tries the rest
            // again. Going back to the latest star is enough, since whatever an earlier one could
            // take, the later one can take as well.
            p = star + 1;
            s = ++retry;
        } else {
            return false;
        }
    }
    while (*p == '*') ++p;
    return *p == 0;
}

// Empty components are dropped, so "|a||b|" gives "a" and "b" just as "a|b" does. The leading bar
// is lost too: callers that tell absolute names from relative ones look at the first character of
// the text themselves.
std::vector<std::string> splitPath(const std::string& text) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : text) {
        if (c == '|') {
            if (!cur.empty()) parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) parts.push_back(cur);
    return parts;
}

// The child's place by identity, not by name. Slot::children runs parallel to AttrDef::children,
// so this number also finds the child's slot, and readFrom uses it to pair the children of two
// connected compounds. A null parent or a stranger gives -1.
int childIndex(const AttrDef* parent, const AttrDef* child) {
    if (!parent) return -1;
    for (size_t i = 0; i < parent->children.size(); ++i)
        if (parent->children[i].get() == child) return static_cast<int>(i);
    return -1;
}

// Shapes a slot like its attribute, one child slot per child attribute, all the way down. An array
// child keeps a bare slot: its elements are made one by one in slotFor, and each of them is shaped
// by its own call of this function.
void initSlot(Slot& s, const AttrDef& a) {
    s.children.resize(a.children.size());
    for (size_t i = 0; i < a.children.size(); ++i)
        if (!a.children[i]->array) initSlot(s.children[i], *a.children[i]);
}

// The rotation part of eulerMatrix.
void eulerRotation(double x, double y, double z, int order, double out[3][3]) {
    // order: 0 xyz, 1 yzx, 2 zxy, 3 xzy, 4 yxz, 5 zyx; the first letter applies first.
    static const int kOrders[6][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {0, 2, 1}, {1, 0, 2}, {2, 1, 0}};
    // An order outside 0 to 5 is taken as xyz, which keeps the table access below in range
    // whatever number the rotateOrder plug holds.
    if (order < 0 || order > 5) order = 0;
    const double angles[3] = {x, y, z};
    double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int step = 0; step < 3; ++step) {
        // One axis's rotation in the row-vector convention, applied after the ones before.
        // A zero angle leaves the product as it was, to the bit: no entry of it is a negative zero.
        const int axis = kOrders[order][step];
        if (angles[axis] == 0) continue;
        const double c = std::cos(angles[axis]), s = std::sin(angles[axis]);
        // The two other axes in cyclic order, which gives one formula for the three rotations. For
        // Z (axis 2) a is 0 and b is 1, so a quarter turn puts 1 at r[0][1] and the X axis goes to
        // +Y.
        const int a = (axis + 1) % 3, b = (axis + 2) % 3;
        double r[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
        r[axis][axis] = 1;
        r[a][a] = c;
        r[a][b] = s;
        r[b][a] = -s;
        r[b][b] = c;
        // Each entry summed from zero in the order a product of whole 4x4 matrices sums it
        // (whose fourth term only adds a zero): the same bits.
        double product[3][3];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                double sum = 0;
                for (int k = 0; k < 3; ++k) sum += m[i][k] * r[k][j];
                product[i][j] = sum;
            }
        // Copied back only after the nine sums are done, because each of them still reads the old
        // `m`.
        std::copy(&product[0][0], &product[0][0] + 9, &m[0][0]);
    }
    std::copy(&m[0][0], &m[0][0] + 9, &out[0][0]);
}

}  // namespace

// Angles are in radians, as they go straight to cos and sin. The fourth row and column stay as
// MMatrix's constructor leaves them, so this relies on a new MMatrix being the identity, as
// translation and scaling do too.
MMatrix eulerMatrix(double x, double y, double z, int order) {
    double r[3][3];
    eulerRotation(x, y, z, order, r);
    MMatrix m;
    for (unsigned i = 0; i < 3; ++i)
        for (unsigned j = 0; j < 3; ++j) m(i, j) = r[i][j];
    return m;
}

namespace {

// The offset sits in the last row, which is the row-vector convention: a point stands left of its
// matrix, and in a product the leftmost factor applies first. The long products in
// composeLocalMatrix read in that order.
MMatrix translation(double x, double y, double z) {
    MMatrix m;
    m(3, 0) = x;
    m(3, 1) = y;
    m(3, 2) = z;
    return m;
}

MMatrix scaling(double x, double y, double z) {
    MMatrix m;
    m(0, 0) = x;
    m(1, 1) = y;
    m(2, 2) = z;
    return m;
}
}  // namespace

// ---- value helpers --------------------------------------------------------------------
bool isNumeric(AttrKind k) {
    // The kinds whose value is kept as a double, flags and enum choices included. defaultValue
    // answers them from defaultNumber; the other kinds need a type of their own or have no value.
    switch (k) {
        case AttrKind::Bool: case AttrKind::Int: case AttrKind::Enum: case AttrKind::Float:
        case AttrKind::Double: case AttrKind::Angle: case AttrKind::Distance: case AttrKind::Time:
            return true;
        default:
            return false;
    }
}

// Text gives the number it starts with, so "3.5cm" reads as 3.5 and "abc" as 0. An empty value, a
// matrix or an array also reads as 0, which is how an unreadable plug turns into zero in numeric
// reads.
double asNumber(const Value& v) {
    if (auto d = std::get_if<double>(&v)) return *d;
    if (auto s = std::get_if<std::string>(&v)) return std::strtod(s->c_str(), nullptr);
    return 0.0;
}

// Ten significant digits without trailing zeros: 2.0 becomes "2" and a third becomes
// "0.3333333333", so a number does not survive the way to text and back to the last bit. Matrices,
// arrays and empty values give an empty string.
std::string asText(const Value& v) {
    if (auto s = std::get_if<std::string>(&v)) return *s;
    if (auto d = std::get_if<double>(&v)) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.10g", *d);
        return buf;
    }
    return std::string();
}

// What a plug reads as while nothing has been stored in it. The result has the type that belongs
// to the kind, so a reader of an unset matrix gets a matrix; a kind without a case here gives the
// empty value.
Value defaultValue(const AttrDef& a) {
    if (isNumeric(a.kind)) return a.defaultNumber;
    switch (a.kind) {
        case AttrKind::String: return a.defaultString;
        case AttrKind::Matrix: return MMatrix();
        case AttrKind::IntArray: return std::vector<int>();
        case AttrKind::DoubleArray: return std::vector<double>();
        case AttrKind::StringArray: return std::vector<std::string>();
        default: return std::monostate();
    }
}

const AttrDef* attrOf(const PlugPath& p) { return p.empty() ? nullptr : p.back().attr; }

namespace {
// Orders plug paths step by step, so a path sorts directly before the paths below it. feeding
// depends on that: the parents of a plug lie between its first step and the plug itself in the
// index.
bool stepsLess(const PlugStep* a, size_t aSize, const PlugStep* b, size_t bSize) {
    auto stepLess = [](const PlugStep& x, const PlugStep& y) {
        // Attributes order by address, through std::less because a plain < on unrelated pointers
        // promises no consistent order. The order serves lookups and says nothing about names.
        if (x.attr != y.attr) return std::less<const AttrDef*>()(x.attr, y.attr);
        // For one attribute, the step without an index comes before the indexed ones. Indexes are
        // compared only when both steps carry one, so an index left over in an unindexed step has
        // no effect.
        if (x.indexed != y.indexed) return y.indexed;
        return x.indexed && x.index < y.index;
    };
    return std::lexicographical_compare(a, a + aSize, b, b + bSize, stepLess);
}
}  // namespace

bool PlugPathLess::operator()(const PlugPath& a, const PlugPath& b) const {
    return stepsLess(a.data(), a.size(), b.data(), b.size());
}
// The prefix forms let an index be searched by the first steps of a path without copying them into
// a new PlugPath. They must order exactly as the plain form does, hence the shared stepsLess.
bool PlugPathLess::operator()(const PlugPath& a, const PlugPathPrefix& b) const {
    return stepsLess(a.data(), a.size(), b.steps, b.size);
}
bool PlugPathLess::operator()(const PlugPathPrefix& a, const PlugPath& b) const {
    return stepsLess(a.steps, a.size, b.data(), b.size());
}

// The node followed by the nodes of its path, so two instances of one node give different keys.
// The key holds plain pointers and keeps no node alive.
std::vector<const Node*> selectionKey(const SelectionItem& item) {
    std::vector<const Node*> key{item.node.get()};
    for (auto& step : item.path) key.push_back(step.get());
    return key;
}

bool Node::isDag() const { return type && type->dag; }

// ---- scene lifetime ---------------------------------------------------------------------
Scene& Scene::get() {
    // Built on first use. The constructor runs reset, so nothing reset calls may come back through
    // get(): entering the initialization of a local static again from within itself is undefined.
    // findAttribute and TypePlaces::of do call get() for their counters.
    static Scene scene;
    return scene;
}

Scene::Scene() { reset(); }

void Scene::reset() {
    // A node can outlive the scene's list when someone still holds a shared pointer to it. It is
    // marked dead and emptied of its plain node pointers and connection iterators, which would
    // dangle once nodes_ and connections_ are cleared.
    for (auto& n : nodes_) {
        n->alive = false;
        n->parents.clear();
        n->children.clear();
        n->outputs.clear();
        n->inputs.clear();
        n->inputByPlug.clear();
        n->outputByPlug.clear();
    }
    nodes_.clear();
    firstPaths_.clear();
    deadNodes_ = 0;
    byName_.clear();
    suffixHints_.clear();
    connections_.clear();
    layoutChanged();
    // The world takes serial 0 by hand further down, so the first created node gets 1 and the
    // world sorts before the rest.
    nextSerial_ = 1;
    dagChanged();
    dagWork = {};
    // The world is a new node that enters neither nodes_ nor the name index. That is why
    // findByName answers "world" by itself and why the scan in match does not come across it.
    world_ = std::make_shared<Node>();
    world_->type = findNodeType("world");
    world_->name = "world";
    world_->serial = 0;
    // Times are in seconds. At 24 frames a second the range runs from frame 1 (1/24 s) to frame 48
    // (2 s), and the current time is set to frame 1 as well.
    minTime = animStart = 1.0 / 24.0;
    maxTime = animEnd = 48.0 / 24.0;
    uiUnit = MTime::kFilm;
    linearUnit = "cm";
    angularUnit = "deg";
    autoKey = false;
    ikSolving = true;
    evaluationStates.clear();
    currentFile.clear();
    optionVars.clear();
    selection.clear();
    log.clear();
    currentTime_ = 1.0 / 24.0;
    ++timeGeneration_;
    dataChanged();
    resolvedPoints_.clear();
    work = WorkCounts();
    MStatus s;
    // Comes after the name index is cleared: with an old "time1" still listed, uniqueName would
    // hand out another number.
    createNode("time", "time1", nullptr, s);
}

void Scene::message(MessageKind kind, const std::string& text) {
    // The log takes the message whether or not echo is on; echo decides about printing alone.
    // Output text is printed as it stands and flushed, as it may be part of a line, while the
    // other kinds get a line end.
    log.push_back({kind, text});
    if (!echo) return;
    switch (kind) {
        case MessageKind::Info: std::cout << text << "\n"; break;
        case MessageKind::Output: std::cout << text << std::flush; break;
        case MessageKind::Warning: std::cerr << "Warning: " << text << "\n"; break;
        case MessageKind::Error: std::cerr << "Error: " << text << "\n"; break;
    }
}

// Makes an owning pointer from a plain one; null stays null. The node must already be owned by a
// shared pointer, which holds for those made in createNode, otherwise shared_from_this throws. The
// cast is sound because nodes are not created const.
NodePtr Scene::share(const Node* n) const {
    if (!n) return nullptr;
    if (n == world_.get()) return world_;
    return const_cast<Node*>(n)->shared_from_this();
}

// ---- names ------------------------------------------------------------------------------
namespace {
// Splits a name into the base a numbered name is made from and its number; false when the
// name is no base followed by a number as uniqueName writes it.
bool splitNumbered(const std::string& name, std::string& base, unsigned long& number) {
    size_t end = name.size();
    while (end > 0 && std::isdigit(static_cast<unsigned char>(name[end - 1]))) --end;
    // "cube12" splits into "cube" and 12. "cube" has no number, and "cube05" is refused because
    // to_string writes no leading zero, so that name takes no place in the numbering. At most 19
    // digits fit an unsigned long of 64 bits without overflow in stoul.
    if (end == name.size() || name[end] == '0' || name.size() - end > 19) return false;
    base = name.substr(0, end);
    number = std::stoul(name.substr(end));
    return true;
}
}  // namespace

// The result refers into the name index, so a later indexName or unindexName can change it or take
// it away. The nodes are in the order they got the name, not in creation order, as a rename
// appends at the end.
const std::vector<Node*>& Scene::named(const std::string& name) const {
    static const std::vector<Node*> none;
    auto it = byName_.find(name);
    return it == byName_.end() ? none : it->second.nodes;
}

// outsideDag counts the nodes of this name that are not in the DAG. Such a name clashes under any
// parent, and the count lets nameTaken say so without walking the list.
void Scene::indexName(Node& n) {
    NameEntry& entry = byName_[n.name];
    entry.nodes.push_back(&n);
    if (!n.isDag()) ++entry.outsideDag;
}

// Must run while the node still bears the name it was indexed under, so before the assignment in a
// rename. The count goes down only if the node was really listed, and an entry without nodes is
// erased.
void Scene::unindexName(Node& n) {
    auto it = byName_.find(n.name);
    if (it == byName_.end()) return;
    auto& same = it->second.nodes;
    const auto kept = std::remove(same.begin(), same.end(), &n);
    if (kept != same.end() && !n.isDag()) --it->second.outsideDag;
    same.erase(kept, same.end());
    if (same.empty()) byName_.erase(it);
}

// One hint per base name and context, the context being a parent or null for the whole scene.
// Numbers below the hint are taken there. A new entry starts as 0 and is raised to 1, the first
// number given out. The caller writes through the reference.
unsigned long& Scene::suffixHint(const std::string& base, const Node* context) {
    auto& hint = suffixHints_[base][context];
    if (hint == 0) hint = 1;
    return hint;
}

// Reads both the name and the parents, so it must run before either changes; rename and reparent
// call it first for that reason. If "cube3" goes while the hint for "cube" is 7, the hint falls to
// 3 and the next search begins there.
void Scene::releaseSuffix(const Node& n) {
    // The node's name leaves the whole scene and, for a DAG node, its parents' children:
    // those contexts may have that number free again.
    std::string base;
    unsigned long number = 0;
    if (!splitNumbered(n.name, base, number)) return;
    auto it = suffixHints_.find(base);
    if (it == suffixHints_.end()) return;
    for (auto& [context, hint] : it->second) {
        // A node outside the DAG blocked its number under every parent, so all contexts are
        // lowered. A DAG node blocked it in the scene-wide context and beside its siblings, so the
        // other parents keep their hints.
        bool left = !n.isDag() || !context ||
                    std::find(n.parents.begin(), n.parents.end(), context) != n.parents.end();
        if (left) hint = std::min(hint, number);
    }
}

// Without a parent the whole scene is searched, so an equal name anywhere counts. With one, DAG
// nodes under other parents may share the name. `self` is left out, so a node does not clash with
// the name it already has.
bool Scene::nameTaken(const std::string& name, const Node* parent, const Node* self) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return false;
    const std::vector<Node*>& same = it->second.nodes;
    if (!parent) return std::any_of(same.begin(), same.end(), [&](const Node* n) { return n != self; });
    // Under a parent a name clashes with a node outside the DAG or with a sibling; look
    // through whichever of the two lists is shorter.
    if (same.size() <= parent->children.size()) {
        return std::any_of(same.begin(), same.end(), [&](const Node* n) {
            return n != self && (!n->isDag() ||
                                 std::find(n->parents.begin(), n->parents.end(), parent) != n->parents.end());
        });
    }
    if (it->second.outsideDag > 0) return true;  // `self` here is a DAG node
    return std::any_of(parent->children.begin(), parent->children.end(),
                       [&](const Node* c) { return c != self && c->name == name; });
}

// Returns the wanted name if it is free, else its base with the lowest free number. With "pCube1"
// and "pCube2" taken, asking for "pCube1" gives "pCube3". Trailing digits are dropped before the
// search, so a taken "a7" may well become "a1".
std::string Scene::uniqueName(const std::string& wanted, const Node* parent, const Node* self) {
    if (!nameTaken(wanted, parent, self)) return wanted;
    std::string base = wanted;
    while (!base.empty() && std::isdigit(static_cast<unsigned char>(base.back()))) base.pop_back();
    // The lowest free number; the hint skips the numbers known to be taken.
    unsigned long& hint = suffixHint(base, parent);
    for (unsigned long i = hint;; ++i) {
        std::string candidate = base + std::to_string(i);
        if (!nameTaken(candidate, parent, self)) {
            // The hint is set to the number returned, not one past it, because the caller has not
            // used the name yet. Once it has, the next search finds this number taken and moves
            // on.
            hint = i;
            return candidate;
        }
    }
}

// Returns null with the reason in `status` when it refuses, and does so before the node is
// attached to a parent or listed. The recursive call for a shape's transform comes after the other
// checks, so a refused shape leaves no empty transform behind.
NodePtr Scene::createNode(const std::string& typeName, const std::string& wantedName,
                          Node* parent, MStatus& status) {
    dataChanged();
    const NodeType* type = findNodeType(typeName);
    if (!type || type->kind == MFn::kWorld) {
        status = MStatus(MStatus::kInvalidParameter, "Unknown node type: " + typeName);
        return nullptr;
    }
    for (char c : wantedName)
        if (!validNameChar(c)) {
            status = MStatus(MStatus::kInvalidParameter, "Invalid node name: " + wantedName);
            return nullptr;
        }
    auto node = std::make_shared<Node>();
    node->type = type;
    node->serial = nextSerial_++;
    // The type's attributes come first in the node's own list, each at the place it has on the
    // type. attributeNamed and slotFor rely on this when they use a place found on the type as a
    // place on the node.
    node->attributes.shareStatic(type->attributes);
    if (node->isDag()) {
        Node* p = parent ? parent : world_.get();
        if (!p->has(MFn::kTransform) && p != world_.get()) {
            status = MStatus(MStatus::kInvalidParameter, "A " + typeName + " can only be placed under a transform");
            return nullptr;
        }
        if (!p->has(MFn::kTransform) && node->has(MFn::kShape)) {
            // A shape needs a transform above it: make one, as the host does.
            NodePtr xf = createNode("transform", "", nullptr, status);
            if (!xf) return nullptr;
            p = xf.get();
        }
        // Unnamed shapes under a given parent take the parent's name plus "Shape". A name
        // made up here is unique in the whole scene; a given one among the siblings.
        std::string base = wantedName;
        // A shape under "pCube1" is called "pCube1Shape". A mesh created without a parent starts
        // from "meshShape1" instead, even though the transform made for it has a name by now.
        if (base.empty() && node->has(MFn::kShape)) base = parent ? p->name + "Shape" : typeName + "Shape1";
        if (base.empty()) base = typeName + "1";
        node->name = uniqueName(base, wantedName.empty() ? nullptr : p, nullptr);
        node->parents.push_back(p);
        p->children.add(node.get());
        dagChanged();
    } else {
        node->name = uniqueName(wantedName.empty() ? typeName + "1" : wantedName, nullptr, nullptr);
    }
    // From here on the node can be found. The name was settled first, so the search for a free one
    // did not see the node itself.
    nodes_.push_back(node);
    indexName(*node);
    status = MStatus::kSuccess;
    return node;
}

// The new name is checked before anything is touched, so a refusal leaves the indexes alone. The
// name actually given may differ from the wanted one if a sibling under the first parent, or a
// node outside the DAG, already has it.
MStatus Scene::rename(Node& node, const std::string& newName) {
    if (newName.empty()) return MStatus(MStatus::kInvalidParameter, "Empty name");
    for (char c : newName)
        if (!validNameChar(c)) return MStatus(MStatus::kInvalidParameter, "Invalid node name: " + newName);
    const Node* parent = node.isDag() && !node.parents.empty() ? node.parents.front() : nullptr;
    // The order counts: unindexName and releaseSuffix both need the old name, and with the node
    // out of the index and its number free, uniqueName can give the same number back.
    unindexName(node);
    releaseSuffix(node);
    node.name = uniqueName(newName, parent, &node);
    indexName(node);
    return MStatus::kSuccess;
}

// With `instance` the child gains one more parent and keeps the others; without it the child
// leaves all its parents and ends up under the new one. The refusals come before the first change,
// so a failed call leaves the hierarchy as it was.
MStatus Scene::reparent(Node& child, Node& parent, bool instance) {
    dataChanged();
    if (!child.isDag() || &child == world_.get())
        return MStatus(MStatus::kInvalidParameter, "Only DAG nodes can be parented");
    if (&parent != world_.get() && !parent.has(MFn::kTransform))
        return MStatus(MStatus::kInvalidParameter, "A parent must be a transform or the world");
    // Refuse cycles: the new parent must not lie below the child.
    std::vector<const Node*> stack{&parent};
    while (!stack.empty()) {
        const Node* n = stack.back();
        stack.pop_back();
        if (n == &child) return MStatus(MStatus::kInvalidParameter, "A node cannot be parented below itself");
        for (const Node* p : n->parents) stack.push_back(p);
    }
    bool already = std::find(child.parents.begin(), child.parents.end(), &parent) != child.parents.end();
    if (instance && already) return MStatus(MStatus::kInvalidParameter, "Already a child of that parent");
    // An instance is refused on a name clash where a move renames the child: one node has one
    // name, so a new one would show in its other places too.
    if (instance && nameTaken(child.name, &parent, &child))
        return MStatus(MStatus::kInvalidParameter, "The parent already has a child named " + child.name);
    if (!instance) {
        // Must come before the parents are cleared, as releaseSuffix finds the contexts to lower
        // through them.
        releaseSuffix(child);
        for (Node* p : child.parents) p->children.remove(&child);
        child.parents.clear();
    }
    if (!instance && nameTaken(child.name, &parent, &child)) {
        unindexName(child);
        child.name = uniqueName(child.name, &parent, &child);
        indexName(child);
    }
    child.parents.push_back(&parent);
    parent.children.add(&child);
    dagChanged();
    return MStatus::kSuccess;
}

// ---- DAG paths -----------------------------------------------------------------------------
DagCache& Scene::cacheOf(const Node& n) const {
    // Made on first use, also through a const node, as it holds nothing but derived values. The
    // cache sits behind a pointer of its own, so a reference to it stays good while other nodes
    // get theirs.
    if (!n.dagCache) n.dagCache = std::make_unique<DagCache>();
    return *n.dagCache;
}

// The number of ways from the world down to the node, which is also its number of instances. A
// node under two parents that have 2 and 1 paths has 3; a node without parents has 0. Raising
// dagGeneration_ makes the kept counts stale at once, without a visit to the nodes.
size_t Scene::pathCount(const Node& node) const {
    // A count that holds is answered without the walk.
    if (&node != world_.get() && node.dagCache && node.dagCache->pathsAt == dagGeneration_) return node.dagCache->paths;
    // Up to the nearest node whose count holds, then each count from its parents' on the way
    // down; a node with several parents sums theirs.
    std::vector<const Node*> pending{&node};
    while (!pending.empty()) {
        const Node* n = pending.back();
        DagCache& c = cacheOf(*n);
        if (n == world_.get()) {
            c.paths = 1;
            c.pathsAt = dagGeneration_;
        }
        // A node with several children on the stack can have been pushed more than once. The later
        // copies find the count already made and are just removed.
        if (c.pathsAt == dagGeneration_) {
            pending.pop_back();
            continue;
        }
        ++dagWork.pathSteps;
        size_t sum = 0;
        bool ready = true;
        for (const Node* p : n->parents) {
            const DagCache& pc = cacheOf(*p);
            if (pc.pathsAt == dagGeneration_ || p == world_.get()) {
                sum += p == world_.get() ? 1 : pc.paths;
            } else {
                ready = false;
                pending.push_back(p);
            }
        }
        // The node stays on the stack below the parents just pushed and is summed anew when they
        // are done. The partial sum is thrown away.
        if (!ready) continue;
        c.paths = sum;
        c.pathsAt = dagGeneration_;
        pending.pop_back();
    }
    return cacheOf(node).paths;
}

// Each path runs from the top node to this one, without the world. The order follows the parents,
// and the place in this list is the index that worldMatrix and its relatives take in
// evaluateOutput, so a change of order would change what those plugs mean.
std::vector<std::vector<Node*>> Scene::allPaths(const Node& node) const {
    std::vector<std::vector<Node*>> out;
    if (!node.isDag() || &node == world_.get()) return out;
    if (pathCount(node) == 1) {
        // One path: the walk up through single parents.
        std::vector<Node*> path;
        for (const Node* n = &node; n != world_.get() && !n->parents.empty(); n = n->parents.front())
            path.push_back(const_cast<Node*>(n));
        std::reverse(path.begin(), path.end());
        out.push_back(std::move(path));
        return out;
    }
    // Each path of each parent, extended by this node. A child of the world is a path of its own,
    // as allPaths gives nothing for the world.
    for (Node* p : node.parents) {
        if (p == world_.get()) {
            out.push_back({const_cast<Node*>(&node)});
            continue;
        }
        for (auto& up : allPaths(*p)) {
            up.push_back(const_cast<Node*>(&node));
            out.push_back(std::move(up));
        }
    }
    return out;
}

std::string Scene::fullPathName(const std::vector<Node*>& path) const {
    size_t length = 0;
    // One bar and the name for each node: "a" above "bc" gives 2 + 3 = 5 characters, "|a|bc".
    // Reserving them first keeps a deep path to one allocation.
    for (const Node* n : path) length += 1 + n->name.size();
    std::string s;
    s.reserve(length);
    for (const Node* n : path) s.append(1, '|').append(n->name);
    dagWork.pathChars += s.size();
    return s;
}

PathLink::~PathLink() {
    // A long chain held only here goes link by link rather than by one nested release per
    // node, which a deep hierarchy would take past the stack. Links are never made const.
    PathPtr next = std::move(up);
    while (next && next.use_count() == 1) next = std::move(const_cast<PathLink&>(*next).up);
}

// The same path as the first one of allPaths, as a chain from the node upward. Siblings share the
// links above them, so naming many children of one group does not copy its path for each. Null for
// the world, for a node outside the DAG and for one without a path.
PathPtr Scene::firstPathLink(const Node& node) const {
    if (!node.isDag() || &node == world_.get() || pathCount(node) == 0) return nullptr;
    // A changed hierarchy makes the kept chains wrong, so the map is emptied before its first use
    // after the change. Chains a caller still holds live on through their shared pointers.
    if (firstPathsAt_ != dagGeneration_) {
        firstPaths_.clear();
        firstPathsAt_ = dagGeneration_;
    }
    // The first path goes through the first parent that has one (as allPaths lists them):
    // up to the nearest node whose first path is kept, then one link per node on the way down.
    auto firstParent = [&](const Node& n) -> const Node* {
        for (const Node* p : n.parents)
            if (p == world_.get() || pathCount(*p) > 0) return p;
        return nullptr;
    };
    std::vector<const Node*> below;
    PathPtr up;
    for (const Node* n = &node; n && n != world_.get(); n = firstParent(*n)) {
        auto kept = firstPaths_.find(n);
        if (kept != firstPaths_.end()) {
            up = kept->second;
            break;
        }
        below.push_back(n);
    }
    // From the topmost missing node down, as each link needs the finished one above it. The length
    // counts nodes, so the topmost link has 1.
    for (size_t i = below.size(); i-- > 0;) {
        ++dagWork.pathLinks;
        up = std::make_shared<PathLink>(PathLink{share(below[i]), up, up ? up->length + 1 : 1u, 0});
        firstPaths_.emplace(below[i], up);
    }
    return up;
}

std::string Scene::fullPathName(const PathLink& tail) const {
    // Filled from the end, each name once.
    size_t length = 0;
    for (const PathLink* l = &tail; l; l = l->up.get()) length += 1 + l->node->name.size();
    // The string starts out as bars alone, so only the names need copying. For "bc" below "a" the
    // length is 5: "bc" goes to 3, one bar is stepped over, "a" goes to 1, and the result is
    // "|a|bc".
    std::string s(length, '|');
    size_t end = length;
    for (const PathLink* l = &tail; l; l = l->up.get()) {
        const std::string& name = l->node->name;
        end -= name.size();
        name.copy(&s[end], name.size());
        --end;
    }
    dagWork.pathChars += s.size();
    return s;
}

namespace {
// Paths above a node that matches the first component: all of them, or for an absolute
// name only the one from the world.
size_t pathsAbove(const Scene& sc, const Node& n, bool absolute, const Node* world) {
    if (!absolute) return sc.pathCount(n);
    return std::find(n.parents.begin(), n.parents.end(), world) != n.parents.end() ? 1 : 0;
}
// Number of DAG paths of `n` whose components above it match comps[0..i].
size_t countUp(const Scene& sc, const Node& n, const std::vector<std::string>& comps, int i, bool absolute,
               const Node* world) {
    // `i` is the component the parent must match, and -1 means the run is used up. The counts of
    // several matching parents add up, so a node instanced under two parents named "a" counts
    // twice for "a|b". The world itself is not taken as a component.
    if (i < 0) return pathsAbove(sc, n, absolute, world);
    size_t c = 0;
    for (const Node* p : n.parents)
        if (p != world && p->name == comps[static_cast<size_t>(i)]) c += countUp(sc, *p, comps, i - 1, absolute, world);
    return c;
}
// Calls `visit(end)` for each chain of children below `n` that matches comps[i + 1..];
// false from `visit` stops the walk.
template <typename Visit>
bool walkDown(const Node& n, const std::vector<std::string>& comps, size_t i, Visit& visit) {
    // `i` is the component that `n` itself has matched. With instances two chains can end at the
    // same node, so `visit` may get one node more than once; findByName and match allow for that.
    if (i + 1 == comps.size()) return visit(n);
    for (const Node* c : n.children)
        if (c->name == comps[i + 1] && !walkDown(*c, comps, i + 1, visit)) return false;
    return true;
}
}  // namespace

// Hands `visit` the nodes that end a path matching the run, each with the number of its paths
// found that way, and stops when `visit` returns false. `comps` must not be empty. `visit` must
// not rename, create or drop nodes, as the loops walk the name index itself.
template <typename Visit>
void Scene::forEachPathEnd(const std::vector<std::string>& comps, bool absolute, Visit visit) const {
    // Start from whichever end of the run fewer nodes are named after (one name is one
    // lookup).
    const std::vector<Node*>& last = named(comps.back());
    const std::vector<Node*>& first = comps.size() > 1 ? named(comps.front()) : last;
    // With one node named "grp" and 500 named "mesh", "grp|mesh" is walked down from the one group
    // instead of up from the 500 meshes. A single component makes both lists the same one, so it
    // goes to the second loop.
    if (first.size() < last.size()) {
        for (const Node* top : first) {
            if (!top->isDag()) continue;
            const size_t above = pathsAbove(*this, *top, absolute, world_.get());
            if (above == 0) continue;
            auto each = [&](const Node& end) { return visit(end, above); };
            if (!walkDown(*top, comps, 0, each)) return;
        }
        return;
    }
    for (const Node* end : last) {
        if (!end->isDag()) continue;
        // The last component is matched by the lookup already, so climbing starts at the one
        // before it. For a single component that is -1, and the paths of the node itself are
        // counted.
        const size_t count = countUp(*this, *end, comps, static_cast<int>(comps.size()) - 2, absolute, world_.get());
        if (count > 0 && !visit(*end, count)) return;
    }
}

// Hands the nodes over from the last to the first. The full name is needed when no run is unique:
// with "|a|b" and "|c|a|b" in the scene, "a|b" names both, and only the leading bar tells the
// first one apart.
std::string Scene::partialPathName(const std::vector<Node*>& path) const {
    size_t i = path.size();
    std::string s = shortestUniqueRun([&]() -> const Node* { return i ? path[--i] : nullptr; });
    return s.empty() ? fullPathName(path) : s;
}

std::string Scene::partialPathName(const PathLink& tail) const {
    const PathLink* l = &tail;
    std::string s = shortestUniqueRun([&]() -> const Node* {
        const Node* n = l ? l->node.get() : nullptr;
        l = l ? l->up.get() : nullptr;
        return n;
    });
    return s.empty() ? fullPathName(tail) : s;
}

std::string Scene::shortestUniqueRun(const std::function<const Node*()>& nextUp) const {
    // The run of the path's last components grows by one node above at a time until it
    // names exactly one path in the scene; empty when even the whole path does not.
    std::vector<std::string> comps;
    for (const Node* n = nextUp(); n; n = nextUp()) {
        // Each round puts one more name in front and asks again. With "mesh" under both "left" and
        // "right", "mesh" counts 2 and "left|mesh" counts 1, so that is the answer. Counting stops
        // at 2, as the exact number no longer matters.
        comps.insert(comps.begin(), n->name);
        size_t matches = 0;
        forEachPathEnd(comps, false, [&](const Node&, size_t count) {
            matches += count;
            return matches < 2;
        });
        if (matches == 1) {
            std::string s;
            for (size_t i = 0; i < comps.size(); ++i) s += (i ? "|" : "") + comps[i];
            dagWork.pathChars += s.size();
            return s;
        }
    }
    return std::string();
}

// Null means either that there is no such node or that the name fits several; callers cannot tell
// which from the result. A name without a bar is looked up as it stands, wildcards having no
// meaning here.
NodePtr Scene::findByName(const std::string& name) const {
    if (name.empty()) return nullptr;
    if (name == "world") return world_;
    if (name.find('|') == std::string::npos) {
        const std::vector<Node*>& same = named(name);
        return same.size() == 1 ? share(same.front()) : nullptr;  // none, or an ambiguous short name
    }
    std::vector<std::string> comps = splitPath(name);
    if (comps.empty()) return nullptr;
    const Node* found = nullptr;
    bool ambiguous = false;
    forEachPathEnd(comps, name[0] == '|', [&](const Node& end, size_t) {
        // Several paths to one instanced node are no ambiguity, since the answer is a node and not
        // a path. The first different end settles it and stops the walk.
        ambiguous = found && found != &end;
        found = &end;
        return !ambiguous;
    });
    return ambiguous ? nullptr : share(found);
}

std::vector<NodePtr> Scene::match(const std::string& pattern) const {
    std::vector<NodePtr> out;
    bool byPath = pattern.find('|') != std::string::npos;
    if (pattern.find_first_of("*?") == std::string::npos) {
        // No wildcard: the name index has the nodes, listed in creation order as the scan would.
        std::vector<const Node*> found;
        if (!byPath) {
            const std::vector<Node*>& same = named(pattern);
            found.assign(same.begin(), same.end());
        } else {
            const bool absolute = pattern[0] == '|';
            std::vector<std::string> comps = splitPath(pattern);
            std::string canonical = absolute ? "|" : "";
            for (size_t i = 0; i < comps.size(); ++i) canonical += (i ? "|" : "") + comps[i];
            // An empty component names no path: no node has an empty name.
            if (comps.empty() || canonical != pattern) return out;
            forEachPathEnd(comps, absolute, [&](const Node& end, size_t) {
                found.push_back(&end);
                return true;
            });
        }
        // The lists of the name index are not in creation order after a rename, and instances can
        // bring one node several times. Sorting by serial restores the order and puts equal nodes
        // side by side, which std::unique needs.
        std::sort(found.begin(), found.end(), [](const Node* a, const Node* b) { return a->serial < b->serial; });
        found.erase(std::unique(found.begin(), found.end()), found.end());
        for (const Node* n : found) out.push_back(share(n));
        return out;
    }
    for (auto& n : nodes_) {
        if (!n->alive) continue;
        bool ok = false;
        if (!byPath) {
            ok = wildcardMatch(pattern.c_str(), n->name.c_str());
        } else {
            for (auto& path : allPaths(*n)) {
                std::string full = fullPathName(path);
                // A pattern without a leading bar may begin at any depth: "grp|m*" becomes
                // "*|grp|m*" and fits "|top|grp|m1" as well as "|grp|m1". A star takes bars too,
                // so it can span several levels.
                std::string pat = pattern[0] == '|' ? pattern : "*|" + pattern;
                if (wildcardMatch(pat.c_str(), full.c_str())) ok = true;
            }
        }
        if (ok) out.push_back(n);
    }
    return out;
}

// ---- attributes and plugs ----------------------------------------------------------------
int Scene::findAttribute(const Node& n, const std::string& name) {
    ++get().work.nameLookups;
    return attributeNamed(n, name);
}

int Scene::attributeNamed(const Node& n, const std::string& name) {
    // A static attribute is found through its type's index; names the index lacks
    // (attributes the node added) are searched.
    if (n.type) {
        const auto known = n.type->attributeIndex.find(name);
        if (known != n.type->attributeIndex.end()) return static_cast<int>(known->second);
    }
    for (size_t i = 0; i < n.attributes.size(); ++i)
        if (n.attributes[i]->longName == name || n.attributes[i]->shortName == name) return static_cast<int>(i);
    return -1;
}

// The first node of a type looks all names up at once and keeps their places, with -1 for a
// missing one; later nodes of the type cost one map lookup. Null does not prove the node lacks the
// attribute: one added to the node is not on the type, which is why localChannel goes on to search
// by name.
const AttrDef* TypePlaces::of(const Node& n, size_t i) {
    if (!n.type || i >= names_.size()) return nullptr;
    auto [at, fresh] = places_.try_emplace(n.type);
    if (fresh) {
        at->second.reserve(names_.size());
        for (const std::string& name : names_) {
            ++Scene::get().work.nameLookups;
            const auto known = n.type->attributeIndex.find(name);
            at->second.push_back(known == n.type->attributeIndex.end() ? -1 : static_cast<int>(known->second));
        }
    }
    const int place = at->second[i];
    return place < 0 ? nullptr : n.type->attributes[static_cast<size_t>(place)].get();
}

namespace {
// Searches the attribute tree depth first for a (possibly nested) child name.
bool findDeep(const AttrDef& a, const std::string& name, std::vector<const AttrDef*>& chain) {
    // On success `chain` keeps the whole route from the top attribute to the one found, which
    // parsePlugPath turns into steps. On failure it is left as it was. A parent is tested before
    // its children, so it wins if both bear the name.
    chain.push_back(&a);
    if (a.longName == name || a.shortName == name) return true;
    for (auto& c : a.children)
        if (findDeep(*c, name, chain)) return true;
    chain.pop_back();
    return false;
}
}  // namespace

// "input[2].inputGeometry" becomes two steps, `input` with index 2 and `inputGeometry` without
// one. A false result can leave the steps read so far in `out`, so callers must not use it then.
bool Scene::parsePlugPath(const Node& n, const std::string& text, PlugPath& out) const {
    // Counted once for the whole text, which is why the lookups below call attributeNamed and not
    // findAttribute, which counts by itself.
    ++work.nameLookups;
    out.clear();
    // Most paths are one attribute's own name: found without taking the text apart.
    if (text.find_first_of(".[") == std::string::npos) {
        const int i = attributeNamed(n, text);
        if (i >= 0) {
            out.push_back({n.attributes[static_cast<size_t>(i)].get(), false, 0});
            return true;
        }
    }
    size_t pos = 0;
    const AttrDef* current = nullptr;
    while (pos < text.size()) {
        size_t end = pos;
        while (end < text.size() && text[end] != '.' && text[end] != '[') ++end;
        std::string name = text.substr(pos, end - pos);
        if (name.empty()) return false;
        const AttrDef* a = nullptr;
        if (!current) {
            int i = attributeNamed(n, name);
            if (i >= 0) {
                a = n.attributes[static_cast<size_t>(i)].get();
            } else {
                // A child name given on its own ("tx"): walk down from its top-level parent.
                for (size_t t = 0; t < n.attributes.size(); ++t) {
                    std::vector<const AttrDef*> chain;
                    if (findDeep(*n.attributes[t], name, chain)) {
                        // The parents of the child are put in front as plain steps, so "tx" gives
                        // the same path as the spelled-out form with its compound. Paths are
                        // compared step by step, and a shorter one would not find the connections.
                        for (size_t k = 0; k + 1 < chain.size(); ++k) out.push_back({chain[k], false, 0});
                        a = chain.back();
                        break;
                    }
                }
            }
        } else {
            for (auto& c : current->children)
                if (c->longName == name || c->shortName == name) a = c.get();
        }
        if (!a) return false;
        PlugStep step{a, false, 0};
        pos = end;
        if (pos < text.size() && text[pos] == '[') {
            size_t close = text.find(']', pos);
            // An index needs a closing bracket, at least one character between, and an attribute
            // that is an array.
            if (close == std::string::npos || close == pos + 1 || !a->array) return false;
            std::string digits = text.substr(pos + 1, close - pos - 1);
            // Nine digits at most reach 999999999, which fits an unsigned of 32 bits, so neither
            // stoul nor the cast below can overflow.
            if (digits.size() > 9) return false;
            for (char c : digits)
                if (!std::isdigit(static_cast<unsigned char>(c))) return false;
            step.indexed = true;
            step.index = static_cast<unsigned>(std::stoul(digits));
            pos = close + 1;
        }
        out.push_back(step);
        current = a;
        if (pos < text.size()) {
            // After a name or an index the text either ends or goes on with a dot and something
            // behind it. "a[1]x", "a[1][2]" and "a." are refused here.
            if (text[pos] != '.') return false;
            ++pos;
            if (pos == text.size()) return false;
        }
    }
    return !out.empty();
}

// The last step normally names the plug by itself, as parsePlugPath can find it again from there.
// If an array lies above it the full path is written, else the index would be lost:
// "input[2].inputGeometry", not "inputGeometry".
std::string Scene::plugName(const Node& n, const PlugPath& p, bool longNames, bool withNode) const {
    std::string s = withNode ? n.name + "." : "";
    bool needsFull = false;
    for (size_t i = 0; i + 1 < p.size(); ++i)
        if (p[i].attr->array) needsFull = true;
    size_t first = needsFull ? 0 : (p.empty() ? 0 : p.size() - 1);
    for (size_t i = first; i < p.size(); ++i) {
        if (i > first) s += ".";
        s += longNames ? p[i].attr->longName : p[i].attr->shortName;
        if (p[i].indexed) s += "[" + std::to_string(p[i].index) + "]";
    }
    return s;
}

MStatus Scene::addDynamicAttribute(Node& n, AttrPtr a, const std::string& parentName) {
    dataChanged();
    layoutChanged();
    if (a->longName.empty()) return MStatus(MStatus::kInvalidParameter, "An attribute needs a long name");
    if (a->shortName.empty()) a->shortName = a->longName;
    a->dynamic = true;
    // Nested names count as taken as well, because parsePlugPath finds a child by its bare name; a
    // second attribute of that name would make such text mean something else.
    auto clash = [&](const std::string& name) {
        if (findAttribute(n, name) >= 0) return true;
        for (size_t t = 0; t < n.attributes.size(); ++t) {
            std::vector<const AttrDef*> chain;
            if (findDeep(*n.attributes[t], name, chain)) return true;
        }
        return false;
    };
    if (clash(a->longName) || (a->shortName != a->longName && clash(a->shortName)))
        return MStatus(MStatus::kInvalidParameter, "Attribute already exists: " + a->longName);
    if (!parentName.empty()) {
        int pi = findAttribute(n, parentName);
        if (pi < 0) return MStatus(MStatus::kInvalidParameter, "No parent attribute " + parentName);
        AttrDef* parent = n.attributes[static_cast<size_t>(pi)].get();
        if (parent->kind != AttrKind::Compound || !parent->dynamic)
            return MStatus(MStatus::kInvalidParameter, "Parent is not a dynamic compound: " + parentName);
        a->parent = parent;
        // Added at the end, so the existing children keep their places and the slots parallel to
        // them stay right.
        parent->children.push_back(a);
        layoutChanged();
        // Slots already made for the parent must grow along with it: one child slot for a plain
        // compound, one in each element for an array. If there is no slot yet, slotFor will shape
        // it with the new child included.
        Slot* ps = n.slots.find(static_cast<size_t>(pi));
        if (!ps) return MStatus::kSuccess;
        if (!parent->array) {
            ps->children.resize(parent->children.size());
            initSlot(ps->children.back(), *a);
        }
        for (auto& e : ps->elements) {
            e.second.children.resize(parent->children.size());
            initSlot(e.second.children.back(), *a);
        }
        return MStatus::kSuccess;
    }
    n.attributes.push_back(a);
    layoutChanged();
    return MStatus::kSuccess;
}

// Walks from the top attribute's slot down the steps. Without `create` a missing slot gives null,
// which readers take as "not set"; with it the missing parts are made on the way. Null also comes
// back for a path that does not fit the attributes, even with `create`.
Slot* Scene::slotFor(Node& n, const PlugPath& p, bool create) {
    ++work.slotLookups;
    if (p.empty()) return nullptr;
    const AttrDef* top = p[0].attr;
    if (top->pointArray && p[0].indexed) return nullptr;  // its elements are numbers, not slots
    // A static attribute's place is checked on the type's list, which every node of the type
    // shares (and the cache keeps); others on the node's own.
    size_t at = top->slotHint;
    const bool onType = n.type && at < n.type->attributes.size() && n.type->attributes[at].get() == top;
    if (!onType && (at >= n.attributes.size() || n.attributes[at].get() != top)) {
        at = 0;
        while (at < n.attributes.size() && n.attributes[at].get() != top) ++at;
        if (at == n.attributes.size()) return nullptr;
        top->slotHint = at;
    }
    Slot* s = n.slots.find(at);
    if (!s) {
        if (!create) return nullptr;
        bool made = false;
        s = &n.slots.make(at, n.attributes.size(), made);
        if (!top->array) initSlot(*s, *top);
        // A new slot counts as a layout change because a ResolvedRead may remember that there was
        // none and answer with the default. Raising the layout generation makes it look again.
        layoutChanged();
    }
    for (size_t k = 0; k < p.size(); ++k) {
        const PlugStep& st = p[k];
        if (k > 0) {
            int ci = childIndex(p[k - 1].attr, st.attr);
            if (ci < 0) return nullptr;
            if (s->children.size() <= static_cast<size_t>(ci)) {
                if (!create) return nullptr;
                layoutChanged();  // the children move to a larger block
                s->children.resize(p[k - 1].attr->children.size());
            }
            s = &s->children[static_cast<size_t>(ci)];
        }
        if (st.attr->array) {
            // An array step without an index stands for the array itself, which makes sense only
            // at the end of the path; the result is then the slot that holds the elements.
            if (!st.indexed) return k + 1 == p.size() ? s : nullptr;
            auto it = s->elements.find(st.index);
            if (it == s->elements.end()) {
                if (!create) return nullptr;
                Slot fresh;
                initSlot(fresh, *st.attr);
                it = s->elements.emplace(st.index, std::move(fresh)).first;
                layoutChanged();
            }
            s = &it->second;
        }
    }
    return s;
}

// Answers for paths of the form points[i].coordinate, whose numbers lie packed in PointElements
// instead of in slots. `k` receives the coordinate's place. For other paths it returns null, and
// the callers go on to slotFor.
PointElements* Scene::pointsHolding(Node& n, const PlugPath& p, bool create, unsigned& k) {
    if (p.size() != 2 || !p[0].attr->pointArray || !p[0].indexed) return nullptr;
    const int child = childIndex(p[0].attr, p[1].attr);
    if (child < 0) return nullptr;
    k = static_cast<unsigned>(child);
    // The path of the array without an index, for which slotFor returns the slot that holds the
    // elements.
    const PlugPath array{{p[0].attr, false, 0}};
    Slot* s = slotFor(n, array, create);
    if (!s) return nullptr;
    return create ? &s->elements.makePoints(*p[0].attr) : s->elements.points();
}

// What the node itself stores, with no regard to connections or computed outputs; readFrom deals
// with those first. `p` must not be empty.
Value Scene::heldValue(Node& n, const PlugPath& p) {
    unsigned k = 0;
    if (const PointElements* points = pointsHolding(n, p, false, k)) return points->read(p[0].index, k);
    const Slot* s = slotFor(n, p, false);
    // A slot may exist without a value, for example when it was made along with its siblings.
    // `set` tells the two apart, so an untouched one still reads as the default.
    if (s && s->set) return s->value.get();
    return defaultValue(*p.back().attr);
}

// Null when there is none. An override that exists may belong to an earlier time, so callers
// compare its generation with timeGeneration_ before they use it.
const Slot::Override* Scene::overrideOf(Node& n, const PlugPath& p) {
    unsigned k = 0;
    if (const PointElements* points = pointsHolding(n, p, false, k)) return points->overrideOf(p[0].index, k);
    const Slot* s = slotFor(n, p, false);
    return s ? s->override.get() : nullptr;
}

// Stores a value either as the plug's own or, with `overCurve`, as an override beside it. An
// override carries the current time generation, so it stops counting when setCurrentTime raises
// that; it is not erased, just passed over. False means the path has no place on the node. Raising
// the value generations is left to writePlug.
bool Scene::hold(Node& n, const PlugPath& p, const Value& v, bool overCurve) {
    unsigned k = 0;
    if (PointElements* points = pointsHolding(n, p, true, k)) {
        const unsigned element = p[0].index;
        const bool made = overCurve ? points->writeOverride(element, k, {timeGeneration_, v}) : points->write(element, k, v);
        if (made) layoutChanged();
        return true;
    }
    Slot* s = slotFor(n, p, true);
    if (!s) return false;
    if (overCurve) {
        s->override = std::make_unique<Slot::Override>(Slot::Override{timeGeneration_, v});
    } else {
        s->value = v;
        s->set = true;
    }
    return true;
}

// The connection into exactly the first `length` steps of the path, or null; parents are not
// tried. The search uses a prefix, so nothing is copied.
const Connection* Scene::incoming(const Node& dst, const PlugPath& dp, size_t length) const {
    if (dst.inputByPlug.empty()) return nullptr;
    ++work.inputLookups;
    const auto found = dst.inputByPlug.find(PlugPathPrefix{dp.data(), std::min(length, dp.size())});
    return found == dst.inputByPlug.end() ? nullptr : &*found->second;
}

std::vector<const Connection*> Scene::connectionsOf(const Node& n) const {
    std::vector<const Connection*> all;
    all.reserve(n.outputs.size() + n.inputs.size());
    size_t out = 0, in = 0;
    while (out < n.outputs.size() || in < n.inputs.size()) {
        // Merges two lists that are both in the order the connections were made. A node connected
        // to itself has the connection in both: outputs {2, 5} and inputs {3, 5} give 2, 3, 5, 5,
        // and as the equal ones are neighbours, the step below drops one.
        const bool takeOut = in == n.inputs.size() || (out < n.outputs.size() && n.outputs[out]->serial <= n.inputs[in]->serial);
        all.push_back(&*(takeOut ? n.outputs[out++] : n.inputs[in++]));
    }
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
}

void Scene::dropFromIndexes(ConnectionRef connection) {
    // A plug has one incoming connection, so the destination index loses its entry by key. A
    // source can feed many plugs, so there the entries under its path are searched for this very
    // connection.
    connection->dst->inputByPlug.erase(connection->dstPath);
    auto& fed = connection->src->outputByPlug;
    for (auto [at, end] = fed.equal_range(connection->srcPath); at != end; ++at)
        if (at->second == connection) {
            fed.erase(at);
            break;
        }
}

// Takes the connection by value: callers pass an iterator stored in the index entry that is erased
// here. The list entry goes last, since the steps before it still read from it. The connection
// must be in both nodes' lists, as erasing the end iterator is undefined.
void Scene::unlink(ConnectionRef connection) {
    auto drop = [connection](std::vector<ConnectionRef>& list) {
        list.erase(std::find(list.begin(), list.end(), connection));
    };
    drop(connection->src->outputs);
    drop(connection->dst->inputs);
    dropFromIndexes(connection);
    connections_.erase(connection);
    layoutChanged();
    valuesChanged();
}

const Connection* Scene::feeding(const Node& n, const PlugPath& p, size_t& length) const {
    length = 0;
    if (n.inputs.empty()) return nullptr;
    // A node with a few inputs has them checked in one pass. Otherwise the inputs of the plug's
    // first step lie together in the index, the plug's parents among them before the plug:
    // none there, and nothing feeds it; a few (a compound's children), and one pass over them
    // finds the nearest; more, and each parent is looked up.
    constexpr size_t kFewInputs = 8;
    const Connection* nearest = nullptr;
    auto consider = [&](const PlugPath& fed, const Connection& c) {
        // Accepts a connection into the plug or a parent of it, and replaces the one found so far
        // only by a longer match. For input[2].inputGeometry, a connection into input[2] gives
        // length 1 and one into the whole plug gives 2, which wins.
        if (fed.size() > length && fed.size() <= p.size() && std::equal(fed.begin(), fed.end(), p.begin())) {
            nearest = &c;
            length = fed.size();
        }
    };
    ++work.inputLookups;
    if (n.inputs.size() <= kFewInputs) {
        for (ConnectionRef c : n.inputs) consider(c->dstPath, *c);
        return nearest;
    }
    // Searching for the first step alone lands on the earliest input at or below it. From there
    // the plug's parents come before the plug, so the pass can end at the first path that sorts
    // after the plug.
    auto at = n.inputByPlug.lower_bound(PlugPathPrefix{p.data(), 1});
    if (at == n.inputByPlug.end() || at->first.front() != p.front()) return nullptr;
    size_t seen = 0;
    for (; at != n.inputByPlug.end() && seen <= kFewInputs && !PlugPathLess()(p, at->first); ++at, ++seen)
        consider(at->first, *at->second);
    // If the pass gave up after more than eight entries, what it found may not be the nearest, so
    // the answer is looked up anew. Going from the full path upward, the first hit is the nearest,
    // and `length` is left at its size, or at 0 if there is none.
    if (seen <= kFewInputs) return nearest;
    for (length = p.size(); length > 0; --length)
        if (const Connection* c = incoming(n, p, length)) return c;
    return nullptr;
}

// The order of precedence is a connection, then a computed output, then the stored value, then the
// default. An array without an index has no single value and reads as empty. The depth grows by
// one for each connection followed.
Value Scene::readPlug(Node& n, const PlugPath& p, int depth) {
    ++workCounts().plugReads;
    if (p.empty() || depth > kMaxEvalDepth) return std::monostate();
    if (p.back().attr->array && !p.back().indexed) return std::monostate();
    // A connection into the plug or into one of its parents feeds it, the nearest one first.
    size_t len = 0;
    const Connection* c = feeding(n, p, len);
    return readFrom(n, p, c, len, depth);
}

Value Scene::readFrom(Node& n, const PlugPath& p, const Connection* c, size_t len, int depth) {
    if (c) {
        if (len == p.size()) {
            // An override can exist only where a curve feeds the plug itself, as writePlug allows
            // it nowhere else, so it is looked for only when the connection reaches the full path.
            // It wins while the time stands still.
            const Slot::Override* o = overrideOf(n, p);
            if (o && o->generation == timeGeneration_) return o->value;
            return readPlug(*c->src, c->srcPath, depth + 1);
        }
        // Map the rest of the path onto the source's children by position.
        PlugPath srcPath = c->srcPath;
        // If compound A is fed by compound B, reading A's second child reads B's second child,
        // whatever the two are called. Indexes are carried over. A source with fewer children
        // gives an empty value.
        for (size_t k = len; k < p.size(); ++k) {
            const AttrDef* parentDef = attrOf(srcPath);
            int ci = childIndex(p[k - 1].attr, p[k].attr);
            if (!parentDef || ci < 0 || static_cast<size_t>(ci) >= parentDef->children.size())
                return std::monostate();
            srcPath.push_back({parentDef->children[static_cast<size_t>(ci)].get(), p[k].indexed, p[k].index});
        }
        return readPlug(*c->src, srcPath, depth + 1);
    }
    bool handled = false;
    // `handled` is needed because an empty value alone would not say whether the plug is a
    // computed one.
    Value computed = evaluateOutput(n, p, depth, handled);
    if (handled) return computed;
    return heldValue(n, p);
}

// Sorts a plug into one of two quick forms or leaves it to the full evaluation. Stored means
// nothing feeds or computes it; TimeCurve means a curve without inputs feeds the plug directly.
// The connection found goes back to the caller, so that one read need not search for it again.
// False means the plug has no single value.
bool Scene::resolveRead(Node& n, const PlugPath& p, ResolvedRead& resolved, const Connection*& c, size_t& len) {
    resolved = ResolvedRead();
    resolved.layoutAt = layoutGeneration_;
    c = nullptr;
    if (p.empty() || (p.back().attr->array && !p.back().indexed)) return false;
    c = feeding(n, p, len);
    // A point's coordinates are held in their shape's point array, not a slot: read whole.
    if (p[0].attr->pointArray && p[0].indexed) return true;
    if (c) {
        if (len == p.size() && computedOutput(*c->src, c->srcPath) == Output::FreeTimeCurve) {
            resolved.kind = ResolvedRead::Kind::TimeCurve;
            // The slot is kept here for a possible override; the plug's own stored value does not
            // count while the curve feeds it.
            resolved.slot = slotFor(n, p, false);
            resolved.curve = c->src;
            takeStored(resolved);
        }
        return true;
    }
    if (computedOutput(n, p) != Output::None) return true;
    resolved.kind = ResolvedRead::Kind::Stored;
    resolved.slot = slotFor(n, p, false);
    resolved.defaultNumber = p.back().attr->defaultNumber;
    takeStored(resolved);
    return true;
}

// Copies what the slot and the curve hold at this moment. The slot pointer must still be good, so
// callers make sure first that the layout has not changed. `overridden` says that an override
// exists, not that it is current.
void Scene::takeStored(ResolvedRead& resolved) const {
    const Slot* s = resolved.slot;
    resolved.storedAt = storedGeneration_;
    resolved.stored = s && s->set ? asNumber(s->value.get()) : resolved.defaultNumber;
    resolved.overridden = s && s->override;
    if (resolved.curve) resolved.keys = resolved.curve->curve.view();
}

// Answers a repeated read without a search. False means that the layout has changed or that the
// plug needs full evaluation. A step in time leaves the stored copies valid, since the curve is
// evaluated at currentTime_ here and the override's generation is compared anew.
bool Scene::readResolvedAgain(ResolvedRead& resolved, double& v) {
    // A layout change moves the stored generation too: while that stands, so does the layout.
    if (resolved.storedAt != storedGeneration_) {
        if (resolved.layoutAt != layoutGeneration_) return false;
        takeStored(resolved);
    }
    switch (resolved.kind) {
        case ResolvedRead::Kind::Stored:
            ++work.plugReads;
            v = resolved.stored;
            return true;
        case ResolvedRead::Kind::TimeCurve: {
            work.plugReads += 2;  // the plug and the curve's output, as a whole read counts them
            const Slot::Override* over = resolved.overridden ? resolved.slot->override.get() : nullptr;
            if (over && over->generation == timeGeneration_)
                v = asNumber(over->value);
            else
                v = resolved.keys.evaluate(currentTime_, resolved.segment);
            return true;
        }
        case ResolvedRead::Kind::General:
            break;
    }
    return false;
}

double Scene::readNumber(Node& n, const PlugPath& p, ResolvedRead& resolved) {
    double v = 0;
    if (readResolved(resolved, v)) return v;
    // Still resolved for this layout and yet no answer: the plug is known to need the full
    // evaluation, so searching again would gain nothing.
    if (resolved.layoutAt == layoutGeneration_) return asNumber(readPlug(n, p));
    // The search that resolves the read also serves this one read, when the plug needs the
    // whole evaluation.
    const Connection* c = nullptr;
    size_t len = 0;
    if (!resolveRead(n, p, resolved, c, len)) return asNumber(readPlug(n, p));
    if (readResolved(resolved, v)) return v;
    // readFrom is entered directly here, so the count readPlug would have made is made by hand.
    ++work.plugReads;
    return asNumber(readFrom(n, p, c, len, 0));
}

// Stores a value, or says why the plug cannot take one. A plug fed by an animation curve takes it
// as an override that lasts until the time changes. Any other connection into the plug refuses the
// write, and so does one into a parent, even from a curve.
MStatus Scene::writePlug(Node& n, const PlugPath& p, const Value& v) {
    if (p.empty()) return MStatus(MStatus::kInvalidParameter, "No plug");
    dataChanged();
    const AttrDef* a = p.back().attr;
    if (a->kind == AttrKind::Compound || (a->array && !p.back().indexed))
        return MStatus(MStatus::kInvalidParameter, "Cannot set a compound or array plug as one value");
    // From the plug up through its parents. Without inputs the loop starts at 0 and the write goes
    // straight to the slot.
    for (size_t len = n.inputs.empty() ? 0 : p.size(); len > 0; --len) {
        const Connection* c = incoming(n, p, len);
        if (!c) continue;
        if (len == p.size() && c->src->has(MFn::kAnimCurve)) {
            if (!hold(n, p, v, true)) return MStatus(MStatus::kInvalidParameter, "No such plug");
            valuesChanged();
            return MStatus::kSuccess;
        }
        return MStatus(MStatus::kFailure, "The plug " + plugName(n, p, true, true) +
                                              " is the destination of a connection and cannot be set");
    }
    if (!hold(n, p, v, false)) return MStatus(MStatus::kInvalidParameter, "No such plug");
    valuesChanged();
    return MStatus::kSuccess;
}

// ---- connections -------------------------------------------------------------------------
namespace {
// Arrays above the last step need their index, or the path names no single place. The last step
// may lack it, because connect fills it in.
bool plugEndsValid(const PlugPath& p) {
    for (size_t i = 0; i + 1 < p.size(); ++i)
        if (p[i].attr->array && !p[i].indexed) return false;
    return !p.empty();
}

}  // namespace

MStatus Scene::connect(Node& src, const PlugPath& spIn, Node& dst, const PlugPath& dpIn, bool force) {
    dataChanged();
    PlugPath sp = spIn, dp = dpIn;
    if (!plugEndsValid(sp) || !plugEndsValid(dp)) return MStatus(MStatus::kInvalidParameter, "Invalid plug");
    // An array source without an index means element 0; an array destination without one
    // means the next free element.
    if (sp.back().attr->array && !sp.back().indexed) {
        sp.back().indexed = true;
        sp.back().index = 0;
    }
    if (dp.back().attr->array && !dp.back().indexed) {
        // The larger of two candidates, one from the connections and one from the slots: an
        // element may be connected without having a slot, or have a slot without being connected,
        // and neither may be taken over.
        unsigned next = nextElementIn(dst.inputByPlug, dp, false);
        if (const Slot* s = slotFor(dst, dp, false)) next = std::max(next, s->elements.nextIndex());
        dp.back().indexed = true;
        dp.back().index = next;
    }
    if (&src == &dst && sp == dp) return MStatus(MStatus::kInvalidParameter, "Cannot connect a plug to itself");
    const auto existing = dst.inputByPlug.find(dp);
    if (existing != dst.inputByPlug.end()) {
        // Copied out of the index, because unlink erases the entry that `existing` points to.
        const ConnectionRef it = existing->second;
        if (it->src == &src && it->srcPath == sp)
            return MStatus(MStatus::kInvalidParameter, plugName(src, sp, true, true) + " is already connected to " + plugName(dst, dp, true, true));
        // Without `force` a taken destination is left as it is. With it the old connection goes,
        // but only at this point, where no refusal can follow, so a failed call does not cost the
        // plug its old input. An identical connection is refused even with `force`.
        if (!force)
            return MStatus(MStatus::kFailure, "The destination " + plugName(dst, dp, true, true) + " is already connected");
        unlink(it);
    }
    // One connection is known in five places: the list, one list on each node and one index on
    // each node. unlink undoes all five. Serials grow and the entries are appended, which keeps
    // the node lists in the order connectionsOf merges by.
    const ConnectionRef made = connections_.insert(connections_.end(), {nextConnection_++, &src, sp, &dst, dp});
    src.outputs.push_back(made);
    dst.inputs.push_back(made);
    src.outputByPlug.emplace(sp, made);
    dst.inputByPlug.emplace(dp, made);
    layoutChanged();
    valuesChanged();
    return MStatus::kSuccess;
}

// The destination finds the connection and the source must then agree exactly. No index is filled
// in as in connect, so an array element has to be given with its number.
MStatus Scene::disconnect(Node& src, const PlugPath& sp, Node& dst, const PlugPath& dp) {
    dataChanged();
    const auto found = dst.inputByPlug.find(dp);
    if (found == dst.inputByPlug.end() || found->second->src != &src || !(found->second->srcPath == sp))
        return MStatus(MStatus::kNotFound, "No such connection");
    unlink(found->second);
    return MStatus::kSuccess;
}

// ---- evaluation -------------------------------------------------------------------------
namespace {
// The order must be that of TransformChannel, since the names, and the places found for them, are
// indexed by its values.
const char* const kTransformChannelNames[] = {"translate",           "rotate",      "scale",      "rotateAxis",
                                              "rotateOrder",         "jointOrient", "scalePivot", "scalePivotTranslate",
                                              "rotatePivot",         "rotatePivotTranslate", "shear"};
}  // namespace
const char* transformChannelName(TransformChannel channel) { return kTransformChannelNames[channel]; }
TypePlaces& transformChannels() {
    static TypePlaces places({std::begin(kTransformChannelNames), std::end(kTransformChannelNames)});
    return places;
}

namespace {
// The attribute of a local channel on the node: by its place on the node's type, else (an
// attribute the node added) by name.
const AttrDef* localChannel(Node& n, TransformChannel channel) {
    if (const AttrDef* a = transformChannels().of(n, channel)) return a;
    const int i = Scene::findAttribute(n, transformChannels().names()[channel]);
    return i < 0 ? nullptr : n.attributes[static_cast<size_t>(i)].get();
}
// A plain number attribute of the node by name; 0 when it has none.
double numberOf(Scene& sc, Node& n, const AttrDef* a) {
    return a ? asNumber(sc.readPlug(n, {{a, false, 0}})) : 0.0;
}
double numberNamed(Scene& sc, Node& n, const char* name) {
    int i = Scene::findAttribute(n, name);
    return i < 0 ? 0.0 : numberOf(sc, n, n.attributes[static_cast<size_t>(i)].get());
}
struct V3 {
    double x, y, z;
};
// A compound's first three children through one plug path reused.
V3 tripleOf(Scene& sc, Node& n, const AttrDef* a) {
    double v[3] = {0.0, 0.0, 0.0};
    if (!a) return {0.0, 0.0, 0.0};
    PlugPath p{{a, false, 0}, {nullptr, false, 0}};
    for (size_t c = 0; c < 3 && c < a->children.size(); ++c) {
        p[1].attr = a->children[c].get();
        v[c] = asNumber(sc.readPlug(n, p));
    }
    return {v[0], v[1], v[2]};
}
V3 triple(Scene& sc, Node& n, const char* top) {
    const int i = Scene::findAttribute(n, top);
    return i < 0 ? V3{0.0, 0.0, 0.0} : tripleOf(sc, n, n.attributes[static_cast<size_t>(i)].get());
}
}  // namespace

// Builds the matrix from whatever `read` supplies, so the channels need not come from a node's
// plugs. Numbers `read` does not write stay 0. A joint is not asked for pivots or shear, and the
// others are not asked for a joint orientation.
MMatrix composeLocalMatrix(bool joint, const ChannelReader& read) {
    auto channel = [&](TransformChannel c) {
        double v[3] = {0.0, 0.0, 0.0};
        read(c, v);
        return V3{v[0], v[1], v[2]};
    };
    V3 t = channel(kTranslate), r = channel(kRotate), s = channel(kScale), ra = channel(kRotateAxis);
    int order = static_cast<int>(channel(kRotateOrder).x);
    if (joint) {
        // Joints: scale, rotate axis, rotation, joint orientation, translation.
        V3 jo = channel(kJointOrient);
        return scaling(s.x, s.y, s.z) * eulerMatrix(ra.x, ra.y, ra.z, 0) * eulerMatrix(r.x, r.y, r.z, order) *
               eulerMatrix(jo.x, jo.y, jo.z, 0) * translation(t.x, t.y, t.z);
    }
    V3 sp = channel(kScalePivot), spt = channel(kScalePivotTranslate);
    V3 rp = channel(kRotatePivot), rpt = channel(kRotatePivotTranslate);
    const V3 shear = channel(kShear);
    MMatrix sh;
    // With a point as a row, x gains shear.x times y and shear.y times z, and y gains shear.z
    // times z. A shear.x of 0.5 moves (0, 2, 0) to (1, 2, 0).
    sh(1, 0) = shear.x;
    sh(2, 0) = shear.y;
    sh(2, 1) = shear.z;
    // The leftmost factor applies first. Each pivot is moved to the origin and back around its
    // operation, so a point on it stays put: with the scale pivot at x = 1 and a scale of 2, x = 1
    // goes to 0, stays 0 and returns to 1. The rotation has its own pivot and comes after the
    // scale.
    return translation(-sp.x, -sp.y, -sp.z) * scaling(s.x, s.y, s.z) * sh * translation(sp.x, sp.y, sp.z) *
           translation(spt.x, spt.y, spt.z) * translation(-rp.x, -rp.y, -rp.z) * eulerMatrix(ra.x, ra.y, ra.z, 0) *
           eulerMatrix(r.x, r.y, r.z, order) * translation(rp.x, rp.y, rp.z) * translation(rpt.x, rpt.y, rpt.z) *
           translation(t.x, t.y, t.z);
}

MMatrix Scene::localMatrix(Node& n) {
    // A node without transform channels, such as a shape, adds nothing to the matrices above it.
    if (!n.has(MFn::kTransform)) return MMatrix();
    ++dagWork.localMatrices;
    return composeLocalMatrix(n.has(MFn::kJoint), [&](TransformChannel c, double v[3]) {
        const AttrDef* a = localChannel(n, c);
        // rotateOrder is one number and has no children, so reading it as a triple would give 0
        // whatever it is set to.
        if (c == kRotateOrder) {
            v[0] = numberOf(*this, n, a);
            return;
        }
        const V3 t = tripleOf(*this, n, a);
        v[0] = t.x, v[1] = t.y, v[2] = t.z;
    });
}

MMatrix Scene::inclusiveMatrix(const std::vector<Node*>& path) {
    // From the deepest node whose matrix holds for its only path (or the world), down the
    // path.
    size_t from = 0;
    MMatrix m;
    for (size_t i = path.size(); i-- > 0;) {
        const DagCache& c = cacheOf(*path[i]);
        // The cache has room for one world matrix, so it counts only for a node with a single
        // path; an instanced node has one per path. If b holds in a|b|c, `from` becomes 2 and just
        // c is worked out. An empty path gives the identity.
        if (c.worldAt == valueGeneration_ && pathCount(*path[i]) == 1) {
            m = *c.world;
            from = i + 1;
            break;
        }
    }
    return worldDown(m, path.data() + from, path.data() + path.size());
}

MMatrix Scene::inclusiveMatrix(const PathLink* tail) {
    std::vector<Node*> below;
    MMatrix m;
    for (const PathLink* l = tail; l; l = l->up.get()) {
        const DagCache& c = cacheOf(*l->node);
        if (c.worldAt == valueGeneration_ && pathCount(*l->node) == 1) {
            m = *c.world;
            break;
        }
        below.push_back(l->node.get());
    }
    // Collected from the tail upward, but worldDown multiplies from the top down. A null tail
    // leaves the list empty and gives the identity.
    std::reverse(below.begin(), below.end());
    return worldDown(m, below.data(), below.data() + below.size());
}

MMatrix Scene::worldDown(MMatrix m, Node* const* begin, Node* const* end) {
    // Each node's local matrix times its parent's world matrix, kept for the nodes that have
    // one path. A node that does not inherit its parents' transform starts anew.
    for (Node* const* i = begin; i != end; ++i) {
        Node& n = **i;
        // Nodes other than transforms pass their parent's matrix through, as their local matrix is
        // the identity. A transform that does not inherit drops what `m` has gathered from above.
        const bool inherits = !n.has(MFn::kTransform) || numberNamed(*this, n, "inheritsTransform") != 0.0;
        m = inherits ? localMatrix(n) * m : localMatrix(n);
        if (pathCount(n) == 1) {
            DagCache& c = cacheOf(n);
            if (c.world) *c.world = m;
            else c.world = std::make_unique<MMatrix>(m);
            // Stamped after the matrix is stored, so a cache whose stamp is current has a matrix
            // behind it. inclusiveMatrix dereferences it on that ground.
            c.worldAt = valueGeneration_;
        }
    }
    return m;
}

// The box is in the node's own space, without its own transform: the parent applies a child's
// local matrix when it takes the box in. That lets an instanced node have its box made once for
// all its parents. For the world the result is in world space.
const DagCache& Scene::boundingBox(Node& top) {
    // Children before their parents, each box made once while the values hold: a shape's
    // from its points, a transform's or the world's from its children's in its space.
    std::vector<std::pair<Node*, bool>> pending{{&top, false}};
    while (!pending.empty()) {
        // Copied, not referred to, because pushing children below can move the vector's storage.
        auto [n, childrenDone] = pending.back();
        DagCache& c = cacheOf(*n);
        if (c.boxAt == valueGeneration_) {
            pending.pop_back();
            continue;
        }
        if (!childrenDone && !n->has(MFn::kShape)) {
            // A node is met twice: the first time it stays on the stack and its children go on
            // top, the second time they have their boxes and its own can be made.
            pending.back().second = true;
            for (Node* child : n->children)
                if (child->alive && cacheOf(*child).boxAt != valueGeneration_) pending.push_back({child, false});
            continue;
        }
        pending.pop_back();
        ++dagWork.boxes;
        MBoundingBox box;
        if (n->has(MFn::kShape)) {
            if (n->has(MFn::kGeometry)) {
                const std::vector<double> points = geometryPoints(*n);
                // Three numbers to a point; the bound leaves out an incomplete one at the end. A
                // shape without geometry keeps an empty box.
                for (size_t i = 0; i + 2 < points.size(); i += 3) box.expand(MPoint(points[i], points[i + 1], points[i + 2]));
            }
        } else {
            for (Node* child : n->children) {
                if (!child->alive) continue;
                const DagCache& cc = cacheOf(*child);
                // An empty box is skipped, because its stored corners are no real points and would
                // pull the parent's box towards them.
                if (cc.boxEmpty) continue;
                MBoundingBox inner(MPoint(cc.boxMin[0], cc.boxMin[1], cc.boxMin[2]), MPoint(cc.boxMax[0], cc.boxMax[1], cc.boxMax[2]));
                if (child->has(MFn::kTransform)) inner.transformUsing(localMatrix(*child));
                box.expand(inner);
            }
        }
        c.boxEmpty = box.isEmpty();
        const MPoint lo = box.min(), hi = box.max();
        c.boxMin[0] = lo.x, c.boxMin[1] = lo.y, c.boxMin[2] = lo.z;
        c.boxMax[0] = hi.x, c.boxMax[1] = hi.y, c.boxMax[2] = hi.z;
        // Empty boxes are stamped too, so they are not made again while the values hold.
        c.boxAt = valueGeneration_;
    }
    return cacheOf(top);
}

namespace {
// Whether the attribute has the long name: the length first, as most reads are of other plugs.
bool hasLongName(const AttrDef& a, std::string_view name) { return std::string_view(a.longName) == name; }
}  // namespace

// Says what kind of computed output a plug is without computing it. evaluateOutput and resolveRead
// both rely on it, so a new output has to be added here, else the first would not compute it and
// the second would treat it as a stored value.
Scene::Output Scene::computedOutput(const Node& n, const PlugPath& p) {
    // Every computed output is a plug of its own, no child or element below another.
    if (p.size() != 1) return Output::None;
    const AttrDef& a = *p[0].attr;
    if (n.has(MFn::kAnimCurve) && hasLongName(a, "output")) {
        // A time curve without an input plays at the current time; a driven key reads its input.
        const bool timeInput = n.kind() <= MFn::kAnimCurveTimeToUnitless;
        return timeInput && n.inputs.empty() ? Output::FreeTimeCurve : Output::Curve;
    }
    if (n.has(MFn::kTimeNode) && hasLongName(a, "outTime")) return Output::Time;
    if (n.has(MFn::kTransform) && hasLongName(a, "matrix")) return Output::LocalMatrix;
    if (!p[0].indexed || !n.isDag()) return Output::None;
    if (hasLongName(a, "worldMatrix") || hasLongName(a, "parentMatrix") || hasLongName(a, "worldInverseMatrix") ||
        hasLongName(a, "parentInverseMatrix"))
        return Output::PathMatrix;
    return Output::None;
}

Value Scene::evaluateOutput(Node& n, const PlugPath& p, int depth, bool& handled) {
    const Output output = computedOutput(n, p);
    handled = output != Output::None;
    switch (output) {
        case Output::None: return std::monostate();
        case Output::FreeTimeCurve: return n.curve.evaluate(currentTime_);
        case Output::Curve: {
            // Relies on the order of the MFn kinds, in which the curves over time come before
            // those over a plain number.
            const bool timeInput = n.kind() <= MFn::kAnimCurveTimeToUnitless;
            double t = timeInput ? currentTime_ : 0.0;
            PlugPath in;
            // A curve over time asks its input only when something is connected there and plays at
            // the current time otherwise. A driven curve reads its input either way, so a value
            // set on it counts.
            if (parsePlugPath(n, "input", in) && (!timeInput || incoming(n, in))) t = asNumber(readPlug(n, in, depth + 1));
            return n.curve.evaluate(t);
        }
        case Output::Time: return currentTime_;
        case Output::LocalMatrix: return localMatrix(n);
        case Output::PathMatrix: break;
    }
    const AttrDef* a = p[0].attr;
    const bool inverse = hasLongName(*a, "worldInverseMatrix") || hasLongName(*a, "parentInverseMatrix");
    auto paths = allPaths(n);
    // The plug's index is the number of the path in allPaths. Past the last path the answer is the
    // identity, not an empty value.
    if (p[0].index >= paths.size()) return MMatrix();
    auto path = paths[p[0].index];
    // The parent's matrix is that of the path without its last node. For a top-level node nothing
    // is left, which gives the identity.
    if (hasLongName(*a, "parentMatrix") || hasLongName(*a, "parentInverseMatrix")) path.pop_back();
    return inverse ? inclusiveMatrix(path).inverse() : inclusiveMatrix(path);
}

// The points the shape holds itself, three numbers each, in the order of their indexes. Those can
// have gaps, so `numbers` receives the index of each point in the list. A point appears if it is
// held or fed by a connection.
std::vector<double> Scene::ownPoints(Node& shape, std::vector<unsigned>* numbers) {
    ++work.pointResolutions;
    std::vector<double> pts;
    if (numbers) numbers->clear();
    int i = findAttribute(shape, "controlPoints");
    if (i < 0) return pts;
    const AttrDef* cp = shape.attributes[static_cast<size_t>(i)].get();
    const Slot* arr = shape.slots.find(static_cast<size_t>(i));
    const PointElements* held = arr ? arr->elements.points() : nullptr;
    const size_t coordinates = std::min<size_t>(3, cp->children.size());
    // The points a connection feeds (the point or one of its coordinates), in number order.
    std::vector<unsigned> fed;
    for (ConnectionRef c : shape.inputs)
        if (!c->dstPath.empty() && c->dstPath[0].attr == cp) fed.push_back(c->dstPath[0].index);
    std::sort(fed.begin(), fed.end());
    fed.erase(std::unique(fed.begin(), fed.end()), fed.end());
    if (held) pts.reserve(3 * held->numbers.size());
    // A fed point is read as a plug; any other from its numbers, as a plug read would find them.
    auto add = [&](unsigned index, const double* values) {
        if (numbers) numbers->push_back(index);
        for (size_t k = 0; k < coordinates; ++k)
            pts.push_back(values ? values[k] : asNumber(readPlug(shape, {{cp, true, index}, {cp->children[k].get(), false, 0}})));
    };
    auto next = fed.begin();
    if (held) {
        // Merges the held points with the fed ones, both in rising order. Held 0, 2, 5 and fed 2,
        // 3 give 0 from its numbers, 2 and 3 read as plugs, then 5 from its numbers. A point in
        // both lists is added once, and the connection wins.
        held->numbers.forEach([&](unsigned index, const double* values) {
            while (next != fed.end() && *next < index) add(*next++, nullptr);
            const bool isFed = next != fed.end() && *next == index;
            if (isFed) ++next;
            add(index, isFed ? nullptr : values);
        });
    }
    while (next != fed.end()) add(*next++, nullptr);
    return pts;
}

// Follows one element downstream to the shape at the end of a chain of filters. If
// outputGeometry[0] runs into input[3].inputGeometry of the next filter, the walk goes on there
// with element 3. Null when the chain ends nowhere or is too long.
Node* Scene::deformedShape(Node& filter, unsigned element, int depth) const {
    if (depth > kMaxEvalDepth) return nullptr;
    for (const auto& out : filter.outputs) {
        const Connection& c = *out;
        if (c.srcPath.empty() || c.srcPath[0].attr->longName != "outputGeometry" || c.srcPath[0].index != element ||
            !c.dst->alive)
            continue;
        if (!c.dst->has(MFn::kGeometryFilter)) return c.dst;
        if (c.dstPath.size() == 2 && c.dstPath[0].attr->longName == "input" && c.dstPath[1].attr->longName == "inputGeometry")
            return deformedShape(*c.dst, c.dstPath[0].index, depth + 1);
    }
    return nullptr;
}

// Points come in, blend targets are added if the filter is a blend shape, and the offset comes
// last. With an envelope of 0.5 and an offset of (0, 2, 0) every point rises by 1. `numbers` is
// filled by whoever supplies the points and is not changed here.
std::vector<double> Scene::filterOutput(Node& filter, unsigned element, Node& shape, int depth,
                                       std::vector<unsigned>* numbers) {
    if (depth > kMaxEvalDepth) return {};
    std::vector<double> base = filterInput(filter, element, shape, depth, numbers);
    if (filter.has(MFn::kBlendShape)) blendTargets(filter, base, depth);
    // The stand-in's deformation: every point moves by envelope * offset.
    double env = numberNamed(*this, filter, "envelope");
    V3 off = triple(*this, filter, "offset");
    for (size_t i = 0; i + 2 < base.size(); i += 3) {
        base[i] += env * off.x;
        base[i + 1] += env * off.y;
        base[i + 2] += env * off.z;
    }
    return base;
}

std::vector<double> Scene::filterInput(Node& filter, unsigned element, Node& shape, int depth,
                                      std::vector<unsigned>* numbers) {
    std::vector<double> base;
    PlugPath ig;
    const Connection* ic = nullptr;
    if (parsePlugPath(filter, "input[" + std::to_string(element) + "].inputGeometry", ig)) ic = incoming(filter, ig);
    // Without a connection the filter works on the shape's own points. Behind another filter it
    // takes that one's output, and `shape` is passed along so that the first filter of the chain
    // can still start from it. Any other source gives its finished points.
    if (!ic) {
        base = ownPoints(shape, numbers);
    } else if (ic->src->has(MFn::kGeometryFilter)) {
        unsigned k = ic->srcPath.empty() ? 0 : ic->srcPath[0].index;
        base = filterOutput(*ic->src, k, shape, depth + 1, numbers);
    } else {
        base = geometryPoints(*ic->src, depth + 1, numbers);
    }
    return base;
}

std::vector<double> Scene::geometryPoints(Node& shape, int depth, std::vector<unsigned>* numbers) {
    // Nested calls go past the cache: the depth limit may have cut their result short, so it must
    // not be kept as the shape's answer.
    if (depth > 0) return resolvePoints(shape, depth, numbers);
    if (resolvedGeneration_ != dataGeneration_) {
        resolvedPoints_.clear();
        resolvedGeneration_ = dataGeneration_;
    }
    auto [at, fresh] = resolvedPoints_.try_emplace(&shape);
    // The entry is filled while `at` refers to it. That works because the point lookups
    // resolvePoints leads to carry a depth above 0 and so leave the map alone.
    if (fresh) at->second.xyz = resolvePoints(shape, 0, &at->second.numbers);
    if (numbers) *numbers = at->second.numbers;
    work.elementsRead += at->second.xyz.size() / 3;
    return at->second.xyz;
}

// A filter or another geometry feeding inGeometry replaces the shape's own points; with any other
// source, or none, they are used. A filter has no points of its own and gives none.
std::vector<double> Scene::resolvePoints(Node& shape, int depth, std::vector<unsigned>* numbers) {
    if (depth > kMaxEvalDepth || shape.has(MFn::kGeometryFilter)) return {};
    PlugPath in;
    if (parsePlugPath(shape, "inGeometry", in)) {
        if (const Connection* c = incoming(shape, in)) {
            Node& src = *c->src;
            if (src.has(MFn::kGeometryFilter) && !c->srcPath.empty() && c->srcPath[0].attr->longName == "outputGeometry")
                return filterOutput(src, c->srcPath[0].index, shape, depth + 1, numbers);
            if (src.has(MFn::kGeometry)) return geometryPoints(src, depth + 1, numbers);
        }
    }
    return ownPoints(shape, numbers);
}

// base + sum of weight i * (target i - base): a connected target shape gives its points,
// a target without one the offsets it kept. Lists of another length than the base's are
// taken as far as both reach.
void Scene::blendTargets(Node& blend, std::vector<double>& base, int depth) {
    const int weights = findAttribute(blend, "weight");
    if (weights < 0) return;
    // The weighted offsets are gathered apart and added at the end, because each target is
    // measured against the unchanged base. With a base of 1 and targets 3 and 5 weighted 0.5 and
    // 0.25, the sum is 1 + 1 = 2 and the result 3.
    std::vector<double> sum(base.size(), 0.0);
    const Slot* weightSlot = blend.slots.find(static_cast<size_t>(weights));
    if (!weightSlot) return;
    for (const auto& element : weightSlot->elements) {
        const unsigned i = element.first;
        PlugPath wp, tp, op;
        if (!parsePlugPath(blend, "weight[" + std::to_string(i) + "]", wp)) continue;
        const double w = asNumber(readPlug(blend, wp, depth));
        // A target without weight adds nothing, so its points are not worked out at all.
        if (w == 0.0) continue;
        std::vector<double> offsets;
        const Connection* tc = nullptr;
        if (parsePlugPath(blend, "inputTarget[" + std::to_string(i) + "]", tp)) tc = incoming(blend, tp);
        if (tc) {
            offsets = geometryPoints(*tc->src, depth + 1);
            // Turns the target's points into offsets from the base, the form in which a target
            // without a shape keeps them, so both go through the same sum below.
            for (size_t k = 0; k < offsets.size() && k < base.size(); ++k) offsets[k] -= base[k];
        } else if (parsePlugPath(blend, "inputTargetOffsets[" + std::to_string(i) + "]", op)) {
            const Value v = readPlug(blend, op, depth);
            if (auto* kept = std::get_if<std::vector<double>>(&v)) offsets = *kept;
        }
        for (size_t k = 0; k < offsets.size() && k < base.size(); ++k) sum[k] += w * offsets[k];
    }
    for (size_t k = 0; k < base.size(); ++k) base[k] += sum[k];
}

// Takes seconds. The new time generation retires the overrides written over curves, and the other
// two retire kept points, world matrices and boxes. The stored generation stays, so resolved reads
// keep their copies and just evaluate their curve at the new time.
void Scene::setCurrentTime(double seconds) {
    currentTime_ = seconds;
    ++timeGeneration_;
    // The data changes with the time, what the slots store does not.
    ++dataGeneration_;
    ++valueGeneration_;
}

}  // namespace vrqhost
