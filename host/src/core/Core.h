#pragma once
// The stand-in's scene: node kinds, node types with their attributes, nodes with their
// data, connections, the DAG and the host-wide state. The public function sets are thin
// views over these structures.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <string>
#include <variant>
#include <vector>

#include "MMatrix.h"
#include "MObject.h"
#include "MStatus.h"
#include "MTime.h"
#include "OrderedList.h"
#include "PointArray.h"
#include "vrqhost/PlugStep.h"
#include "vrqhost/ResolvedRead.h"
#include "vrqhost/WorkCounts.h"

namespace vrqhost {

// ---- node kinds -------------------------------------------------------------------
struct KindInfo {
    int type;          // function-set type number
    int parent;        // kind it derives from, 0 at the root
    const char* apiName;
};
const KindInfo* findKind(int type);
// True when `kind` is `wanted` or derives from it.
bool kindHas(int kind, int wanted);

// ---- attributes ---------------------------------------------------------------------
enum class AttrKind {
    Bool, Int, Enum, Float, Double, Angle, Distance, Time,  // numeric
    String, Matrix, IntArray, DoubleArray, StringArray,      // typed data
    Message, Geometry,                                       // connection only
    Compound
};
bool isNumeric(AttrKind k);

struct AttrDef : std::enable_shared_from_this<AttrDef> {
    std::string longName, shortName;
    AttrKind kind = AttrKind::Double;
    bool array = false;
    bool dynamic = false;
    bool usedAsColor = false;
    bool keyable = false;          // keyed by setKeyframe when no attribute is named
    bool numericCompound = false;  // a compound of 2 or 3 numbers (translate, colours, double3)
    // An array of a geometry's points (control points, tweaks): its elements' numbers are held
    // in one array per node, not a slot each.
    bool pointArray = false;
    double defaultNumber = 0.0;
    // Bounds `addAttr -min -max` gave (held units); setAttr refuses a value outside them.
    bool hasMin = false, hasMax = false;
    double minValue = 0.0, maxValue = 0.0;
    std::string defaultString;
    std::vector<std::string> enumNames;  // for Enum
    std::vector<std::shared_ptr<AttrDef>> children;
    AttrDef* parent = nullptr;           // compound parent
    // Where the attribute stood on the node its slot was last looked up on: static attributes
    // stand at one place on every node of a type, so the lookup is one comparison.
    mutable size_t slotHint = 0;
};
using AttrPtr = std::shared_ptr<AttrDef>;

// Value stored in a data slot; numbers of every numeric kind are held as double.
// A matrix value kept apart: a scene holds a slot per attribute of every node and nearly
// all hold a number, so a matrix held in place would make every slot several times larger.
class MatrixValue {
public:
    MatrixValue(const MMatrix& m) : matrix_(std::make_unique<MMatrix>(m)) {}  // a Value is made from a matrix
    MatrixValue(const MatrixValue& other) : MatrixValue(*other.matrix_) {}
    MatrixValue& operator=(const MatrixValue& other) {
        *matrix_ = *other.matrix_;
        return *this;
    }
    const MMatrix& matrix() const { return *matrix_; }

private:
    std::unique_ptr<MMatrix> matrix_;
};

using Value = std::variant<std::monostate, double, std::string, MatrixValue, std::vector<int>,
                           std::vector<double>, std::vector<std::string>>;

struct Slot;
struct PointElements;

// The elements of an array slot, by logical index. Most slots are not arrays: the map is made
// with the first element, so a slot without elements costs a pointer. A point array's elements
// are held apart, as numbers (`points`); the map walk does not see them. Copies are deep.
class SlotElements {
public:
    using Map = std::map<unsigned, Slot>;
    SlotElements() = default;
    SlotElements(SlotElements&&) = default;
    SlotElements& operator=(SlotElements&&) = default;
    SlotElements(const SlotElements& other);
    SlotElements& operator=(const SlotElements& other);

    Map::iterator begin();
    Map::iterator end();
    Map::const_iterator begin() const;
    Map::const_iterator end() const;
    Map::reverse_iterator rbegin();
    Map::const_reverse_iterator rbegin() const;
    Map::iterator find(unsigned index);
    bool empty() const;
    std::pair<Map::iterator, bool> emplace(unsigned index, Slot&& slot);
    // One past the highest element's index; 0 when there are none.
    unsigned nextIndex() const;
    // Calls visit(index) for each element in index order.
    template <typename Visit>
    void forEachIndex(Visit visit) const;
    // A point array's elements; null until the first is made.
    PointElements* points() const { return points_.get(); }
    PointElements& makePoints(const AttrDef& array);

private:
    // The map, or a shared empty one that is never written.
    Map& map() const;
    static Map& none();
    std::unique_ptr<Map> map_;
    std::unique_ptr<PointElements> points_;
};

// The child slots of a compound, by child index: one block and its count, as a compound's
// children are few and only ever grow by one added attribute. Copies are deep.
class SlotChildren {
public:
    SlotChildren() = default;
    SlotChildren(SlotChildren&&) = default;
    SlotChildren& operator=(SlotChildren&&) = default;
    SlotChildren(const SlotChildren& other);
    SlotChildren& operator=(const SlotChildren& other);

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Slot& operator[](size_t i);
    const Slot& operator[](size_t i) const;
    Slot& back();
    Slot* begin() { return items_.get(); }
    Slot* end();
    const Slot* begin() const { return items_.get(); }
    const Slot* end() const;
    // Keeps the first slots, empty ones after them.
    void resize(size_t count);

private:
    std::unique_ptr<Slot[]> items_;
    std::uint32_t size_ = 0;
};

// A plug's stored value. Nearly every slot of a scene holds a number: it stands in place, and
// text, matrices and array data in a block of their own, so a slot stays a few words.
class SlotValue {
public:
    SlotValue() = default;
    SlotValue(SlotValue&&) = default;
    SlotValue& operator=(SlotValue&&) = default;
    SlotValue(const SlotValue& other)
        : number_(other.number_), data_(other.data_ ? std::make_unique<Value>(*other.data_) : nullptr) {}
    SlotValue& operator=(const SlotValue& other) {
        if (this != &other) *this = SlotValue(other);
        return *this;
    }
    SlotValue& operator=(const Value& v) {
        if (const double* d = std::get_if<double>(&v)) {
            number_ = *d;
            data_.reset();
        } else {
            data_ = std::make_unique<Value>(v);
        }
        return *this;
    }
    Value get() const { return data_ ? *data_ : Value(number_); }
    // The value when it is of type T (never a number: those are read with get).
    template <typename T>
    const T* getIf() const {
        return data_ ? std::get_if<T>(data_.get()) : nullptr;
    }

private:
    double number_ = 0.0;
    std::unique_ptr<Value> data_;
};

struct Slot {
    SlotValue value;
    SlotElements elements;  // array elements, by logical index
    SlotChildren children;  // compound children, by child index
    bool set = false;
    // A value written over a connection from an animation curve; it holds while the
    // scene's time generation is unchanged. Kept apart, as few plugs ever have one.
    struct Override {
        std::uint64_t generation = 0;
        Value value;
    };
    std::unique_ptr<Override> override;

    // Each slot made (not moved) is counted: the scene's memory is mostly its slots.
    Slot() { ++workCounts().slotsMade; }
    Slot(Slot&&) = default;
    Slot& operator=(Slot&&) = default;
    Slot(const Slot& other)
        : value(other.value), elements(other.elements), children(other.children), set(other.set),
          override(other.override ? std::make_unique<Override>(*other.override) : nullptr) {
        ++workCounts().slotsMade;
    }
    Slot& operator=(const Slot& other) {
        if (this != &other) *this = Slot(other);
        return *this;
    }
};

// A point array's elements: their numbers in one array, and apart the few coordinates that
// hold what a number does not (a text, data) or a value written over a curve's connection.
// The number of such a coordinate is what reading its value as a number gives.
struct PointElements {
    explicit PointElements(std::vector<double> defaults) : numbers(std::move(defaults)) {}
    PointArray numbers;
    std::map<std::pair<unsigned, unsigned>, Slot> unusual;  // by element and coordinate

    // Coordinate k of an element, the default when the element is not there or it was never set.
    Value read(unsigned element, unsigned k) const;
    const Slot::Override* overrideOf(unsigned element, unsigned k) const;
    // Writes the coordinate (or its override), making the element; true when it was made.
    bool write(unsigned element, unsigned k, const Value& v);
    bool writeOverride(unsigned element, unsigned k, Slot::Override o);
};

inline Slot& SlotChildren::operator[](size_t i) { return items_[i]; }
inline const Slot& SlotChildren::operator[](size_t i) const { return items_[i]; }
inline Slot& SlotChildren::back() { return items_[size_ - 1]; }
inline Slot* SlotChildren::end() { return items_.get() + size_; }
inline const Slot* SlotChildren::end() const { return items_.get() + size_; }
inline SlotChildren::SlotChildren(const SlotChildren& other)
    : items_(other.size_ ? std::make_unique<Slot[]>(other.size_) : nullptr), size_(other.size_) {
    std::copy(other.begin(), other.end(), begin());
}
inline SlotChildren& SlotChildren::operator=(const SlotChildren& other) {
    if (this != &other) *this = SlotChildren(other);
    return *this;
}
inline void SlotChildren::resize(size_t count) {
    if (count == size_) return;
    std::unique_ptr<Slot[]> grown = count ? std::make_unique<Slot[]>(count) : nullptr;
    std::move(begin(), begin() + std::min<size_t>(count, size_), grown.get());
    items_ = std::move(grown);
    size_ = static_cast<std::uint32_t>(count);
}
inline SlotElements::SlotElements(const SlotElements& other)
    : map_(other.map_ ? std::make_unique<Map>(*other.map_) : nullptr),
      points_(other.points_ ? std::make_unique<PointElements>(*other.points_) : nullptr) {}
inline SlotElements& SlotElements::operator=(const SlotElements& other) {
    if (this == &other) return *this;
    map_ = other.map_ ? std::make_unique<Map>(*other.map_) : nullptr;
    points_ = other.points_ ? std::make_unique<PointElements>(*other.points_) : nullptr;
    return *this;
}
inline PointElements& SlotElements::makePoints(const AttrDef& array) {
    if (!points_) {
        std::vector<double> defaults;
        for (const auto& child : array.children) defaults.push_back(child->defaultNumber);
        points_ = std::make_unique<PointElements>(std::move(defaults));
    }
    return *points_;
}
inline unsigned SlotElements::nextIndex() const {
    if (points_) return points_->numbers.end();
    return empty() ? 0 : map_->rbegin()->first + 1;
}
template <typename Visit>
void SlotElements::forEachIndex(Visit visit) const {
    if (points_) points_->numbers.forEach([&](unsigned index, const double*) { visit(index); });
    for (const auto& element : map()) visit(element.first);
}
inline std::pair<SlotElements::Map::iterator, bool> SlotElements::emplace(unsigned index, Slot&& slot) {
    if (!map_) map_ = std::make_unique<Map>();
    return map_->emplace(index, std::move(slot));
}
inline SlotElements::Map& SlotElements::none() {
    static Map empty;
    return empty;
}
inline SlotElements::Map& SlotElements::map() const { return map_ ? *map_ : none(); }
inline SlotElements::Map::iterator SlotElements::begin() { return map().begin(); }
inline SlotElements::Map::iterator SlotElements::end() { return map().end(); }
inline SlotElements::Map::const_iterator SlotElements::begin() const { return map().begin(); }
inline SlotElements::Map::const_iterator SlotElements::end() const { return map().end(); }
inline SlotElements::Map::reverse_iterator SlotElements::rbegin() { return map().rbegin(); }
inline SlotElements::Map::const_reverse_iterator SlotElements::rbegin() const { return map().rbegin(); }
inline SlotElements::Map::iterator SlotElements::find(unsigned index) { return map().find(index); }
inline bool SlotElements::empty() const {
    return (!map_ || map_->empty()) && (!points_ || points_->numbers.size() == 0);
}

// A node's slots by attribute place. A node writes or connects few of the many attributes
// its type has, so a slot is made when its plug is first written (or an element below it
// made); a plug without one reads its default. Made slots stay where they are until the node
// goes. Copies are deep.
class NodeSlots {
public:
    NodeSlots() = default;
    NodeSlots(NodeSlots&&) = default;
    NodeSlots& operator=(NodeSlots&&) = default;
    NodeSlots(const NodeSlots& other) { *this = other; }
    NodeSlots& operator=(const NodeSlots& other) {
        if (this == &other) return *this;
        slots_.clear();
        slots_.resize(other.slots_.size());
        for (size_t i = 0; i < slots_.size(); ++i)
            if (other.slots_[i]) slots_[i] = std::make_unique<Slot>(*other.slots_[i]);
        return *this;
    }
    // The slot at the attribute's place; null when none was made.
    Slot* find(size_t at) const { return at < slots_.size() ? slots_[at].get() : nullptr; }
    // The slot at the place, made empty when there is none (`made` says so); `places` is the
    // node's attribute count, so the places are sized once.
    Slot& make(size_t at, size_t places, bool& made) {
        if (at >= slots_.size()) slots_.resize(std::max(places, at + 1));
        made = !slots_[at];
        if (made) slots_[at] = std::make_unique<Slot>();
        return *slots_[at];
    }
    // The place holds a copy of `slot`, or no slot when it is null.
    void assign(size_t at, size_t places, const Slot* slot) {
        if (!slot) {
            if (at < slots_.size()) slots_[at].reset();
            return;
        }
        bool made = false;
        make(at, places, made) = *slot;
    }

private:
    std::vector<std::unique_ptr<Slot>> slots_;
};

using PlugPath = std::vector<PlugStep>;

// ---- node types ---------------------------------------------------------------------
struct NodeType {
    std::string name;  // host type name used by createNode and ls -type
    int kind;
    unsigned typeId = 0;  // the kind number for built-in types; the registered id for plug-in types
    int derivedKind = 0;  // plug-in types: the built-in kind whose function sets and attributes they have
    bool dag = false;                 // derives from the DAG node kind
    std::vector<AttrPtr> attributes;  // static attributes in definition order
    // Every kind the type has, its kind's chain up to the root and then the derived kind's:
    // a function-set test reads this short list instead of walking the kind table.
    std::vector<int> lineage;
    // The first place of each long and short name among the static attributes.
    std::unordered_map<std::string, size_t> attributeIndex;
};
const NodeType* findNodeType(const std::string& name);
// Whether nodes of the type have the function set: their kind's, or for a plug-in type
// also the kind it derives from.
inline bool typeHas(const NodeType& type, int wanted) {
    for (int kind : type.lineage)
        if (kind == wanted) return true;
    return false;
}
MStatus registerPluginNodeType(const std::string& name, unsigned typeId, int derivesFrom);
const std::vector<const NodeType*>& allNodeTypes();

// ---- animation curve data -----------------------------------------------------------
enum class TangentType { Linear, Flat, Step, Spline, Clamped };
// The MEL words of the tangent types (keyTangent, setKeyframe -itt/-ott); false for others.
bool tangentTypeOfWord(const std::string& word, TangentType& out);
const char* wordOfTangentType(TangentType type);
enum class Infinity : std::uint8_t { Constant = 0, Linear = 1, Cycle = 3, CycleRelative = 4, Oscillate = 5 };
struct CurveKey {
    double time;   // in seconds
    double value;  // internal units (radians for angular curves, seconds for time curves)
    TangentType inType = TangentType::Linear, outType = TangentType::Linear;
    bool breakdown = false;  // set with setKeyframe -breakdown
};
struct CurveData {
    std::vector<CurveKey> keys;  // sorted by time, unique times
    Infinity pre = Infinity::Constant, post = Infinity::Constant;
    // Sets the key at the time, or adds one there with the tangent types given; returns its place.
    size_t setKey(double time, double value, TangentType in = TangentType::Linear, TangentType out = TangentType::Linear);
    double evaluate(double time) const;
    // What an evaluation reads; it stands until the next edit of the keys or infinities,
    // each of which is a data change (Scene::valuesChanged).
    CurveKeys view() const { return {keys.data(), static_cast<std::uint32_t>(keys.size()), pre, post}; }
    // The key at the time; null when there is none.
    CurveKey* keyAt(double time);
    // Slope (value per second) leaving or entering key i, for the tangent queries.
    double slope(size_t i, bool in) const;
};

// Orders plug paths step by step (attribute, then element index) so that paths equal by
// PlugStep's == are equivalent keys.
// The first steps of a plug path, compared as a path of their own without a copy.
struct PlugPathPrefix {
    const PlugStep* steps;
    size_t size;
};
struct PlugPathLess {
    using is_transparent = void;
    bool operator()(const PlugPath& a, const PlugPath& b) const;
    bool operator()(const PlugPath& a, const PlugPathPrefix& b) const;
    bool operator()(const PlugPathPrefix& a, const PlugPath& b) const;
};

// ---- nodes --------------------------------------------------------------------------
struct Connection;
using ConnectionList = std::list<Connection>;
using ConnectionRef = ConnectionList::iterator;
struct Node;
struct NodeItself {
    const Node* operator()(const Node* n) const { return n; }
};
// A parent's children in order; a child leaves a parent of thousands without a search.
using ChildList = OrderedList<Node*, NodeItself, std::unordered_map<const Node*, size_t>>;
// What the DAG queries last found for a node, each with the scene generation it holds for:
// an export asks for every node's world matrix and box, and each is made once from its
// parent's or children's instead of walking the whole hierarchy again.
struct DagCache {
    std::uint64_t pathsAt = 0, worldAt = 0, boxAt = 0;
    size_t paths = 0;     // how many DAG paths the node has
    // The inclusive matrix of its only path (kept when it has one), apart: every node of an
    // export has its paths counted and its box made, and few have their world matrix asked for.
    std::unique_ptr<MMatrix> world;
    bool boxEmpty = true;
    double boxMin[3] = {0, 0, 0}, boxMax[3] = {0, 0, 0};  // in the node's own space
};
// A node's attributes by place: its type's static ones, which every node of the type shares,
// then the ones the node added.
class NodeAttributes {
public:
    void shareStatic(const std::vector<AttrPtr>& attributes) { static_ = &attributes; }
    size_t size() const { return static_->size() + added_.size(); }
    const AttrPtr& operator[](size_t i) const {
        return i < static_->size() ? (*static_)[i] : added_[i - static_->size()];
    }
    void push_back(AttrPtr a) { added_.push_back(std::move(a)); }
    // The attributes the node added, after the static ones.
    std::vector<AttrPtr>& added() { return added_; }

private:
    static const std::vector<AttrPtr>& none() {
        static const std::vector<AttrPtr> empty;
        return empty;
    }
    const std::vector<AttrPtr>* static_ = &none();
    std::vector<AttrPtr> added_;
};

struct Node : std::enable_shared_from_this<Node> {
    std::uint64_t serial = 0;  // creation order
    bool alive = true;
    std::string name;
    const NodeType* type = nullptr;
    // Static then dynamic: the first ones are always the type's own list, in its order (a node
    // only ever adds attributes), so a static attribute's place is known from its type.
    NodeAttributes attributes;
    NodeSlots slots;                  // by attribute place, made as they are written
    std::vector<Node*> parents;       // DAG parents in order (world included)
    ChildList children;
    CurveData curve;                  // animation curves only
    mutable std::unique_ptr<DagCache> dagCache;  // made on the first DAG query
    // The connections out of and into the node, in creation order; the scene keeps them.
    std::vector<ConnectionRef> outputs, inputs;
    // The same connections by the node's own plug (a destination has one source), ordered
    // so that the elements of one array plug lie together.
    std::map<PlugPath, ConnectionRef, PlugPathLess> inputByPlug;
    std::multimap<PlugPath, ConnectionRef, PlugPathLess> outputByPlug;
    // Plugs `setAttr -lock` locked (a plug above or below one of them takes no new value
    // from a command either), and those whose keyable state `setAttr -k` set.
    std::set<PlugPath, PlugPathLess> locked;
    std::map<PlugPath, bool, PlugPathLess> keyable;

    int kind() const { return type ? type->kind : 0; }
    bool has(int k) const { return type && typeHas(*type, k); }
    bool isDag() const;
};
using NodePtr = std::shared_ptr<Node>;
// One node of a DAG path and the path above it (null for a top-level node): paths with the
// same beginning share its links, so a path is extended by a child or copied without
// copying the nodes above.
struct PathLink {
    NodePtr node;
    std::shared_ptr<const PathLink> up;
    unsigned length = 1;                    // nodes from the top-level node down to this one
    mutable std::uint64_t aliveAt = 0;      // the DAG generation all of them were last alive at
    ~PathLink();
};
using PathPtr = std::shared_ptr<const PathLink>;

// ---- connections --------------------------------------------------------------------
struct Connection {
    std::uint64_t serial;
    Node* src;
    PlugPath srcPath;
    Node* dst;
    PlugPath dstPath;
};

// One past the highest element of the array plug `arr` (its last step without an index)
// that a key of a node's plug index names: only the elements themselves, or also plugs
// below them (`withChildren`); 0 when none. The keys of one array's elements and of their
// children lie together, so the walk starts at the top of them and stops at the first.
template <typename PlugIndex>
unsigned nextElementIn(const PlugIndex& index, const PlugPath& arr, bool withChildren) {
    const size_t last = arr.size() - 1;
    PlugPath top = arr;
    top.back().indexed = true;
    top.back().index = std::numeric_limits<unsigned>::max();  // one past it wraps to 0: no free element after it
    for (auto it = index.lower_bound(top); it != index.begin();) {
        const PlugPath& p = (--it)->first;
        if (p.size() < arr.size() || !std::equal(arr.begin(), arr.end() - 1, p.begin()) || p[last].attr != arr.back().attr ||
            !p[last].indexed)
            break;
        if (withChildren || p.size() == arr.size()) return p[last].index + 1;
    }
    return 0;
}

// ---- host state ---------------------------------------------------------------------
enum class MessageKind { Info, Warning, Error, Output };
struct Message {
    MessageKind kind;
    std::string text;
};

struct DataValue;
struct SelectionItem {
    NodePtr node;
    std::vector<NodePtr> path;  // DAG path when the item was selected by path
    std::shared_ptr<DataValue> component;  // the points of the path it holds; null for all
    bool operator==(const SelectionItem& o) const { return node == o.node && path == o.path; }
};
// The node then its path: equal keys for equal items, ordered for a set.
std::vector<const Node*> selectionKey(const SelectionItem& item);

struct SelectionKeyOf {
    std::vector<const Node*> operator()(const SelectionItem& item) const { return selectionKey(item); }
};
// A hash of the key: a large selection's places are found without a walk down a tree of keys.
struct SelectionKeyHash {
    size_t operator()(const std::vector<const Node*>& key) const {
        size_t h = key.size();
        for (const Node* n : key) h = h * 1000003u ^ std::hash<const Node*>()(n);
        return h;
    }
};

// Selection items in the order they were added, each once. An item leaves a long selection
// without a search or a move of the items after it, and the keys of the items naming each
// node (the node itself or a path through it) find what a deleted node takes with it.
class SelectionItems {
    using Key = std::vector<const Node*>;
    using List = OrderedList<SelectionItem, SelectionKeyOf, std::unordered_map<Key, size_t, SelectionKeyHash>>;

public:
    List::const_iterator begin() const { return items_.begin(); }
    List::const_iterator end() const { return items_.end(); }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const SelectionItem& front() const { return items_.front(); }
    const SelectionItem& operator[](size_t index) const { return items_[index]; }
    bool contains(const SelectionItem& item) const { return items_.contains(selectionKey(item)); }
    // Whether an item holds the node itself or a path through it.
    bool names(const Node* node) const { return naming_.count(node) > 0; }
    // Appends the item unless it is held already.
    void add(SelectionItem item) {
        Key key = selectionKey(item);
        if (items_.add(std::move(item))) name(key, true);
    }
    void remove(const SelectionItem& item) { removeKey(selectionKey(item)); }
    void removeAt(size_t index) { removeKey(selectionKey(items_[index])); }
    // Takes out every item that holds the node or a path through it.
    void removeNaming(const Node* node) {
        auto at = naming_.find(node);
        if (at == naming_.end()) return;
        const std::set<Key> keys = at->second;  // the removals edit the entry
        for (const Key& key : keys) removeKey(key);
    }
    void clear() {
        items_.clear();
        naming_.clear();
    }

private:
    void removeKey(const Key& key) {
        if (items_.remove(key)) name(key, false);
    }
    // An item names its node and each node of its path (the node again at the path's end).
    void name(const Key& key, bool added) {
        for (const Node* n : key) {
            if (added) {
                naming_[n].insert(key);
                continue;
            }
            auto at = naming_.find(n);
            if (at == naming_.end()) continue;  // the node came twice in the key
            at->second.erase(key);
            if (at->second.empty()) naming_.erase(at);
        }
    }
    List items_;
    std::unordered_map<const Node*, std::set<Key>> naming_;
};

// Where each of a fixed list of attribute names stands among a node's static attributes,
// found by name once per node type: a static attribute stands at one place on every node of
// its type, so a reader of well-known channels looks no name up per node.
class TypePlaces {
public:
    explicit TypePlaces(std::vector<std::string> names) : names_(std::move(names)) {}
    // The static attribute names()[i] names on n; null when n's type has none of that name
    // (a node without a type, or an attribute only some nodes added).
    const AttrDef* of(const Node& n, size_t i);
    const std::vector<std::string>& names() const { return names_; }

private:
    std::vector<std::string> names_;
    std::unordered_map<const NodeType*, std::vector<int>> places_;
};
// The channels a transform's local matrix is made of, in the order of TransformChannel.
enum TransformChannel : size_t {
    kTranslate, kRotate, kScale, kRotateAxis, kRotateOrder, kJointOrient, kScalePivot, kScalePivotTranslate,
    kRotatePivot, kRotatePivotTranslate, kShear
};
TypePlaces& transformChannels();
const char* transformChannelName(TransformChannel channel);
// A transform's (or, when `joint`, a joint's) local matrix from its channels, each a triple
// the reader fills (the rotate order in its first number).
using ChannelReader = std::function<void(TransformChannel, double[3])>;
MMatrix composeLocalMatrix(bool joint, const ChannelReader& read);

struct OptionVar {
    enum Kind { Int, Float, String } kind = String;
    std::vector<double> numbers;
    std::vector<std::string> strings;  // one element unless the variable is an array
};

class Scene {
public:
    static Scene& get();

    // A fresh scene: only the world and the time node, default host state, empty log.
    void reset();

    // ---- nodes
    NodePtr createNode(const std::string& typeName, const std::string& wantedName,
                       Node* parent, MStatus& status);
    NodePtr world() const { return world_; }
    // Every live node in creation order.
    const std::vector<NodePtr>& nodes() {
        dropDeadNodes();
        return nodes_;
    }
    NodePtr share(const Node* n) const;
    // Finds a node by name, full path, or partial path; null when none or ambiguous.
    NodePtr findByName(const std::string& name) const;
    // Whether any node, DAG or not, has exactly this name.
    bool nameInUse(const std::string& name) const { return !named(name).empty(); }
    // Every node (DAG path suffixes included) that matches; '*' matches any run.
    std::vector<NodePtr> match(const std::string& pattern) const;
    MStatus rename(Node& node, const std::string& newName);
    // `wanted`, or the next free numbered name, free in the whole scene (DAG included).
    std::string sceneUniqueName(const std::string& wanted) { return uniqueName(wanted, nullptr, nullptr); }
    // Adds child under parent (keeping other parents when `instance`), removing it from its
    // previous parents otherwise. Appends at the end of the parent's children.
    MStatus reparent(Node& child, Node& parent, bool instance);
    // Deletes the nodes with their connections, names, selection and DAG links; a DAG
    // node's children go too unless another parent keeps them. The world and the time node
    // cannot be deleted.
    MStatus deleteNodes(const std::vector<Node*>& nodes);
    // What a command has made so far: nodes and connections newer than a mark. A failing
    // command rolls back to the mark taken before it ran.
    struct Mark {
        std::uint64_t node, connection;
    };
    Mark mark() const { return {nextSerial_, nextConnection_}; }
    void rollback(const Mark& m);

    // ---- DAG paths: node sequences from a top-level node down (world excluded)
    std::vector<std::vector<Node*>> allPaths(const Node& node) const;
    // How many paths lead to the node (1 for the world).
    size_t pathCount(const Node& node) const;
    std::string fullPathName(const std::vector<Node*>& path) const;
    std::string partialPathName(const std::vector<Node*>& path) const;
    // The same for a path of links; the first path is kept per node while the DAG's shape
    // holds, each made from its parent's, so asking for every node's costs one link each.
    PathPtr firstPathLink(const Node& node) const;
    std::string fullPathName(const PathLink& tail) const;
    std::string partialPathName(const PathLink& tail) const;

    // ---- attributes and plugs
    // Each call is a name lookup (WorkCounts::nameLookups), as is each parsed path.
    static int findAttribute(const Node& n, const std::string& name);
    // Parses "attr", "attr[3]", "cmp.child", "arr[2].child" relative to the node.
    bool parsePlugPath(const Node& n, const std::string& text, PlugPath& out) const;
    std::string plugName(const Node& n, const PlugPath& p, bool longNames, bool withNode) const;
    MStatus addDynamicAttribute(Node& n, AttrPtr attr, const std::string& parentName);

    // The slot holding the plug's own value; null when none was made, and always for a
    // coordinate of a point array's element, which has no slot (heldValue reads it).
    Slot* slotFor(Node& n, const PlugPath& p, bool create);
    // What the plug holds itself, whatever feeds it: the value written to it, else its default.
    Value heldValue(Node& n, const PlugPath& p);
    // The value written over the plug's connection from a curve; null when none was.
    const Slot::Override* overrideOf(Node& n, const PlugPath& p);
    Value readPlug(Node& n, const PlugPath& p, int depth = 0);
    // asNumber(readPlug(n, p)), through what `resolved` found at an earlier read while the
    // layout it was found at stands; found again otherwise.
    double readNumber(Node& n, const PlugPath& p, ResolvedRead& resolved);
    // The number through what `resolved` holds, without the plug: false when the layout has
    // moved since it was found, or when it needs the whole evaluation. A stored number that
    // nothing was written over since is the read of nearly every channel of a sampled frame.
    bool readResolved(ResolvedRead& resolved, double& v) {
        if (resolved.storedAt != storedGeneration_ || resolved.kind != ResolvedRead::Kind::Stored)
            return readResolvedAgain(resolved, v);
        ++work.plugReads;
        v = resolved.stored;
        return true;
    }
    MStatus writePlug(Node& n, const PlugPath& p, const Value& v);

    // ---- connections, in creation order
    MStatus connect(Node& src, const PlugPath& sp, Node& dst, const PlugPath& dp, bool force);
    MStatus disconnect(Node& src, const PlugPath& sp, Node& dst, const PlugPath& dp);
    const ConnectionList& connections() const { return connections_; }
    // Every connection the node takes part in, in creation order (one into itself once).
    std::vector<const Connection*> connectionsOf(const Node& n) const;
    const Connection* incoming(const Node& dst, const PlugPath& dp) const { return incoming(dst, dp, dp.size()); }
    // The connection into the plug of the path's first `length` steps (a parent of the plug).
    const Connection* incoming(const Node& dst, const PlugPath& dp, size_t length) const;
    // The connection into the plug or into its nearest parent that has one, with the length
    // of the path it feeds; null when none does.
    const Connection* feeding(const Node& n, const PlugPath& p, size_t& length) const;

    // ---- evaluation
    MMatrix localMatrix(Node& n);
    MMatrix inclusiveMatrix(const std::vector<Node*>& path);
    MMatrix inclusiveMatrix(const PathLink* tail);
    // The node's box in its own space: a shape's points, or its children's boxes in its space.
    const DagCache& boundingBox(Node& n);
    // The work the DAG queries did, counted for the tests that keep it linear in the scene.
    struct DagWork {
        std::uint64_t localMatrices = 0, boxes = 0, pathSteps = 0;
        // Links made for paths, and characters of path names built.
        std::uint64_t pathLinks = 0, pathChars = 0;
    };
    mutable DagWork dagWork;
    // A value a plug reads changed outside writePlug (a curve's keys): what the DAG queries
    // kept is made again, as is what was resolved from the data.
    void valuesChanged() { dataChanged(); }
    // Moves on with every parenting, creation and deletion of a node.
    std::uint64_t dagGeneration() const { return dagGeneration_; }
    // Points the geometry shows, x, y, z per point: the shape's control points, or the
    // output of the geometry filters feeding it.
    // `numbers`, when given, receives each point's number (its controlPoints index).
    // At depth 0 the points come from one resolution per shape kept while the scene's data
    // stands.
    std::vector<double> geometryPoints(Node& shape, int depth = 0, std::vector<unsigned>* numbers = nullptr);
    // The shape's control points in number order: read from their slots in one walk, those
    // a connection feeds as plugs.
    std::vector<double> ownPoints(Node& shape, std::vector<unsigned>* numbers = nullptr);
    std::vector<double> filterOutput(Node& filter, unsigned element, Node& shape, int depth,
                                     std::vector<unsigned>* numbers = nullptr);
    // The points a filter takes in for element k: what feeds its input, or the shape's own.
    std::vector<double> filterInput(Node& filter, unsigned element, Node& shape, int depth,
                                    std::vector<unsigned>* numbers = nullptr);
    // The shape that element k of a filter's outputGeometry deforms: the destination, or,
    // through the filters after it in the chain, the shape at the chain's end; null when none.
    Node* deformedShape(Node& filter, unsigned element, int depth = 0) const;

    // ---- changes
    // Moves on with every edit of the scene's data (values, connections, nodes, attributes,
    // curve keys, the time): what is resolved from the data is kept while it stands.
    std::uint64_t dataGeneration() const { return dataGeneration_; }
    void dataChanged() {
        ++dataGeneration_;
        ++valueGeneration_;
        ++storedGeneration_;
    }
    // Moves on with every edit of the data but the time's: what the slots store stands while
    // it does, over any number of frames.
    std::uint64_t storedGeneration() const { return storedGeneration_; }
    WorkCounts& work = workCounts();  // counted by const reads too
    // Moves on when what a plug's read reaches may have moved or gone: a connection made or
    // broken, an attribute added, a node deleted, a slot created or moved (never with a value
    // or the time). What a read resolved (ResolvedRead) holds while it stands.
    std::uint64_t layoutGeneration() const { return layoutGeneration_; }
    void layoutChanged() {
        ++layoutGeneration_;
        ++storedGeneration_;
    }

    // ---- time
    double currentTime() const { return currentTime_; }  // seconds
    void setCurrentTime(double seconds);
    std::uint64_t timeGeneration() const { return timeGeneration_; }

    // ---- host state
    double minTime = 1.0 / 24.0, maxTime = 48.0 / 24.0;  // seconds
    double animStart = 1.0 / 24.0, animEnd = 48.0 / 24.0;
    MTime::Unit uiUnit = MTime::kFilm;
    std::string linearUnit = "cm";
    std::string angularUnit = "deg";
    bool autoKey = false;
    bool ikSolving = true;
    std::map<std::string, bool> evaluationStates;
    std::string currentFile;
    std::string preferencesFolder;
    std::string versionText = "1.0";  // what about -v reports
    std::map<std::string, OptionVar> optionVars;
    SelectionItems selection;
    std::vector<Message> log;
    bool echo = false;  // also print messages (the host program turns this on)

    void message(MessageKind kind, const std::string& text);

private:
    Scene();
    std::string uniqueName(const std::string& wanted, const Node* parent, const Node* self);
    static int attributeNamed(const Node& n, const std::string& name);
    bool nameTaken(const std::string& name, const Node* parent, const Node* self) const;
    // The name index follows every change of a node's name or parents: a node leaves it
    // before the change and enters it again after.
    const std::vector<Node*>& named(const std::string& name) const;  // nodes of that name
    // Calls `visit(end, paths)` for each DAG node that the path-name components lead to
    // (trailing components, or all of them when `absolute`) with the number of such paths;
    // false from `visit` stops.
    template <typename Visit>
    void forEachPathEnd(const std::vector<std::string>& comps, bool absolute, Visit visit) const;
    void indexName(Node& n);
    void unindexName(Node& n);
    // Numbered names: for a base and a naming context (a DAG parent, or null for the
    // whole scene), every suffix below the hint is known to be taken.
    unsigned long& suffixHint(const std::string& base, const Node* context);
    void releaseSuffix(const Node& n);
    // The outputs the scene computes: a curve's (a time curve fed by nothing apart, as it
    // needs no look at an input), the time, a transform's matrix, a DAG path's matrices.
    enum class Output { None, FreeTimeCurve, Curve, Time, LocalMatrix, PathMatrix };
    static Output computedOutput(const Node& n, const PlugPath& p);
    Value evaluateOutput(Node& n, const PlugPath& p, int depth, bool& handled);
    // The elements of the point array when the plug is a coordinate of one of them (its
    // coordinate in `k`); made when `create`, otherwise null until one is written.
    PointElements* pointsHolding(Node& n, const PlugPath& p, bool create, unsigned& k);
    // Writes the plug's own value, or the value over its curve connection; false when the plug
    // can hold none.
    bool hold(Node& n, const PlugPath& p, const Value& v, bool overCurve);
    // Resolves the read, leaving what feeds the plug in `c` and `len` (as feeding does);
    // false for a path that reads no value (none, or an array without an index).
    bool resolveRead(Node& n, const PlugPath& p, ResolvedRead& resolved, const Connection*& c, size_t& len);
    // The plug's value, given what feeds it (null for nothing).
    Value readFrom(Node& n, const PlugPath& p, const Connection* c, size_t len, int depth);
    std::vector<double> resolvePoints(Node& shape, int depth, std::vector<unsigned>* numbers);
    struct ResolvedPoints {
        std::vector<double> xyz;
        std::vector<unsigned> numbers;
    };
    // The points of each shape read at depth 0 since the data last changed.
    std::unordered_map<const Node*, ResolvedPoints> resolvedPoints_;
    std::uint64_t resolvedGeneration_ = 0;
    void blendTargets(Node& blend, std::vector<double>& base, int depth);

    // Deleted nodes stay in the list until they make up half of it (or the list is read),
    // so deleting one node does not move all the others.
    std::vector<NodePtr> nodes_;
    size_t deadNodes_ = 0;
    void dropDeadNodes();
    struct NameEntry {
        std::vector<Node*> nodes;
        size_t outsideDag = 0;  // how many of them are no DAG nodes
    };
    std::unordered_map<std::string, NameEntry> byName_;
    std::unordered_map<std::string, std::unordered_map<const Node*, unsigned long>> suffixHints_;
    NodePtr world_;
    // Each node lists the connections it takes part in, so the list keeps their addresses.
    ConnectionList connections_;
    void unlink(ConnectionRef connection);
    void dropFromIndexes(ConnectionRef connection);
    // Removes every connection into or out of the nodes.
    void dropConnections(const std::vector<Node*>& nodes);
    // A blend shape whose target shape is about to go keeps the target's offsets from its
    // input points in inputTargetOffsets[i].
    void keepTargetOffsets(const std::unordered_set<const Node*>& doomed, const std::vector<Node*>& order);
    std::uint64_t nextSerial_ = 1;
    std::uint64_t nextConnection_ = 1;
    // Values change with every write, connection, time and DAG change; the DAG's shape only
    // with parenting, creation and deletion.
    std::uint64_t valueGeneration_ = 1, dagGeneration_ = 1;
    void dagChanged() {
        ++dagGeneration_;
        ++valueGeneration_;
    }
    DagCache& cacheOf(const Node& n) const;
    // From the matrix above `begin` down the nodes to `end`, kept for nodes with one path.
    MMatrix worldDown(MMatrix m, Node* const* begin, Node* const* end);
    // The shortest unique run of a path's last names, given its nodes from the end up.
    std::string shortestUniqueRun(const std::function<const Node*()>& nextUp) const;
    mutable std::unordered_map<const Node*, PathPtr> firstPaths_;
    mutable std::uint64_t firstPathsAt_ = 0;
    double currentTime_ = 1.0 / 24.0;
    std::uint64_t timeGeneration_ = 1;
    std::uint64_t dataGeneration_ = 1;
    // Neither goes back, not even with a fresh scene.
    std::uint64_t layoutGeneration_ = 1, storedGeneration_ = 1;
    // Takes what the resolved read's slot holds now.
    void takeStored(ResolvedRead& resolved) const;
    bool readResolvedAgain(ResolvedRead& resolved, double& v);
};

// Rotation by Euler angles (radians) in a rotate order (0 xyz .. 5 zyx, first letter
// applied first), row-vector convention.
MMatrix eulerMatrix(double x, double y, double z, int order);

// A plug value handed out as an object (string, matrix and array data), or a component
// (kSingleIndexedComponent, its point numbers as a std::vector<int>).
struct DataValue {
    int kind;  // MFn data kind
    Value value;
};
// The point numbers of a component object; null for anything else.
const std::vector<int>* componentPoints(const MObject& component);
MObject makeComponent(std::vector<int> points);

// Kind numbers of attribute objects, and the numeric unit / data type numbers their
// function sets report.
int attributeKind(const AttrDef& a);
int numericUnitType(const AttrDef& a);
int dataType(const AttrDef& a);

// Time units by their MEL names (currentUnit -time, and times such as "10sec").
bool timeUnitNamed(const std::string& name, MTime::Unit& out);
const char* nameOfTimeUnit(MTime::Unit unit);
// A MEL time: a number in the UI time unit, or a number followed by a unit's name
// ("10sec", "2.5film"); `uiValue` is in the UI unit. False for anything else.
bool parseTimeText(const std::string& text, double& uiValue);

// Helpers for value conversion.
double asNumber(const Value& v);
std::string asText(const Value& v);
Value defaultValue(const AttrDef& a);
const AttrDef* attrOf(const PlugPath& p);

}  // namespace vrqhost
