/*
 * Sets up and clears what the exporter tests share: the host scene, the message log, a temporary
 * folder and the current options. CoreTest adds an ExporterCore, created after the options and
 * destroyed before them. The free functions declare script types and read or write whole files.
 */
#include "ExportFixture.h"

#include "ExporterCore.h"
#include "converters/CustomNodeTypes.h"

#include <cstdlib>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}
#include <filesystem>
#include <fstream>
#include <sstream>

void ExportTest::SetUp() {
    vrqhost::resetScene();
    vrqhost::clearMessages();
    // mkdtemp overwrites the X characters in place, so this must be a writable array.
    char pattern[] = "/tmp/vrq_export_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    // No options script of the user's is picked up.
    vrqhost::setPreferencesFolder(folder + "/prefs");
    UseOptions(VRQ::kDefaultOptionString);
}

void ExportTest::TearDown() {
    options.reset();
    VRQ::CurrentOptions = nullptr;
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing.
    std::filesystem::remove_all(folder, ignored);
}

void ExportTest::UseOptions(const std::string& text) {
    options = std::make_unique<VRQ::ExportOptions>(text.c_str());
    // Set after the assignment above, because destroying the old options empties this pointer if
    // they were current.
    VRQ::CurrentOptions = options.get();
}

void ExportTest::mel(const std::string& text) {
    const MStatus status = MGlobal::executeCommand(MString(text));
    const auto errors = Errors();
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_TRUE(status) << text << "\n" << (errors.empty() ? std::string() : errors.back());
}

std::string ExportTest::melString(const std::string& text) {
    MString out;
    EXPECT_TRUE(MGlobal::executeCommand(MString(text), out)) << text;
    return out.str();
}

int ExportTest::melInt(const std::string& text) {
    int out = -1;
    EXPECT_TRUE(MGlobal::executeCommand(MString(text), out)) << text;
    return out;
}

MObject ExportTest::Node(const std::string& name) {
    MSelectionList list;
    // An unknown name gives a null MObject.
    if (!list.add(MString(name))) return MObject();
    MObject node;
    list.getDependNode(0, node);
    return node;
}

void CoreTest::SetUp() {
    ExportTest::SetUp();
    core = std::make_unique<VRQ::ExporterCore>();
}

void CoreTest::Script(const std::string& lua) {
    lua_State* L = VRQ::LuaState();
    ASSERT_NE(L, nullptr);
    ASSERT_EQ(luaL_dostring(L, lua.c_str()), 0) << lua << "\n" << lua_tostring(L, -1);
}

void CoreTest::TearDown() {
    core.reset();
    ExportTest::TearDown();
}

VRQ::NewNodeDesc& DeclareNewType(const char* type, const char* header, int kind) {
    auto desc = std::make_unique<VRQ::NewNodeDesc>();
    desc->type = type;
    desc->header = header;
    desc->baseKind = kind;
    VRQ::CurrentScriptTypes.newTypes.push_back(std::move(desc));
    // The vector holds pointers, so this reference stays valid when later types are added.
    return *VRQ::CurrentScriptTypes.newTypes.back();
}

std::string ReadFile(const std::string& path) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}
