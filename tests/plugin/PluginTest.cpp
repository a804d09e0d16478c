/*
 * Drives the exporter plugin through the host's command line and checks what comes back: command
 * results, logged errors and the bytes or nodes of the exported files. Each test starts with an
 * empty scene, a fresh temporary folder and the plugin loaded, then sends script text through the
 * fixture's helpers. Two routes to a file are compared: a command session, opened by vrqInit and
 * closed by vrqTerminate, and the `file` command's translator. The last tests run the separate
 * host program through a shell instead, and judge it by its log, exit status and output folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <MGlobal.h>
#include <MStringArray.h>
#include <vrqhost/Host.h>

#include "VRQ/VRQ.h"

namespace {

// Compared character for character with what the translator registers, so a changed, added or
// reordered option must be changed here too.
const char* const kDefaultOptions =
    "-anim=1;-ascii=1;-blendshape=1;-camera=1;-clusters=1;-constraints=1;-compact=0;-dynamic_attrs=0;-field=1;"
    "-ik=1;-jiggle=1;-jointcluster=1;-lattice=1;-layers=1;-light=1;-locator=1;-material=1;-mesh=1;"
    "-vtxcolours=0;-vtxnormals=0;-vtxuvs=0;-nonlinear=1;-nurbscurve=1;-nurbssurface=1;-particles=1;-rlayers=1;"
    "-sculpt=1;-selective=0;-sets=1;-shaders=1;-skinning=1;-textures=1;-volumes=1;-wire=1;-wrap=1;-timeline=1;"
    "-start=1;-end=25;-remove_scale=1;-scaling_factor=1.0;-texture_filtering=1;-vrq_version=4;-vrq_new_anims=0;"
    "-vrq_new_mesh=1;-fbxskinfix=0;-animTakeOptions=1;-stripNamespaces=0;";

// The tree is grp with arm and tipShape below it, and armLocShape below arm. The ids expected in
// the tests depend on this nesting, because parents take ids as well as shapes.
const char* const kScene =
    "createNode transform -n grp; createNode transform -n arm -p grp; createNode locator -n armLocShape -p arm;"
    "createNode locator -n tipShape -p grp; createNode objectSet -n set1;";

// Binary mode keeps the bytes as written, which the checks on binary exports need. A file that
// can't be opened gives an empty string, so the caller's check on the contents is what fails.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class PluginTest : public ::testing::Test {
protected:
    // The preferences folder is set before the plugin loads, so loading already sees the temporary
    // one. Messages are cleared last, which keeps the load banner out of what a test reads. The
    // pattern is a writable array because mkdtemp fills in its X characters in place.
    void SetUp() override {
        vrqhost::resetScene();
        char pattern[] = "/tmp/vrq_plugin_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        vrqhost::setPreferencesFolder(folder);
        ASSERT_TRUE(vrqhost::loadPlugin(VRQ_PLUGIN_MODULE));
        vrqhost::clearMessages();
    }
    // The status of vrqTerminate is ignored: it fails when no session is open, which is how many
    // tests end. Where a test leaves one open, this closes it before the plugin is unloaded.
    void TearDown() override {
        MGlobal::executeCommand("vrqTerminate");
        vrqhost::unloadPlugin(VRQ_PLUGIN_MODULE);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    MStatus Run(const std::string& text) { return MGlobal::executeCommand(MString(text)); }
    // The assertion is fatal only inside this helper: it records the failure and returns from
    // here, and the calling test carries on with its next line.
    void Mel(const std::string& text) {
        ASSERT_TRUE(Run(text)) << text << "\n" << LastError();
    }
    // Starts from -1 so that a command that sets no result can't pass for the 0 or 1 the tests
    // expect. It also expects the command itself to succeed, so a result of 0 means a command that
    // ran and reported failure.
    int MelInt(const std::string& text) {
        int out = -1;
        EXPECT_TRUE(MGlobal::executeCommand(MString(text), out)) << text << "\n" << LastError();
        return out;
    }
    std::vector<std::string> MelStrings(const std::string& text) {
        MStringArray out;
        EXPECT_TRUE(MGlobal::executeCommand(MString(text), out)) << text << "\n" << LastError();
        std::vector<std::string> v;
        for (const MString& s : out.items()) v.push_back(s.str());
        return v;
    }
    // Holds the errors logged since the last clearMessages, oldest first. Tests that look at a
    // fixed index must clear the log just before the command they check.
    static std::vector<std::string> Errors() { return vrqhost::messages(vrqhost::LogEntry::Error); }
    static std::string LastError() {
        const auto errors = Errors();
        return errors.empty() ? std::string() : errors.back();
    }
    // The command's own message; the host adds one of its own after a failed command.
    static bool HasError(const std::string& text) {
        for (const std::string& error : Errors())
            if (error.find(text) != std::string::npos) return true;
        return false;
    }
    std::string Path(const std::string& name) const { return folder + "/" + name; }
    std::string folder;
};

TEST_F(PluginTest, LoadingRegistersTheCommandsAndTheTranslatorAndUnloadingRemovesThem) {
    // SetUp has already loaded the plugin and cleared its banner, so it is loaded again to log a
    // fresh one.
    vrqhost::unloadPlugin(VRQ_PLUGIN_MODULE);
    vrqhost::clearMessages();
    ASSERT_TRUE(vrqhost::loadPlugin(VRQ_PLUGIN_MODULE));
    const auto info = vrqhost::messages(vrqhost::LogEntry::Info);
    ASSERT_FALSE(info.empty());
    const std::string banner = "VRQ Maya Exporter - build 4.1.4.0 - [";
    EXPECT_EQ(info[0].rfind(banner, 0), 0u) << info[0];
    EXPECT_EQ(info[0].back(), ']');
    // The build stamp differs from build to build, so only its length is checked, along with the
    // fixed prefix and the closing bracket.
    EXPECT_EQ(info[0].size(), banner.size() + std::string("Jun 17 2011:14:26:08]").size());

    const auto translators = vrqhost::translators();
    ASSERT_EQ(translators.size(), 1u);
    EXPECT_EQ(translators[0].name, "VRQ Export");
    EXPECT_EQ(translators[0].pixmap, "none");
    EXPECT_EQ(translators[0].optionsScript, "MayaFileExportScript");
    EXPECT_EQ(translators[0].defaultOptions, kDefaultOptions);
    EXPECT_FALSE(translators[0].requiresFullMel);
    // The order matters: vrqInit opens a session, vrqTerminate closes it, and vrqAttribute then
    // fails for want of one. That failure is fine here, since the check is only that the host
    // knows the command.
    for (const char* command : {"vrqInit", "vrqTerminate", "vrqAttribute"}) {
        vrqhost::clearMessages();
        Run(command);
        EXPECT_EQ(LastError().find("Cannot find procedure"), std::string::npos) << command;
    }

    ASSERT_TRUE(vrqhost::unloadPlugin(VRQ_PLUGIN_MODULE));
    EXPECT_TRUE(vrqhost::translators().empty());
    for (const char* command : {"mexOptionHack \"\"", "vrqInit", "vrqTerminate", "vrqExport", "vrqAnimation",
                                "vrqAttribute"})
        EXPECT_FALSE(Run(command)) << command;
    // Leaves the plugin loaded, as TearDown expects to find it.
    ASSERT_TRUE(vrqhost::loadPlugin(VRQ_PLUGIN_MODULE));
}

TEST_F(PluginTest, CommandsThatNeedASessionSayWhenThereIsNone) {
    const std::pair<const char*, const char*> cases[] = {
        {"vrqTerminate", "vrqTerminate - vrq has not been initialised."},
        {"vrqExport", "vrqExport - exporter core has not been initialised. You need to call vrqInit first"},
        {"vrqExport -s \"x.vrq\"",
         "vrqExport - exporter core has not been initialised. You need to call vrqInit first"},
        {"vrqAttribute", "vrqAttribute - exporter core has not been initialised. You need to call vrqInit first"},
    };
    for (const auto& c : cases) {
        vrqhost::clearMessages();
        EXPECT_FALSE(Run(c.first)) << c.first;
        // Searches the whole log, because the host's own message follows the command's and would
        // be the one LastError returns.
        EXPECT_TRUE(HasError(c.second)) << c.first << ": " << LastError();
    }
    Mel("vrqInit");
    Mel("vrqAttribute");
    vrqhost::clearMessages();
    EXPECT_FALSE(Run("vrqInit"));
    EXPECT_TRUE(HasError("vrqInit - vrq has already been initialised. You may have been missing a call to "
                         "vrqTerminate"));
    // The first session is still usable.
    Mel("vrqAttribute");
    Mel("vrqTerminate");
    EXPECT_FALSE(Run("vrqTerminate"));
}

TEST_F(PluginTest, MexOptionHackListsTheOptionsOrRefusesTheString) {
    const auto array = MelStrings(std::string("mexOptionHack \"") + kDefaultOptions + "\"");
    // Names sit at even indices and values at odd ones, making 46 pairs. The list has its own
    // order: -start is the 37th option in the string, but its value at index 79 belongs to the
    // 40th pair. Its "1" comes back written as a float.
    ASSERT_EQ(array.size(), 92u);
    EXPECT_EQ(array[0], "-anim");
    EXPECT_EQ(array[79], "1.000000");  // -start
    EXPECT_EQ(array[91], "0");
    vrqhost::clearMessages();
    // After both levels of escaping the command receives -luaext"open, with a single quote mark
    // that is never closed. The parser's message is logged first and the command's second.
    EXPECT_FALSE(Run("mexOptionHack \"-luaext\\\"open\""));
    const auto errors = Errors();
    ASSERT_GE(errors.size(), 2u);
    EXPECT_EQ(errors[0], "Unmatched \"");
    EXPECT_NE(errors[1].find("Unable to parse argument string"), std::string::npos);
}

TEST_F(PluginTest, CommandSessionExportsTheObjectsItWasGiven) {
    Mel(kScene);
    Mel("optionVar -sv \"VRQ ExportOptions\" \"-selective=1;-ascii=1\"");
    Mel("vrqInit");
    Mel("vrqExport tipShape");
    Mel("select -r armLocShape; vrqExport;");
    const std::string path = Path("session.vrq");
    EXPECT_EQ(MelInt("vrqExport -s \"" + path + "\""), 1);
    // Each shape gets its id before its parents.
    EXPECT_EQ(MelInt("getDataID(\"tipShape\")"), 1);
    Mel("vrqTerminate");
    const std::string text = ReadFile(path);
    // tipShape took id 1 and its parent grp id 2, so the next shape exported, armLocShape, gets 3.
    EXPECT_NE(text.find("LOCATOR tipShape\n{\n\tid 1\n}\n"), std::string::npos) << text;
    EXPECT_NE(text.find("LOCATOR armLocShape\n{\n\tid 3\n}\n"), std::string::npos) << text;
    // A failing export is the command's result, not its status.
    Mel("vrqInit");
    // MelInt passes only if the command succeeds, so this checks both halves: a good status and a
    // result of 0. The session stays open for TearDown to end.
    EXPECT_EQ(MelInt("vrqExport -s \"" + Path("no/folder/x.vrq") + "\""), 0);
    EXPECT_TRUE(HasError("Could not open output file"));
}

TEST_F(PluginTest, TranslatorExportsTheSceneOrTheSelection) {
    Mel(kScene);
    const std::string all = Path("all.vrq");
    Mel("file -ea -typ \"VRQ Export\" \"" + all + "\"");
    std::string text = ReadFile(all);
    EXPECT_EQ(text.rfind("|VRQ_004A#MAYA#0004.1.4|\n", 0), 0u);
    EXPECT_NE(text.find("LOCATOR armLocShape"), std::string::npos);
    EXPECT_NE(text.find("LOCATOR tipShape"), std::string::npos);

    // A selected transform with one shape brings its shape.
    const std::string selected = Path("sel.vrq");
    Mel("select -r arm; file -es -typ \"VRQ Export\" -op \"-selective=1\" \"" + selected + "\"");
    text = ReadFile(selected);
    EXPECT_NE(text.find("LOCATOR armLocShape\n{\n\tid 2\n}\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("tipShape"), std::string::npos);

    // Binary through the translator.
    const std::string binary = Path("bin.vrq");
    Mel("file -ea -typ \"VRQ Export\" -op \"-ascii=0\" \"" + binary + "\"");
    // The ninth character tells the forms apart: A for text, as in the header checked above, and B
    // for binary.
    EXPECT_EQ(ReadFile(binary).substr(0, 9), "|VRQ_004B");
    VRQ::InitSdk();
    {
        // The inner block destroys the model before ReleaseSdk runs.
        VRQ::XModel model;
        EXPECT_EQ(model.Load(binary), VRQ::kFileOk);
        EXPECT_NE(model.FindNode("tipShape"), nullptr);
    }
    VRQ::ReleaseSdk();

    // A failed translator export, then a command session and its end.
    EXPECT_FALSE(Run("file -ea -typ \"VRQ Export\" \"" + Path("no/folder/x.vrq") + "\""));
    // vrqInit fails if a session is already open, so its success shows that the failed export left
    // none behind.
    Mel("vrqInit; vrqTerminate;");
    EXPECT_FALSE(Run("file -ea -typ \"VRQ Export\" \"" + Path("no/folder/x.vrq") + "\""));
    Mel("file -ea -typ \"VRQ Export\" \"" + all + "\"");

    vrqhost::clearMessages();
    EXPECT_FALSE(Run("file -ea -typ \"VRQ Export\" -op \"-luaext\\\"x\" \"" + Path("bad.vrq") + "\""));
    ASSERT_FALSE(Errors().empty());
    EXPECT_EQ(Errors()[0], "Unmatched \"");
}

TEST_F(PluginTest, TranslatorAndOptionHackLeaveACommandSessionAsTheyFoundIt) {
    Mel(kScene);
    Mel("optionVar -sv \"VRQ ExportOptions\" \"-selective=1\"");
    Mel("vrqInit; vrqExport tipShape;");
    ASSERT_EQ(MelInt("getDataID(\"tipShape\")"), 1);
    Mel("file -ea -typ \"VRQ Export\" \"" + Path("other.vrq") + "\"");
    Mel("mexOptionHack \"-anim=0\"");
    // The same id as before shows that neither the translator's export nor the option parsing
    // reset the session. The 0 for armLocShape means it has no id there, although the translator
    // has just exported the scene containing it.
    EXPECT_EQ(MelInt("getDataID(\"tipShape\")"), 1);
    EXPECT_EQ(MelInt("getDataID(\"armLocShape\")"), 0);
    const std::string path = Path("session.vrq");
    EXPECT_EQ(MelInt("vrqExport -s \"" + path + "\""), 1);
    const std::string text = ReadFile(path);
    EXPECT_NE(text.find("LOCATOR tipShape\n{\n\tid 1\n}\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("armLocShape"), std::string::npos) << text;
    Mel("vrqTerminate");
}

TEST_F(PluginTest, AnimationTakesParseTheirFlags) {
    // A start after the end is accepted, as are a lone start and -n with a node selected. What
    // fails is a flag without its value or an unknown flag.
    Mel("vrqAnimation -s 10 -e 5 -tn \"walk\"");
    Mel("vrqAnimation -s 10");
    Mel("createNode transform -n t; select -r t; vrqAnimation -n;");
    EXPECT_FALSE(Run("vrqAnimation -s"));
    EXPECT_FALSE(Run("vrqAnimation -bogus"));
}

TEST_F(PluginTest, HostProgramRunsTheBundledSample) {
    const std::string out = Path("out");
    std::filesystem::create_directories(out);
    // The sample runs from the project folder, which its texture's path is relative to.
    const std::string command = std::string("cd ") + VRQ_SAMPLES + "/.. && " + VRQ_HOST_RUN + " -prefs " + folder +
                                " -plugin " + VRQ_PLUGIN_MODULE + " -script samples/scene.mel -command 'global string $vrqSampleOut = \"" +
                                out + "\";' -script samples/export.mel > " + Path("run.log") + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(Path("run.log"));
    VRQ::InitSdk();
    // Counts nodes by file name and then by chunk keyword, so the comparison below covers how many
    // of each kind there are as well as which kinds occur.
    std::map<std::string, std::map<std::string, int>> kinds;
    for (const char* name : {"scene_commands.vrq", "scene_translator.vrq", "scene_ascii.vrq"}) {
        VRQ::XModel model;
        EXPECT_EQ(model.Load(out + "/" + name), VRQ::kFileOk) << name;
        EXPECT_NE(model.FindNode("markerShape"), nullptr) << name;
        for (const auto& entry : model.Nodes()) ++kinds[name][entry.second->ChunkKeyword()];
        if (std::string(name) != "scene_commands.vrq") {
            EXPECT_EQ(model.TextureRecords().Size(), 1u) << name;
        }
    }
    VRQ::ReleaseSdk();
    // Both whole-scene exports hold the same nodes, among them every converter's chunks.
    EXPECT_EQ(kinds["scene_translator.vrq"], kinds["scene_ascii.vrq"]);
    for (const char* kind : {"POLYGON_MESH", "SKIN", "BLEND_SHAPE", "NURBS_SURFACE", "NURBS_CURVE", "LAMBERT", "BLINN",
                             "PHONG", "RAMP_SHADER", "TEXTURE_2D", "LAYERED_TEXTURE", "AMBIENT_LIGHT", "DIRECTIONAL_LIGHT",
                             "POINT_LIGHT", "SPOT_LIGHT", "AREA_LIGHT", "VOLUME_LIGHT", "CAMERA", "FFD", "LATTICE",
                             "NONLINEAR_BEND", "PARTICLE", "EMITTER", "GRAVITY_FIELD", "AIM_CONSTRAINT", "IK_CHAIN", "JOINT",
                             "OBJECT_SET", "LOCATOR", "ANIMATION_TAKE", "BUMP_MAP", "CLUSTER"})
        EXPECT_GT(kinds["scene_ascii.vrq"][kind], 0) << kind;
}

// Past a file-size limit the host program reports the failed write, naming the file and
// the reason, and exits 1 rather than dying by the signal; no temporary file stays behind.
TEST_F(PluginTest, HostProgramReportsAWritePastTheFileSizeLimit) {
    const std::string out = Path("out");
    std::filesystem::create_directories(out);
    const std::string script = Path("many.mel");
    // The unnamed stream closes at the end of this statement, so the script is complete on disk
    // before the host reads it. A locator's record takes at least 21 bytes, so 3000 of them need
    // some 63000, well past the limit of 64 x 512 = 32768.
    std::ofstream(script) << "for ($i = 0; $i < 3000; $i++) { string $t = `createNode transform -n (\"t\" + $i)`;"
                             " createNode locator -n (\"l\" + $i) -p $t; }\n";
    // 64 blocks of 512 bytes; the log goes through a pipe, outside the limit.
    const std::string command = std::string("( (ulimit -f 64; exec ") + VRQ_HOST_RUN + " -prefs " + folder + " -plugin " +
                                VRQ_PLUGIN_MODULE + " -script " + script +
                                " -command 'file -ea -typ \"VRQ Export\" -op \"-ascii=1\" \"" + out +
                                "/big.vrq\";') 2>&1; echo \"rc=$?\" ) | cat > " + Path("run.log");
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string log = ReadFile(Path("run.log"));
    EXPECT_NE(log.find("Could not write output file " + out + "/big.vrq: File too large"), std::string::npos) << log;
    EXPECT_NE(log.find("rc=1\n"), std::string::npos) << log;
    // An empty folder rules out both a partial big.vrq and a leftover temporary file beside it.
    EXPECT_TRUE(std::filesystem::is_empty(out));
}

} // namespace
