// MGlobal, MAnimControl and the file classes.
#include <sys/stat.h>

#include <algorithm>

#include "../core/Core.h"
#include "../mel/Interp.h"
#include "MAnimControl.h"
#include "MCommandResult.h"
#include "MDoubleArray.h"
#include "MFileIO.h"
#include "MFileObject.h"
#include "MGlobal.h"
#include "MIntArray.h"
#include "MSelectionList.h"
#include "SelectionImpl.h"
#include "vrqhost/Host.h"

using vrqhost::MessageKind;
using vrqhost::Scene;
using vrqhost::mel::Interpreter;
using vrqhost::mel::Value;

namespace {
// Serves the global, option, selection, animation-range and file calls of the API, mostly by
// reading and writing the one shared Scene, so what one call stores the next one sees. Script
// commands pass through run() to the shared interpreter, and the executeCommand overloads differ
// in how they unpack the Value that comes back. Option variables are typed entries in a scene map
// and are converted when read. Times are held in the scene as seconds and handed out as MTime in
// the UI unit.
const MStatus kOk(MStatus::kSuccess);
}

void MGlobal::displayInfo(const MString& text) { Scene::get().message(MessageKind::Info, text.asChar()); }
void MGlobal::displayWarning(const MString& text) { Scene::get().message(MessageKind::Warning, text.asChar()); }
void MGlobal::displayError(const MString& text) { Scene::get().message(MessageKind::Error, text.asChar()); }

namespace {
MStatus run(const MString& command, Value& out) { return Interpreter::get().execute(command.asChar(), &out); }
}  // namespace

// Drops the command's value and keeps only the status. The two bools are unnamed because they
// change nothing here; the overloads that do name them merely pass them on to one that ignores
// them too.
MStatus MGlobal::executeCommand(const MString& command, bool, bool) {
    Value v;
    return run(command, v);
}
MStatus MGlobal::executeCommand(const MString& command, MCommandResult& result, bool, bool) {
    Value v;
    MStatus s = run(command, v);
    // The result is set even when the command failed, so an old value never survives in it;
    // callers must go by the status.
    result.vrqSet(v);
    return s;
}
MStatus MGlobal::executeCommand(const MString& command, int& result, bool d, bool u) {
    MCommandResult r;
    MStatus s = executeCommand(command, r, d, u);
    // On failure the caller's result is left untouched. On success the status is that of the
    // conversion, so a command that ran well can still report an error here.
    return s ? r.getResult(result) : s;
}
MStatus MGlobal::executeCommand(const MString& command, double& result, bool d, bool u) {
    MCommandResult r;
    MStatus s = executeCommand(command, r, d, u);
    return s ? r.getResult(result) : s;
}
MStatus MGlobal::executeCommand(const MString& command, MString& result, bool, bool) {
    Value v;
    MStatus s = run(command, v);
    // Unlike the number overloads, this overwrites result whether or not the command succeeded.
    result = MString(v.asString());
    return s;
}
MStatus MGlobal::executeCommand(const MString& command, MStringArray& result, bool, bool) {
    Value v;
    MStatus s = run(command, v);
    // Cleared first because append only adds; otherwise strings from an earlier call would stay in
    // front of the new ones.
    result.clear();
    for (auto& e : v.asStrings()) result.append(MString(e));
    return s;
}
MStatus MGlobal::executeCommand(const MString& command, MIntArray& result, bool d, bool u) {
    MCommandResult r;
    MStatus s = executeCommand(command, r, d, u);
    return s ? r.getResult(result) : s;
}
MStatus MGlobal::executeCommand(const MString& command, MDoubleArray& result, bool d, bool u) {
    MCommandResult r;
    MStatus s = executeCommand(command, r, d, u);
    return s ? r.getResult(result) : s;
}
MString MGlobal::executeCommandStringResult(const MString& command, bool d, bool u, MStatus* status) {
    MString out;
    // The command runs while the arguments are evaluated, so out is filled before the status is
    // reported. The string is returned on failure as well, and only status tells the cases apart.
    vrqReport(status, executeCommand(command, out, d, u));
    return out;
}

// ---- option variables
namespace {
// Returns a pointer into the scene's own map, or null for an unknown name. Use it at once:
// removing that variable leaves it dangling.
const vrqhost::OptionVar* findVar(const MString& name) {
    auto& vars = Scene::get().optionVars;
    auto it = vars.find(name.asChar());
    return it == vars.end() ? nullptr : &it->second;
}
}  // namespace
bool MGlobal::getOptionVarValue(const MString& name, MString& value) {
    const vrqhost::OptionVar* v = findVar(name);
    // Reset before the lookup, so a missing variable or one with no elements gives an empty
    // string. The return value tells whether the variable exists, not whether it held anything.
    value = MString();
    if (!v) return false;
    if (v->kind == vrqhost::OptionVar::String) {
        if (!v->strings.empty()) value = MString(v->strings.front());
    } else if (!v->numbers.empty()) {
        // Only the first element is read. An Int entry goes through long long so that it prints
        // without a decimal part, 3 as "3"; a Float entry uses the script language's own number
        // format.
        value = MString(v->kind == vrqhost::OptionVar::Int ? std::to_string(static_cast<long long>(v->numbers.front()))
                                                            : vrqhost::mel::formatFloat(v->numbers.front()));
    }
    return true;
}
bool MGlobal::getOptionVarValue(const MString& name, int& value) {
    const vrqhost::OptionVar* v = findVar(name);
    value = 0;
    if (!v) return false;
    if (v->kind == vrqhost::OptionVar::String) value = v->strings.empty() ? 0 : MString(v->strings.front()).asInt();
    else if (!v->numbers.empty()) value = static_cast<int>(v->numbers.front());
    return true;
}
bool MGlobal::getOptionVarValue(const MString& name, double& value) {
    const vrqhost::OptionVar* v = findVar(name);
    value = 0;
    if (!v) return false;
    if (v->kind == vrqhost::OptionVar::String) value = v->strings.empty() ? 0 : MString(v->strings.front()).asDouble();
    else if (!v->numbers.empty()) value = v->numbers.front();
    return true;
}
bool MGlobal::optionVarExists(const MString& name) { return findVar(name) != nullptr; }
MString MGlobal::optionVarStringValue(const MString& name, bool* exists) {
    MString v;
    bool e = getOptionVarValue(name, v);
    if (exists) *exists = e;
    return v;
}
int MGlobal::optionVarIntValue(const MString& name, bool* exists) {
    // Left uninitialised on purpose of the callee's rule: getOptionVarValue sets it to 0 before it
    // looks for the name.
    int v;
    bool e = getOptionVarValue(name, v);
    if (exists) *exists = e;
    return v;
}
double MGlobal::optionVarDoubleValue(const MString& name, bool* exists) {
    double v;
    bool e = getOptionVarValue(name, v);
    if (exists) *exists = e;
    return v;
}
bool MGlobal::setOptionVarValue(const MString& name, const MString& value) {
    vrqhost::OptionVar v;
    v.kind = vrqhost::OptionVar::String;
    v.strings.push_back(value.asChar());
    // Replaces the whole entry, kind and elements alike, so storing a string under a name that
    // held an Int turns it into a String variable with one element.
    Scene::get().optionVars[name.asChar()] = v;
    return true;
}
bool MGlobal::setOptionVarValue(const MString& name, int value) {
    vrqhost::OptionVar v;
    v.kind = vrqhost::OptionVar::Int;
    v.numbers.push_back(value);
    Scene::get().optionVars[name.asChar()] = v;
    return true;
}
bool MGlobal::setOptionVarValue(const MString& name, double value) {
    vrqhost::OptionVar v;
    v.kind = vrqhost::OptionVar::Float;
    v.numbers.push_back(value);
    Scene::get().optionVars[name.asChar()] = v;
    return true;
}
void MGlobal::removeOptionVar(const MString& name) { Scene::get().optionVars.erase(name.asChar()); }

// ---- selection
MStatus MGlobal::getActiveSelectionList(MSelectionList& list) {
    list.clear();
    for (auto& item : Scene::get().selection)
        if (item.node->alive) list.vrqImpl().add(item);
    return kOk;
}
MStatus MGlobal::setActiveSelectionList(const MSelectionList& list, ListAdjustment how) {
    auto& sel = Scene::get().selection;
    const vrqhost::SelectionItems& items = list.vrqImpl();
    switch (how) {
        case kReplaceList: sel = items; break;
        case kAddToList:
            for (auto& i : items) sel.add(i);
            break;
        case kRemoveFromList:
            for (auto& i : items) sel.remove(i);
            break;
        case kXORWithList:
            for (auto& i : items) {
                // Each item is tested against the selection as it stands at that moment. With a
                // and b selected and a list of b and c, b is removed and c added, which leaves a
                // and c.
                if (sel.contains(i)) sel.remove(i);
                else sel.add(i);
            }
            break;
    }
    return kOk;
}
MStatus MGlobal::getSelectionListByName(const MString& name, MSelectionList& list) {
    list.clear();
    return list.add(name);
}
MStatus MGlobal::selectByName(const MString& name, ListAdjustment how) {
    MSelectionList l;
    MStatus s = l.add(name);
    // The name is resolved into a temporary list first, so a name that fails leaves the active
    // selection as it was.
    return s ? setActiveSelectionList(l, how) : s;
}
MStatus MGlobal::clearSelectionList() {
    Scene::get().selection.clear();
    return kOk;
}
// A bare number counts in the current UI time unit: at 24 units per second, 48 means two seconds.
MStatus MGlobal::viewFrame(double frame) { return MAnimControl::setCurrentTime(MTime(frame, MTime::uiUnit())); }
MStatus MGlobal::viewFrame(const MTime& time) { return MAnimControl::setCurrentTime(time); }

// ---- MAnimControl
namespace {
MTime fromSeconds(double s) { return MTime(s * MTime::unitsPerSecond(MTime::uiUnit()), MTime::uiUnit()); }
}  // namespace
MTime MAnimControl::minTime() { return fromSeconds(Scene::get().minTime); }
MTime MAnimControl::maxTime() { return fromSeconds(Scene::get().maxTime); }
MStatus MAnimControl::setMinTime(const MTime& t) {
    Scene::get().minTime = t.as(MTime::kSeconds);
    return kOk;
}
MStatus MAnimControl::setMaxTime(const MTime& t) {
    Scene::get().maxTime = t.as(MTime::kSeconds);
    return kOk;
}
MStatus MAnimControl::setMinMaxTime(const MTime& a, const MTime& b) {
    setMinTime(a);
    // The first status can be dropped because setMinTime returns success in every case.
    return setMaxTime(b);
}
MTime MAnimControl::animationStartTime() { return fromSeconds(Scene::get().animStart); }
MTime MAnimControl::animationEndTime() { return fromSeconds(Scene::get().animEnd); }
MStatus MAnimControl::setAnimationStartTime(const MTime& t) {
    Scene::get().animStart = t.as(MTime::kSeconds);
    return kOk;
}
MStatus MAnimControl::setAnimationEndTime(const MTime& t) {
    Scene::get().animEnd = t.as(MTime::kSeconds);
    return kOk;
}
MTime MAnimControl::currentTime() { return fromSeconds(Scene::get().currentTime()); }
MStatus MAnimControl::setCurrentTime(const MTime& t) {
    // Goes through the scene's method, whereas the range setters assign their fields directly.
    Scene::get().setCurrentTime(t.as(MTime::kSeconds));
    return kOk;
}
bool MAnimControl::autoKeyMode() { return Scene::get().autoKey; }
MStatus MAnimControl::setAutoKeyMode(bool on) {
    Scene::get().autoKey = on;
    return kOk;
}

// ---- files
MString MFileIO::currentFile() { return MString(Scene::get().currentFile); }
MStatus MFileIO::setCurrentFile(const MString& path) {
    Scene::get().currentFile = path.asChar();
    return kOk;
}
MStatus MFileIO::newFile(bool) {
    // Passing false keeps the interpreter's state; resetScene also carries the echo setting and
    // the preferences folder over.
    vrqhost::resetScene(false);
    return kOk;
}

MString MFileObject::fullName(MStatus* s) const {
    vrqReport(s, kOk);
    return raw_;
}
MString MFileObject::name(MStatus* s) const {
    vrqReport(s, kOk);
    // Taking the later of the two separators handles paths that mix them. With neither present the
    // index is -1, so the name starts at 0 and is the whole string.
    int slash = std::max(raw_.rindex('/'), raw_.rindex('\\'));
    // The end index is inclusive, hence the -1. For "/a/b.ma" the slash is at 2 and the length is
    // 7, so characters 3 to 6 give "b.ma".
    return raw_.substring(slash + 1, static_cast<int>(raw_.length()) - 1);
}
MString MFileObject::path(MStatus* s) const {
    vrqReport(s, kOk);
    int slash = std::max(raw_.rindex('/'), raw_.rindex('\\'));
    // Keeps the trailing separator, so "/a/b.ma" gives "/a/" and path() followed by name()
    // rebuilds the full name.
    return slash < 0 ? MString() : raw_.substring(0, slash);
}
bool MFileObject::exists(MStatus* s) const {
    vrqReport(s, kOk);
    struct stat st;
    // True for a folder as well as a file, since stat only has to succeed. The reported status is
    // success even when nothing is there.
    return ::stat(raw_.asChar(), &st) == 0;
}
