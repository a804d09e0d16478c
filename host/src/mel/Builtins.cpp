// The MEL commands the stand-in knows: host state, selection, time and units, and the
// scene-building commands. Each parses its words with MSyntax/MArgDatabase like a
// plug-in command does.
#include <algorithm>
#include <cmath>

#include "../core/Core.h"
#include "../core/Ops.h"
#include "CommandArgs.h"
#include "Interp.h"
#include "MArgDatabase.h"
#include "MFn.h"
#include "MGlobal.h"
#include "MSelectionList.h"
#include "vrqhost/Host.h"

namespace vrqhost {
namespace mel {

namespace {

// The return value says whether the word was understood, and out carries its meaning. Only these
// lowercase spellings count; for other words out stays as it was.
bool wordBool(const std::string& w, bool& out) {
    if (w == "true" || w == "on" || w == "yes" || w == "1") return out = true, true;
    if (w == "false" || w == "off" || w == "no" || w == "0") return out = false, true;
    return false;
}

// ---- host state -----------------------------------------------------------------------------
MSyntax autoKeyframeSyntax() {
    MSyntax s;
    s.addFlag("-st", "-state", MSyntax::kBoolean);
    s.enableQuery();
    s.enableEdit();
    return s;
}
// A query gives 1 or 0. Without -q and -st the command succeeds, changes nothing and sets no
// result.
MStatus autoKeyframeCmd(const MArgList& args) {
    Parsed p("autoKeyframe", autoKeyframeSyntax(), args);
    if (!p.status) return p.status;
    Scene& sc = Scene::get();
    if (p.db.isQuery()) {
        result(Value::ofInt(sc.autoKey ? 1 : 0));
        return MStatus::kSuccess;
    }
    if (p.has("-st")) {
        bool on = false;
        p.db.getFlagArgument("-st", 0, on);
        sc.autoKey = on;
    }
    return MStatus::kSuccess;
}

MSyntax internalVarSyntax() {
    MSyntax s;
    s.addFlag("-upd", "-userPrefDir");
    s.addFlag("-utd", "-userTmpDir");
    s.addFlag("-usd", "-userScriptDir");
    return s;
}
// -upd and -usd both give the preferences folder, and -utd gives the temporary one, which wins
// when flags are combined.
MStatus internalVarCmd(const MArgList& args) {
    Parsed p("internalVar", internalVarSyntax(), args);
    if (!p.status) return p.status;
    std::string dir = Scene::get().preferencesFolder;
    if (p.has("-utd")) dir = "/tmp";
    // The slash lets a script append a file name directly. An empty folder stays empty, as a lone
    // slash would point at the root.
    if (!dir.empty() && dir.back() != '/') dir += '/';
    if (!p.has("-upd") && !p.has("-utd") && !p.has("-usd")) return fail("internalVar: name a folder flag");
    result(Value::ofString(dir));
    return MStatus::kSuccess;
}

MSyntax aboutSyntax() {
    MSyntax s;
    s.addFlag("-v", "-version");
    return s;
}
MStatus aboutCmd(const MArgList& args) {
    Parsed p("about", aboutSyntax(), args);
    if (!p.status) return p.status;
    // The version is the one thing this command reports, so a call without -v is an error rather
    // than an empty answer.
    if (!p.has("-v")) return fail("about: name what to report");
    result(Value::ofString(Scene::get().versionText));
    return MStatus::kSuccess;
}

MSyntax ikSystemSyntax() {
    MSyntax s;
    s.addFlag("-sol", "-solve", MSyntax::kBoolean);
    s.enableQuery();
    s.enableEdit();
    return s;
}
// Stores or reports the scene's solving switch; the command itself solves nothing.
MStatus ikSystemCmd(const MArgList& args) {
    Parsed p("ikSystem", ikSystemSyntax(), args);
    if (!p.status) return p.status;
    Scene& sc = Scene::get();
    if (p.db.isQuery()) {
        result(Value::ofInt(sc.ikSolving ? 1 : 0));
        return MStatus::kSuccess;
    }
    if (p.has("-sol")) {
        bool on = true;
        p.db.getFlagArgument("-sol", 0, on);
        sc.ikSolving = on;
    }
    return MStatus::kSuccess;
}

MSyntax setStateSyntax() {
    MSyntax s;
    s.enableQuery();
    // One word for a query, two for setting. The lower bound of one is what lets setStateCmd read
    // words[0] without a check.
    return stringObjects(s, 1, 2);
}
MStatus setStateCmd(const MArgList& args) {
    Parsed p("setState", setStateSyntax(), args);
    if (!p.status) return p.status;
    auto words = p.objects();
    Scene& sc = Scene::get();
    if (p.db.isQuery()) {
        // A state that was never set counts as on, so the query gives 1 for an unknown name. find
        // is used so that asking does not create an entry.
        auto it = sc.evaluationStates.find(words[0]);
        result(Value::ofInt(it == sc.evaluationStates.end() || it->second ? 1 : 0));
        return MStatus::kSuccess;
    }
    bool on = false;
    // The syntax also lets a single word through, which suits a query only, so the count is
    // checked again here.
    if (words.size() != 2 || !wordBool(words[1], on)) return fail("setState: give a state name and 0 or 1");
    sc.evaluationStates[words[0]] = on;
    return MStatus::kSuccess;
}

// ---- selection ---------------------------------------------------------------------------------
MSyntax selectSyntax() {
    MSyntax s;
    s.addFlag("-r", "-replace");
    s.addFlag("-add", "-add");
    s.addFlag("-d", "-deselect");
    s.addFlag("-tgl", "-toggle");
    s.addFlag("-cl", "-clear");
    return stringObjects(s);
}
MStatus selectCmd(const MArgList& args) {
    Parsed p("select", selectSyntax(), args);
    if (!p.status) return p.status;
    // -cl comes first and ignores other flags and names.
    if (p.has("-cl")) {
        MGlobal::clearSelectionList();
        return MStatus::kSuccess;
    }
    // The names are gathered in a separate list, so one bad name fails the command before the
    // active selection has been touched.
    MSelectionList list;
    for (auto& o : p.objects()) {
        if (list.add(MString(o))) continue;
        // Name the fault: nothing of that name, or several nodes of that short name.
        NodePtr node;
        // Cuts off what follows the first dot, so "box.vtx[0]" is looked up as "box"; without a
        // dot the whole word is used. If the node resolves, the fault lies in the rest of the name
        // and the general message fits; if not, the resolver's own message says more.
        MStatus why = resolveNode(o.substr(0, o.find('.')), node);
        return fail(std::string("select: ") + (why ? "No object matches name: " + o : why.errorString().asChar()));
    }
    // When several of these flags are given, -add goes before -d and -d before -tgl; with none of
    // them the list replaces the selection.
    MGlobal::ListAdjustment how = p.has("-add") ? MGlobal::kAddToList
                                  : p.has("-d") ? MGlobal::kRemoveFromList
                                  : p.has("-tgl") ? MGlobal::kXORWithList
                                                  : MGlobal::kReplaceList;
    return MGlobal::setActiveSelectionList(list, how);
}

MSyntax lsSyntax() {
    MSyntax s;
    s.addFlag("-typ", "-type", MSyntax::kString);
    s.makeFlagMultiUse("-typ");
    s.addFlag("-sl", "-selection");
    s.addFlag("-l", "-long");
    s.addFlag("-dag", "-dagObjects");
    return stringObjects(s);
}
// Takes candidates from one of three sources, drops those the type and DAG filters reject, and
// turns the rest into names in the same order.
MStatus lsCmd(const MArgList& args) {
    Parsed p("ls", lsSyntax(), args);
    if (!p.status) return p.status;
    Scene& sc = Scene::get();
    std::vector<const NodeType*> types;
    // Types are looked up before nodes are gathered. An unknown type is an error, so a misspelled
    // one is not mistaken for an empty result.
    for (unsigned u = 0; u < p.db.numberOfFlagUses("-typ"); ++u) {
        MArgList one;
        p.db.getFlagArgumentList("-typ", u, one);
        const NodeType* t = findNodeType(one.asString(0).asChar());
        if (!t) return fail(std::string("ls: Unknown object type: ") + one.asString(0).asChar());
        types.push_back(t);
    }
    // Selected items keep the path they were selected by.
    std::vector<SelectionItem> candidates;
    // Remembers what was already added, so a node matched by two patterns is listed once, at its
    // first place.
    std::set<std::vector<const Node*>> seen;
    auto addItem = [&](const SelectionItem& i) {
        if (seen.insert(selectionKey(i)).second) candidates.push_back(i);
    };
    // An empty path means the node was not picked through a particular path; the naming step below
    // then chooses one.
    auto addNode = [&](const NodePtr& n) { addItem({n, {}, nullptr}); };
    // With -sl the names given on the command line are not looked at.
    if (p.has("-sl")) {
        for (auto& i : sc.selection)
            if (i.node->alive) addItem(i);
    } else if (!p.objects().empty()) {
        for (auto& o : p.objects())
            for (auto& n : sc.match(o)) addNode(n);
    } else {
        for (auto& n : sc.nodes()) addNode(n);
    }
    std::vector<std::string> names;
    for (auto& c : candidates) {
        const NodePtr& n = c.node;
        if (!n->alive) continue;
        if (p.has("-dag") && !n->isDag()) continue;
        // Several -typ flags widen the result: one match is enough. A type matches its own nodes
        // and, unless it is marked derivedKind, also nodes that have its kind, which takes in the
        // more specific types.
        if (!types.empty() && std::none_of(types.begin(), types.end(), [&](const NodeType* t) {
                return n->type == t || (!t->derivedKind && n->has(t->kind));
            }))
            continue;
        // A node outside the DAG has no path, so -l makes no difference to its name.
        if (!n->isDag()) {
            names.push_back(n->name);
            continue;
        }
        std::vector<Node*> path;
        for (auto& step : c.path) path.push_back(step.get());
        // A node not picked by path is shown under the first of its paths, so an instanced node
        // gives one name and not one per instance.
        if (path.empty()) {
            auto paths = sc.allPaths(*n);
            if (!paths.empty()) path = paths.front();
        }
        // -l asks for the full path, otherwise the partial one is used. A DAG node without a path
        // falls back to its bare name.
        names.push_back(path.empty() ? n->name : p.has("-l") ? sc.fullPathName(path) : sc.partialPathName(path));
    }
    result(Value::ofStrings(names));
    return MStatus::kSuccess;
}

// Copies the recorded bind channels of each selected joint onto its live channels. Other selected
// nodes are passed over without an error.
MStatus gotoBindPoseCmd(const MArgList& args) {
    Parsed p("gotoBindPose", MSyntax(), args);
    if (!p.status) return p.status;
    Scene& sc = Scene::get();
    // Pairs the attribute that holds the recorded value with the one it is copied to.
    static const char* kChannels[3][2] = {{"bindTranslate", "translate"}, {"bindRotate", "rotate"}, {"bindScale", "scale"}};
    for (auto& item : sc.selection) {
        Node& j = *item.node;
        if (!j.alive || !j.has(MFn::kJoint)) continue;
        // Joints whose bind pose was never recorded keep their pose.
        bool recorded = false;
        for (auto& ch : kChannels) {
            PlugPath bp;
            if (!sc.parsePlugPath(j, ch[0], bp)) continue;
            Slot* s = sc.slotFor(j, bp, false);
            // One set child in one of the three bind channels is enough to count the joint as
            // recorded. A null slot has nothing stored in it.
            if (s)
                for (auto& c : s->children) recorded = recorded || c.set;
        }
        if (!recorded) continue;
        // Once a joint counts as recorded, all three channels are copied, even those with no value
        // set of their own. A channel is skipped when either of its two attributes is not found.
        for (auto& ch : kChannels) {
            PlugPath from, to;
            if (!sc.parsePlugPath(j, ch[0], from) || !sc.parsePlugPath(j, ch[1], to)) continue;
            // Both attributes must be compounds with at least three children, which are indexed
            // here without a check.
            for (size_t k = 0; k < 3; ++k) {
                PlugPath f = from, t = to;
                f.push_back({from.back().attr->children[k].get(), false, 0});
                t.push_back({to.back().attr->children[k].get(), false, 0});
                // Writes child by child and stops at the first refused write; joints and channels
                // handled before it keep their new values.
                MStatus s = sc.writePlug(j, t, sc.readPlug(j, f));
                if (!s) return s;
            }
        }
    }
    return MStatus::kSuccess;
}

// ---- option variables ----------------------------------------------------------------------------
MSyntax optionVarSyntax() {
    MSyntax s;
    s.addFlag("-sv", "-stringValue", MSyntax::kString, MSyntax::kString);
    s.addFlag("-iv", "-intValue", MSyntax::kString, MSyntax::kLong);
    s.addFlag("-fv", "-floatValue", MSyntax::kString, MSyntax::kDouble);
    // Declared as an ordinary flag instead of through enableQuery, because here it takes the name
    // of the variable to read.
    s.addFlag("-q", "-query", MSyntax::kString);
    s.addFlag("-ex", "-exists", MSyntax::kString);
    s.addFlag("-rm", "-remove", MSyntax::kString);
    for (const char* f : {"-sv", "-iv", "-fv", "-rm"}) s.makeFlagMultiUse(f);
    return s;
}
MStatus optionVarCmd(const MArgList& args) {
    Parsed p("optionVar", optionVarSyntax(), args);
    if (!p.status) return p.status;
    // Calls fn once for each use of a repeatable flag, with that use's own arguments.
    auto each = [&](const char* flag, auto fn) {
        for (unsigned u = 0; u < p.db.numberOfFlagUses(flag); ++u) {
            MArgList a;
            p.db.getFlagArgumentList(flag, u, a);
            fn(a);
        }
    };
    // The flags run in this fixed order, not as typed: `-rm a -iv a 1` sets the variable and then
    // removes it. -ex and -q come last and see the outcome.
    each("-sv", [](const MArgList& a) { MGlobal::setOptionVarValue(a.asString(0), a.asString(1)); });
    each("-iv", [](const MArgList& a) { MGlobal::setOptionVarValue(a.asString(0), a.asInt(1)); });
    each("-fv", [](const MArgList& a) { MGlobal::setOptionVarValue(a.asString(0), a.asDouble(1)); });
    each("-rm", [](const MArgList& a) { MGlobal::removeOptionVar(a.asString(0)); });
    if (p.has("-ex")) result(Value::ofInt(MGlobal::optionVarExists(MString(p.str("-ex"))) ? 1 : 0));
    if (p.has("-q")) {
        auto& vars = Scene::get().optionVars;
        auto it = vars.find(p.str("-q"));
        // An unknown variable reads as the integer 0, so a script that must tell it from a stored
        // 0 has to ask -ex. A variable with several values shows its first, and a string variable
        // without values shows empty text.
        if (it == vars.end()) result(Value::ofInt(0));
        else if (it->second.kind == OptionVar::String) result(Value::ofString(it->second.strings.empty() ? "" : it->second.strings[0]));
        else if (it->second.kind == OptionVar::Int) result(Value::ofInt(static_cast<long long>(it->second.numbers[0])));
        else result(Value::ofFloat(it->second.numbers[0]));
    }
    return MStatus::kSuccess;
}

// ---- time and units ---------------------------------------------------------------------------------
MSyntax currentTimeSyntax() {
    MSyntax s;
    s.addFlag("-u", "-update", MSyntax::kBoolean);
    s.enableQuery();
    s.enableEdit();
    return stringObjects(s, 0, 1);
}
MStatus currentTimeCmd(const MArgList& args) {
    Parsed p("currentTime", currentTimeSyntax(), args);
    if (!p.status) return p.status;
    Scene& sc = Scene::get();
    auto objs = p.objects();
    // Without a time there is nothing to set, so the command answers like a query.
    if (p.db.isQuery() || objs.empty()) {
        result(Value::ofFloat(toUi(AttrKind::Time, sc.currentTime())));
        return MStatus::kSuccess;
    }
    double frame = 0;
    if (!parseTimeText(objs[0], frame)) return fail("currentTime: not a time: " + objs[0]);
    // Frames are a matter of the UI: the scene holds seconds, so at 24 frames a second frame 48 is
    // stored as 2.
    sc.setCurrentTime(toInternal(AttrKind::Time, frame));
    // Returns the frame as it was parsed, which avoids a round trip through seconds.
    result(Value::ofFloat(frame));
    return MStatus::kSuccess;
}

MSyntax playbackSyntax() {
    MSyntax s;
    s.addFlag("-min", "-minTime", MSyntax::kTime);
    s.addFlag("-max", "-maxTime", MSyntax::kTime);
    s.addFlag("-ast", "-animationStartTime", MSyntax::kTime);
    s.addFlag("-aet", "-animationEndTime", MSyntax::kTime);
    s.enableQuery();
    s.enableEdit();
    return s;
}
MStatus playbackOptionsCmd(const MArgList& args) {
    Parsed p("playbackOptions", playbackSyntax(), args);
    if (!p.status) return p.status;
    Scene& sc = Scene::get();
    // Ties each flag to the scene field it reads or writes, so one loop serves both query and
    // edit. A further time field needs a row here and a flag in playbackSyntax.
    struct Row {
        const char* flag;
        double* field;
    } rows[] = {{"-min", &sc.minTime}, {"-max", &sc.maxTime}, {"-ast", &sc.animStart}, {"-aet", &sc.animEnd}};
    for (auto& r : rows) {
        if (!p.has(r.flag)) continue;
        // A query answers for one flag, the first in the order of the rows and not in the order
        // typed.
        if (p.db.isQuery()) {
            result(Value::ofFloat(toUi(AttrKind::Time, *r.field)));
            return MStatus::kSuccess;
        }
        *r.field = toInternal(AttrKind::Time, p.num(r.flag));
    }
    // A query reaches this point only when none of the flags in the table was given.
    if (p.db.isQuery()) return fail("playbackOptions: name what to query");
    return MStatus::kSuccess;
}

MSyntax currentUnitSyntax() {
    MSyntax s;
    s.addFlag("-t", "-time", MSyntax::kString);
    s.addFlag("-l", "-linear", MSyntax::kString);
    s.addFlag("-a", "-angle", MSyntax::kString);
    s.enableQuery();
    s.enableEdit();
    return s;
}
MStatus currentUnitCmd(const MArgList& args) {
    Parsed p("currentUnit", currentUnitSyntax(), args);
    if (!p.status) return p.status;
    Scene& sc = Scene::get();
    if (p.db.isQuery()) {
        // -l goes before -a, and a query that names neither gives the time unit.
        if (p.has("-l")) result(Value::ofString(sc.linearUnit));
        else if (p.has("-a")) result(Value::ofString(sc.angularUnit));
        else {
            result(Value::ofString(nameOfTimeUnit(sc.uiUnit)));
        }
        return MStatus::kSuccess;
    }
    if (p.has("-t")) {
        std::string w = p.str("-t");
        // Writes straight into the scene's unit. Times are held in seconds, so this changes how
        // frames are read and shown, not the stored times.
        if (!timeUnitNamed(w, sc.uiUnit)) return fail("currentUnit: unknown time unit " + w);
    }
    if (p.has("-l")) {
        // Long and short names both map to the short one, which is what gets stored: after `-l
        // meter` a query answers "m".
        static const std::map<std::string, std::string> linear = {
            {"mm", "mm"}, {"millimeter", "mm"}, {"cm", "cm"}, {"centimeter", "cm"}, {"m", "m"}, {"meter", "m"},
            {"km", "km"}, {"kilometer", "km"}, {"in", "in"}, {"inch", "in"}, {"ft", "ft"}, {"foot", "ft"},
            {"yd", "yd"}, {"yard", "yd"}};
        auto it = linear.find(p.str("-l"));
        if (it == linear.end()) return fail("currentUnit: unknown linear unit " + p.str("-l"));
        sc.linearUnit = it->second;
    }
    if (p.has("-a")) {
        std::string w = p.str("-a");
        // Both spellings are stored in the short form, as with linear units. An unknown word fails
        // here, but a time or linear unit given in the same command has already been changed.
        if (w == "deg" || w == "degree") sc.angularUnit = "deg";
        else if (w == "rad" || w == "radian") sc.angularUnit = "rad";
        else return fail("currentUnit: unknown angular unit " + w);
    }
    return MStatus::kSuccess;
}

// ---- scene building ------------------------------------------------------------------------------------
MSyntax createNodeSyntax() {
    MSyntax s;
    s.addFlag("-n", "-name", MSyntax::kString);
    s.addFlag("-p", "-parent", MSyntax::kString);
    s.addFlag("-ss", "-skipSelect");
    // Exactly one word, the node type, which is why createNodeCmd can take the first object
    // without checking.
    return stringObjects(s, 1, 1);
}
MStatus createNodeCmd(const MArgList& args) {
    Parsed p("createNode", createNodeSyntax(), args);
    if (!p.status) return p.status;
    NodePtr node;
    // An absent -n or -p is passed as empty text.
    MStatus s = opCreateNode(p.objects()[0], p.has("-n") ? p.str("-n") : "", p.has("-p") ? p.str("-p") : "", node);
    if (!s) return s;
    // The name is read back from the new node, not repeated from -n.
    result(Value::ofString(nameOf(node)));
    return MStatus::kSuccess;
}

MSyntax parentSyntax() {
    MSyntax s;
    s.addFlag("-w", "-world");
    s.addFlag("-add", "-addObject");
    s.addFlag("-r", "-relative");
    s.addFlag("-s", "-shape");
    return stringObjects(s, 1);
}
MStatus parentCmd(const MArgList& args) {
    Parsed p("parent", parentSyntax(), args);
    if (!p.status) return p.status;
    auto objs = p.objects();
    NodePtr newParent;
    // The words are children up to this count. Without -w the last word is the parent, so `parent
    // a b c` puts a and b under c.
    size_t childCount = objs.size();
    // With -w newParent stays null, which stands for the world, and each word is a child.
    if (!p.has("-w")) {
        if (objs.size() < 2) return fail("parent: give the children and then the parent");
        MStatus s = resolveNode(objs.back(), newParent);
        if (!s) return s;
        --childCount;
    }
    std::vector<std::string> names;
    for (size_t i = 0; i < childCount; ++i) {
        NodePtr child;
        // Children are resolved one at a time, after the earlier ones have moved, so a path that
        // such a move made out of date is not found.
        MStatus s = resolveNode(objs[i], child);
        if (!s) return s;
        if (!(s = opParent(child, newParent, p.has("-add"), !p.has("-r")))) return s;
        // Taken after the move, because a name that includes part of the path may differ under the
        // new parent.
        names.push_back(nameOf(child));
    }
    result(Value::ofStrings(names));
    return MStatus::kSuccess;
}

MSyntax setAttrSyntax() {
    MSyntax s;
    s.addFlag("-typ", "-type", MSyntax::kString);
    s.addFlag("-l", "-lock", MSyntax::kBoolean);
    s.addFlag("-k", "-keyable", MSyntax::kBoolean);
    // At least the plug is needed, so objs[0] exists and the value words start right after it.
    return stringObjects(s, 1);
}
// Unlocks first and locks last, so `setAttr -l true plug value` writes the value it locks.
MStatus setAttrCmd(const MArgList& args) {
    Parsed p("setAttr", setAttrSyntax(), args);
    if (!p.status) return p.status;
    auto objs = p.objects();
    std::vector<std::string> values(objs.begin() + 1, objs.end());
    // Changing the lock or the keyable state alone is a complete command and needs no value.
    if (values.empty() && !p.has("-l") && !p.has("-k")) return fail("setAttr: no value for " + objs[0]);
    NodePtr node;
    PlugPath path;
    MStatus s = resolvePlug(objs[0], node, path);
    if (!s) return s;
    auto flagValue = [&](const char* flag) {
        bool on = false;
        p.db.getFlagArgument(flag, 0, on);
        return on;
    };
    // Separates locking from unlocking, which happen on opposite sides of the write.
    const bool lock = p.has("-l") && flagValue("-l");
    if (p.has("-l") && !lock) node->locked.erase(path);
    // When the value is refused the command ends here, so neither a new lock nor a new keyable
    // state is recorded.
    if (!values.empty() && !(s = opSetAttr(objs[0], values, p.has("-typ") ? p.str("-typ") : ""))) return s;
    if (lock) node->locked.insert(path);
    // A false is stored, not erased: setKeyframe looks it up and lets it override the attribute's
    // own keyable setting.
    if (p.has("-k")) node->keyable[path] = flagValue("-k");
    return MStatus::kSuccess;
}

MSyntax getAttrSyntax() {
    MSyntax s;
    s.addFlag("-t", "-time", MSyntax::kTime);
    return stringObjects(s, 1, 1);
}
// Declared ahead because getAttrCmd, placed first, calls it with and without a changed time.
MStatus readAttr(const Parsed& p);
// With -t the value is read at that time; the scene's time stays as it was.
MStatus getAttrCmd(const MArgList& args) {
    Parsed p("getAttr", getAttrSyntax(), args);
    if (!p.status) return p.status;
    if (!p.has("-t")) return readAttr(p);
    Scene& sc = Scene::get();
    const double now = sc.currentTime();
    sc.setCurrentTime(toInternal(AttrKind::Time, p.num("-t")));
    // The status is held so that the time goes back before returning, whether or not the read
    // succeeded.
    MStatus s = readAttr(p);
    sc.setCurrentTime(now);
    return s;
}
// Picks the form of the result by the attribute's kind: a single number, a list of floats for a
// numeric compound, and otherwise whatever type the stored value turns out to have.
MStatus readAttr(const Parsed& p) {
    NodePtr node;
    PlugPath path;
    MStatus s = resolvePlug(p.objects()[0], node, path);
    if (!s) return s;
    Scene& sc = Scene::get();
    const AttrDef* a = path.back().attr;
    // An array as a whole has no value of its own, so an index is required.
    if (a->array && !path.back().indexed) return fail("getAttr: give an element of " + p.objects()[0]);
    // Gives a number in UI units, as an integer for bool, int and enum attributes so that scripts
    // do not get a float for them.
    auto number = [&](const AttrDef* attr, const PlugPath& pp) {
        double v = toUi(attr->kind, asNumber(sc.readPlug(*node, pp)));
        if (attr->kind == AttrKind::Bool || attr->kind == AttrKind::Int || attr->kind == AttrKind::Enum)
            return Value::ofInt(static_cast<long long>(v));
        return Value::ofFloat(v);
    };
    if (isNumeric(a->kind)) {
        result(number(a, path));
    } else if (a->kind == AttrKind::Compound) {
        std::vector<double> vals;
        for (auto& c : a->children) {
            // The list can hold numbers only, so a single non-numeric child, such as a nested
            // compound, fails the read.
            if (!isNumeric(c->kind)) return fail("getAttr: " + p.objects()[0] + " is not a numeric compound");
            PlugPath cp = path;
            cp.push_back({c.get(), false, 0});
            // Integer children become floats here, because the result is one list of a single
            // type.
            vals.push_back(number(c.get(), cp).asFloat());
        }
        result(Value::ofFloats(vals));
    } else {
        // The qualified name is the scene's variant of possible values; the plain Value used for
        // results is a different type.
        vrqhost::Value v = sc.readPlug(*node, path);
        if (auto str = std::get_if<std::string>(&v)) result(Value::ofString(*str));
        else if (auto m = std::get_if<vrqhost::MatrixValue>(&v)) {
            // Sixteen numbers, row by row: the element in row 1, column 2 lands at index 6,
            // counting from 0.
            std::vector<double> vals;
            for (unsigned r = 0; r < 4; ++r)
                for (unsigned c = 0; c < 4; ++c) vals.push_back(m->matrix()(r, c));
            result(Value::ofFloats(vals));
        } else if (auto iv = std::get_if<std::vector<int>>(&v)) {
            // Copied element by element because the result type holds wider integers than the
            // stored list.
            result(Value::ofInts(std::vector<long long>(iv->begin(), iv->end())));
        } else if (auto dv = std::get_if<std::vector<double>>(&v)) {
            result(Value::ofFloats(*dv));
        } else if (auto sv = std::get_if<std::vector<std::string>>(&v)) {
            result(Value::ofStrings(*sv));
        } else {
            // Reached when the plug holds none of the value types tested above.
            return fail("getAttr: " + p.objects()[0] + " has no value to show");
        }
    }
    return MStatus::kSuccess;
}

MSyntax connectAttrSyntax() {
    MSyntax s;
    s.addFlag("-f", "-force");
    s.addFlag("-na", "-nextAvailable");
    return stringObjects(s, 2, 2);
}
MStatus connectAttrCmd(const MArgList& args) {
    Parsed p("connectAttr", connectAttrSyntax(), args);
    if (!p.status) return p.status;
    auto objs = p.objects();
    // The syntax demands exactly two words, the source and then the destination.
    return opConnect(objs[0], objs[1], p.has("-f"));
}

MSyntax addAttrSyntax() {
    MSyntax s;
    s.addFlag("-ln", "-longName", MSyntax::kString);
    s.addFlag("-sn", "-shortName", MSyntax::kString);
    s.addFlag("-at", "-attributeType", MSyntax::kString);
    s.addFlag("-dt", "-dataType", MSyntax::kString);
    s.addFlag("-dv", "-defaultValue", MSyntax::kDouble);
    s.addFlag("-p", "-parent", MSyntax::kString);
    s.addFlag("-m", "-multi");
    s.addFlag("-nc", "-numberOfChildren", MSyntax::kUnsigned);
    s.addFlag("-uac", "-usedAsColor");
    s.addFlag("-k", "-keyable", MSyntax::kBoolean);
    s.addFlag("-en", "-enumName", MSyntax::kString);
    s.addFlag("-min", "-minValue", MSyntax::kDouble);
    s.addFlag("-max", "-maxValue", MSyntax::kDouble);
    return stringObjects(s, 0, 1);
}
// Turns the flags into one request and leaves the checking of types, names and limits to
// opAddAttr.
MStatus addAttrCmd(const MArgList& args) {
    Parsed p("addAttr", addAttrSyntax(), args);
    if (!p.status) return p.status;
    AddAttrRequest r;
    auto objs = p.objects();
    if (objs.empty()) {
        if (Scene::get().selection.empty()) return fail("addAttr: no node given or selected");
        // With several nodes selected, the attribute goes to the first one only.
        r.node = nameOf(Scene::get().selection.front().node);
    } else {
        r.node = objs[0];
    }
    if (!p.has("-ln")) return fail("addAttr: -longName is required");
    r.longName = p.str("-ln");
    if (p.has("-sn")) r.shortName = p.str("-sn");
    if (p.has("-at")) r.attributeType = p.str("-at");
    if (p.has("-dt")) r.dataType = p.str("-dt");
    if (p.has("-p")) r.parent = p.str("-p");
    if (p.has("-dv")) {
        // Kept apart from the value, so that a default of 0 that was asked for differs from no
        // default at all.
        r.hasDefault = true;
        r.defaultValue = p.num("-dv");
    }
    // These say whether the two limits below mean something; the numbers are read even when the
    // flags are absent.
    r.hasMin = p.has("-min"), r.hasMax = p.has("-max");
    r.minValue = p.num("-min"), r.maxValue = p.num("-max");
    r.multi = p.has("-m");
    r.usedAsColor = p.has("-uac");
    if (p.has("-en")) {
        std::string names = p.str("-en"), cur;
        // The added colon closes the last name, so "red:green" gives red and green without a
        // separate step after the loop. Empty names are dropped: "red::blue" gives red and blue.
        for (char c : names + ":") {
            if (c == ':') {
                if (!cur.empty()) r.enumNames.push_back(cur);
                cur.clear();
            } else {
                cur += c;
            }
        }
    }
    return opAddAttr(r);
}

MSyntax fileSyntax() {
    MSyntax s;
    s.addFlag("-rn", "-rename", MSyntax::kString);
    s.addFlag("-sn", "-sceneName");
    s.addFlag("-es", "-exportSelected");
    s.addFlag("-ea", "-exportAll");
    s.addFlag("-typ", "-type", MSyntax::kString);
    s.addFlag("-op", "-options", MSyntax::kString);
    s.addFlag("-f", "-force");
    s.addFlag("-new", "-newFile");
    s.enableQuery();
    return stringObjects(s, 0, 1);
}

// A new, empty scene; the session goes on: option variables, units, the message log.
MStatus newScene(bool force) {
    Scene& sc = Scene::get();
    // The node count stands in for unsaved changes: a scene with at most one node is replaced
    // without -force.
    if (!force && sc.nodes().size() > 1) return fail("file: the scene holds changes; -force discards them");
    // These must be copies, not references, because resetScene works on the very scene they come
    // from.
    const auto optionVars = sc.optionVars;
    const auto log = sc.log;
    const MTime::Unit timeUnit = sc.uiUnit;
    const std::string linear = sc.linearUnit, angular = sc.angularUnit;
    resetScene(false);
    // Put back after the reset. A further setting that must outlive a new scene needs both a copy
    // above and a line here.
    sc.optionVars = optionVars;
    sc.log = log;
    sc.uiUnit = timeUnit;
    sc.linearUnit = linear;
    sc.angularUnit = angular;
    return MStatus::kSuccess;
}
// Does one job per call, the first that applies: a query, -new, -rn, then an export. A call that
// fits none of them fails.
MStatus fileCmd(const MArgList& args) {
    Parsed p("file", fileSyntax(), args);
    if (!p.status) return p.status;
    Scene& sc = Scene::get();
    if (p.db.isQuery()) {
        if (!p.has("-sn")) return fail("file: name what to query");
        result(Value::ofString(sc.currentFile));
        return MStatus::kSuccess;
    }
    if (p.has("-new")) return newScene(p.has("-f"));
    if (p.has("-rn")) {
        // Changes the scene's file name only; nothing is written to disk.
        sc.currentFile = p.str("-rn");
        result(Value::ofString(sc.currentFile));
        return MStatus::kSuccess;
    }
    if (p.has("-es") || p.has("-ea")) {
        auto objs = p.objects();
        // The syntax lets the path be absent, which suits the other modes, so an export checks for
        // it here.
        if (objs.size() != 1) return fail("file: give the path to export to");
        if (!p.has("-typ")) return fail("file: -type names the translator to export with");
        // -es wins when -ea is given as well, and the translator then gets the access mode for the
        // active selection.
        MStatus s = exportFile(p.str("-typ"), objs[0], p.has("-op") ? p.str("-op") : "",
                               p.has("-es") ? MPxFileTranslator::kExportActiveAccessMode : MPxFileTranslator::kExportAccessMode);
        if (!s) return s;
        // The path is returned as given, and only after the export succeeded.
        result(Value::ofString(objs[0]));
        return MStatus::kSuccess;
    }
    return fail("file: nothing to do");
}

}  // namespace

const std::map<std::string, Builtin>& builtins() {
    // Built on the first call and kept for the life of the process, so references to its entries
    // stay valid. gotoBindPose has a null syntax function, which code that calls the syntax must
    // allow for.
    static const std::map<std::string, Builtin> table = [] {
    std::map<std::string, Builtin> t = {
        {"autoKeyframe", {autoKeyframeSyntax, autoKeyframeCmd}},
        {"internalVar", {internalVarSyntax, internalVarCmd}},
        {"about", {aboutSyntax, aboutCmd}},
        {"ikSystem", {ikSystemSyntax, ikSystemCmd}},
        {"setState", {setStateSyntax, setStateCmd}},
        {"select", {selectSyntax, selectCmd}},
        {"ls", {lsSyntax, lsCmd}},
        {"gotoBindPose", {nullptr, gotoBindPoseCmd}},
        {"optionVar", {optionVarSyntax, optionVarCmd}},
        {"currentTime", {currentTimeSyntax, currentTimeCmd}},
        {"playbackOptions", {playbackSyntax, playbackOptionsCmd}},
        {"currentUnit", {currentUnitSyntax, currentUnitCmd}},
        {"createNode", {createNodeSyntax, createNodeCmd}},
        {"parent", {parentSyntax, parentCmd}},
        {"setAttr", {setAttrSyntax, setAttrCmd}},
        {"getAttr", {getAttrSyntax, getAttrCmd}},
        {"connectAttr", {connectAttrSyntax, connectAttrCmd}},
        {"addAttr", {addAttrSyntax, addAttrCmd}},
        {"file", {fileSyntax, fileCmd}},
    };
    // Each call adds a group of commands to the same map. addAnimationBuiltins assigns by name, so
    // one of its commands would replace an entry of that name made earlier.
    addCreationBuiltins(t);
    addShadingBuiltins(t);
    addSceneBuiltins(t);
    addPolyBuiltins(t);
    addNurbsBuiltins(t);
    addAnimationBuiltins(t);
    addDeformerBuiltins(t);
    addRigBuiltins(t);
    addDynamicsBuiltins(t);
    addCameraBuiltins(t);
    addPlacingBuiltins(t);
    addGroupingBuiltins(t);
    addQueryBuiltins(t);
    addScriptBuiltins(t);
    return t;
    }();
    return table;
}

}  // namespace mel
}  // namespace vrqhost
