// The script functions NewNode, InheritedNode and ExtendedNode: the descriptors each
// table gives, and the error values and console lines of each failure.
#include <algorithm>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "ExportFixture.h"
#include "ExporterCore.h"
#include "OptionsScript.h"
#include "converters/CustomNodeTypes.h"

namespace {

// Error and output are kept apart because ExtendedNode prints some of its messages and raises a
// different value, while NewNode and InheritedNode raise the message itself.
struct ScriptRun {
    std::string error;    // the error value as text; empty when the script ran through
    std::string printed;  // what went to the standard output
};

// Strings and numbers come out as themselves and other kinds as their type name, so an error value
// {} reads table. lua_tostring turns a number into a string on the stack, which does not matter as
// Run() pops the value next.
std::string ValueText(lua_State* L, int index) {
    switch (lua_type(L, index)) {
        case LUA_TNIL: return "nil";
        case LUA_TSTRING:
        case LUA_TNUMBER: return lua_tostring(L, index);
        default: return lua_typename(L, lua_type(L, index));
    }
}

// Each entry brings its own leading space, so the result can be added straight to a line and is
// empty without attributes. Sorting is needed because a Lua table has no fixed traversal order.
std::string AttributesText(const VRQ::NodeTypeDesc& desc) {
    std::vector<std::string> names;
    for (const VRQ::DeclaredAttribute& a : desc.attributes) names.push_back(a.name + ":" + VRQ::AttrTypeName(a.type));
    std::sort(names.begin(), names.end());
    std::string text;
    for (const std::string& name : names) text += " " + name;
    return text;
}

// Every declaration, one line each, attributes sorted by name.
std::string Declared() {
    // New, inherited and extended types come in that order, whatever order the script used. Empty
    // values leave their gap, as in "new  header= func= base=0", and the base kind is printed as a
    // number, so _base='shape' shows as base=8.
    std::string text;
    for (const auto& d : VRQ::CurrentScriptTypes.newTypes)
        text += "new " + d->type + " header=" + d->header + " func=" + d->dataFunction + " base=" +
                std::to_string(d->baseKind) + " anim=" + std::to_string(d->animated) + AttributesText(*d) + "\n";
    for (const auto& d : VRQ::CurrentScriptTypes.inherited)
        text += "inherited " + d->type + " header=" + d->header + " anim=" + std::to_string(d->animated) +
                AttributesText(*d) + "\n";
    for (const auto& d : VRQ::CurrentScriptTypes.extended)
        text += "extended " + d->type + " anim=" + std::to_string(d->animated) + AttributesText(*d) + "\n";
    return text;
}

class ScriptFunctionsTest : public CoreTest {
protected:
    ScriptRun Run(const std::string& script) {
        lua_State* L = VRQ::LuaState();
        ScriptRun run;
        // The fatal ASSERT macros need a void function, so the failure is recorded and an empty
        // run returned.
        if (!L) {
            ADD_FAILURE() << "no interpreter";
            return run;
        }
        // Compiling leaves the chunk on the stack, where lua_pcall takes it with no arguments and
        // asks for no results. Output is captured around that call alone.
        EXPECT_EQ(luaL_loadstring(L, script.c_str()), 0) << script;
        testing::internal::CaptureStdout();
        const int result = lua_pcall(L, 0, 0, 0);
        run.printed = testing::internal::GetCapturedStdout();
        // A failed call leaves one error value, which is read before it is popped. The stack must
        // then be empty, so that no run leaves values behind for the next.
        if (result != 0) {
            run.error = ValueText(L, -1);
            lua_pop(L, 1);
        }
        EXPECT_EQ(lua_gettop(L), 0);
        return run;
    }
};

// One script and the three things it must leave behind; an empty string means that nothing is
// expected there.
struct ScriptCase {
    const char* script;
    const char* declared;  // Declared() afterwards
    const char* error;
    const char* printed;
};

// The three functions do not share all their rules. NewNode takes _base and _data_func as
// settings, InheritedNode treats them as attributes, and ExtendedNode does so with _header.
// NewNode skips a boolean key, which the other two reject. NewNode takes numbers as text, so
// _type=12 gives 12, but _anim must be a boolean. Type names must match exactly: 'Float' and
// 'float ' fail. A failing call declares nothing.
const ScriptCase kCases[] = {
    // Successful declarations.
    {"NewNode{_type='blob', _header='BLOB', _base='shape', _data_func='blobBody', _anim=true, size='float'}",
     "new blob header=BLOB func=blobBody base=8 anim=1 size:float\n", "", ""},
    {"NewNode{_type=12, _header=3.5, w='vector<int2>'}", "new 12 header=3.5 func= base=0 anim=0 w:vector<int2>\n", "", ""},
    {"NewNode{[true]='skipped', _type='a', _base='none'}", "new a header= func= base=0 anim=0\n", "", ""},
    {"NewNode{_base='anim'} NewNode{_base='deformer'} NewNode{_base='material'} NewNode{_base='shader'} "
     "NewNode{_base='transform'}",
     "new  header= func= base=1 anim=0\nnew  header= func= base=3 anim=0\nnew  header= func= base=7 anim=0\n"
     "new  header= func= base=10 anim=0\nnew  header= func= base=9 anim=0\n",
     "", ""},
    {"InheritedNode{_type='locator', _header='MARKER', _data_func='float', _base='colour', _anim=false}",
     "inherited locator header=MARKER anim=0 _base:colour _data_func:float\n", "", ""},
    {"ExtendedNode{_type='transform', _anim=true, _header='matrix', tag='vector<message>'}",
     "extended transform anim=1 _header:matrix tag:vector<message>\n", "", ""},
    {"ExtendedNode{}", "extended  anim=0\n", "", ""},
    // NewNode failures: every report is the error value, nothing is printed.
    {"NewNode{_anim=1}", "", "[ERROR] Incorrect data type for NewNode, anim param", ""},
    {"NewNode{_type={}}", "", "[ERROR] Incorrect data type for NewNode, type param", ""},
    {"NewNode{_base={}}", "", "[ERROR] Incorrect data type for NewNode, base param", ""},
    {"NewNode{_base='Shape'}", "", "[ERROR] Incorrect argument for NewNode, base param", ""},
    {"NewNode{_base='object'}", "", "[ERROR] Incorrect argument for NewNode, base param", ""},
    {"NewNode{_header=true}", "", "[ERROR] Incorrect data type for NewNode, header param", ""},
    {"NewNode{_data_func=NewNode}", "", "[ERROR] Incorrect data type for NewNode, data_func param", ""},
    {"NewNode{a={}}", "", "[ERROR] Incorrect data type for NewNode", ""},
    {"NewNode{a='Float'}", "", "[ERROR] Unsupported/incorrect data type for attribute", ""},
    {"NewNode{a='float '}", "", "[ERROR] Unsupported/incorrect data type for attribute", ""},
    {"NewNode('blob')", "", "[ERROR] Incorrect arguments for NewNode", ""},
    {"NewNode()", "", "[ERROR] Incorrect arguments for NewNode", ""},
    {"NewNode({}, {})", "", "[ERROR] Incorrect arguments for NewNode", ""},
    // InheritedNode failures.
    {"InheritedNode{_anim='yes'}", "", "[ERROR] Incorrect data type for InheritedNode, anim param", ""},
    {"InheritedNode{[false]='x'}", "", "[ERROR] table parse error", ""},
    {"InheritedNode{_type={}}", "", "[ERROR] Incorrect data type for InheritedNode, type param", ""},
    {"InheritedNode{_header={}}", "", "[ERROR] Incorrect data type for InheritedNode, header param", ""},
    {"InheritedNode{a=true}", "", "[ERROR] Incorrect data type for InheritedNode", ""},
    {"InheritedNode{a='vector'}", "", "[ERROR] Unsupported/incorrect data type for attribute", ""},
    {"InheritedNode(1)", "", "[ERROR] Incorrect arguments for InheritedNode", ""},
    // ExtendedNode prints three of its failures; the value on top of the stack is then
    // the error value.
    {"ExtendedNode('x')", "", "x", "[ERROR] Incorrect arguments for ExtendedNode\n"},
    {"ExtendedNode()", "", "nil", "[ERROR] Incorrect arguments for ExtendedNode\n"},
    {"ExtendedNode{[true]=7}", "", "7", "[ERROR] table parse error\n"},
    {"ExtendedNode{a={}}", "", "table", "[ERROR] Incorrect data type for ExtendedNode\n"},
    {"ExtendedNode{a='vec3'}", "", "[ERROR] Incorrect data type for ExtendedNode, type param", ""},
    {"ExtendedNode{_type=false}", "", "[ERROR] Incorrect data type for ExtendedNode, type param", ""},
    {"ExtendedNode{_anim=0}", "", "[ERROR] Incorrect data type for ExtendedNode, anim param", ""},
};

TEST_F(ScriptFunctionsTest, TablesGiveTheirDescriptorsOrTheirErrors) {
    for (const ScriptCase& c : kCases) {
        const ScriptRun run = Run(c.script);
        EXPECT_EQ(Declared(), c.declared) << c.script;
        EXPECT_EQ(run.error, c.error) << c.script;
        EXPECT_EQ(run.printed, c.printed) << c.script;
        // A new interpreter with no declarations is set up for the next case; otherwise the types
        // would pile up in Declared().
        VRQ::ReleaseCustomNodeTypes();
        VRQ::InitLua();
    }
}

// The second call fails on y, whose value is a table. Type b is not declared although x is valid,
// type a stays, and the third call is not reached.
TEST_F(ScriptFunctionsTest, AFailureKeepsEarlierDeclarationsAndEndsTheScript) {
    const ScriptRun run = Run("ExtendedNode{_type='a', size='float'} InheritedNode{_type='b', x='int', y={}} "
                              "NewNode{_type='never'}");
    EXPECT_EQ(run.error, "[ERROR] Incorrect data type for InheritedNode");
    EXPECT_EQ(Declared(), "extended a anim=0 size:float\n");
}

TEST_F(ScriptFunctionsTest, ANumberKeyEndsTheCallWithTheInterpretersError) {
    // The key is turned into text in place, which the traversal then cannot go on from.
    const ScriptRun run = Run("NewNode{_type='a', [1]='float'}");
    // Even if 1 is the last key visited, lua_next has to look it up to go on. It then searches for
    // the text "1", which the table does not hold.
    EXPECT_NE(run.error.find("invalid key to 'next'"), std::string::npos) << run.error;
    EXPECT_EQ(Declared(), "");
}

TEST_F(ScriptFunctionsTest, AttributesFollowTheInterpretersTraversal) {
    lua_State* L = VRQ::LuaState();
    // The table stays in the global t so that the loop below walks the very table NewNode saw;
    // another one with the same keys could be traversed in a different order.
    ASSERT_EQ(luaL_dostring(L, "t = {_type='n', zeta='int', alpha='bool', mid='string', beta='colour', _base='none'} "
                               "NewNode(t)"),
              0);
    std::vector<std::string> order;
    lua_getfield(L, LUA_GLOBALSINDEX, "t");
    lua_pushnil(L);
    // Popping just the value leaves the key for the next lua_next call. Reading the key with
    // lua_tostring changes nothing here, since all keys of t are strings already.
    while (lua_next(L, -2) != 0) {
        const std::string key = lua_tostring(L, -2);
        // _type and _base fill fields of the descriptor and do not become attributes.
        if (key[0] != '_') order.push_back(key);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    ASSERT_EQ(VRQ::CurrentScriptTypes.newTypes.size(), 1u);
    std::vector<std::string> declared;
    for (const VRQ::DeclaredAttribute& a : VRQ::CurrentScriptTypes.newTypes[0]->attributes) declared.push_back(a.name);
    EXPECT_EQ(declared, order);
}

TEST_F(ScriptFunctionsTest, TheInterpreterHoldsTheThreeFunctionsAndNoLibrary) {
    lua_State* L = VRQ::LuaState();
    for (const char* name : {"NewNode", "InheritedNode", "ExtendedNode"}) {
        lua_getfield(L, LUA_GLOBALSINDEX, name);
        EXPECT_EQ(lua_type(L, -1), LUA_TFUNCTION) << name;
        lua_pop(L, 1);
    }
    // These names come from Lua's standard libraries, so nil shows that a script cannot reach
    // them.
    for (const char* name : {"print", "string", "table", "pcall", "require", "io", "os"}) {
        lua_getfield(L, LUA_GLOBALSINDEX, name);
        EXPECT_TRUE(lua_isnil(L, -1)) << name;
        lua_pop(L, 1);
    }
}

TEST_F(ScriptFunctionsTest, TheOptionsScriptDeclaresAndTheCoresEndReleasesEverything) {
    const std::string script = Path("options.lua");
    // The [mel] block runs as MEL, the rest as Lua. _anim=2 is an error because a boolean is
    // needed, so late is not declared, yet RunOptionsScript still returns true and the two earlier
    // declarations stay.
    WriteFile(script, "[mel]\ncreateNode network -n fromMel;\n[/mel]\n"
                      "NewNode{_type='network', _header='NOTE', v='float'}\nExtendedNode{_type='transform'}\n"
                      "NewNode{_anim=2}\nInheritedNode{_type='late'}\n");
    ASSERT_TRUE(VRQ::RunOptionsScript(*core, script.c_str()));
    EXPECT_FALSE(Node("fromMel").isNull());
    EXPECT_EQ(Declared(), "new network header=NOTE func= base=0 anim=0 v:float\nextended transform anim=0\n");
    // Destroying the core must both drop the declarations and close the interpreter.
    core.reset();
    EXPECT_EQ(Declared(), "");
    EXPECT_EQ(VRQ::LuaState(), nullptr);
    VRQ::ReleaseCustomNodeTypes();  // a second release finds no interpreter to close
    EXPECT_EQ(VRQ::LuaState(), nullptr);
}

} // namespace
