// Hostile input: mutated MEL text must fail cleanly (or run), never crash. Run under the
// sanitizers this also catches memory and undefined-behaviour faults.
#include <fstream>
#include <random>
#include <sstream>

#include "HostFixture.h"

namespace {

// Returns the whole file as text. A file that cannot be opened gives an empty string and no error,
// so callers check for empty before they use the result.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Makes 600 damaged scripts from four good ones and runs each. A script may succeed or fail; what
// is checked is that the process survives and that a failure leaves a message.
TEST_F(HostTest, MutatedScriptsNeverCrashTheInterpreter) {
    std::vector<std::string> seeds = {
        readFile(std::string(HOST_TEST_DATA) + "/instanced_scene.mel"),
        "global string $g_NNs[];\nglobal int $g_NIDS[];\nglobal proc int getDataID(string $name) {\n"
        "    global string $g_NNs[];\n    global int $g_NIDS[];\n    for($i=0;$i<size($g_NIDS);++$i) {\n"
        "        if($g_NNs[$i]==$name) {\n            return $g_NIDS[$i];\n        }\n    }\n    return 0;\n}\n"
        "$g_NNs[size($g_NNs)] = \"a\";\n$g_NIDS[size($g_NIDS)] = 1;\ngetDataID(\"a\");",
        "select -r `ls -type joint`; gotoBindPose; ikSystem -e -sol 0; autoKeyframe -q -state;",
        "int $a[] = {1, 2, 3}; for ($x in $a) { if ($x > 1) break; } while (0) {} do { } while (0);",
    };
    // A data file that was not found would leave every fourth round with nothing to mutate, and
    // the test would pass without having tried it.
    ASSERT_FALSE(seeds[0].empty());
    const std::string alphabet = "$[](){};\"`\\-+*/%=!<>&|.,:\n 0123456789abcxyz";
    // The fixed seed repeats the same mutations from run to run, so a failing round can be found
    // again.
    std::mt19937 rng(12345);
    int runs = 0;
    for (int round = 0; round < 600; ++round) {
        // The seeds take turns, 150 rounds each, and get one to six edits.
        std::string text = seeds[static_cast<size_t>(round) % seeds.size()];
        int edits = 1 + static_cast<int>(rng() % 6);
        // Erasing can use up the text, and the remainder by a size of zero below would then be
        // undefined, so the loop stops early.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            size_t at = rng() % text.size();
            // The edits are erasing up to 8 characters, inserting one, overwriting one, and
            // copying a piece of up to 20 to another place. erase and substr cut their counts off
            // at the end of the text.
            switch (rng() % 4) {
                case 0: text.erase(at, 1 + rng() % 8); break;
                case 1: text.insert(at, 1, alphabet[rng() % alphabet.size()]); break;
                case 2: text[at] = alphabet[rng() % alphabet.size()]; break;
                default: text.insert(at, text.substr(rng() % text.size(), 1 + rng() % 20)); break;
            }
        }
        // The scene is cleared at rounds 0, 50, 100 and so on. In between, a script runs on
        // whatever nodes and variables the earlier ones left.
        if (round % 50 == 0) vrqhost::resetScene();
        MStatus s = MGlobal::executeCommand(MString(text.c_str()));
        if (!s) {
            EXPECT_FALSE(lastError().empty()) << "a failure must say why";
        }
        ++runs;
    }
    EXPECT_EQ(runs, 600);
}

TEST_F(HostTest, BinaryAndEmptyInputIsHandled) {
    EXPECT_TRUE(MGlobal::executeCommand(""));
    EXPECT_TRUE(MGlobal::executeCommand("   \n\t ;;; "));
    std::string binary;
    // Starts at 1 because a zero byte would end the text at c_str and hide the rest from the
    // interpreter.
    for (int c = 1; c < 256; ++c) binary += static_cast<char>(c);
    EXPECT_FALSE(MGlobal::executeCommand(MString(binary.c_str())));
    EXPECT_NE(lastError().find("line 1:"), std::string::npos);
}

TEST_F(HostTest, SampleSceneRunsCleanly) {
    std::string path = std::string(HOST_SAMPLES) + "/sample_scene.mel";
    std::string text = readFile(path);
    ASSERT_FALSE(text.empty()) << path;
    ASSERT_TRUE(MGlobal::executeCommand(MString(text.c_str()))) << lastError();
    EXPECT_EQ(melStrings("ls -type joint"), (std::vector<std::string>{"shoulder", "elbow", "wrist"}));
    // Compares the printed text and not the number. 8/3 has no finite decimal form, so getAttr and
    // a script expression must round and print it alike.
    EXPECT_EQ(melString("getAttr armShapeOrig.cp[5].cpx"), melString("float $v = 8.0 / 3.0; $v"));
    // A script can return success and still have logged an error on the way, so the log is checked
    // too.
    EXPECT_TRUE(vrqhost::messages(vrqhost::LogEntry::Error).empty());
}

}  // namespace

// A string doubled without end is an error of the script, not an exhausted host.
TEST_F(HostTest, AStringThatGrowsWithoutBoundIsAScriptError) {
    EXPECT_FALSE(vrqhost::runScript(std::string(HOST_TEST_DATA) + "/string_doubling.mel"));
    // A missing data file would make runScript fail as well; the wording shows that it was the
    // string limit that stopped the script.
    EXPECT_NE(lastError().find("a string can hold"), std::string::npos) << lastError();
}
