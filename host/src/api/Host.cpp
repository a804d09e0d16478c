// The stand-in's own controls: scene life, log, plug-in loading, translator export and
// the C++ scene builder.
#include "vrqhost/Host.h"

#include <dlfcn.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include "../core/Core.h"
#include "../core/Ops.h"
#include "../mel/Interp.h"
#include "PluginState.h"

namespace vrqhost {

// Controls the host from outside: it resets the scene, reads the log, runs scripts, loads and
// unloads plug-ins, exports through their translators and builds scenes from C++. Plug-in state
// lives in one function-local static, created on first use and shared by the functions that load,
// list, unload and export. Both loadPlugin forms end in startPlugin, which lists a plug-in only
// after its initializer succeeds, and unloadPlugin undoes that in reverse. SceneBuilder turns its
// C++ arguments into names and words and hands them to the op functions.
PluginState& pluginState() {
    static PluginState state;
    return state;
}

void resetScene(bool forgetMel) {
    bool echo = Scene::get().echo;
    // Must be a copy, not a reference, because reset() runs before the value is put back.
    std::string prefs = Scene::get().preferencesFolder;
    Scene::get().reset();
    Scene::get().echo = echo;
    Scene::get().preferencesFolder = prefs;
    if (forgetMel) mel::Interpreter::get().reset();
}

std::vector<LogEntry> messages() {
    std::vector<LogEntry> out;
    // The kind is carried over by number, so LogEntry::Kind and the scene's message kinds must
    // keep matching values.
    for (auto& m : Scene::get().log) out.push_back({static_cast<LogEntry::Kind>(m.kind), m.text});
    return out;
}

std::vector<std::string> messages(LogEntry::Kind kind) {
    std::vector<std::string> out;
    for (auto& m : Scene::get().log)
        if (static_cast<LogEntry::Kind>(m.kind) == kind) out.push_back(m.text);
    return out;
}

void clearMessages() { Scene::get().log.clear(); }

void setEcho(bool on) { Scene::get().echo = on; }
void setPreferencesFolder(const std::string& path) { Scene::get().preferencesFolder = path; }

DagWork dagWork() {
    const Scene::DagWork& w = Scene::get().dagWork;
    // Filled by position, so the order here must follow the fields of the returned struct. The
    // caller gets a snapshot that later work does not change.
    return {w.localMatrices, w.boxes, w.pathSteps, w.pathLinks, w.pathChars};
}

MStatus runScript(const std::string& path) {
    // Binary mode hands the script's bytes to the interpreter without line-end translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // The failure goes to the log as well as the status, so it also shows up in messages().
        Scene::get().message(MessageKind::Error, "Cannot read script " + path);
        return MStatus(MStatus::kFailure, "Cannot read script " + path);
    }
    std::ostringstream text;
    // For an empty file this sets the fail bit on text, which does no harm: str() still gives an
    // empty string and an empty script is run.
    text << in.rdbuf();
    return mel::Interpreter::get().execute(text.str(), nullptr, path);
}

namespace {
MStatus startPlugin(std::shared_ptr<PluginInfo> info) {
    auto& st = pluginState();
    // Names are the key for unloading and for translator ownership, so a second plug-in of the
    // same name is refused before its initializer runs.
    for (auto& p : st.plugins)
        if (p->name == info->name) return MStatus(MStatus::kFailure, "Plug-in " + info->name + " is already loaded");
    // While this runs the plug-in is not yet in st.plugins; it is added only after success.
    MStatus s = info->initialize(MObject(info));
    if (!s) {
        // A failed start leaves nothing registered behind, as the host does.
        MObject obj(info);
        MFnPlugin fn(obj);
        // Walks a copy, newest command first. The loop pops its own list, so it ends whatever
        // deregisterCommand does to info->commands.
        for (auto cmds = info->commands; !cmds.empty(); cmds.pop_back()) fn.deregisterCommand(MString(cmds.back()));
        // erase returns the iterator after the removed entry, so the loop never advances from an
        // erased one. Ownership is matched by plug-in name.
        for (auto it = st.translators.begin(); it != st.translators.end();)
            it = it->second.info.owner == info->name ? st.translators.erase(it) : std::next(it);
        return s;
    }
    st.plugins.push_back(info);
    return MStatus::kSuccess;
}
}  // namespace

MStatus loadPlugin(const std::string& path) {
    // RTLD_NOW makes unresolved symbols fail here rather than at a later call, and RTLD_LOCAL
    // keeps the plug-in's symbols from resolving those of modules loaded later.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // Read once into a variable, since dlerror clears its message and a second call would
        // return null.
        const char* err = ::dlerror();
        return MStatus(MStatus::kFailure, std::string("Cannot load plug-in: ") + (err ? err : path));
    }
    auto info = std::make_shared<PluginInfo>();
    // The path becomes the name, so unloadPlugin needs exactly the same string.
    info->name = path;
    info->handle = handle;
    // Entry points with C linkage, else the C++ ones (MStatus f(MObject)).
    auto entry = [&](const char* cName, const char* cppName) {
        void* sym = ::dlsym(handle, cName);
        if (!sym) sym = ::dlsym(handle, cppName);
        return reinterpret_cast<PluginEntry>(sym);
    };
    // The second name of each pair is the mangled C++ form, tried only when the plain one is
    // absent.
    info->initialize = entry("initializePlugin", "_Z16initializePlugin7MObject");
    info->uninitialize = entry("uninitializePlugin", "_Z18uninitializePlugin7MObject");
    // Both are checked before either is called, so a plug-in that could not be shut down is never
    // started.
    if (!info->initialize || !info->uninitialize) {
        ::dlclose(handle);
        return MStatus(MStatus::kFailure, "The plug-in " + path + " lacks initializePlugin or uninitializePlugin");
    }
    MStatus s = startPlugin(info);
    // Comes after startPlugin has removed the registrations, whose code lies in this module. If
    // the same library was already loaded, dlopen only raised its count, and this drops that extra
    // reference alone.
    if (!s) ::dlclose(handle);
    return s;
}

MStatus registerNodeType(const std::string& name, const MTypeId& id, MFn::Type derivesFrom) {
    return registerPluginNodeType(name, id.id(), derivesFrom);
}

MStatus loadPlugin(const std::string& name, PluginEntry initialize, PluginEntry uninitialize) {
    if (!initialize || !uninitialize) return MStatus(MStatus::kInvalidParameter, "Both entry points are needed");
    auto info = std::make_shared<PluginInfo>();
    info->name = name;
    // No library handle is set for entry points passed in directly, and unloadPlugin closes only a
    // handle that is not null.
    info->initialize = initialize;
    info->uninitialize = uninitialize;
    return startPlugin(info);
}

MStatus unloadPlugin(const std::string& nameOrPath) {
    auto& st = pluginState();
    auto it = std::find_if(st.plugins.begin(), st.plugins.end(), [&](auto& p) { return p->name == nameOrPath; });
    if (it == st.plugins.end()) return MStatus(MStatus::kNotFound, "Plug-in " + nameOrPath + " is not loaded");
    // This copy keeps the record alive after the list entry is erased; the clean-up below still
    // needs it.
    std::shared_ptr<PluginInfo> info = *it;
    MStatus s = info->uninitialize(MObject(info));
    if (!s) return s;  // the host keeps a plug-in whose shutdown failed
    st.plugins.erase(it);
    // Nodes and commands must not outlive the module's code.
    MObject obj(info);
    MFnPlugin fn(obj);
    // Catches commands the plug-in's own shutdown left registered.
    for (auto cmds = info->commands; !cmds.empty(); cmds.pop_back()) fn.deregisterCommand(MString(cmds.back()));
    for (auto t = st.translators.begin(); t != st.translators.end();)
        t = t->second.info.owner == info->name ? st.translators.erase(t) : std::next(t);
    // Has to stay last, because the steps above may still reach code or data inside the module.
    if (info->handle) ::dlclose(info->handle);
    return MStatus::kSuccess;
}

std::vector<std::string> loadedPlugins() {
    std::vector<std::string> out;
    for (auto& p : pluginState().plugins) out.push_back(p->name);
    return out;
}

std::vector<TranslatorInfo> translators() {
    std::vector<TranslatorInfo> out;
    for (auto& name : pluginState().translatorOrder) {
        auto it = pluginState().translators.find(name);
        // Unloading erases translators from the map but not from translatorOrder, so a name found
        // only in the order list is skipped.
        if (it != pluginState().translators.end()) out.push_back(it->second.info);
    }
    return out;
}

MStatus exportFile(const std::string& translator, const std::string& path, const std::string& options,
                   MPxFileTranslator::FileAccessMode mode) {
    auto& st = pluginState();
    auto it = st.translators.find(translator);
    if (it == st.translators.end()) return MStatus(MStatus::kNotFound, "No translator named " + translator);
    void* raw = it->second.creator();
    if (!raw) return MStatus(MStatus::kFailure, "The translator's creator made nothing");
    // Owns the translator from here on, so the early return below frees it too. The cast from
    // void* requires a creator whose pointer is valid as an MPxFileTranslator.
    std::unique_ptr<MPxFileTranslator> t(static_cast<MPxFileTranslator*>(raw));
    if (!t->haveWriteMethod()) return MStatus(MStatus::kFailure, "The translator " + translator + " cannot write");
    MFileObject file;
    file.setRawFullName(MString(path));
    // Saved and put back rather than cleared, so an export started from within a writer does not
    // lose the outer one's mode.
    auto saved = st.accessMode;
    st.accessMode = mode;
    // Empty options select the translator's defaults, so a caller cannot ask for a truly empty
    // option string when defaults exist.
    MStatus s = t->writer(file, MString(options.empty() ? it->second.info.defaultOptions : options), mode);
    st.accessMode = saved;
    return s;
}

// ---- SceneBuilder ------------------------------------------------------------------------------
MObject SceneBuilder::create(const std::string& type, const std::string& name, const MObject& parent, MStatus* status) {
    NodePtr out;
    std::string parentName;
    MStatus s;
    if (!parent.isNull()) {
        Node* p = parent.vrqNode().get();
        auto paths = Scene::get().allPaths(*p);
        // The full path tells apart parents that share a short name. An instanced parent is
        // addressed by its first path, and a node without paths by its plain name.
        parentName = paths.empty() ? p->name : Scene::get().fullPathName(paths.front());
    }
    s = opCreateNode(type, name, parentName, out);
    vrqReport(status, s);
    return s ? MObject(out) : MObject();
}

MStatus SceneBuilder::parent(const MObject& child, const MObject& parentObj, bool addInstance) {
    if (child.isNull()) return MStatus(MStatus::kInvalidParameter, "No child");
    return opParent(child.vrqNode(), parentObj.isNull() ? nullptr : parentObj.vrqNode(), addInstance);
}

// The braces matter: they select the initializer_list overload, where a plain value would call
// this method again without end.
MStatus SceneBuilder::set(const std::string& plug, double value) { return set(plug, {value}); }

MStatus SceneBuilder::set(const std::string& plug, std::initializer_list<double> values) {
    std::vector<std::string> words;
    // Values become words because opSetAttr takes text, formatted as the script language prints
    // floats.
    for (double v : values) words.push_back(mel::formatFloat(v));
    return opSetAttr(plug, words, "");
}

MStatus SceneBuilder::set(const std::string& plug, const std::string& text) { return opSetAttr(plug, {text}, "string"); }

MStatus SceneBuilder::setInts(const std::string& plug, const std::vector<int>& values) {
    // The element count comes first: 4 and 7 become "2", "4", "7", and an empty vector becomes
    // just "0".
    std::vector<std::string> words{std::to_string(values.size())};
    for (int v : values) words.push_back(std::to_string(v));
    return opSetAttr(plug, words, "Int32Array");
}

MStatus SceneBuilder::connect(const std::string& source, const std::string& destination) {
    return opConnect(source, destination, false);
}

MStatus SceneBuilder::addAttr(const std::string& node, const std::string& longName, const std::string& shortName,
                              const std::string& type, double defaultValue) {
    AddAttrRequest r;
    r.node = node;
    r.longName = longName;
    r.shortName = shortName;
    static const char* dataTypes[] = {"string", "matrix", "doubleArray", "Int32Array", "stringArray"};
    // The type decides which request field is filled: "string" goes to dataType, while a type
    // outside the list, such as "double", goes to attributeType.
    bool isData = std::find(std::begin(dataTypes), std::end(dataTypes), type) != std::end(dataTypes);
    (isData ? r.dataType : r.attributeType) = type;
    r.hasDefault = true;
    r.defaultValue = defaultValue;
    return opAddAttr(r);
}

MStatus SceneBuilder::key(const std::string& plug, double frame, double value) {
    // Frame comes before value. Both are doubles, so swapping them would still compile.
    return opSetKeyframe(plug, true, frame, true, value);
}

}  // namespace vrqhost
