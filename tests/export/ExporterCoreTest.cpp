extern "C" {
#include <lua.h>
}

#include <MAnimControl.h>

#include <filesystem>

#include "ExportFixture.h"
#include "ExporterCore.h"
#include "OptionsScript.h"
#include "converters/CustomNodeTypes.h"

using VRQ::ExporterCore;

namespace {

class ExporterCoreTest : public ExportTest {
protected:
    // A number the script's Lua text left in a global of the interpreter.
    static double LuaNumber(const char* name) {
        // Gives -1 when there is no interpreter or when the global is unset or no number, so -1
        // cannot serve as a value a script is expected to set.
        lua_State* lua = VRQ::LuaState();
        if (!lua) return -1;
        lua_getfield(lua, LUA_GLOBALSINDEX, name);
        const double value = lua_isnumber(lua, -1) ? lua_tonumber(lua, -1) : -1;
        lua_pop(lua, 1);
        return value;
    }
};

TEST_F(ExporterCoreTest, PutsAutoKeyingAndTimeBack) {
    // Run with both states, because a core that ended by setting one fixed state would still pass
    // one of the two runs.
    for (const char* state : {"true", "false"}) {
        mel(std::string("autoKeyframe -state ") + state + "; currentTime 12;");
        {
            ExporterCore core;
            EXPECT_EQ(melInt("autoKeyframe -q -state"), 0);
            EXPECT_NE(VRQ::LuaState(), nullptr);
            // Changed by hand meanwhile.
            mel("autoKeyframe -state true; currentTime 30;");
        }
        // What counts is the state and time from before the core, not the changes by hand: in the
        // second pass keying goes off, on by hand and off again, and the time goes from 12 to 30
        // and back to 12.
        EXPECT_EQ(melInt("autoKeyframe -q -state"), std::string(state) == "true" ? 1 : 0);
        EXPECT_DOUBLE_EQ(MAnimControl::currentTime().value(), 12.0);
        EXPECT_EQ(VRQ::LuaState(), nullptr);
    }
}

TEST_F(ExporterCoreTest, DefinesTheIdGlobalsAndEmptiesThemAtTheEnd) {
    {
        ExporterCore core;
        core.Registry().AssignId("a");
        EXPECT_EQ(melInt("getDataID(\"a\")"), 1);
        EXPECT_EQ(melInt("getDataID(\"b\")"), 0);
    }
    // The MEL procedure outlives the core and now answers 0, the same as for a name without an id.
    EXPECT_EQ(melInt("getDataID(\"a\")"), 0);
    EXPECT_EQ(melInt("global string $g_NNs[]; size($g_NNs)"), 0);
}

TEST_F(ExporterCoreTest, UnsupportedFrameRateRunsNoScript) {
    const std::string script = Path("opts.lua");
    WriteFile(script, "[mel]global int $vrq_ran = 1;[/mel]");
    UseOptions("-luaext\"" + script + "\"");
    mel("global int $vrq_ran = 0; currentUnit -t hour;");
    { ExporterCore core; }
    ASSERT_FALSE(Errors().empty());
    EXPECT_EQ(Errors().back(), "Unable to export - using an un-supported framerate");
    EXPECT_EQ(melInt("global int $vrq_ran; $vrq_tmp = $vrq_ran;"), 0);
}

TEST_F(ExporterCoreTest, RunsTheScriptNamedByLuaextOrTheUsersOne) {
    const std::string script = Path("my opts.lua");
    // One file feeds both languages: the bracketed block runs as MEL, the rest as Lua. The blank
    // in its name shows that the quoted option value is taken whole.
    WriteFile(script, "[mel]global int $vrq_ran = 7;[/mel]answer = 6 * 7");
    UseOptions("-luaext\"" + script + "\"");
    {
        ExporterCore core;
        EXPECT_EQ(melInt("global int $vrq_ran; $vrq_tmp = $vrq_ran;"), 7);
        EXPECT_EQ(LuaNumber("answer"), 42);
    }
    std::filesystem::create_directories(Path("prefs"));
    WriteFile(Path("prefs/vrqOptions.lua"), "answer = 1");
    // With no -luaext the script in the prefs folder runs. Its answer of 1 differs from the 42
    // above, so a leftover global would show.
    UseOptions("");
    ExporterCore core;
    EXPECT_EQ(LuaNumber("answer"), 1);
}

// A -luaext script that cannot be read is named with the reason; the export goes on
// without it.
TEST_F(ExporterCoreTest, AScriptThatCannotBeReadIsNamedAndSkipped) {
    // Needed by the third case: a path cut at its zero character would open this file and set
    // $vrq_ran to 3 instead of leaving it 0.
    WriteFile(Path("a"), "[mel]global int $vrq_ran = 3;[/mel]");
    std::filesystem::create_directories(Path("folder.lua"));
    const struct {
        std::string option, named, reason;
    } cases[] = {
        {Path("none.lua"), Path("none.lua"), "No such file or directory"},
        {Path("folder.lua"), Path("folder.lua"), "is a folder"},
        // A path holding a zero character names no file.
        {Path("a") + "\\0.lua", Path("a"), "a zero character in its name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        vrqhost::clearMessages();
        UseOptions("-luaext\"" + c.option + "\"");
        mel("global int $vrq_ran = 0;");
        { ExporterCore core; }
        EXPECT_TRUE(Errors().empty());
        EXPECT_EQ(melInt("global int $vrq_ran; $vrq_tmp = $vrq_ran;"), 0);
        const auto warnings = vrqhost::messages(vrqhost::LogEntry::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings[0], "The options script " + c.named + " named by -luaext cannot be read (" + c.reason +
                                   "); the export goes on without it");
    }
}

TEST_F(ExporterCoreTest, ScriptBytesAreReadToTheEndOrToAZero) {
    // The two odd bytes are not valid UTF-8; y is set after them, so a 2 shows that reading went
    // on to the end.
    std::string bytes = "x = 1\n-- \xff\xfe data\ny = 2\n";
    std::filesystem::create_directories(Path("prefs"));
    WriteFile(Path("prefs/vrqOptions.lua"), bytes);
    {
        ExporterCore core;
        EXPECT_EQ(LuaNumber("y"), 2);
    }
    // The zero is added as a string of its own, because a plain literal would end at it. Here y
    // stays unset, which LuaNumber reports as -1.
    bytes = std::string("x = 1\n", 6) + std::string(1, '\0') + "y = 2\n";
    WriteFile(Path("prefs/vrqOptions.lua"), bytes);
    ExporterCore core;
    EXPECT_EQ(LuaNumber("x"), 1);
    EXPECT_EQ(LuaNumber("y"), -1);
}

TEST(OptionsScriptTest, SplitsMelBlocksFromLuaText) {
    struct Case {
        std::string bytes;
        std::vector<std::string> mel;
        std::string lua;
    };
    // Text outside the blocks is joined, so x[mel]m1[/mel]y[mel]m2 leaves xy, and a block without
    // its end mark runs to the end of the bytes. The length 14 keeps the zero in the string: 1 + 1
    // + 5 + 1 + 6. The last literal is split because \xffb would be read as one escape.
    const Case cases[] = {
        {"a = 1", {}, "a = 1"},
        {"[mel]one;[/mel][mel]two;[/mel]", {"one;", "two;"}, ""},
        {"x[mel]m1[/mel]y[mel]m2", {"m1", "m2"}, "xy"},
        {"[MEL]a[/MEL]", {}, "[MEL]a[/MEL]"},
        {"[[mel]", {}, "[[mel]"},
        {"[me", {}, "[me"},
        {"[mel]a[/me", {"a[/me"}, ""},
        {"[mel]a[[/mel]b", {"a[[/mel]b"}, ""},  // the second '[' is read with the first
        {"[mel]s = \"[x]\";[/mel]", {"s = \"[x]\";"}, ""},
        {std::string("a\0[mel]b[/mel]", 14), {}, "a"},
        {"a\xff" "b", {}, "a\xff" "b"},
    };
    for (const Case& c : cases) {
        const VRQ::OptionsScriptParts parts = VRQ::SplitOptionsScript(c.bytes);
        EXPECT_EQ(parts.melBlocks, c.mel) << c.bytes;
        EXPECT_EQ(parts.lua, c.lua) << c.bytes;
    }
}

} // namespace
