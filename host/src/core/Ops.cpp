/*
 * Carries out scene edits that arrive as text or plain numbers: creating and parenting nodes,
 * setting, connecting and adding attributes, and setting keys. Names go through resolveNode and
 * resolvePlug first, giving a node and a plug path whose last step holds the attribute being
 * edited. Numbers for numeric attributes are converted by toInternal from the units the user sees
 * to the held ones, which are radians, centimetres and seconds; toUi goes the other way. The
 * single Scene object is the shared state: its unit settings steer the conversions, and it does
 * the actual writes, connections and reparenting. Failures come back as an MStatus with a message.
 */
#include "Ops.h"

#include <cmath>
#include <cstdlib>

#include <algorithm>
#include <cctype>

#include "MFn.h"

namespace vrqhost {

namespace {
constexpr double kPi = 3.14159265358979323846;

MStatus fail(const std::string& text, MStatus::MStatusCode code = MStatus::kInvalidParameter) { return MStatus(code, text); }

// Gives the number of centimetres in one unit, so 2 in becomes 5.08. A name not listed, "cm"
// included, counts as centimetres.
double linearFactor(const std::string& unit) {
    if (unit == "mm") return 0.1;
    if (unit == "m") return 100.0;
    if (unit == "km") return 100000.0;
    if (unit == "in") return 2.54;
    if (unit == "ft") return 30.48;
    if (unit == "yd") return 91.44;
    return 1.0;
}

// Accepts a word only when strtod consumes all of it, so "1.5" passes and "1.5x" fails. The switch
// words such as "on" are tried after that and give 1 or 0. Read out only when the result is true,
// because strtod's result is stored there even on failure.
bool parseNumber(const std::string& w, double& out) {
    if (w.empty()) return false;
    char* end = nullptr;
    out = std::strtod(w.c_str(), &end);
    // Text such as "inf" or "nan" is fully consumed by strtod, so it is turned down here by the
    // finite check and never reaches the word tests.
    if (end && *end == 0) return std::isfinite(out);
    if (w == "true" || w == "on" || w == "yes") return out = 1, true;
    if (w == "false" || w == "off" || w == "no") return out = 0, true;
    return false;
}
}  // namespace

namespace {
struct UnitName {
    const char* name;
    MTime::Unit unit;
};
// Read in both directions, from name to unit and from unit to name. Both lookups take the first
// match, so names and units must each stay unique for a round trip to hold.
const UnitName kTimeUnits[] = {
    {"hour", MTime::kHours}, {"min", MTime::kMinutes}, {"sec", MTime::kSeconds}, {"millisec", MTime::kMilliseconds},
    {"game", MTime::kGames}, {"film", MTime::kFilm}, {"pal", MTime::kPALFrame}, {"ntsc", MTime::kNTSCFrame},
    {"show", MTime::kShowScan}, {"palf", MTime::kPALField}, {"ntscf", MTime::kNTSCField},
    {"2fps", MTime::k2FPS}, {"3fps", MTime::k3FPS}, {"4fps", MTime::k4FPS}, {"5fps", MTime::k5FPS},
    {"6fps", MTime::k6FPS}, {"8fps", MTime::k8FPS}, {"10fps", MTime::k10FPS}, {"12fps", MTime::k12FPS},
    {"16fps", MTime::k16FPS}, {"20fps", MTime::k20FPS}, {"40fps", MTime::k40FPS}, {"75fps", MTime::k75FPS},
    {"80fps", MTime::k80FPS}, {"100fps", MTime::k100FPS}, {"120fps", MTime::k120FPS}, {"125fps", MTime::k125FPS},
    {"150fps", MTime::k150FPS}, {"200fps", MTime::k200FPS}, {"240fps", MTime::k240FPS}, {"250fps", MTime::k250FPS},
    {"300fps", MTime::k300FPS}, {"375fps", MTime::k375FPS}, {"400fps", MTime::k400FPS}, {"500fps", MTime::k500FPS},
    {"600fps", MTime::k600FPS}, {"750fps", MTime::k750FPS}, {"1200fps", MTime::k1200FPS},
    {"1500fps", MTime::k1500FPS}, {"2000fps", MTime::k2000FPS}, {"3000fps", MTime::k3000FPS},
    {"6000fps", MTime::k6000FPS},
};
}  // namespace

bool timeUnitNamed(const std::string& name, MTime::Unit& out) {
    for (const UnitName& u : kTimeUnits)
        if (name == u.name) return out = u.unit, true;
    return false;
}

// A unit missing from the table gives an empty string, not null, so the result can be used as text
// without a check.
const char* nameOfTimeUnit(MTime::Unit unit) {
    for (const UnitName& u : kTimeUnits)
        if (u.unit == unit) return u.name;
    return "";
}

// Reads a bare number as already being in the UI time unit, and a number with a unit suffix as a
// time to convert. With film (24 per second) as the UI unit, "48" stays 48 and "2sec" becomes 48
// too. uiValue is meaningful only when the result is true.
bool parseTimeText(const std::string& text, double& uiValue) {
    if (text.empty()) return false;
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    // When end has not moved, no number was found, so a unit name alone such as "sec" is refused.
    if (end == text.c_str() || !std::isfinite(number)) return false;
    if (*end == 0) return uiValue = number, true;
    MTime::Unit unit;
    // The suffix must match a table name exactly: a space between number and unit, or anything
    // after the unit, makes the text fail.
    if (!timeUnitNamed(end, unit)) return false;
    uiValue = MTime(number, unit).as(Scene::get().uiUnit);
    return std::isfinite(uiValue);
}

// Converts a value from UI units to held units. With degrees set, 180 becomes about 3.14159; with
// inches, 2 becomes 5.08; at 24 frames per second, frame 48 becomes 2 seconds. Other kinds pass
// through unchanged.
double toInternal(AttrKind kind, double v) {
    Scene& sc = Scene::get();
    switch (kind) {
        case AttrKind::Angle: return sc.angularUnit == "rad" ? v : v * kPi / 180.0;
        case AttrKind::Distance: return v * linearFactor(sc.linearUnit);
        case AttrKind::Time: {
            double r = MTime::unitsPerSecond(sc.uiUnit);
            // The rate is a divisor here, so a rate that is not positive leaves the value as it
            // is.
            return r > 0 ? v / r : v;
        }
        default: return v;
    }
}

// The inverse of toInternal under the same scene units. If the units change between the two calls,
// the number shown changes while the held one stays the same.
double toUi(AttrKind kind, double v) {
    Scene& sc = Scene::get();
    switch (kind) {
        case AttrKind::Angle: return sc.angularUnit == "rad" ? v : v * 180.0 / kPi;
        case AttrKind::Distance: return v / linearFactor(sc.linearUnit);
        case AttrKind::Time: return v * MTime::unitsPerSecond(sc.uiUnit);
        default: return v;
    }
}

// On failure node is left null and the message tells two cases apart: a plain name that still
// matches something is reported as ambiguous, anything else as not found. A text with wildcards is
// never called ambiguous.
MStatus resolveNode(const std::string& text, NodePtr& node) {
    node = Scene::get().findByName(text);
    if (!node) {
        bool ambiguous = !Scene::get().match(text).empty() && text.find_first_of("*?") == std::string::npos;
        return fail(ambiguous ? "More than one object matches name: " + text : "No object matches name: " + text);
    }
    return MStatus::kSuccess;
}

// Splits "|grp|ball.translate.translateX" into the node "|grp|ball" and the attribute path
// "translate.translateX". The node is resolved first because the attribute path can only be parsed
// against a known node.
MStatus resolvePlug(const std::string& text, NodePtr& node, PlugPath& path) {
    // The node part ends at the first '.' after the last '|'.
    size_t bar = text.rfind('|');
    size_t dot = text.find('.', bar == std::string::npos ? 0 : bar);
    // Refuses text with no dot, with nothing before the dot, or with nothing after it.
    if (dot == std::string::npos || dot == 0 || dot + 1 >= text.size()) return fail("Not a plug name: " + text);
    MStatus s = resolveNode(text.substr(0, dot), node);
    if (!s) return s;
    if (!Scene::get().parsePlugPath(*node, text.substr(dot + 1), path))
        return fail("No attribute '" + text.substr(dot + 1) + "' on " + node->name);
    return MStatus::kSuccess;
}

// An empty parent means none was asked for. A parent name that does not resolve stops the call
// before anything is created.
MStatus opCreateNode(const std::string& type, const std::string& name, const std::string& parent, NodePtr& out) {
    NodePtr p;
    if (!parent.empty()) {
        MStatus s = resolveNode(parent, p);
        if (!s) return s;
    }
    const NodeType* t = findNodeType(type);
    // An unknown type is not refused here; it goes on to createNode, whose status is returned.
    if (p && t && !typeHas(*t, MFn::kDagNode)) return fail("Only DAG nodes take a parent");
    MStatus s;
    out = Scene::get().createNode(type, name, p.get(), s);
    return s;
}

// A null parent means the world node. Keeping the placement takes three steps in fixed order:
// record the child's world matrix, reparent, then write new local channels.
MStatus opParent(const NodePtr& child, const NodePtr& parent, bool addInstance, bool keepWorld) {
    Scene& sc = Scene::get();
    Node& target = parent ? *parent : *sc.world();
    // Uses only the first path, so a node instanced in several places is measured at one of them.
    // A node with no path counts as having the identity matrix.
    auto worldOf = [&](const Node& n) {
        const auto paths = sc.allPaths(n);
        return paths.empty() ? MMatrix() : sc.inclusiveMatrix(paths.front());
    };
    // A transform that inherits its parents' placement and whose channels no connection
    // drives keeps its world matrix; the others keep their channels.
    PlugPath inherits;
    const bool move = keepWorld && !addInstance && child->has(MFn::kTransform) && !placementDriven(*child) &&
                      (!sc.parsePlugPath(*child, "inheritsTransform", inherits) || asNumber(sc.readPlug(*child, inherits)) != 0);
    // Must be read before reparent, since afterwards the child's path runs through the new parent.
    const MMatrix world = move ? worldOf(*child) : MMatrix();
    MStatus s = sc.reparent(*child, target, addInstance);
    if (!s || !move) return s;
    // Matrices multiply from local to world, so the new local matrix is the old world matrix times
    // the inverse of the target's. Without rotation or scale, a child at world x 5 under a target
    // at x 3 gets local x 2.
    return placeAtLocal(*child, world * worldOf(target).inverse());
}

// A lock works both up and down the attribute tree: locking a compound blocks its children, and
// locking one child blocks setting the whole compound.
bool plugLocked(const Node& node, const PlugPath& path) {
    if (node.locked.empty()) return false;
    // A locked plug above this one is a prefix of its path, one below has this path as a prefix.
    for (size_t n = 1; n <= path.size(); ++n)
        if (node.locked.count(PlugPath(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(n)))) return true;
    // Paths sort lexicographically, so those that extend this path come directly after it. The
    // path itself was ruled out by the loop, so looking at the first entry is enough to find a
    // locked child.
    auto below = node.locked.lower_bound(path);
    return below != node.locked.end() && below->size() > path.size() && std::equal(path.begin(), path.end(), below->begin());
}

MStatus lockedFailure(const Node& node, const PlugPath& path) {
    return fail("The attribute '" + Scene::get().plugName(node, path, true, true) + "' is locked and cannot be modified");
}

namespace {
// Both the value and the limits are in held units, and the limits themselves are allowed. Only the
// message converts back, so the user reads the range in UI units.
MStatus withinBounds(const AttrDef& a, double held, const std::string& plugText) {
    if ((a.hasMin && held < a.minValue) || (a.hasMax && held > a.maxValue)) {
        std::string range = (a.hasMin ? std::to_string(toUi(a.kind, a.minValue)) : std::string("-inf")) + " to " +
                            (a.hasMax ? std::to_string(toUi(a.kind, a.maxValue)) : std::string("inf"));
        return fail("The value for " + plugText + " is outside its range " + range);
    }
    return MStatus::kSuccess;
}
}  // namespace

// The lock is checked before any value is parsed. After that the type flag picks the branch, and
// each data branch requires the attribute to be of the matching kind before it writes.
MStatus opSetAttr(const std::string& plugText, const std::vector<std::string>& values, const std::string& typeFlag) {
    Scene& sc = Scene::get();
    NodePtr node;
    PlugPath path;
    MStatus s = resolvePlug(plugText, node, path);
    if (!s) return s;
    if (plugLocked(*node, path)) return lockedFailure(*node, path);
    const AttrDef* a = path.back().attr;
    // Parses the values from the given index on, and stops at the first word that is no number,
    // naming it in the error.
    auto numbers = [&](size_t from, std::vector<double>& out) -> MStatus {
        for (size_t i = from; i < values.size(); ++i) {
            double d;
            if (!parseNumber(values[i], d)) return fail("Not a number: '" + values[i] + "' for " + plugText);
            out.push_back(d);
        }
        return MStatus::kSuccess;
    };
    if (typeFlag == "string") {
        if (a->kind != AttrKind::String) return fail(plugText + " does not hold a string");
        if (values.size() != 1) return fail("setAttr -type string takes one value");
        return sc.writePlug(*node, path, values[0]);
    }
    if (typeFlag == "matrix") {
        if (a->kind != AttrKind::Matrix) return fail(plugText + " does not hold a matrix");
        std::vector<double> v;
        if (!(s = numbers(0, v))) return s;
        if (v.size() != 16) return fail("setAttr -type matrix takes 16 numbers");
        MMatrix m;
        // The numbers fill the matrix row by row: index 6 lands in row 1, column 2.
        for (int i = 0; i < 16; ++i) m(static_cast<unsigned>(i / 4), static_cast<unsigned>(i % 4)) = v[static_cast<size_t>(i)];
        return sc.writePlug(*node, path, m);
    }
    if (typeFlag == "stringArray") {
        if (a->kind != AttrKind::StringArray) return fail(plugText + " does not hold a string array");
        if (values.empty()) return fail("setAttr -type stringArray needs a count");
        double n;
        // The first value is the count of those that follow, so "2 a b" passes and "3 a b" fails.
        // The sign is tested before the cast, because a negative number has no valid size_t form.
        if (!parseNumber(values[0], n) || n < 0 || n != std::floor(n) || static_cast<size_t>(n) != values.size() - 1)
            return fail("setAttr -type stringArray: the count does not match the values");
        return sc.writePlug(*node, path, std::vector<std::string>(values.begin() + 1, values.end()));
    }
    if (typeFlag == "doubleArray" || typeFlag == "Int32Array") {
        bool isInt = typeFlag == "Int32Array";
        if (a->kind != (isInt ? AttrKind::IntArray : AttrKind::DoubleArray)) return fail(plugText + " does not hold that array type");
        std::vector<double> v;
        if (!(s = numbers(0, v))) return s;
        if (v.empty() || v[0] < 0 || v[0] != std::floor(v[0]) || static_cast<size_t>(v[0]) != v.size() - 1)
            return fail("setAttr -type " + typeFlag + ": the count does not match the values");
        if (isInt) {
            std::vector<int> iv;
            // The cast drops the fraction, so 3.7 is stored as 3.
            for (size_t i = 1; i < v.size(); ++i) iv.push_back(static_cast<int>(v[i]));
            return sc.writePlug(*node, path, iv);
        }
        return sc.writePlug(*node, path, std::vector<double>(v.begin() + 1, v.end()));
    }
    // These numeric flags are only checked for being known. How many numbers are needed comes from
    // the attribute itself, below.
    if (!typeFlag.empty() && typeFlag != "double3" && typeFlag != "float3" && typeFlag != "double2" &&
        typeFlag != "float2" && typeFlag != "long3" && typeFlag != "short2" && typeFlag != "long2")
        return fail("Unsupported setAttr type: " + typeFlag);
    std::vector<double> v;
    if (!(s = numbers(0, v))) return s;
    if (a->kind == AttrKind::Compound) {
        if (v.size() != a->children.size())
            return fail(plugText + " takes " + std::to_string(a->children.size()) + " values");
        // Every child is checked in a first pass and written in a second, so a value out of range
        // in the last child does not leave the earlier ones changed.
        for (size_t i = 0; i < v.size(); ++i) {
            const AttrDef* c = a->children[i].get();
            if (!isNumeric(c->kind)) return fail(plugText + " has a child that holds no number");
            if (!(s = withinBounds(*c, toInternal(c->kind, v[i]), plugText))) return s;
        }
        for (size_t i = 0; i < v.size(); ++i) {
            const AttrDef* c = a->children[i].get();
            PlugPath cp = path;
            cp.push_back({c, false, 0});
            if (!(s = sc.writePlug(*node, cp, toInternal(c->kind, v[i])))) return s;
        }
        return MStatus::kSuccess;
    }
    if (!isNumeric(a->kind)) return fail(plugText + " needs a -type flag for its value");
    if (v.size() != 1) return fail(plugText + " takes one value");
    double d = toInternal(a->kind, v[0]);
    if (a->kind == AttrKind::Bool) d = d != 0 ? 1 : 0;
    // The fraction goes before the range check, so 5.7 on an integer with a maximum of 5 becomes 5
    // and is accepted.
    if (a->kind == AttrKind::Int || a->kind == AttrKind::Enum) d = std::trunc(d);
    if (a->kind == AttrKind::Float) d = static_cast<double>(static_cast<float>(d));
    if (!(s = withinBounds(*a, d, plugText))) return s;
    return sc.writePlug(*node, path, d);
}

namespace {
struct PlugPair {
    NodePtr srcNode, dstNode;
    PlugPath src, dst;
};
// The source is resolved first, so when both names are bad the error is about the source.
MStatus resolvePair(const std::string& source, const std::string& destination, PlugPair& out) {
    MStatus s = resolvePlug(source, out.srcNode, out.src);
    return s ? resolvePlug(destination, out.dstNode, out.dst) : s;
}
}  // namespace

MStatus opConnect(const std::string& source, const std::string& destination, bool force) {
    PlugPair p;
    MStatus s = resolvePair(source, destination, p);
    return s ? Scene::get().connect(*p.srcNode, p.src, *p.dstNode, p.dst, force) : s;
}

MStatus opDisconnect(const std::string& source, const std::string& destination) {
    PlugPair p;
    MStatus s = resolvePair(source, destination, p);
    return s ? Scene::get().disconnect(*p.srcNode, p.src, *p.dstNode, p.dst) : s;
}

// Builds the whole definition apart from the scene and hands it over in the last statement, so a
// refusal on the way leaves the node untouched.
MStatus opAddAttr(const AddAttrRequest& r) {
    NodePtr node;
    MStatus s = resolveNode(r.node, node);
    if (!s) return s;
    auto a = std::make_shared<AttrDef>();
    a->longName = r.longName;
    a->shortName = r.shortName.empty() ? r.longName : r.shortName;
    for (char c : a->longName + a->shortName)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return fail("Invalid attribute name: " + r.longName);
    a->array = r.multi;
    a->usedAsColor = r.usedAsColor;
    a->defaultNumber = r.hasDefault ? r.defaultValue : 0.0;
    // attributeType wins when both are given; when both are empty the attribute becomes a double.
    const std::string& t = r.attributeType.empty() ? r.dataType : r.attributeType;
    static const std::map<std::string, AttrKind> kinds = {
        {"bool", AttrKind::Bool}, {"long", AttrKind::Int}, {"short", AttrKind::Int}, {"byte", AttrKind::Int},
        {"enum", AttrKind::Enum}, {"float", AttrKind::Float}, {"double", AttrKind::Double},
        {"doubleAngle", AttrKind::Angle}, {"doubleLinear", AttrKind::Distance}, {"time", AttrKind::Time},
        {"string", AttrKind::String}, {"matrix", AttrKind::Matrix}, {"fltMatrix", AttrKind::Matrix},
        {"Int32Array", AttrKind::IntArray}, {"doubleArray", AttrKind::DoubleArray},
        {"stringArray", AttrKind::StringArray}, {"message", AttrKind::Message}, {"compound", AttrKind::Compound},
    };
    static const std::map<std::string, AttrKind> triples = {
        {"double3", AttrKind::Double}, {"float3", AttrKind::Float}, {"long3", AttrKind::Int},
        {"double2", AttrKind::Double}, {"float2", AttrKind::Float}, {"long2", AttrKind::Int},
    };
    auto tri = triples.find(t);
    if (t.empty()) {
        a->kind = AttrKind::Double;
    } else if (tri != triples.end()) {
        // Numeric compounds get their children here; addAttr -p may not add more.
        a->kind = AttrKind::Compound;
        a->numericCompound = true;
        // The last character of the type name gives the child count. A float3 named "tint" with
        // short name "tn", used as a color, gets tintR, tintG and tintB with short names tnr, tng
        // and tnb; without the color flag the suffixes are X, Y and Z.
        size_t n = t.back() == '3' ? 3 : 2;
        const char* suffix = a->usedAsColor ? "RGB" : "XYZ";
        for (size_t i = 0; i < n; ++i) {
            auto c = std::make_shared<AttrDef>();
            c->longName = a->longName + suffix[i];
            c->shortName = a->shortName + static_cast<char>(std::tolower(suffix[i]));
            c->kind = tri->second;
            c->dynamic = true;
            // A plain pointer back to the parent, while the parent holds its children by shared
            // pointer; this avoids an ownership cycle.
            c->parent = a.get();
            c->defaultNumber = a->defaultNumber;
            a->children.push_back(c);
        }
    } else {
        auto k = kinds.find(t);
        if (k == kinds.end()) return fail("Unknown attribute type: " + t);
        a->kind = k->second;
    }
    a->enumNames = r.enumNames;
    if (r.hasMin || r.hasMax) {
        // Bounds hold for each number, in the units the attribute shows; a compound of
        // numbers bounds each child.
        std::vector<AttrDef*> bounded{a.get()};
        if (a->numericCompound) {
            bounded.clear();
            for (auto& c : a->children) bounded.push_back(c.get());
        }
        if (r.hasMin && r.hasMax && r.minValue > r.maxValue) return fail("-min is above -max for " + r.longName);
        for (AttrDef* b : bounded) {
            if (!isNumeric(b->kind) || b->kind == AttrKind::Bool || b->kind == AttrKind::Enum)
                return fail("-min and -max need a number attribute: " + r.longName);
            b->hasMin = r.hasMin, b->hasMax = r.hasMax;
            // Limits are stored in held units, so a maximum of 180 given in degrees is kept as
            // about 3.14159 and stays the same angle if the UI unit changes later.
            b->minValue = toInternal(b->kind, r.minValue), b->maxValue = toInternal(b->kind, r.maxValue);
            if ((b->hasMin && b->defaultNumber < b->minValue) || (b->hasMax && b->defaultNumber > b->maxValue))
                return fail("The default of " + r.longName + " is outside -min and -max");
        }
    }
    return Scene::get().addDynamicAttribute(*node, a, r.parent);
}

// Takes frame and value in UI units and passes keyPlug held ones. Without a frame the key goes at
// the current time, and without a value keyPlug chooses one.
MStatus opSetKeyframe(const std::string& plugText, bool hasFrame, double frame, bool hasValue, double value) {
    Scene& sc = Scene::get();
    NodePtr node;
    PlugPath path;
    MStatus s = resolvePlug(plugText, node, path);
    if (!s) return s;
    // keyPlug makes the same test, but doing it here lets the message show the plug as the caller
    // wrote it.
    const std::string why = whyNotKeyable(*node, path);
    if (!why.empty()) return fail(plugText + why);
    const double seconds = hasFrame ? toInternal(AttrKind::Time, frame) : sc.currentTime();
    const double held = toInternal(path.back().attr->kind, value);
    Node* curve = nullptr;
    return keyPlug(*node, path, seconds, hasValue ? &held : nullptr, curve);
}

// An empty result means the plug can be keyed. Otherwise the text starts with a space, ready to be
// appended to a plug name. A connection from an animation curve is allowed, because keyPlug adds
// its key to that curve.
std::string whyNotKeyable(Node& node, const PlugPath& path) {
    if (!isNumeric(path.back().attr->kind)) return " cannot be keyed";
    const Connection* c = Scene::get().incoming(node, path);
    if (c && !c->src->has(MFn::kAnimCurve)) return " is driven by a connection and cannot be keyed";
    return "";
}

// Expects seconds and value in held units; a null value means the plug's own value is used. A plug
// already driven by a curve gets the key on that curve, and any other gets a new curve connected
// to it. curve is set only once a usable curve exists, so it stays null on failure.
MStatus keyPlug(Node& nodeRef, const PlugPath& path, double seconds, const double* value, Node*& curve) {
    Scene& sc = Scene::get();
    NodePtr node = sc.share(&nodeRef);
    const AttrDef* a = path.back().attr;
    MStatus s;
    curve = nullptr;
    const std::string why = whyNotKeyable(*node, path);
    if (!why.empty()) return fail(sc.plugName(*node, path, true, true) + why);
    // Without a value a plug keys what it shows now; at another time a curve keys what it
    // shows then, so the new key keeps the curve's shape.
    double v = value ? *value : asNumber(sc.readPlug(*node, path));
    if (const Connection* c = sc.incoming(*node, path)) {
        curve = c->src;
        // Times are compared with a small tolerance, since seconds worked out from frames may
        // differ from the current time in the last digits.
        const bool now = std::fabs(seconds - sc.currentTime()) < 1e-9;
        if (!value && !now && !curve->curve.keys.empty()) v = curve->curve.evaluate(seconds);
    } else {
        // The curve type follows the attribute's kind, so the curve's output is an angle, a
        // distance, a time or a plain number to suit the plug it drives.
        const char* type = a->kind == AttrKind::Angle ? "animCurveTA"
                           : a->kind == AttrKind::Distance ? "animCurveTL"
                           : a->kind == AttrKind::Time ? "animCurveTT"
                                                       : "animCurveTU";
        std::string name = node->name + "_" + a->longName;
        for (char& ch : name)
            if (ch == ':' || ch == '|') ch = '_';
        NodePtr made = sc.createNode(type, name, nullptr, s);
        if (!made) return s;
        PlugPath out;
        sc.parsePlugPath(*made, "output", out);
        if (!(s = sc.connect(*made, out, *node, path, false))) return s;
        curve = made.get();
    }
    // The key goes straight into the curve and not through writePlug, so the scene is told of the
    // change right after it.
    curve->curve.setKey(seconds, v);
    sc.dataChanged();
    return MStatus::kSuccess;
}

}  // namespace vrqhost
