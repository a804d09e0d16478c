// Plug-ins: registration through MFnPlugin, commands run from MEL with their flags parsed,
// translators invoked for export, and loading a real module.
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <fstream>
#include <sstream>

#include "HostFixture.h"
#include "MArgDatabase.h"
#include "MFnPlugin.h"
#include "MPxCommand.h"

namespace {

// ---- a plug-in linked into the test ---------------------------------------------------------
class EchoCommand : public MPxCommand {
public:
    // The host calls this through a plain function pointer to get a new command object, so it must
    // be static and take no arguments.
    static void* creator() { return new EchoCommand; }
    // Declares the flags that doIt's argument database parses against. A flag may be used once
    // unless it is made multi-use, which is why "-s a -s b" is refused while "-w 1 2 -w 3.5 -4" is
    // accepted.
    static MSyntax syntaxCreator() {
        MSyntax s;
        s.addFlag("-s", "-save", MSyntax::kString);
        s.addFlag("-st", "-startTime", MSyntax::kTime);
        s.addFlag("-e", "-endTime", MSyntax::kTime);
        s.addFlag("-n", "-nodes");
        s.addFlag("-w", "-weights", MSyntax::kDouble, MSyntax::kDouble);
        s.makeFlagMultiUse("-w");
        // With a minimum of zero, the command also runs when no object is named; the next line
        // then lets the active selection stand in for the missing names.
        s.setObjectType(MSyntax::kSelectionList, 0);
        s.useSelectionAsDefault(true);
        return s;
    }
    // Writes one string per parsed item in a fixed order: save, range, weights, nodes. The order
    // in which the flags were typed does not matter, so the tests can compare whole arrays.
    MStatus doIt(const MArgList& args) override {
        MStatus status;
        // A failed parse comes back in status. Returning it at once makes the command fail before
        // any flag is read from a database that was not filled properly.
        MArgDatabase db(syntax(), args, &status);
        if (!status) return status;
        MStringArray out;
        // The flag is tested by its long name and read by its short one, which checks that both
        // names reach the same flag. The time flags below mix their names for the same reason.
        if (db.isFlagSet("-save")) {
            MString path;
            db.getFlagArgument("-s", 0, path);
            out.append("save=" + path);
        }
        // The range is written only when both times are given; one alone adds nothing to the
        // result.
        if (db.isFlagSet("-st") && db.isFlagSet("-endTime")) {
            MTime a, b;
            db.getFlagArgument("-st", 0, a);
            db.getFlagArgument("-e", 0, b);
            out.append(MString("range=") + a.value() + ":" + b.value());
        }
        // Each use of -w holds its own pair, so "-w 1 2 -w 3.5 -4" has two uses and gives "w=1,2"
        // and then "w=3.5,-4". With no -w the count is zero and the loop is skipped.
        for (unsigned u = 0; u < db.numberOfFlagUses("-w"); ++u) {
            MArgList pair;
            db.getFlagArgumentList("-w", u, pair);
            out.append(MString("w=") + pair.asDouble(0) + "," + pair.asDouble(1));
        }
        // Objects are reported only on -n. Otherwise the selection, taken by default, could add
        // lines to the results of calls that test other flags.
        if (db.isFlagSet("-n")) {
            MSelectionList objects;
            db.getObjects(objects);
            for (unsigned i = 0; i < objects.length(); ++i) {
                MStringArray names;
                objects.getSelectionStrings(i, names);
                out.append("node=" + names[0]);
            }
        }
        setResult(out);
        return MStatus::kSuccess;
    }
};

// Succeeds only if the first registration is accepted and the second, of the same name, is
// refused. Every test that loads the plug-in with this function therefore checks the duplicate
// rule as well.
MStatus initEcho(MObject obj) {
    MFnPlugin plugin(obj, "Tester", "2.0", "Any");
    MStatus s = plugin.registerCommand("echoArgs", EchoCommand::creator, EchoCommand::syntaxCreator);
    if (!s) return s;
    return plugin.registerCommand("echoArgs", EchoCommand::creator, EchoCommand::syntaxCreator).error()
               ? MStatus::kSuccess  // a second registration of the same name must fail
               : MStatus::kFailure;
}
// One call is enough, because the second registration in initEcho was refused. Tests whose
// start-up fails also pass this function, though they never register echoArgs.
MStatus uninitEcho(MObject obj) { return MFnPlugin(obj).deregisterCommand("echoArgs"); }

class LinkedPlugin : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // A fatal failure here makes the test framework skip the test body, so no test runs
        // against a command that is not registered.
        ASSERT_TRUE(vrqhost::loadPlugin("echo", initEcho, uninitEcho));
    }
    void TearDown() override { EXPECT_TRUE(vrqhost::unloadPlugin("echo")); }
};

TEST_F(LinkedPlugin, FlagsOfEveryKindAreParsed) {
    // The end time 5 lies before the start time 10 and comes back as given: parsing does not order
    // the two. The -4 after 3.5 must be taken as the second weight and not as a flag.
    EXPECT_EQ(melStrings("echoArgs -s \"/tmp/out file.vrq\" -st 10 -e 5 -w 1 2 -w 3.5 -4;"),
              (std::vector<std::string>{"save=/tmp/out file.vrq", "range=10:5", "w=1,2", "w=3.5,-4"}));
    EXPECT_EQ(melStrings("echoArgs -save a.vrq"), (std::vector<std::string>{"save=a.vrq"}));
    // A time with a unit comes as the UI units it makes (film: 24 a second).
    EXPECT_EQ(melStrings("echoArgs -st 2sec -e 5"), (std::vector<std::string>{"range=48:5"}));
}

TEST_F(LinkedPlugin, ObjectsComeFromTheArgumentsOrTheSelection) {
    // The shape gets a second parent, so its bare name no longer picks out one path. That is why
    // it is named as grpB|shp below.
    mel("createNode transform -n grpA; createNode transform -n grpB; createNode mesh -n shp -p grpA;"
        "parent -add shp grpB; select -r grpA;");
    EXPECT_EQ(melStrings("echoArgs -n"), (std::vector<std::string>{"node=grpA"}));
    // grpA is still selected here but is not reported: named objects replace the selection and are
    // not added to it.
    EXPECT_EQ(melStrings("echoArgs -n grpB grpB|shp"), (std::vector<std::string>{"node=grpB", "node=grpB|shp"}));
    // The function form passes each flag and value as a separate string and must parse just like
    // the command form. The trailing $r makes the array the value of the script.
    std::vector<std::string> viaFunction = melStrings("string $r[] = echoArgs(\"-n\", \"grpB\"); $r");
    EXPECT_EQ(viaFunction, (std::vector<std::string>{"node=grpB"}));
}

TEST_F(LinkedPlugin, BadArgumentsFailWithTheParsersMessage) {
    struct Case {
        const char* command;
        const char* message;
    } cases[] = {{"echoArgs -bogus", "Invalid flag '-bogus'"},
                 {"echoArgs -st", "needs 1 argument"},
                 {"echoArgs -st soon -e 1", "needs a time"},
                 {"echoArgs -s a -s b", "only be used once"},
                 {"echoArgs -n nobody", "No object matches name: nobody"}};
    for (auto& c : cases) {
        // Old messages are dropped so that an error found below comes from this case and not from
        // the one before.
        vrqhost::clearMessages();
        EXPECT_FALSE(MGlobal::executeCommand(c.command)) << c.command;
        EXPECT_NE(lastError().find(c.message), std::string::npos) << c.command << " -> " << lastError();
    }
}

// Built on HostTest and not on LinkedPlugin, because it loads and unloads the plug-in itself and
// the fixture's own unload would fail after that.
TEST_F(HostTest, UnloadingRemovesThePluginsCommands) {
    ASSERT_TRUE(vrqhost::loadPlugin("echo", initEcho, uninitEcho));
    EXPECT_FALSE(vrqhost::loadPlugin("echo", initEcho, uninitEcho)) << "a plug-in loads once";
    // The refused second load must leave the first intact: one unload succeeds, and the one at the
    // end of the test finds nothing left.
    ASSERT_TRUE(vrqhost::unloadPlugin("echo"));
    EXPECT_FALSE(MGlobal::executeCommand("echoArgs"));
    EXPECT_NE(lastError().find("Cannot find procedure"), std::string::npos);
    EXPECT_FALSE(vrqhost::unloadPlugin("echo"));
}

// The start function registers a command and then reports failure. The host has to take halfMade
// back itself, since the unload function given here only knows echoArgs.
TEST_F(HostTest, APluginThatFailsToStartLeavesNothingRegistered) {
    auto failing = [](MObject obj) -> MStatus {
        MFnPlugin plugin(obj);
        plugin.registerCommand("halfMade", EchoCommand::creator, nullptr);
        return MStatus(MStatus::kFailure, "cannot start");
    };
    EXPECT_FALSE(vrqhost::loadPlugin("broken", failing, uninitEcho));
    EXPECT_FALSE(MGlobal::executeCommand("halfMade"));
    EXPECT_TRUE(vrqhost::loadedPlugins().empty());
}

TEST_F(HostTest, BuiltinNamesCannotBeTaken) {
    // The result of the registration is the result of the start function, so refusing the name of
    // the built-in ls makes the whole load fail.
    auto grab = [](MObject obj) -> MStatus { return MFnPlugin(obj).registerCommand("ls", EchoCommand::creator, nullptr); };
    EXPECT_FALSE(vrqhost::loadPlugin("grab", grab, uninitEcho));
}

// ---- a real module, loaded at run time ---------------------------------------------------------
class ModulePlugin : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        ASSERT_TRUE(vrqhost::loadPlugin(HOST_TEST_PLUGIN)) << lastError();
    }
    // Unloads by the same string that was used to load, so the module path also serves as the
    // plug-in's name.
    void TearDown() override { EXPECT_TRUE(vrqhost::unloadPlugin(HOST_TEST_PLUGIN)); }
    // Gives an empty string when the file cannot be opened, so a missing export shows up as a
    // failed comparison.
    static std::string readFile(const std::string& path) {
        std::ifstream in(path);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

TEST_F(ModulePlugin, RegistersItsCommandAndTranslator) {
    // The load message must be the first Info entry; after the command has run, its greeting must
    // be the last.
    EXPECT_EQ(vrqhost::messages(vrqhost::LogEntry::Info).front(), "test plug-in loaded");
    EXPECT_EQ(melStrings("testGreet -name world -count 2 -v"),
              (std::vector<std::string>{"hello world", "hello world"}));
    EXPECT_EQ(vrqhost::messages(vrqhost::LogEntry::Info).back(), "greeted world");
    mel("currentUnit -t pal");
    // A bare time counts in the current unit, so after the switch to pal 12.5 means 12.5 pal
    // frames and comes back unchanged.
    EXPECT_EQ(melStrings("testGreet -t 12.5"), (std::vector<std::string>{"hello nobody", "time 12.5"}));
    auto list = vrqhost::translators();
    // Stops the test here if the count is wrong, since the lines below index the first entry.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "Test Export");
    EXPECT_EQ(list[0].optionsScript, "testOptionsScript");
    EXPECT_EQ(list[0].defaultOptions, "-a=1;-b=2;");
}

TEST_F(ModulePlugin, TranslatorExportsSelectionOrWholeScene) {
    mel("createNode transform -n grpA; createNode mesh -n shp -p grpA; select -r grpA;");
    // The process id keeps test runs going on at the same time from writing to one file.
    std::string path = ::testing::TempDir() + "host_translator_export_" + std::to_string(::getpid()) + ".tst";
    mel("file -force -options \"-x=3;\" -type \"Test Export\" -exportSelected \"" + path + "\";");
    EXPECT_EQ(readFile(path), "options -x=3;\nmode 6\npath |grpA\n");
    // The second export replaces the file. It carries the translator's registered default options,
    // has mode 5 where the selected export had 6, and lists the whole scene, including time1,
    // which the test did not make.
    ASSERT_TRUE(vrqhost::exportFile("Test Export", path, "", MPxFileTranslator::kExportAccessMode));
    EXPECT_EQ(readFile(path), "options -a=1;-b=2;\nmode 5\nnode time1\nnode grpA\nnode shp\n");
    EXPECT_FALSE(MGlobal::executeCommand(MString("file -type \"No Such\" -ea \"") + path.c_str() + "\""));
    EXPECT_NE(lastError().find("No translator named No Such"), std::string::npos);
    std::remove(path.c_str());
}

TEST_F(HostTest, ModulesWithoutEntryPointsAreRefused) {
    EXPECT_FALSE(vrqhost::loadPlugin("/nonexistent/plugin.so"));
    EXPECT_TRUE(vrqhost::loadedPlugins().empty());
}

// ---- the host program ----------------------------------------------------------------------------
TEST(HostProgram, LoadsRunsAndUnloads) {
    std::string tag = std::to_string(::getpid());
    std::string script = ::testing::TempDir() + "host_program_script_" + tag + ".mel";
    std::string out = ::testing::TempDir() + "host_program_out_" + tag + ".txt";
    std::string exported = ::testing::TempDir() + "host_program_" + tag + ".tst";
    {
        // The inner block closes the stream, so the script is fully written before the program
        // reads it.
        std::ofstream s(script);
        s << "createNode transform -n grpA;\nselect -r grpA;\n"
             "file -type \"Test Export\" -es \"" << exported << "\";\n";
    }
    // Error output is sent to the same file as normal output, so the searches below find a message
    // whichever stream it went to.
    std::string cmd = std::string(HOST_RUN_PROGRAM) + " -plugin " + HOST_TEST_PLUGIN + " -script " + script +
                      " -command \"testGreet -n run -v\" > " + out + " 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("test plug-in loaded"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("greeted run"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("test plug-in unloaded"), std::string::npos) << text.str();

    // A failing command must show in the exit status as well as in the text. The output file is
    // written anew, so the text read next belongs to this run alone.
    std::string bad = std::string(HOST_RUN_PROGRAM) + " -command \"setAttr nothing.tx 1\" > " + out + " 2>&1";
    EXPECT_NE(std::system(bad.c_str()), 0);
    std::ifstream in2(out);
    std::stringstream text2;
    text2 << in2.rdbuf();
    EXPECT_NE(text2.str().find("line 1: No object matches name: nothing"), std::string::npos) << text2.str();
    EXPECT_NE(std::system((std::string(HOST_RUN_PROGRAM) + " -bogus > /dev/null 2>&1").c_str()), 0);
    // The translator comes from the plug-in, so this file can exist only if the module was loaded
    // before the script ran.
    std::ifstream written(exported);
    EXPECT_TRUE(written.good()) << "the script's export ran";
    std::remove(script.c_str());
    std::remove(out.c_str());
    std::remove(exported.c_str());
}

}  // namespace

namespace {

class ThrowingCommand : public MPxCommand {
public:
    static void* creator() { return new ThrowingCommand; }
    // The exception must not get out of the host: it has to become a failed command whose message
    // carries the exception's text.
    MStatus doIt(const MArgList&) override { throw std::runtime_error("disk on fire"); }
};

TEST_F(HostTest, ACommandThatThrowsFailsWithAMessage) {
    auto init = [](MObject obj) { return MFnPlugin(obj).registerCommand("throwing", ThrowingCommand::creator); };
    auto uninit = [](MObject obj) { return MFnPlugin(obj).deregisterCommand("throwing"); };
    ASSERT_TRUE(vrqhost::loadPlugin("thrower", init, uninit));
    EXPECT_FALSE(MGlobal::executeCommand("createNode transform -n before;\nthrowing;\ncreateNode transform -n after;"));
    EXPECT_NE(lastError().find("line 2: Command throwing threw: disk on fire"), std::string::npos) << lastError();
    EXPECT_TRUE(node("after").isNull());
    EXPECT_TRUE(vrqhost::unloadPlugin("thrower"));
}

}  // namespace

namespace {

class NestedCommand : public MPxCommand {
public:
    static void* creator() { return new NestedCommand; }
    MStatus doIt(const MArgList&) override {
        // The result is set before the nested script runs. If the two shared one result, the names
        // listed by ls would replace "mine".
        setResult(MString("mine"));
        MStringArray names;
        MStatus s = MGlobal::executeCommand("createNode transform -n inner; ls -type transform", names);
        // Exactly one name is expected, which holds only while the scene has no other transform.
        if (!s || names.length() != 1) return MStatus::kFailure;
        return MStatus::kSuccess;
    }
};

TEST_F(HostTest, MelRunInsideACommandKeepsTheCommandsResult) {
    auto init = [](MObject obj) { return MFnPlugin(obj).registerCommand("nested", NestedCommand::creator); };
    auto uninit = [](MObject obj) { return MFnPlugin(obj).deregisterCommand("nested"); };
    ASSERT_TRUE(vrqhost::loadPlugin("nested", init, uninit));
    EXPECT_EQ(melString("nested"), "mine");
    // Shows that the nested script did change the scene, so the kept result is not due to the
    // script being skipped.
    EXPECT_FALSE(node("inner").isNull());
    EXPECT_TRUE(vrqhost::unloadPlugin("nested"));
}

}  // namespace
