// The tools' command lines and their failures, as a user meets them: exit codes, usage and
// version on standard output, every failure in words naming the file, and the library's own
// lines on standard error.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "../WriterLines.h"
#include "RunProgram.h"
#include "VRQ/VRQ.h"

namespace {

// A file that cannot be opened reads as empty text, so to the caller it looks the same as an empty
// file.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream is closed at the end of the statement, so the whole text is in the file
// when this returns.
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A fresh folder anyone may write to (the runs as user nobody write there too), removed at the end.
class ScratchFolder {
public:
    // mkdtemp makes a folder only its owner may use and writes its name into the pattern, so the
    // mode is opened afterwards. Unlike a mode given to mkdir, the one given to chmod is not cut
    // down by the umask.
    ScratchFolder() {
        std::string pattern = ::testing::TempDir() + "tools_XXXXXX";
        path_ = mkdtemp(&pattern[0]) ? pattern : "";
        chmod(path_.c_str(), 0777);
    }
    // Also runs when a failed assert leaves the test early. The quotes keep a path with spaces in
    // one piece.
    ~ScratchFolder() { std::system(("rm -rf '" + path_ + "'").c_str()); }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    const std::string& Path() const { return path_; }
    // The names the folder holds, in order.
    std::string Listing() const {
        // With -A names that begin with a dot are listed too, so a hidden temporary file left by a
        // save would show. Since the output is not a terminal, ls writes one name on each line,
        // which is the form the tests compare with.
        ProgramRun run = RunProgram("/bin/ls", {"-A", path_});
        return run.out;
    }

private:
    std::string path_;
};

// A fixture copied into the scratch folder, readable by everyone.
std::string CopyFixture(const ScratchFolder& folder, const std::string& name) {
    // The test data may lie where user nobody cannot reach it, hence a copy. Its mode is set
    // outright because the one WriteFile leaves depends on the umask.
    std::string copy = folder / name;
    WriteFile(copy, ReadFile(std::string(VRQ_TEST_DATA) + "/" + name));
    chmod(copy.c_str(), 0644);
    return copy;
}

// ---- command lines -------------------------------------------------------------------------
struct LineCase {
    const char* program;
    std::vector<std::string> args;
    int exitCode;
    bool onStandardOutput;  // where the expected text goes; the other stream stays empty
    const char* expected;
};

std::vector<LineCase> LineCases() {
    const std::string version = std::string("(VRQ toolkit) ") + VRQ_VERSION_STRING;
    // Static, because the cases keep only the c_str() pointers and are used after this function
    // has returned.
    static const std::string infoVersion = "vrqinfo " + version, convertVersion = "vrqconvert " + version;
    // The scenes named here need not exist: each row is expected to end at the command line, with
    // 0 after help or version and 2 after usage, not with the 1 of a failed load. The row with two
    // paths and --help shows that help is answered even where the form flag is missing.
    std::vector<LineCase> cases = {
        {VRQINFO_PROGRAM, {"-h"}, 0, true, "usage: vrqinfo"},
        {VRQINFO_PROGRAM, {"--help"}, 0, true, "usage: vrqinfo"},
        {VRQINFO_PROGRAM, {"--version"}, 0, true, infoVersion.c_str()},
        {VRQINFO_PROGRAM, {}, 2, false, "vrqinfo: no file given\nusage: vrqinfo"},
        {VRQINFO_PROGRAM, {"some.vrq", "--bogus"}, 2, false, "vrqinfo: unknown option --bogus\nusage:"},
        {VRQCONVERT_PROGRAM, {"-h"}, 0, true, "usage: vrqconvert"},
        {VRQCONVERT_PROGRAM, {"a.vrq", "b.vrq", "--help"}, 0, true, "usage: vrqconvert"},
        {VRQCONVERT_PROGRAM, {"--version"}, 0, true, convertVersion.c_str()},
        {VRQCONVERT_PROGRAM, {}, 2, false, "give one of --ascii and --binary\nusage:"},
        {VRQCONVERT_PROGRAM, {"a.vrq", "b.vrq"}, 2, false, "give one of --ascii and --binary\nusage:"},
        {VRQCONVERT_PROGRAM, {"--ascii", "a.vrq", "--binary", "b.vrq"}, 2, false, "give one of --ascii"},
        {VRQCONVERT_PROGRAM, {"--ascii", "a.vrq"}, 2, false, "give one INPUT and one OUTPUT\nusage:"},
        {VRQCONVERT_PROGRAM, {"-x", "a.vrq", "b.vrq"}, 2, false, "vrqconvert: unknown option -x\nusage:"},
    };
#ifdef VRQHOST_RUN_PROGRAM
    static const std::string hostVersion = "vrqhost-run " + version;
    // These rows exist only when the build defines the host program, and they join the same table.
    // In the last one -script is the final word, so it has no value to take, although -command
    // before it has one.
    std::vector<LineCase> host = {
        {VRQHOST_RUN_PROGRAM, {"-h"}, 0, true, "usage: vrqhost-run"},
        {VRQHOST_RUN_PROGRAM, {"--help"}, 0, true, "usage: vrqhost-run"},
        {VRQHOST_RUN_PROGRAM, {"--version"}, 0, true, hostVersion.c_str()},
        {VRQHOST_RUN_PROGRAM, {}, 2, false, "usage: vrqhost-run"},
        {VRQHOST_RUN_PROGRAM, {"-bogus"}, 2, false, "vrqhost-run: unknown option -bogus\nusage:"},
        {VRQHOST_RUN_PROGRAM, {"-command", "print 1;", "-script"}, 2, false, "vrqhost-run: no value after -script"},
    };
    cases.insert(cases.end(), host.begin(), host.end());
#endif
    return cases;
}

TEST(ToolCommandLines, AnswerHelpVersionAndUsage) {
    for (const LineCase& c : LineCases()) {
        // Only the first argument is shown, so rows that begin alike, such as the two with
        // --ascii, share a trace.
        SCOPED_TRACE(std::string(c.program) + " " + (c.args.empty() ? "" : c.args[0]));
        ProgramRun run = RunProgram(c.program, c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        const std::string& said = c.onStandardOutput ? run.out : run.err;
        const std::string& other = c.onStandardOutput ? run.err : run.out;
        EXPECT_TRUE(Contains(said, c.expected)) << said;
        EXPECT_EQ(other, "");
    }
}

// ---- loading ---------------------------------------------------------------------------------
TEST(ToolLoads, SayWhatIsWrongWithEachFile) {
    ScratchFolder folder;
    // Nobody ever opens the writing end, so a tool that opened this pipe to read it would hang,
    // and the test with it. The refusal has to come from the file's type, before any open.
    mkfifo((folder / "pipe.vrq").c_str(), 0644);
    WriteFile(folder / "words.vrq", "not a scene\n");
    mkdir((folder / "folder.vrq").c_str(), 0755);
    // The first three reasons are those of InputProblem, which looks at the path before the
    // library is asked to load it. The last two files pass that check, and their reasons are
    // LoadResultText's words for what Load returned.
    struct Case {
        std::string path;
        const char* reason;
    } cases[] = {
        {folder / "missing.vrq", "no such file"},
        {folder / "folder.vrq", "is a folder"},
        {folder / "pipe.vrq", "not a regular file"},
        {folder / "words.vrq", "not a VRQ file"},
        {std::string(VRQ_TEST_DATA) + "/binary_cut_in_header.vrq", "read error (the file is damaged or cut short)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ProgramRun info = RunProgram(VRQINFO_PROGRAM, {c.path});
        EXPECT_EQ(info.exitCode, 1);
        EXPECT_TRUE(Contains(info.err, "vrqinfo: cannot load " + c.path + ": " + c.reason + "\n")) << info.err;
        ProgramRun convert = RunProgram(VRQCONVERT_PROGRAM, {c.path, folder / "out.vrq", "--binary"});
        EXPECT_EQ(convert.exitCode, 1);
        EXPECT_TRUE(Contains(convert.err, "vrqconvert: cannot load " + c.path + ": " + c.reason + "\n")) << convert.err;
    }
    // One bad file among good ones: the others are still listed.
    ProgramRun some = RunProgram(VRQINFO_PROGRAM, {folder / "missing.vrq", std::string(VRQ_TEST_DATA) + "/rig_and_dynamics.vrq"});
    // A single failed file is enough for exit code 1, even when a later one loads.
    EXPECT_EQ(some.exitCode, 1);
    EXPECT_TRUE(Contains(some.out, "rig_and_dynamics.vrq: 12 nodes")) << some.out;
}

TEST(ToolLoads, LibraryLinesGoToStandardError) {
    const std::string scene = std::string(VRQ_TEST_DATA) + "/side_file_missing_ascii.vrq";
    ProgramRun run = RunProgram(VRQINFO_PROGRAM, {scene});
    // A texture file that is missing is a warning and not a failed load, so the exit code stays 0.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(Contains(run.out, scene + ": 1 nodes")) << run.out;
    // These are the prefixes ErrorStreamLogger puts before levels 0 and 1; on standard output they
    // would mix with the listing.
    EXPECT_FALSE(Contains(run.out, "Info :") || Contains(run.out, "Warning :")) << run.out;
    EXPECT_TRUE(Contains(run.err, "Info : loading \"" + scene + "\"")) << run.err;
    EXPECT_TRUE(Contains(run.err, "Warning : texture file \"no-such-side-file.vtq\" not found")) << run.err;
}

// ---- converting ------------------------------------------------------------------------------
TEST(ToolConvert, FormFlagInAnyPositionAndTheTextSurvivesBothForms) {
    ScratchFolder folder;
    const std::string scene = std::string(VRQ_TEST_DATA) + "/rig_and_dynamics.vrq";
    // The three runs put the form flag first, between the paths and last.
    ProgramRun toBinary = RunProgram(VRQCONVERT_PROGRAM, {"--binary", scene, folder / "b.vrq"});
    ASSERT_EQ(toBinary.exitCode, 0) << toBinary.err;
    EXPECT_TRUE(Contains(toBinary.out, "wrote " + (folder / "b.vrq") + " (binary)")) << toBinary.out;
    ProgramRun toAscii = RunProgram(VRQCONVERT_PROGRAM, {folder / "b.vrq", "--ascii", folder / "a.vrq"});
    ASSERT_EQ(toAscii.exitCode, 0) << toAscii.err;
    ProgramRun again = RunProgram(VRQCONVERT_PROGRAM, {scene, folder / "a2.vrq", "--ascii"});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(ReadFile(folder / "b.vrq").substr(8, 1), "B");
    // a.vrq went through the binary form and a2.vrq came straight from the scene, so anything the
    // binary form loses or changes shows up as a difference here.
    EXPECT_EQ(VRQTest::WithoutWriterLines(ReadFile(folder / "a.vrq")), VRQTest::WithoutWriterLines(ReadFile(folder / "a2.vrq")));
}

TEST(ToolConvert, NeverReplacesAFileTheUserMayNotWrite) {
    // A protected file in a folder open to all, and an open file in a folder that makes no new files.
    struct Case {
        // In the first case the folder would allow the file to be replaced, so only the check of
        // the file's own mode protects it. In the second the file may be written, but the folder's
        // 0755 gives others no right to make the new file that a save needs.
        mode_t fileMode, folderMode;
        const char* reason;
    } cases[] = {
        {0444, 0777, "the file is write-protected (Permission denied)"},
        {0666, 0755, "does not let a new file be made (Permission denied)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        ScratchFolder folder;
        const std::string input = CopyFixture(folder, "rig_and_dynamics.vrq");
        const std::string target = folder / "protected.vrq";
        WriteFile(target, "precious\n");
        chmod(target.c_str(), c.fileMode);
        // Run by root, the tool works as nobody and meets the mode bits for others. Otherwise it
        // runs as the folder's owner, so the owner's write bit has to go as well: 0755 & 0555 is
        // 0555. The first case then gets 0555 too, but its reason stays the same because
        // OutputProblem looks at the file before the folder.
        chmod(folder.Path().c_str(), RunsAsAnotherUser() ? c.folderMode : c.folderMode & 0555);
        RunSettings settings;
        settings.asNobody = true;
        ProgramRun run = RunProgram(VRQCONVERT_PROGRAM, {input, target, "--binary"}, settings);
        // Opened again before the checks, since the scratch folder's destructor cannot remove
        // files from a folder without write permission.
        chmod(folder.Path().c_str(), 0777);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(Contains(run.err, "vrqconvert: cannot save " + target + ": ")) << run.err;
        EXPECT_TRUE(Contains(run.err, c.reason)) << run.err;
        EXPECT_EQ(ReadFile(target), "precious\n");
        // The exact listing also shows that the refused save left no extra file behind.
        EXPECT_EQ(folder.Listing(), "protected.vrq\nrig_and_dynamics.vrq\n");
    }
}

TEST(ToolConvert, NamesAMissingFolder) {
    ScratchFolder folder;
    // Neither the file nor its folder exists, so OutputProblem cannot resolve the path and cuts it
    // at the last slash. What is left ends in "no-folder", and the failed access check on it gives
    // ENOENT, which becomes "there is no folder".
    const std::string target = folder / "no-folder/out.vrq";
    ProgramRun run = RunProgram(VRQCONVERT_PROGRAM, {std::string(VRQ_TEST_DATA) + "/rig_and_dynamics.vrq", target, "--ascii"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(Contains(run.err, "cannot save " + target + ": there is no folder " + (folder / "no-folder"))) << run.err;
}

TEST(ToolConvert, AWriteBeyondTheFileSizeLimitFailsWithItsReason) {
    ScratchFolder folder;
    const std::string input = CopyFixture(folder, "rig_and_dynamics.vrq");
    const std::string target = folder / "out.vrq";
    // An earlier file stands at the target so that the checks can tell a failed save that left it
    // alone from one that cut it short or removed it.
    WriteFile(target, "earlier\n");
    RunSettings settings;
    settings.fileSizeLimit = 1024;  // the input is 8 kB, and so is its text
    for (const char* form : {"--ascii", "--binary"}) {
        SCOPED_TRACE(form);
        ProgramRun run = RunProgram(VRQCONVERT_PROGRAM, {input, target, form}, settings);
        // Going over the limit raises SIGXFSZ, which RunProgram has set back to its default action
        // of ending the process. Signal 0 therefore shows that the tool itself keeps the signal
        // from killing it, so that the write fails with EFBIG and the reason can be printed.
        EXPECT_EQ(run.signal, 0);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(Contains(run.err, "vrqconvert: cannot save " + target + ": write error (File too large)")) << run.err;
        // This also has to hold for the second form to start from the same state as the first.
        EXPECT_EQ(ReadFile(target), "earlier\n");
        EXPECT_EQ(folder.Listing(), "out.vrq\nrig_and_dynamics.vrq\n");
    }
}

// ---- the host program ---------------------------------------------------------------------
#ifdef VRQHOST_RUN_PROGRAM
// A bare module name is the file in the working folder, then the one beside the program.
TEST(HostProgramLine, FindsABarePluginNameInTheFolderThenBesideTheProgram) {
    // Splits at the last slash: "/x/y/plug.so" gives the name "plug.so" and the folder "/x/y". The
    // macro must hold a path with a slash in it, or both parts would be the whole text.
    const std::string plugin = VRQHOST_TEST_PLUGIN;
    const std::string name = plugin.substr(plugin.find_last_of('/') + 1);
    const std::string pluginFolder = plugin.substr(0, plugin.find_last_of('/'));
    RunSettings inFolder;
    inFolder.folder = pluginFolder;
    ProgramRun here = RunProgram(VRQHOST_RUN_PROGRAM, {"-plugin", name}, inFolder);
    EXPECT_EQ(here.exitCode, 0) << here.err;
    // Both streams are searched, so the test does not depend on which one carries the line.
    EXPECT_TRUE(Contains(here.out + here.err, "test plug-in loaded")) << here.out << here.err;

    ScratchFolder beside;
    const std::string program = beside / "vrqhost-run";
    // The copied program and plug-in share a folder that is not made the working folder of this
    // run, so the bare name has to be found through the program's own place. WriteFile sets no
    // execute permission; without the chmod execv would fail and the run would end with 127.
    WriteFile(program, ReadFile(VRQHOST_RUN_PROGRAM));
    chmod(program.c_str(), 0755);
    WriteFile(beside / name, ReadFile(plugin));
    ProgramRun there = RunProgram(program, {"-plugin", name});
    EXPECT_EQ(there.exitCode, 0) << there.err;
    EXPECT_TRUE(Contains(there.out + there.err, "test plug-in loaded")) << there.out << there.err;

    ProgramRun nowhere = RunProgram(VRQHOST_RUN_PROGRAM, {"-plugin", "no_such_plugin.so"});
    // A name found in neither place must fail with 1, not with the 2 of a usage error.
    EXPECT_EQ(nowhere.exitCode, 1);
    EXPECT_TRUE(Contains(nowhere.err, "no_such_plugin.so")) << nowhere.err;
}
#endif

} // namespace
