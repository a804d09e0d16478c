// The two file forms around the chunks: headers, chunk order, result codes and
// messages, unknown chunks, round trips.
#include "TestSupport.h"

using namespace VRQ;
using VRQTest::LibraryTest;
using VRQTest::ReadFile;
using VRQTest::WriteFile;

namespace {
using VRQTest::kHeader;

// Builds small scene files byte by byte or as literal text, loads them, and checks the result
// code, the log and the nodes that remain; other tests save a model and compare the file exactly.
// The helpers below assemble binary files in order: a 24-byte header, two zero bytes for the empty
// texture block, then chunks from offset 26. Result codes run through all the tests: 0 is success,
// 2 a newer file, 3 a file that cannot be opened or created, 4 broken content or a failed write,
// and 5 not a vrq file.
std::string BinaryHeader() { return std::string("|VRQ_004B#0000#00000000|"); }

// Low byte first, whatever the byte order of the machine: 1000 is 0x03E8 and gives E8 03.
std::string Le16(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string Le32(uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return s;
}
// Eight bytes: type, extra, a zero byte and the size. The size counts these eight bytes too, so a
// chunk without a body has size 8. The zero byte is built with a length because a "\0" literal
// would convert to an empty string.
std::string ChunkHeader(uint16_t type, uint32_t size, uint8_t extra = 0) {
    return Le16(type) + std::string(1, static_cast<char>(extra)) + std::string(1, '\0') + Le32(size);
}
// A binary HW_SHADER chunk: name and id only.
std::string HwShaderChunk(const std::string& name, uint32_t id) {
    // 14 is the 8-byte header, the 2-byte name length and the 4-byte id, so "node1" makes a chunk
    // of 19 bytes.
    return ChunkHeader(18, static_cast<uint32_t>(14 + name.size())) + Le16(static_cast<uint16_t>(name.size())) + name +
           Le32(id);
}
} // namespace

class SceneFileTest : public LibraryTest {};

TEST_F(SceneFileTest, EmptyModelSavesTheBinaryHeaderAndAnEmptyTextureBlock) {
    XModel model;
    // Text is the default form of Save; clearing this flag switches to binary.
    model.GetSaveFlags().Clear(kSaveAscii);
    std::string path = TempPath("empty.vrq");
    ASSERT_EQ(model.Save(path), 0);
    EXPECT_EQ(ReadFile(path), BinaryHeader() + std::string(2, '\0'));
}

TEST_F(SceneFileTest, OneHardwareShaderSavesExactBytesInBothForms) {
    XModel model;
    ASSERT_NE(model.CreateNode(18), nullptr);
    std::string path = TempPath("shader.vrq");
    ASSERT_EQ(model.Save(path), 0);
    // The first node of a model gets the name node1 and the id 1 without being told.
    EXPECT_EQ(ReadFile(path), kHeader + "HW_SHADER node1\n{\n\tid 1\n}\n");
    model.GetSaveFlags().Clear(kSaveAscii);
    ASSERT_EQ(model.Save(path), 0);
    EXPECT_EQ(ReadFile(path), BinaryHeader() + std::string(2, '\0') + HwShaderChunk("node1", 1));
}

TEST_F(SceneFileTest, AsciiToBinaryToAsciiKeepsTheText) {
    std::string text = kHeader +
                       "INFO info\n{\n\tuser \"someone\"\n\thost \"box\"\n\ttexture_file \"none\"\n"
                       "\tformat_version VRQ_004A\n\tsend_bug_reports_to x@y\n\tapplication \"test app\"\n"
                       "\toriginal_file \"C:/scenes/a b.mb\"\n\tdate 1/2/2003\n\ttime 4.5:6\n}\n"
                       "HW_SHADER alpha\n{\n\tid 7\n}\nLOCATOR beta\n{\n\tid 3\n}\nDISPLAY_LAYER gamma\n{\n\tid 57\n\tnum_items 0\n}\n";
    std::string asciiPath = TempPath("scene.vrq");
    WriteFile(asciiPath, text);
    XModel first;
    ASSERT_EQ(first.Load(asciiPath), 0) << log.All();
    std::string before = VRQTest::AsciiOf(first);
    XModel second;
    ASSERT_EQ(VRQTest::BinaryRoundTrip(first, TempPath("scene_bin.vrq"), second), 0) << log.All();
    std::string after = VRQTest::AsciiOf(second);
    // Both sides are compared as text, so anything the binary form dropped or changed shows up as
    // a difference.
    EXPECT_EQ(VRQTest::WithoutWriterLines(before), VRQTest::WithoutWriterLines(after));
    EXPECT_NE(second.FindNode("alpha"), nullptr);
    EXPECT_EQ(second.FindNode("alpha")->GetId(), 7u);
    // Node ids continue after the largest one read.
    XBase* created = second.CreateNode(18);
    ASSERT_NE(created, nullptr);
    // The ids read are 7, 3 and 57, so the next is 58; neither the gaps nor the number of nodes
    // play a part.
    EXPECT_EQ(created->GetId(), 58u);
    EXPECT_TRUE(VRQTest::SizesMatchBytes(second));
}

// One file and what loading it must give: the result of Load, and a message to find in the log at
// the given level, where 1 is a warning and 2 an error. An empty message means the log is not
// checked.
struct LoadCase {
    const char* name;
    std::string bytes;
    const char* extension;
    int result;
    int level;
    const char* message;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class LoadResultTest : public LibraryTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadResultTest, GivesItsResultAndMessage) {
    const LoadCase& c = GetParam();
    // The extension is part of the case, because Load turns some files away by it: kHeader is
    // accepted as vrq but gives 5 as txt.
    std::string path = TempPath(std::string("file.") + c.extension);
    WriteFile(path, c.bytes);
    XModel model;
    EXPECT_EQ(model.Load(path), c.result) << log.All();
    if (c.message[0]) {
        EXPECT_TRUE(log.Has(c.level, c.message)) << log.All();
    }
}

// Offsets in the messages count from the start of the file: 25 is the text header with its line
// end, 26 the binary header with the empty texture block. A file too short to show its version
// gives 5, but one cut after it, at 17 characters, gives 4. In BinaryTypeZeroBeforeMore the 15
// unread bytes are one shader chunk, 14 + 1. Sizes 0 and 4 fail because a chunk cannot be smaller
// than its 8-byte header. The vlq case gets as far as its chunks, so that extension is accepted
// too. Case names become test names and must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    SceneFile, LoadResultTest,
    ::testing::Values(
        LoadCase{"HeaderOnly", kHeader, "vrq", 0, 0, "loading"},
        LoadCase{"HeaderWithoutLineEnd", "|VRQ_004A#0000#00000000|", "vrq", 0, 0, ""},
        LoadCase{"Newer", "|VRQ_005A#0000#00000000|\n", "vrq", 2, 2,
                 "opening file: file version 5 is newer than vrq version 4"},
        LoadCase{"Older", "|VRQ_003A#0000#00000000|\n", "vrq", 0, 1, "File is from an older vrq version"},
        LoadCase{"NotVrq", "hello world, this is text", "vrq", 5, 2, "is not an vrq file"},
        LoadCase{"ShortFile", "|VRQ_", "vrq", 5, 2, "is not an vrq file"},
        LoadCase{"OtherExtension", kHeader, "txt", 5, 0, ""},
        LoadCase{"TwoLetterPath", kHeader, "q", 5, 0, ""},
        LoadCase{"FailedChunk", kHeader + "LOCATOR a\n[\n", "vrq", 4, 2, "malformed chunk header in chunk ["},
        LoadCase{"UnknownWithoutBrace", kHeader + "STRANGE thing\nword\n", "vlq", 4, 2,
                 "Missing Bracket '{' after chunk name"},
        LoadCase{"UnknownSkipped", kHeader + "STRANGE thing\n{ a { b } c }\nLOCATOR l\n{\n\tid 2\n}\n", "vrq", 0, 1,
                 "Dumping Unknown Chunk: header: STRANGE name: thing"},
        LoadCase{"UnclosedUnknown", kHeader + "STRANGE thing\n{ a { b\n", "vrq", 4, 2,
                 "The unknown chunk STRANGE thing is not closed before the end of the file"},
        LoadCase{"CutInsideTheHeader", "|VRQ_004A#0000#00", "vrq", 4, 2, "is cut after 17 characters"},
        LoadCase{"CutInsideANodeChunk", kHeader + "LOCATOR a\n{\n\tid 1\n", "vrq", 4, 2,
                 "the LOCATOR chunk \"a\" at offset 25 cannot be read"},
        LoadCase{"BinaryUnknownTypeSkipped", BinaryHeader() + std::string(2, '\0') + ChunkHeader(1000, 8), "vrq", 0,
                 1, "skipped a chunk of unknown type 1000 at offset 26"},
        LoadCase{"BinaryTypeZeroBeforeMore",
                 BinaryHeader() + std::string(2, '\0') + ChunkHeader(0, 8) + HwShaderChunk("a", 1), "vrq", 0, 1,
                 "a chunk of type 0 at offset 26 ends the file; 15 bytes after it are not read"},
        LoadCase{"BinaryZeroSize", BinaryHeader() + std::string(2, '\0') + ChunkHeader(1000, 0), "vrq", 4, 2,
                 "XModel::LoadBin : header byte size 0"},
        LoadCase{"BinarySizeTooSmall", BinaryHeader() + std::string(2, '\0') + ChunkHeader(1000, 4), "vrq", 4, 2,
                 "XModel::LoadBin"},
        LoadCase{"BinarySizePastEnd", BinaryHeader() + std::string(2, '\0') + ChunkHeader(18, 4000) + "xx", "vrq", 4,
                 2, "XModel::LoadBin"},
        LoadCase{"BinaryTruncatedChunkHeader", BinaryHeader() + std::string(2, '\0') + "\x12", "vrq", 4, 2,
                 "XFileIO::DoData : expected to read/write 1 elements got 0"}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

TEST_F(SceneFileTest, MissingFileGivesCannotOpen) {
    XModel model;
    EXPECT_EQ(model.Load(TempPath("missing.vrq")), 3);
    EXPECT_EQ(model.Load(::testing::TempDir()), 5); // a folder has no vrq extension
    // The vrq extension takes this folder past the check that gave 5 above, so the result comes
    // from trying to open it.
    std::string folder = ::testing::TempDir() + "folder.vrq";
    ::mkdir(folder.c_str(), 0700);
    EXPECT_EQ(model.Load(folder), 3); // a directory is not a readable file
    ::rmdir(folder.c_str());
}

TEST_F(SceneFileTest, SaveIntoMissingFolderGivesCannotCreate) {
    XModel model;
    // Save does not create missing folders, and it shares code 3 with a load that cannot open its
    // file.
    EXPECT_EQ(model.Save(::testing::TempDir() + "no/such/folder/x.vrq"), 3);
}

TEST_F(SceneFileTest, UnknownBinaryChunksAreSkippedByTheirSize) {
    // Size 12 is the header plus "abcd". The next chunk is found by adding it to the chunk's
    // start, 26 + 12 = 38, without understanding the body.
    std::string bytes = BinaryHeader() + std::string(2, '\0') + ChunkHeader(1000, 12) + "abcd" + HwShaderChunk("s", 4);
    std::string path = TempPath("unknown.vrq");
    WriteFile(path, bytes);
    XModel model;
    ASSERT_EQ(model.Load(path), 0) << log.All();
    ASSERT_NE(model.FindNode("s"), nullptr);
    EXPECT_EQ(model.FindNode("s")->GetId(), 4u);
}

TEST_F(SceneFileTest, BinaryTypeZeroEndsTheFile) {
    std::string bytes = BinaryHeader() + std::string(2, '\0') + ChunkHeader(0, 8) + HwShaderChunk("s", 4);
    std::string path = TempPath("typezero.vrq");
    WriteFile(path, bytes);
    XModel model;
    EXPECT_EQ(model.Load(path), 0);
    // The shader after the type 0 chunk is well formed, yet it is not read, and the load still
    // counts as a success.
    EXPECT_EQ(model.FindNode("s"), nullptr);
}

TEST_F(SceneFileTest, ANodeWhoseBodyFailsIsDroppedAndTheNextChunkIsRead) {
    // A HW_SHADER chunk whose name length runs past its chunk.
    std::string broken = ChunkHeader(18, 12) + Le16(200) + "ab";
    std::string bytes = BinaryHeader() + std::string(2, '\0') + broken + HwShaderChunk("ok", 2);
    std::string path = TempPath("broken.vrq");
    WriteFile(path, bytes);
    XModel model;
    EXPECT_EQ(model.Load(path), 0) << log.All();
    EXPECT_NE(model.FindNode("ok"), nullptr);
    // A count of one shows that the node begun for the broken chunk was removed, not left half
    // read.
    EXPECT_EQ(model.Nodes().size(), 1u);
}

TEST_F(SceneFileTest, ChunkNamesAreCleanedAndDuplicatesKept) {
    XModel model;
    ASSERT_EQ(VRQTest::ReadText(model, kHeader + "LOCATOR \"a/b\"\n{\n\tid 1\n}\nLOCATOR ab\n{\n\tid 2\n}\n"), 0);
    // Cleaning drops the quotes and the slash, so "a/b" becomes ab and meets the second locator.
    // Names are not unique keys: both nodes stay, and FindNode returns the one read first.
    EXPECT_EQ(model.Nodes().count("ab"), 2u);
    EXPECT_EQ(model.FindNode("ab")->GetId(), 1u);
}

TEST_F(SceneFileTest, ClosingBraceAsLastByteLoads) {
    XModel model;
    // No line end follows the brace, so the reader must accept the end of the file right after it.
    EXPECT_EQ(VRQTest::ReadText(model, kHeader + "LOCATOR a\n{\n\tid 1\n}"), 0);
    EXPECT_NE(model.FindNode("a"), nullptr);
}

TEST_F(SceneFileTest, SaveFlagsChooseTheGroups) {
    XModel model;
    model.CreateNode(86);  // bone
    model.CreateNode(43);  // camera (a shape)
    model.CreateNode(22);  // object set (no group)
    // Flags are cleared by group. The object set belongs to neither group and is still written; it
    // also keeps the name node3 although the two nodes before it are left out.
    model.GetSaveFlags().Clear(kSaveBones | kSaveShapes);
    std::string text = VRQTest::AsciiOf(model);
    EXPECT_EQ(text.find("BONE"), std::string::npos);
    EXPECT_EQ(text.find("CAMERA"), std::string::npos);
    EXPECT_NE(text.find("OBJECT_SET node3"), std::string::npos);
}

TEST_F(SceneFileTest, WriteErrorsGiveFour) {
    XModel model;
    model.CreateNode(18);
    // On Linux this device opens normally but refuses data for lack of space, so the error comes
    // from writing and gives 4, not the 3 of a file that cannot be created. Save does not ask for
    // a vrq extension here.
    EXPECT_EQ(model.Save("/dev/full"), 4);
    model.GetSaveFlags().Clear(kSaveAscii);
    EXPECT_EQ(model.Save("/dev/full"), 4);
}

TEST_F(SceneFileTest, EmptyOrMissingTextFileFailsToOpen) {
    std::string path = TempPath("empty.vrq");
    WriteFile(path, "");
    XModel model;
    // LoadAscii and LoadBin are called directly, without the checks Load makes first. An empty
    // text file counts as one that failed to open, the same result as a missing file.
    EXPECT_EQ(model.LoadAscii(path, true), 3);
    EXPECT_TRUE(log.Has(kLogInfo, "failed to open")) << log.All();
    EXPECT_EQ(model.LoadBin(TempPath("missing.vrq"), true), 3);
}

TEST_F(SceneFileTest, OlderVersionWarnsOnceForBinaryAndTwiceForText) {
    std::string text = TempPath("old_text.vrq");
    WriteFile(text, "|VRQ_003A#0000#00000000|\nLOCATOR a\n{\n\tid 1\n}\n");
    XModel model;
    ASSERT_EQ(model.Load(text), 0);
    EXPECT_EQ(model.GetFileVersion(), 3);
    EXPECT_EQ(log.Count(kLogWarning, "older vrq version"), 2);
    // Counts add up over the whole log, so the two warnings of the text load have to go before the
    // binary load is counted.
    log.messages.clear();
    std::string binary = TempPath("old_binary.vrq");
    WriteFile(binary, std::string("|VRQ_003B#0000#00000000|") + std::string(2, '\0'));
    ASSERT_EQ(model.Load(binary), 0);
    EXPECT_EQ(log.Count(kLogWarning, "older vrq version"), 1);
}

TEST_F(SceneFileTest, NewerVersionLeavesAnEmptyModelThatSavesAsVersionFour) {
    std::string path = TempPath("new.vrq");
    WriteFile(path, "|VRQ_005A#0000#00000000|\nLOCATOR a\n{\n\tid 1\n}\n");
    XModel model;
    EXPECT_EQ(model.Load(path), 2);
    // The model remembers the version of the refused file, but Save must write its own version 4,
    // or it would label its output as a format it does not write.
    EXPECT_EQ(model.GetFileVersion(), 5);
    EXPECT_TRUE(model.Nodes().empty());
    ASSERT_EQ(model.Save(path), 0);
    EXPECT_EQ(ReadFile(path).substr(0, 9), "|VRQ_004A");
}

TEST_F(SceneFileTest, BinaryHeaderReadAsTextIsNotAnAsciiFile) {
    XModel model;
    // The letter after the version number gives the form, A for text and B for binary. ReadAscii
    // refuses B even though the rest of the header matches.
    XTextIn in(std::string("|VRQ_004B#0000#00000000|\n"));
    EXPECT_EQ(model.ReadAscii(in, "x.vrq", true), 5);
    EXPECT_TRUE(log.Has(kLogError, "File is \"x.vrq\" is not an ascii vrq file"));
}

TEST_F(SceneFileTest, AnimationCyclesAreSkippedWhenNotLoaded) {
    std::string text = kHeader + "ANIM_CYCLE \"walk\"\n{\n\tnum_bones 0\n\tstart 0\n\tend 0\n\tnum_frames 1\n\tfps 24\n}\nLOCATOR a\n{\n\tid 1\n}\n";
    XModel model;
    XTextIn in(text);
    // The last argument decides whether cycles are loaded. When it is false, the chunk takes the
    // same path as an unknown one: it is skipped to its closing brace with a warning, and the
    // locator after it is still read.
    EXPECT_EQ(model.ReadAscii(in, "x.vrq", false), 0);
    EXPECT_EQ(model.AnimCycles().Size(), 0u);
    EXPECT_TRUE(log.Has(kLogWarning, "Dumping Unknown Chunk: header: ANIM_CYCLE name: walk"));
    EXPECT_NE(model.FindNode("a"), nullptr);
    XModel withCycles;
    // The first reader has already consumed its text, so the second pass needs a new one.
    XTextIn again(text);
    EXPECT_EQ(withCycles.ReadAscii(again, "x.vrq", true), 0);
    ASSERT_EQ(withCycles.AnimCycles().Size(), 1u);
    EXPECT_EQ(withCycles.AnimCycles()[0]->Name(), "walk");
    EXPECT_NE(VRQTest::AsciiOf(withCycles).find("ANIM_CYCLE \"walk\"\n{\n\tnum_bones 0\n\tstart 0\n\tend 0\n\tnum_frames 1\n\tfps 24\n}\n"), std::string::npos);
}
