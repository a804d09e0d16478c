// Editing and querying animation: the keys of the curves that drive attributes, and what
// the curves do before their first key and after their last.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "../core/Ops.h"
#include "CommandArgs.h"
#include "MFn.h"

namespace vrqhost {
namespace mel {

namespace {

// An animation curve with the plug it drives, for messages.
struct DrivenCurve {
    // Not owned: the pointer may outlive the NodePtr it was taken from, so a curve must not be
    // deleted while the list is still in use. cutKeyCmd deletes its curves after its last pass
    // over the list.
    Node* curve;
    // The plug as the user wrote it, the node and an -at word joined by a dot, the scene's name
    // for it, or the curve's own name when the curve itself was named.
    std::string plug;
};

// The curves driving the named plugs, or every animated plug of the named nodes (only those
// `-at` names, when given). A plug that no curve drives fails.
MStatus curvesOf(const char* command, const Parsed& p, std::vector<DrivenCurve>& out) {
    // Appends to out in the order of the words and stops at the first failure, so a caller must
    // drop out when the status is bad. A curve that drives two of the picked plugs is listed
    // twice.
    Scene& sc = Scene::get();
    const std::vector<std::string> attrs = p.wordsOfEachUse("-at");
    auto words = p.objects();
    if (words.empty())
        for (auto& item : sc.selection) words.push_back(nameOf(item.node));
    if (words.empty()) return fail(std::string(command) + ": No object is named or selected");
    // Looks one connection upstream: a plug fed by something other than an animation curve counts
    // as not animated, even if a curve sits further up.
    auto driven = [&](const std::string& plug) -> MStatus {
        NodePtr node;
        PlugPath path;
        MStatus s = resolvePlug(plug, node, path);
        if (!s) return fail(std::string(command) + ": " + s.errorString().asChar());
        const Connection* c = sc.incoming(*node, path);
        if (!c || !c->src->has(MFn::kAnimCurve)) return fail(std::string(command) + ": " + plug + " is not animated");
        out.push_back({c->src, plug});
        return MStatus::kSuccess;
    };
    for (auto& w : words) {
        MStatus s;
        // A word with a dot already names its plug, so the -at words are not applied to it.
        if (w.find('.') != std::string::npos) {
            if (!(s = driven(w))) return s;
            continue;
        }
        if (!attrs.empty()) {
            for (auto& a : attrs)
                if (!(s = driven(w + "." + a))) return s;
            continue;
        }
        NodePtr node;
        if (!(s = resolveNode(w, node))) return fail(std::string(command) + ": " + s.errorString().asChar());
        // Without -at, a curve can be named directly and stands for itself, whatever it drives.
        if (node->has(MFn::kAnimCurve)) {
            out.push_back({node.get(), node->name});
            continue;
        }
        // A node without animated inputs adds nothing and does not fail, so the edit commands then
        // report 0 changes.
        for (ConnectionRef c : node->inputs)
            if (c->src->has(MFn::kAnimCurve)) out.push_back({c->src, sc.plugName(*node, c->dstPath, true, true)});
    }
    return MStatus::kSuccess;
}

// The kind of value a curve's output holds, for unit conversion.
AttrKind outputKind(const Node& curve) {
    // Falls back to Double when the curve has no attribute called output, so the conversion always
    // has a kind to work with.
    int i = Scene::findAttribute(curve, "output");
    return i < 0 ? AttrKind::Double : curve.attributes[static_cast<size_t>(i)]->kind;
}

// Which keys a -time flag picks: a frame "10" or a range "10:20" (either end may be
// left open), in UI time.
struct TimeRange {
    // Stays true when no -t is given; from and to then have no meaning.
    bool all = true;
    double from = 0, to = 0;  // seconds
    // Both ends belong to the range. The slack of 1e-9 second absorbs rounding when frames become
    // seconds, so "10:20" still takes a key set at frame 20.
    bool holds(double t) const { return all || (t >= from - 1e-9 && t <= to + 1e-9); }
};
// Leaves r picking everything when -t is absent. "10" sets both ends to frame 10, "10:" runs from
// frame 10 to infinity, ":20" runs from minus infinity to frame 20, and "20:10" fails because its
// start lies after its end.
MStatus timeRange(const char* command, const Parsed& p, TimeRange& r) {
    if (!p.has("-t")) return MStatus::kSuccess;
    std::string w = p.str("-t");
    size_t colon = w.find(':');
    // Turns one end of the range into seconds. Empty text takes the open value instead, which is
    // how a missing end becomes infinite.
    auto frame = [&](const std::string& text, double open, double& out) {
        if (text.empty()) return out = open, true;
        double f = 0;
        if (!parseTimeText(text, f)) return false;
        out = toInternal(AttrKind::Time, f);
        return true;
    };
    r.all = false;
    bool ok = colon == std::string::npos ? frame(w, 0, r.from) && frame(w, 0, r.to)
                                         : frame(w.substr(0, colon), -HUGE_VAL, r.from) && frame(w.substr(colon + 1), HUGE_VAL, r.to);
    if (!ok || r.from > r.to) return fail(std::string(command) + ": not a time or time range: " + w);
    return MStatus::kSuccess;
}

// The flags that pick keys (-at names attributes, -t a frame or range) for the commands
// that work on keys, and the curves and range they pick.
MSyntax keyPickingSyntax() {
    MSyntax s;
    s.addFlag("-at", "-attribute", MSyntax::kString);
    s.makeFlagMultiUse("-at");
    // Declared as a string, not as a time, so that a range such as "10:20" reaches timeRange
    // whole. setKeyframe takes single frames and declares its own -t as kTime.
    s.addFlag("-t", "-time", MSyntax::kString);
    // A query picks its keys the same way.
    s.makeFlagQueryWithFullArgs("-at", true);
    s.makeFlagQueryWithFullArgs("-t", true);
    return s;
}
// A command's words parsed, with the curves and the time range they pick.
struct PickedKeys {
    // The commands unpack these members with a structured binding, which goes by position:
    // reordering or adding members means changing each of those bindings too.
    Parsed p;
    std::vector<DrivenCurve> curves;
    TimeRange range;
    MStatus status;
    PickedKeys(const char* command, MSyntax syntax, const MArgList& args) : p(command, std::move(syntax), args) {
        // Each step runs only if the one before succeeded, so status holds the first failure.
        // Callers must test it before using curves or range, which may be half filled.
        status = p.status;
        if (status) status = curvesOf(command, p, curves);
        if (status) status = timeRange(command, p, range);
    }
};

// ---- keyframe --------------------------------------------------------------------------------
MSyntax keyframeSyntax() {
    MSyntax s = keyPickingSyntax();
    s.addFlag("-kc", "-keyframeCount");
    s.addFlag("-tc", "-timeChange", MSyntax::kDouble);
    s.addFlag("-vc", "-valueChange", MSyntax::kDouble);
    s.addFlag("-r", "-relative");
    s.addFlag("-a", "-absolute");
    s.addFlag("-n", "-name");
    s.enableQuery();
    s.enableEdit();
    return stringObjects(s);
}
// Edits unless -q is given. A query walks the picked keys once and gathers what the flags ask for;
// an edit takes the picked keys out of each curve, changes them and puts them back.
MStatus keyframeCmd(const MArgList& args) {
    PickedKeys picked("keyframe", keyframeSyntax(), args);
    if (!picked.status) return picked.status;
    // These are references into picked, so the curves and range are not copied.
    auto& [p, curves, range, status] = picked;
    if (p.db.isQuery()) {
        std::vector<double> numbers;
        std::vector<std::string> names;
        long long count = 0;
        for (auto& dc : curves) {
            // Added once per curve, whether or not the curve has keys in the range.
            names.push_back(dc.curve->name);
            for (auto& k : dc.curve->curve.keys) {
                if (!range.holds(k.time)) continue;
                ++count;
                if (p.has("-tc")) numbers.push_back(toUi(AttrKind::Time, k.time));
                else if (p.has("-vc")) numbers.push_back(toUi(outputKind(*dc.curve), k.value));
            }
        }
        // The first flag in this order decides the result: -kc, then -tc, then -vc, then -n. The
        // loop above prefers -tc to -vc in the same way, so times and values never mix in one
        // list.
        if (p.has("-kc")) result(Value::ofInt(count));
        else if (p.has("-tc") || p.has("-vc")) result(Value::ofFloats(numbers));
        else if (p.has("-n")) result(Value::ofStrings(names));
        else return fail("keyframe: name what to query with -keyframeCount, -timeChange, -valueChange or -name");
        return MStatus::kSuccess;
    }
    if (!p.has("-tc") && !p.has("-vc")) return fail("keyframe: give the change with -timeChange or -valueChange");
    // Without -r the change is absolute, and each picked key gets the same new time or value.
    const bool relative = p.has("-r");
    long long changed = 0;
    for (auto& dc : curves) {
        // The picked keys move or change together; a moved key replaces one it lands on.
        CurveData& data = dc.curve->curve;
        // Working on copies lets the keys be changed without disturbing the curve's own list while
        // it is being walked.
        std::vector<CurveKey> kept, picked;
        for (auto& k : data.keys) (range.holds(k.time) ? picked : kept).push_back(k);
        for (auto& k : picked) {
            if (p.has("-tc")) {
                // A relative change goes through the same conversion as a time: at 24 frames a
                // second, -tc 12 adds half a second.
                double t = toInternal(AttrKind::Time, p.num("-tc"));
                k.time = relative ? k.time + t : t;
            }
            if (p.has("-vc")) {
                // The value is given in UI units, and the curve's output kind decides how it
                // converts, so this is worked out per curve.
                double v = toInternal(outputKind(*dc.curve), p.num("-vc"));
                k.value = relative ? k.value + v : v;
            }
        }
        // The curve keeps just the untouched keys before the moved ones return. With keys at
        // frames 1, 2 and 3 shifted by 1, moving them in place would land the first on frame 2
        // before that key had moved; this way they arrive at 2, 3 and 4.
        data.keys = kept;
        for (auto& k : picked) {
            // setKey is given a time and a value but no tangent types, so these are copied
            // afterwards to the key found at that time.
            data.setKey(k.time, k.value);
            for (auto& placed : data.keys)
                if (std::fabs(placed.time - k.time) < 1e-9) placed.inType = k.inType, placed.outType = k.outType;
        }
        // Counts curves, not keys: five keys moved on each of two curves give 2.
        changed += picked.empty() ? 0 : 1;
    }
    // Plugs that a curve drives show the new keys from now on.
    Scene::get().valuesChanged();
    // Sets the time the scene already has, for the effect of setting it; the current frame does
    // not change.
    Scene::get().setCurrentTime(Scene::get().currentTime());
    result(Value::ofInt(changed));
    return MStatus::kSuccess;
}

// ---- setInfinity ------------------------------------------------------------------------------
struct InfinityName {
    const char* word;
    Infinity kind;
};
// Serves both directions: a query turns kinds into words and an edit turns words into kinds. A new
// Infinity kind needs a row here, or a query would leave its curve out of the list.
const InfinityName kInfinities[] = {{"constant", Infinity::Constant}, {"linear", Infinity::Linear},
                                    {"cycle", Infinity::Cycle}, {"cycleRelative", Infinity::CycleRelative},
                                    {"oscillate", Infinity::Oscillate}};
MSyntax setInfinitySyntax() {
    MSyntax s;
    s.addFlag("-at", "-attribute", MSyntax::kString);
    s.makeFlagMultiUse("-at");
    s.addFlag("-pri", "-preInfinite", MSyntax::kString);
    s.addFlag("-poi", "-postInfinite", MSyntax::kString);
    s.enableQuery();
    return stringObjects(s);
}
// Applies to whole curves, so there is no -t here and the curves come straight from curvesOf
// rather than through PickedKeys.
MStatus setInfinityCmd(const MArgList& args) {
    Parsed p("setInfinity", setInfinitySyntax(), args);
    if (!p.status) return p.status;
    std::vector<DrivenCurve> curves;
    MStatus s = curvesOf("setInfinity", p, curves);
    if (!s) return s;
    if (p.db.isQuery()) {
        // The two are equal when both or neither are given. The result is one plain list of words,
        // which could not show which side a word belongs to.
        if (p.has("-pri") == p.has("-poi")) return fail("setInfinity: query one of -preInfinite, -postInfinite");
        std::vector<std::string> words;
        for (auto& dc : curves) {
            Infinity k = p.has("-pri") ? dc.curve->curve.pre : dc.curve->curve.post;
            for (auto& n : kInfinities)
                if (n.kind == k) words.push_back(n.word);
        }
        result(Value::ofStrings(words));
        return MStatus::kSuccess;
    }
    // Compares whole words, case included. An unknown word leaves out as it was.
    auto kindOf = [&](const char* flag, Infinity& out) -> MStatus {
        std::string w = p.str(flag);
        for (auto& n : kInfinities)
            if (w == n.word) return out = n.kind, MStatus::kSuccess;
        return fail("setInfinity: unknown infinity type " + w + " (constant, linear, cycle, cycleRelative or oscillate)");
    };
    // Both words are checked before a curve is touched, so a wrong -poi does not leave a new -pri
    // behind.
    Infinity pre = Infinity::Constant, post = Infinity::Constant;
    if (p.has("-pri") && !(s = kindOf("-pri", pre))) return s;
    if (p.has("-poi") && !(s = kindOf("-poi", post))) return s;
    if (!p.has("-pri") && !p.has("-poi")) return fail("setInfinity: give -preInfinite or -postInfinite");
    for (auto& dc : curves) {
        // The side that was not named keeps its behavior; the Constant that pre and post start
        // with is never written for it.
        if (p.has("-pri")) dc.curve->curve.pre = pre;
        if (p.has("-poi")) dc.curve->curve.post = post;
    }
    Scene::get().valuesChanged();
    Scene::get().setCurrentTime(Scene::get().currentTime());
    return MStatus::kSuccess;
}

// ---- setKeyframe ------------------------------------------------------------------------------
struct KeyTarget {
    NodePtr node;
    PlugPath path;
};

// The numeric plugs a named plug stands for: itself, or a compound's children.
MStatus keyablePlugs(const NodePtr& node, const PlugPath& path, std::vector<KeyTarget>& out) {
    // Opens a compound one level: a translate plug gives its three children. On failure out may
    // already hold some plugs, and setKeyframeCmd then returns without using them.
    const AttrDef* a = path.back().attr;
    std::vector<PlugPath> plugs;
    if (a->kind == AttrKind::Compound) {
        for (auto& child : a->children) {
            PlugPath cp = path;
            cp.push_back({child.get(), false, 0});
            plugs.push_back(cp);
        }
    } else {
        plugs.push_back(path);
    }
    for (auto& p : plugs) {
        // An empty reason means the plug can be keyed; otherwise the text is joined straight onto
        // the plug's name to form the message.
        const std::string why = whyNotKeyable(*node, p);
        if (!why.empty()) return fail("setKeyframe: " + Scene::get().plugName(*node, p, true, true) + why);
        out.push_back({node, p});
    }
    return MStatus::kSuccess;
}

// Whether setKeyframe without -at keys the plug: what setAttr -k said of it or of the plug
// above it, else whether its attribute is keyable.
bool keyableWhole(const Node& node, const PlugPath& path) {
    // Tries the full path first and then ever shorter ones, so the closest setting wins: false
    // said of translateX holds even when translate was set to true.
    for (size_t length = path.size(); length > 0; --length) {
        auto said = node.keyable.find(PlugPath(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(length)));
        if (said != node.keyable.end()) return said->second;
    }
    // Nothing was said of the path or its parents, so the top attribute's own setting decides, for
    // a compound's children as well.
    return path.front().attr->keyable;
}

// What setKeyframe keys on an object: the plug it names, the attributes -at names, or every
// keyable attribute of the node.
MStatus keyTargetsOf(const std::string& object, const std::vector<std::string>& attrs, std::vector<KeyTarget>& out) {
    Scene& sc = Scene::get();
    NodePtr node;
    PlugPath path;
    MStatus s;
    // A dot means the object is itself a plug; the -at names are then ignored.
    if (object.find('.') != std::string::npos) {
        if (!(s = resolvePlug(object, node, path))) return fail(std::string("setKeyframe: ") + s.errorString().asChar());
        return keyablePlugs(node, path, out);
    }
    if (!(s = resolveNode(object, node))) return fail(std::string("setKeyframe: ") + s.errorString().asChar());
    for (auto& a : attrs) {
        if (!sc.parsePlugPath(*node, a, path)) return fail("setKeyframe: No attribute '" + a + "' on " + node->name);
        if (!(s = keyablePlugs(node, path, out))) return s;
    }
    if (!attrs.empty()) return MStatus::kSuccess;
    // out gathers targets over several objects, so a node without keyable attributes shows only by
    // comparing with the size before it.
    const size_t before = out.size();
    for (size_t i = 0; i < node->attributes.size(); ++i) {
        const AttrDef* a = node->attributes[i].get();
        // An array attribute has no single value to key, so it is passed over unless a plug or -at
        // names it.
        if (a->array) continue;
        const PlugPath top{{a, false, 0}};
        if (a->kind != AttrKind::Compound) {
            // keyableWhole chooses what is tried, and keyablePlugs can still refuse it. A refusal
            // fails the whole command instead of skipping the attribute.
            if (keyableWhole(*node, top) && !(s = keyablePlugs(node, top, out))) return s;
            continue;
        }
        // Children are asked one by one, so turning off one channel of a compound still leaves the
        // others to be keyed.
        for (auto& child : a->children) {
            PlugPath cp = top;
            cp.push_back({child.get(), false, 0});
            if (keyableWhole(*node, cp) && !(s = keyablePlugs(node, cp, out))) return s;
        }
    }
    if (out.size() == before) return fail("setKeyframe: " + node->name + " has no keyable attribute");
    return MStatus::kSuccess;
}

MStatus tangentFlag(const char* command, const Parsed& p, const char* flag, bool& given, TangentType& out) {
    // Tells the caller whether the flag was there, since out keeps its starting value both when
    // the flag is absent and when its word is unknown.
    given = p.has(flag);
    if (given && !tangentTypeOfWord(p.str(flag), out))
        return fail(std::string(command) + ": unknown tangent type " + p.str(flag) + " (linear, spline, flat, step or clamped)");
    return MStatus::kSuccess;
}

MSyntax setKeyframeSyntax() {
    MSyntax s;
    s.addFlag("-at", "-attribute", MSyntax::kString);
    s.makeFlagMultiUse("-at");
    s.addFlag("-t", "-time", MSyntax::kTime);
    s.makeFlagMultiUse("-t");
    s.addFlag("-v", "-value", MSyntax::kDouble);
    s.addFlag("-itt", "-inTangentType", MSyntax::kString);
    s.addFlag("-ott", "-outTangentType", MSyntax::kString);
    s.addFlag("-bd", "-breakdown", MSyntax::kBoolean);
    return stringObjects(s);
}
// Collects the targets, tangent types and times first, then keys each target at each time.
MStatus setKeyframeCmd(const MArgList& args) {
    Parsed p("setKeyframe", setKeyframeSyntax(), args);
    if (!p.status) return p.status;
    Scene& sc = Scene::get();
    auto objs = p.objects();
    if (objs.empty())
        for (auto& i : sc.selection) objs.push_back(nameOf(i.node));
    if (objs.empty()) return fail("setKeyframe: nothing to key");
    // Every plug and flag is checked before the first key is set.
    std::vector<KeyTarget> targets;
    const std::vector<std::string> attrs = p.wordsOfEachUse("-at");
    MStatus s;
    for (auto& o : objs)
        if (!(s = keyTargetsOf(o, attrs, targets))) return s;
    bool hasIn = false, hasOut = false, breakdown = false;
    TangentType in = TangentType::Linear, out = TangentType::Linear;
    if (!(s = tangentFlag("setKeyframe", p, "-itt", hasIn, in)) || !(s = tangentFlag("setKeyframe", p, "-ott", hasOut, out)))
        return s;
    if (p.has("-bd")) p.db.getFlagArgument("-bd", 0, breakdown);
    std::vector<double> times;
    for (double frame : p.numbersOfEachUse("-t")) times.push_back(toInternal(AttrKind::Time, frame));
    // Without -t the key goes at the current time, which is already in seconds and needs no
    // conversion.
    if (times.empty()) times.push_back(sc.currentTime());
    for (auto& t : targets) {
        // Converted for each target, as the attribute's kind decides the unit. It is passed on
        // only when -v was given; otherwise keyPlug receives null in place of a value.
        const double held = toInternal(t.path.back().attr->kind, p.num("-v"));
        for (double seconds : times) {
            Node* curve = nullptr;
            if (!(s = keyPlug(*t.node, t.path, seconds, p.has("-v") ? &held : nullptr, curve))) return s;
            // A new key is linear unless tangent types are given; a key set again keeps its
            // own unless they are.
            CurveKey* key = curve->curve.keyAt(seconds);
            if (!key) continue;
            if (hasIn) key->inType = in;
            if (hasOut) key->outType = out;
            // Tested by presence, not by value, so that -bd false can clear the mark on an
            // existing key.
            if (p.has("-bd")) key->breakdown = breakdown;
        }
    }
    sc.setCurrentTime(sc.currentTime());
    // Counts plugs, not keys: translate keyed at two times sets six keys and gives 3.
    result(Value::ofInt(static_cast<long long>(targets.size())));
    return MStatus::kSuccess;
}

// ---- keyTangent --------------------------------------------------------------------------------
MSyntax keyTangentSyntax() {
    MSyntax s = keyPickingSyntax();
    s.addFlag("-itt", "-inTangentType", MSyntax::kString);
    s.addFlag("-ott", "-outTangentType", MSyntax::kString);
    s.enableQuery();
    s.enableEdit();
    return stringObjects(s);
}
// Queries or sets the tangent types of the picked keys. Times do not change, so the keys are
// edited in place, without the removal and return that keyframeCmd needs.
MStatus keyTangentCmd(const MArgList& args) {
    PickedKeys picked("keyTangent", keyTangentSyntax(), args);
    if (!picked.status) return picked.status;
    auto& [p, curves, range, status] = picked;
    MStatus s;
    if (p.db.isQuery()) {
        if (p.has("-itt") == p.has("-ott")) return fail("keyTangent: query one of -inTangentType, -outTangentType");
        std::vector<std::string> words;
        // The words form one flat list, curve after curve, with nothing to mark where one curve
        // ends.
        for (auto& dc : curves)
            for (auto& k : dc.curve->curve.keys)
                if (range.holds(k.time)) words.push_back(wordOfTangentType(p.has("-itt") ? k.inType : k.outType));
        result(Value::ofStrings(words));
        return MStatus::kSuccess;
    }
    bool hasIn = false, hasOut = false;
    TangentType in = TangentType::Linear, out = TangentType::Linear;
    if (!(s = tangentFlag("keyTangent", p, "-itt", hasIn, in)) || !(s = tangentFlag("keyTangent", p, "-ott", hasOut, out)))
        return s;
    if (!hasIn && !hasOut) return fail("keyTangent: give -inTangentType or -outTangentType");
    long long changed = 0;
    for (auto& dc : curves)
        for (auto& k : dc.curve->curve.keys) {
            if (!range.holds(k.time)) continue;
            if (hasIn) k.inType = in;
            if (hasOut) k.outType = out;
            // Counts keys here, where keyframeCmd and cutKeyCmd count curves.
            ++changed;
        }
    Scene::get().setCurrentTime(Scene::get().currentTime());
    result(Value::ofInt(changed));
    return MStatus::kSuccess;
}

// ---- cutKey ------------------------------------------------------------------------------------
MSyntax cutKeySyntax() {
    MSyntax s = keyPickingSyntax();
    s.addFlag("-cl", "-clear");
    return stringObjects(s);
}
// The order matters: find the curves that will be emptied, read the plugs they drive, remove the
// keys, delete the curves, and only then write the values back.
MStatus cutKeyCmd(const MArgList& args) {
    PickedKeys picked("cutKey", cutKeySyntax(), args);
    if (!picked.status) return picked.status;
    auto& [p, curves, range, status] = picked;
    Scene& sc = Scene::get();
    MStatus s;
    // A curve left without keys goes, as the host deletes it; the plugs it drove keep the
    // value they had.
    struct Kept {
        // Shared ownership keeps the node object valid through the deletion below, so its alive
        // flag can still be asked.
        NodePtr node;
        PlugPath path;
        // Qualified because the plain name Value means the command result type in this namespace.
        vrqhost::Value value;
    };
    std::vector<Kept> kept;
    std::vector<Node*> emptied;
    long long changed = 0;
    // Captures picked rather than range: a structured binding cannot be captured by a lambda
    // before C++20.
    auto inRange = [&picked](const CurveKey& k) { return picked.range.holds(k.time); };
    for (auto& dc : curves) {
        const CurveData& data = dc.curve->curve;
        // Also true for a curve that has no keys to begin with, so such a curve is deleted too.
        const bool all = std::all_of(data.keys.begin(), data.keys.end(), inRange);
        // A curve listed twice is handled once, since the loop over its outputs already covers
        // each plug it drives, including plugs the command did not name.
        if (!all || std::find(emptied.begin(), emptied.end(), dc.curve) != emptied.end()) continue;
        emptied.push_back(dc.curve);
        for (ConnectionRef c : dc.curve->outputs) kept.push_back({sc.share(c->dst), c->dstPath, {}});
    }
    // Must run while the keys are still there, or the values read would no longer be the ones the
    // curves gave.
    for (auto& k : kept) k.value = sc.readPlug(*k.node, k.path);
    for (auto& dc : curves) {
        CurveData& data = dc.curve->curve;
        const size_t before = data.keys.size();
        data.keys.erase(std::remove_if(data.keys.begin(), data.keys.end(), inRange), data.keys.end());
        // A second entry for the same curve finds nothing left to remove, so the curve is counted
        // once.
        changed += data.keys.size() == before ? 0 : 1;
    }
    sc.valuesChanged();
    if (!emptied.empty() && !(s = sc.deleteNodes(emptied))) return s;
    // Written after the deletion, when the curve no longer drives the plug. Nodes that did not
    // survive the deletion are skipped.
    for (auto& k : kept)
        if (k.node->alive) sc.writePlug(*k.node, k.path, k.value);
    sc.setCurrentTime(sc.currentTime());
    result(Value::ofInt(changed));
    return MStatus::kSuccess;
}

}  // namespace

// Called by builtins() while it fills its table. Assigning by name replaces an entry that is
// already there.
void addAnimationBuiltins(std::map<std::string, Builtin>& table) {
    table["keyframe"] = {keyframeSyntax, keyframeCmd};
    table["setInfinity"] = {setInfinitySyntax, setInfinityCmd};
    table["setKeyframe"] = {setKeyframeSyntax, setKeyframeCmd};
    table["keyTangent"] = {keyTangentSyntax, keyTangentCmd};
    table["cutKey"] = {cutKeySyntax, cutKeyCmd};
}

}  // namespace mel
}  // namespace vrqhost
