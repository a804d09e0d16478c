/*
 * Runs exports against a small host scene and checks what they leave behind: the text or binary
 * file, the host's state, the recorded takes and the error log. A typical test builds the scene
 * with mel, picks options, and creates an ExporterCore in a block of its own, so that the core is
 * gone before the results are read. Written files are loaded again through XModel between InitSdk
 * and ReleaseSdk. The tests at the end call the texture name, version and date helpers directly,
 * without a scene.
 */
#include <filesystem>

#include <MAnimControl.h>
#include <MFileIO.h>
#include <MFnGeometryFilter.h>

#include "ExportDriver.h"
#include "ExportFixture.h"
#include "ExporterCore.h"
#include "InfoChunkWriter.h"
#include "TakeRequest.h"
#include "VRQ/VRQ.h"

using VRQ::ExporterCore;

namespace {

// Tests below expect fixed ids from this scene: 1 for grp, then 4, 5 and 6 for armLocShape,
// tipShape and camShape. Adding or reordering nodes here can shift them. The closing rename
// supplies the original_file value.
const char* const kScene =
    "createNode transform -n grp; createNode transform -n arm -p grp; createNode locator -n armLocShape -p arm;"
    "createNode locator -n tipShape -p grp; createNode transform -n camXform; createNode camera -n camShape -p camXform;"
    "createNode objectSet -n set1; createNode displayLayer -n layer1; file -rename \"/scenes/rig.ma\";";

// The lines of a text without the INFO lines that depend on who, where and when.
std::vector<std::string> StableLines(const std::string& text) {
    // A final line end adds no entry of its own: "a\n" gives one line, while "a\n\n" gives "a" and
    // an empty line.
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        // A continue would only go on to the next prefix, so the goto is what skips the push_back.
        for (const char* skip : {"\tuser ", "\thost ", "\tdate ", "\ttime "})
            if (line.rfind(skip, 0) == 0) goto next;
        out.push_back(line);
    next:;
    }
    return out;
}

class ExportFileTest : public ExportTest {
protected:
    // Host state the export changes and must put back.
    struct HostState {
        int autoKey, ikSolving, constraintState, particleState;
        double time;
        bool operator==(const HostState& o) const {
            return autoKey == o.autoKey && ikSolving == o.ikSolving && constraintState == o.constraintState &&
                   particleState == o.particleState && time == o.time;
        }
    };
    HostState State() {
        // The values fill HostState by position, so they must stay in the order of its members.
        return {melInt("autoKeyframe -q -state"), melInt("ikSystem -q -sol"), melInt("setState -q \"constraint\""),
                melInt("setState -q \"particle\""), MAnimControl::currentTime().value()};
    }
};

TEST_F(ExportFileTest, AsciiExportWritesHeaderInfoAndThePassesInOrder) {
    mel(kScene);
    const std::string path = Path("scene.vrq");
    {
        ExporterCore core;
        ASSERT_TRUE(core.ExportAll(path));
        // The registry belongs to the core, so the id is asked for before the block ends.
        EXPECT_EQ(core.Registry().IdOfName("|grp"), 1);
    }
    const std::string text = ReadFile(path);
    // The chunks do not follow id order: the ids run 4, 6, 5. The application line is built from
    // the running host's version, so the test does not depend on one release.
    const std::vector<std::string> expected = {
        "|VRQ_004A#MAYA#0004.1.4|",
        "INFO info",
        "{",
        "\ttexture_file \"none\"",
        "\tformat_version VRQ_004A",
        "\tsend_bug_reports_to bugs@vrq-toolkit.invalid",
        "\tapplication \"maya" + melString("about -v") + "\"",
        "\toriginal_file \"/scenes/rig.ma\"",
        "}",
        "LOCATOR armLocShape",
        "{",
        "\tid 4",
        "}",
        "CAMERA camShape",
        "{",
        "\tid 6",
        "\taspect 1.5",
        "\tnear 0.1",
        "\tfar 10000",
        "\thoriz_aspect 0.95002",
        "\tvert_aspect 0.660594",
        "}",
        "LOCATOR tipShape",
        "{",
        "\tid 5",
        "}",
    };
    const std::vector<std::string> lines = StableLines(text);
    // Stops the test here if the file is too short, because begin() plus expected.size() would
    // otherwise run past the end of lines.
    ASSERT_GT(lines.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(expected.size())), expected);
    // Then the transform pass, parents before their children.
    std::vector<std::string> transforms;
    for (const std::string& line : lines)
        if (line.rfind("BONE ", 0) == 0) transforms.push_back(line);
    // camXform comes first although grp was created before it; what parents first demands is that
    // grp precedes arm.
    EXPECT_EQ(transforms, (std::vector<std::string>{"BONE camXform", "BONE grp", "BONE arm"}));
    // StableLines gives an empty last entry only when the text ends in a blank line.
    EXPECT_EQ(lines.back(), "");
    // StableLines dropped these fields, so their presence is checked in the raw text.
    EXPECT_NE(text.find("\tuser \""), std::string::npos);
    EXPECT_NE(text.find("\ttime "), std::string::npos);
    EXPECT_TRUE(Errors().empty()) << Errors().front();

    // The format library reads what the exporter writes.
    VRQ::InitSdk();
    {
        // The inner block destroys the model before ReleaseSdk runs.
        VRQ::XModel model;
        EXPECT_EQ(model.Load(path), VRQ::kFileOk);
        EXPECT_NE(model.FindNode("tipShape"), nullptr);
    }
    VRQ::ReleaseSdk();
}

TEST_F(ExportFileTest, HostStateIsPutBackAfterAnExport) {
    // Auto key on, time 7 and envelope 0.5 are set beforehand so that an export that resets the
    // host to fixed values, instead of restoring the old ones, is noticed.
    mel(std::string(kScene) + "autoKeyframe -state true; currentTime 7; createNode jointCluster -n jc1;"
                              "setAttr jc1.envelope 0.5;");
    const HostState before = State();
    {
        ExporterCore core;
        ASSERT_TRUE(core.ExportAll(Path("scene.vrq")));
        // Checked while the core still exists: the solvers must be back on when ExportAll returns,
        // not when the core is destroyed. The rigid body state is queried separately because
        // HostState does not hold it.
        EXPECT_EQ(melInt("ikSystem -q -sol"), 1);
        EXPECT_EQ(melInt("setState -q \"rigidbody\""), 1);
        EXPECT_TRUE(VRQ::SavedEnvelopes.empty());
    }
    EXPECT_EQ(State(), before);
    EXPECT_FLOAT_EQ(MFnGeometryFilter(Node("jc1")).envelope(), 0.5f);
}

TEST_F(ExportFileTest, TheSceneIsFrozenForTheGeometryPassesAndPutBackEvenWhenTheyFail) {
    mel("createNode jointCluster -n jc1; setAttr jc1.envelope 0.25; createNode blendShape -n bs1;");
    const HostState before = State();
    // The second round starts from what the first one restored, so both can be compared with the
    // same earlier state.
    for (bool passResult : {true, false}) {
        // Without this flag the test would pass even if the callback, and the checks inside it,
        // never ran.
        bool ran = false;
        const bool result = VRQ::RunWithSceneFrozen([&] {
            ran = true;
            EXPECT_EQ(melInt("ikSystem -q -sol"), 0);
            EXPECT_EQ(melInt("setState -q \"constraint\""), 0);
            EXPECT_EQ(melInt("setState -q \"snapshot\""), 0);
            EXPECT_EQ(MFnGeometryFilter(Node("jc1")).envelope(), 0.0f);
            EXPECT_EQ(MFnGeometryFilter(Node("bs1")).envelope(), 0.0f);
            return passResult;
        });
        EXPECT_TRUE(ran);
        // The callback's result must come through unchanged, with the same restoring for false as
        // for true.
        EXPECT_EQ(result, passResult);
        EXPECT_EQ(State(), before);
        EXPECT_FLOAT_EQ(MFnGeometryFilter(Node("jc1")).envelope(), 0.25f);
        // bs1 was never given an envelope, so 1 is the value it was created with.
        EXPECT_FLOAT_EQ(MFnGeometryFilter(Node("bs1")).envelope(), 1.0f);
        EXPECT_TRUE(VRQ::SavedEnvelopes.empty());
    }
}

TEST_F(ExportFileTest, SkinClustersKeepTheirEnvelopesUnderFbxSkinFix) {
    mel("createNode jointCluster -n jc1; setAttr jc1.envelope 0.5;");
    UseOptions("-fbxskinfix=1");
    // Calls the zero and restore steps directly, without an export. With the option on, the
    // jointCluster's envelope goes from 0.5 to 0 and back to 0.5, and SavedEnvelopes holds one
    // entry in between.
    VRQ::ZeroDeformerEnvelopes();
    EXPECT_EQ(MFnGeometryFilter(Node("jc1")).envelope(), 0.0f);
    ASSERT_EQ(VRQ::SavedEnvelopes.size(), 1u);
    VRQ::RestoreDeformerEnvelopes();
    EXPECT_EQ(MFnGeometryFilter(Node("jc1")).envelope(), 0.5f);
    EXPECT_TRUE(VRQ::SavedEnvelopes.empty());
}

TEST_F(ExportFileTest, WithoutAsciiTheFileIsBinaryAndLoads) {
    mel(kScene);
    // A later pair overrides an earlier one, so appending -ascii=0 changes that option and keeps
    // the rest of the default string.
    UseOptions(std::string(VRQ::kDefaultOptionString) + "-ascii=0;");
    const std::string path = Path("scene.vrq");
    {
        ExporterCore core;
        ASSERT_TRUE(core.ExportAll(path));
    }
    const std::string bytes = ReadFile(path);
    ASSERT_GT(bytes.size(), 9u);
    EXPECT_EQ(bytes.substr(0, 5), "|VRQ_");
    // The header starts with five characters and a three-digit version, which puts the format
    // letter at index 8: A for text, B for binary.
    EXPECT_EQ(bytes[8], 'B');
    VRQ::InitSdk();
    {
        VRQ::XModel model;
        ASSERT_EQ(model.Load(path), VRQ::kFileOk);
        VRQ::XBase* tip = model.FindNode("tipShape");
        ASSERT_NE(tip, nullptr);
        // The same id as in the text export, so the conversion keeps ids.
        EXPECT_EQ(tip->GetId(), 5u);
        EXPECT_NE(model.FindNode("armLocShape"), nullptr);
    }
    VRQ::ReleaseSdk();
    // The binary file has the permissions of a file the exporter creates.
    const std::string ascii = Path("ascii.vrq");
    UseOptions(VRQ::kDefaultOptionString);
    {
        ExporterCore core;
        ASSERT_TRUE(core.ExportAll(ascii));
    }
    // Comparing with a text export made by the same process avoids fixed permission bits, which
    // would depend on the umask.
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::status(ascii).permissions());
    // Removed so that the count below sees just the binary export and whatever it left behind.
    std::filesystem::remove(ascii);
    // Nothing is left beside the file.
    size_t files = 0;
    // Each entry adds 0 or 1. Subfolders are neither counted nor entered.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files += entry.is_regular_file();
    EXPECT_EQ(files, 1u);
}

// The text a binary export converts is a file of its own, whatever the target's name.
TEST_F(ExportFileTest, ABinaryExportOfAnyFileNameIsConvertedAndLeavesNothingBeside) {
    mel(kScene);
    UseOptions("-ascii=0");
    // The .txt ending shows that the options, not the file name, choose the format.
    const std::string path = Path("scene.txt");
    {
        ExporterCore core;
        EXPECT_TRUE(core.ExportAll(path));
    }
    const std::string bytes = ReadFile(path);
    ASSERT_GT(bytes.size(), 9u);
    EXPECT_EQ(bytes[8], 'B');
    EXPECT_TRUE(Errors().empty());
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files += entry.is_regular_file();
    EXPECT_EQ(files, 1u);
}

TEST_F(ExportFileTest, AnOutputFileThatCannotBeOpenedIsReported) {
    const std::string path = Path("no/such/folder/scene.vrq");
    {
        ExporterCore core;
        // The core's return value and the log are both checked: one failure must give exactly one
        // message, with the path, the folder and the system's reason.
        EXPECT_FALSE(core.ExportFile(path));
    }
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], "Could not open output file " + path + ": cannot create a file in the folder " +
                               Path("no/such/folder") + ": No such file or directory");
}

// A quote or a line end in the scene's file name cannot end the original_file
// value: neither break the file nor write chunks of its own into it.
TEST_F(ExportFileTest, ASceneFileNameCannotBreakTheFileOrInjectChunks) {
    // In the second name the first quote would close the value, the next lines would complete the
    // INFO chunk, and HW_SHADER INJECTED would then stand as a chunk with id 77.
    const std::string names[] = {
        "quote\"inside.ma",
        "x\"\n\tdate 1/1/2000\n\ttime 1.0:0\n}\nHW_SHADER INJECTED\n{\n\tid 77\n}\nJUNK j\n{\n\"",
    };
    mel(kScene);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // MelStringLiteral quotes the name for MEL, so the rename receives the quotes and line
        // ends as part of the name.
        mel("file -rename " + VRQ::MelStringLiteral(name));
        const std::string path = Path("named.vrq");
        {
            ExporterCore core;
            ASSERT_TRUE(core.ExportAll(path));
        }
        // Only quotes and line ends turn into underscores; tabs and braces stay. The first name
        // becomes quote_inside.ma.
        std::string cleaned = name;
        for (char& c : cleaned)
            if (c == '"' || c == '\n') c = '_';
        // The closing quote and line end belong to the searched text, which proves that the whole
        // value sits on one line.
        EXPECT_NE(ReadFile(path).find("\toriginal_file \"" + cleaned + "\"\n"), std::string::npos) << ReadFile(path);
        VRQ::InitSdk();
        {
            VRQ::XModel model;
            EXPECT_EQ(model.Load(path), VRQ::kFileOk);
            EXPECT_EQ(model.FindNode("INJECTED"), nullptr);
            EXPECT_NE(model.FindNode("tipShape"), nullptr);
        }
        VRQ::ReleaseSdk();
    }
}

TEST_F(ExportFileTest, AnExportThroughASymbolicLinkReplacesItsTargetAndKeepsTheLink) {
    mel(kScene);
    const std::string target = Path("real.vrq");
    const std::string link = Path("link.vrq");
    // Old content makes it visible that the export wrote to the link's target.
    WriteFile(target, "old");
    std::filesystem::create_symlink(target, link);
    {
        ExporterCore core;
        ASSERT_TRUE(core.ExportAll(link));
    }
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadFile(target).rfind("|VRQ_", 0), 0u);
}

TEST_F(ExportFileTest, AWriteErrorIsAFailedExport) {
    mel(kScene);
    ExporterCore core;
    // On Linux /dev/full can be opened but refuses written data with a disk full error, so this
    // reaches failures that come after a successful open.
    EXPECT_FALSE(core.ExportAll("/dev/full"));
}

TEST_F(ExportFileTest, VersionGoesIntoHeaderAndInfoInThreeDigits) {
    for (const char* version : {"3", "12", "999", "1000"}) {
        UseOptions(std::string("-vrq_version=") + version);
        const std::string path = Path("v.vrq");
        {
            ExporterCore core;
            ASSERT_TRUE(core.ExportFile(path));
        }
        // The digits come from the parsed option, not from the loop's text: 3 gives 003 and 12
        // gives 012, while 1000 is refused by the parser and gives 000.
        const std::string digits = VRQ::Format("%03d", VRQ::CurrentOptions->vrq_version);
        const std::string text = ReadFile(path);
        EXPECT_EQ(text.rfind("|VRQ_" + digits + "A#MAYA#", 0), 0u) << version;
        EXPECT_NE(text.find("\tformat_version VRQ_" + digits + "A\n"), std::string::npos) << version;
    }
}

TEST_F(ExportFileTest, TakesFollowTheAnimationOptions) {
    mel("playbackOptions -min 5 -max 50;");
    // Start lies after end on purpose: the take must come out as 10 to 30.
    UseOptions("-timeline=0;-start=30;-end=10");
    {
        ExporterCore core;
        ASSERT_TRUE(core.ExportSelection(Path("a.vrq")));
    }
    ASSERT_EQ(VRQ::TakeRequests.size(), 1u);
    EXPECT_EQ(VRQ::TakeRequests[0].start.value(), 10.0);
    EXPECT_EQ(VRQ::TakeRequests[0].end.value(), 30.0);
    UseOptions("-timeline=1");
    {
        ExporterCore core;
        ASSERT_TRUE(core.ExportAll(Path("a.vrq")));
    }
    // Still one request, so an export replaces the takes of the one before instead of adding to
    // them.
    ASSERT_EQ(VRQ::TakeRequests.size(), 1u);
    EXPECT_EQ(VRQ::TakeRequests[0].start.value(), 5.0);
    EXPECT_EQ(VRQ::TakeRequests[0].end.value(), 50.0);
    UseOptions("-anim=0");
    {
        ExporterCore core;
        ASSERT_TRUE(core.ExportAll(Path("a.vrq")));
    }
    // With animation off the list is emptied too; the take of the previous export must not remain.
    EXPECT_TRUE(VRQ::TakeRequests.empty());
}

TEST(ExportDriverTest, TextureFileNameReplacesOnlyTheFileNamesExtension) {
    // Only a dot after the last slash or backslash starts an extension, so dir.d stays whole. Of
    // several dots the last counts, and a leading dot counts as well: .hidden becomes .vtq.
    const std::pair<const char*, const char*> cases[] = {
        {"C:/out/scene.vrq", "C:/out/scene.vtq"},
        {"C:/dir.d/scene", "C:/dir.d/scene.vtq"},
        {"C:\\dir.d\\scene", "C:\\dir.d\\scene.vtq"},
        {"scene", "scene.vtq"},
        {"scene.tar.vrq", "scene.tar.vtq"},
        {"/tmp/.hidden", "/tmp/.vtq"},
    };
    for (const auto& c : cases) EXPECT_EQ(VRQ::TextureFileName(c.first), c.second) << c.first;
}

TEST(ExportDriverTest, HeaderVersionStringHasEightCharacters) {
    // The same text stands between the # and the closing | of the header line in a text export.
    EXPECT_EQ(VRQ::HeaderVersionString(), "0004.1.4");
}

TEST(ExportDriverTest, InfoDateAndTimeWords) {
    VRQ::XCalendar when;
    when.day = 3;
    when.month = 3;
    when.year = 2011;
    when.hour = 14;
    when.minute = 5;
    when.second = 9;
    EXPECT_EQ(VRQ::InfoDateText(when), "3/3/2011");
    // Minutes and seconds are padded to two digits but the hour is not: 5 and 9 give 05 and 09,
    // while hour 9 stays 9. A dot follows the hour and a colon the minutes.
    EXPECT_EQ(VRQ::InfoTimeText(when), "14.05:09");
    when.hour = 9;
    when.minute = 30;
    when.second = 45;
    EXPECT_EQ(VRQ::InfoTimeText(when), "9.30:45");
}

} // namespace
