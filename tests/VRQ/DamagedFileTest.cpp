// Damaged and hostile scene files: a load either keeps everything the file
// holds or says what it lost, and what a load keeps saves to a file that loads.
#include <sys/stat.h>

#include <cstring>
#include <utility>

#include "TestSupport.h"

using namespace VRQ;
using VRQTest::DataPath;
using VRQTest::LibraryTest;
using VRQTest::ReadFile;
using VRQTest::WriteFile;

namespace {
// One damaged fixture with what its load must return and a text the log must hold at the given
// level. A result of 4 is a failed load; 0 means that the load went on, and then the message is
// the only sign of what was lost.
struct DamagedCase {
    const char* fixture;
    int result;
    int level;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup and prints the fixture name instead of the
// raw bytes of the struct. It has to stay in the namespace of DamagedCase to be found.
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.fixture; }

// LibraryTest already brings the GoogleTest base class, so only the parameter interface is added
// here.
class DamagedFileTest : public LibraryTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFileTest, GivesItsResultAndSaysWhatFailed) {
    const DamagedCase& c = GetParam();
    XModel model;
    // Both checks are non-fatal, so a wrong result still shows whether the message was logged.
    EXPECT_EQ(model.Load(DataPath(c.fixture)), c.result) << log.All();
    EXPECT_TRUE(log.Has(c.level, c.message)) << log.All();
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, DamagedFileTest,
    ::testing::Values(
        DamagedCase{"binary_cut_in_header.vrq", 4, kLogError, "the file is shorter than the 24-byte header"},
        DamagedCase{"texture_count_beyond_records_bin.vrq", 4, kLogError, "texture record 2 of 2 at offset 36 is damaged"},
        DamagedCase{"texture_count_without_records_bin.vrq", 4, kLogError,
                    "the texture block at offset 24 claims 65535 records"},
        DamagedCase{"texture_pixels_cut_bin.vrq", 4, kLogError, "texture record 1 of 1 at offset 26 is damaged"},
        DamagedCase{"ascii_cut_in_keyword.vrq", 4, kLogError,
                    "the file ends after the chunk keyword LOCA at offset 45"},
        DamagedCase{"polygon_mesh_empty_elements_bin.vrq", 0, kLogWarning,
                    "dropped the POLYGON_MESH chunk of \"pm\" (id 3) at offset 26"},
        DamagedCase{"side_file_missing_ascii.vrq", 0, kLogWarning, "texture file \"no-such-side-file.vtq\" not found"},
        DamagedCase{"duplicate_ids_ascii.vrq", 0, kLogWarning, "Node \"b\" has the id 1 of node \"a\""},
        DamagedCase{"node_id_zero_bin.vrq", 0, kLogWarning, "was read with the id 0 and is given the id 1"},
        DamagedCase{"anim_cycle_frames_unbacked_bin.vrq", 0, kLogError,
                    "Animation cycle \"c\" has 4294967295 frames, yet its 1 bones hold 0 frames"},
        DamagedCase{"shading_input_name_changed_bin.vrq", 0, kLogWarning,
                    "dropped the LAMBERT chunk of \"node7\" (id 7) at offset 26"},
        DamagedCase{"nul_in_chunk_keyword_ascii.vrq", 0, kLogWarning,
                    "Dumping Unknown Chunk: header: TEXTURE_2D name: tex"},
        DamagedCase{"unknown_attribute_type_and_connection_ascii.vrq", 0, kLogWarning,
                    "The extra attribute \"names\" of node \"l\" has the unknown type \"vectr<string>\" and is "
                    "dropped"},
        DamagedCase{"side_file_count_1_of_3_ascii.vrq", 0, kLogWarning,
                    "bytes after its 1 texture records; they are not read"},
        DamagedCase{"take_stream_of_another_width_bin.vrq", 0, kLogWarning,
                    "the track of node 1, attribute \"scale\", is dropped: its values do not fit"},
        DamagedCase{"take_naming_missing_node_ascii.vrq", 0, kLogWarning,
                    "Animation take \"tk\": the track of node 5, attribute \"translate\", is dropped"},
        DamagedCase{"unknown_attribute_type_and_connection_ascii.vrq", 0, kLogWarning,
                    "The connections of node \"l\" name the attribute \"amont\""}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) {
        // GoogleTest wants unique test names made of letters, digits and underscores. The index
        // keeps apart the two cases that share a fixture, and the dot is replaced:
        // "binary_cut_in_header.vrq" at index 0 becomes "binary_cut_in_header_vrq0". Other
        // punctuation in a fixture name would need replacing too.
        std::string name = info.param.fixture + std::to_string(info.index);
        for (char& c : name)
            if (c == '.') c = '_';
        return name;
    });
} // namespace

class DamagedSceneTest : public LibraryTest {
protected:
    // Loads a fixture, saves it as text and loads that text: both loads succeed.
    void ExpectTextThatLoads(const std::string& fixture, XModel& loaded, XModel& back) {
        // A failed ASSERT leaves only this helper, which must return void for that; the calling
        // test goes on with whatever the two models hold by then.
        ASSERT_EQ(loaded.Load(DataPath(fixture)), 0) << log.All();
        // The flag stays set on the caller's model, so later saves of it are text as well.
        loaded.GetSaveFlags().Set(kSaveAscii);
        std::string path = TempPath("text.vrq");
        ASSERT_EQ(loaded.Save(path), 0) << log.All();
        ASSERT_EQ(back.Load(path), 0) << log.All() << ReadFile(path);
    }
};

TEST_F(DamagedSceneTest, NamesReadFromBinaryAreCleanedForTheTextForm) {
    XModel loaded, back;
    ExpectTextThatLoads("names_with_line_ends_bin.vrq", loaded, back);
    // Equal counts show that no two names became the same by cleaning and that no node was lost on
    // the way.
    EXPECT_EQ(back.Nodes().size(), loaded.Nodes().size());
    for (const auto& entry : back.Nodes()) {
        // In the text form a blank or line end inside a name would split it into several words,
        // and an empty name would let the next word take its place.
        EXPECT_EQ(entry.first.find_first_of(" \t\r\n"), std::string::npos);
        EXPECT_FALSE(entry.first.empty());
    }
}

TEST_F(DamagedSceneTest, AnInstanceWithoutANameGetsOneTheTextFormCarries) {
    XModel loaded, back;
    ExpectTextThatLoads("instance_empty_name_bin.vrq", loaded, back);
    // The empty name is written as a single underscore, which keeps a word between the keyword and
    // the brace.
    EXPECT_NE(VRQTest::AsciiOf(loaded).find("INSTANCE _ {"), std::string::npos);
}

// Binary strings the text form could not carry as they are: cleaned or refused on read, so that
// the text save of what loaded loads again.
TEST_F(DamagedSceneTest, BinaryStringsAreReadSoThatTheTextSaveLoads) {
    struct Case {
        const char* fixture;
        const char* check; // a line of the text save
    } cases[] = {
        {"info_string_quote_bin.vrq", "\toriginal_file \"scenema\"\n"},
        {"new_node_header_blank_bin.vrq", "MY_NODE thing\n"},
        {"shading_input_name_changed_bin.vrq", "|\n"},
        {"anim_cycle_frames_unbacked_bin.vrq", "|\n"},
        {"take_stream_of_another_width_bin.vrq", "ATTR rotation\n"},
    };
    for (const Case& c : cases) {
        // The helper's checks report the same lines for every fixture, so the trace is what tells
        // the cases apart.
        SCOPED_TRACE(c.fixture);
        XModel loaded, back;
        ExpectTextThatLoads(c.fixture, loaded, back);
        EXPECT_NE(VRQTest::AsciiOf(loaded).find(c.check), std::string::npos) << VRQTest::AsciiOf(loaded);
        // The second save must match the first apart from the lines that WithoutWriterLines
        // removes. A string that was cleaned only on writing, or differently on the second read,
        // would show up here.
        EXPECT_EQ(VRQTest::WithoutWriterLines(VRQTest::AsciiOf(back)), VRQTest::WithoutWriterLines(VRQTest::AsciiOf(loaded)));
    }
}

// What the library refuses to read it refuses to write: a save of a model built in code that holds
// such a string or count fails naming what is wrong, and the target stays as it was.
TEST_F(DamagedSceneTest, ASaveOfWhatTheReaderWouldRefuseFailsAndKeepsTheTarget) {
    // Each build function puts one thing into an empty model that the reader would refuse. The
    // lambdas capture nothing, which is what lets them convert to the plain function pointer.
    struct Case {
        const char* what;
        bool ascii;
        void (*build)(XModel&);
        const char* message;
    } cases[] = {
        {"INFO quote", true, [](XModel& m) { m.SetInfo(new XInfo); m.GetInfo()->GetApplication() = "a\"b"; },
         "The INFO application \"a\"b\" holds a double quote"},
        {"NEW_NODE blank", true,
         [](XModel& m) {
             auto* definition = new XNewNode;
             definition->SetTypeName("t");
             // The length is given because the string holds a NUL: built from the literal alone it
             // would end after "MY". The expected message shows the NUL as an underscore.
             definition->SetHeader(std::string("MY\0NODE", 7));
             m.AddNewNode(definition);
         },
         "The NEW_NODE header \"MY_NODE\" holds a blank or a control character"},
        {"cycle of unbacked frames, text", true,
         [](XModel& m) {
             auto* cycle = new XAnimCycle(&m);
             cycle->SetName("walk");
             // Claims four billion frames while the only bone holds none. A writer that went by
             // the count would run on for billions of lines before it failed, so the check has to
             // come first.
             cycle->SetFrameRange(0, 1, 4000000000u);
             cycle->AddBone(1, new XBoneAnim);
             m.AddAnimCycle(cycle);
         },
         "The ANIM_CYCLE chunk \"walk\""},
        {"cycle of unbacked frames, binary", false,
         [](XModel& m) {
             auto* cycle = new XAnimCycle(&m);
             cycle->SetName("walk");
             // A small count in the binary form: even 3 frames are refused when the bones hold 0,
             // so the rule is about the mismatch and not about size.
             cycle->SetFrameRange(0, 1, 3);
             cycle->AddBone(1, new XBoneAnim);
             m.AddAnimCycle(cycle);
         },
         "Animation cycle \"walk\" has 3 frames, yet its 1 bones hold 0 frames"},
        {"mesh corners without their uv indices, text", true,
         [](XModel& m) {
             auto* mesh = NodeCast<XMesh>(m.CreateNamedNode(XMesh::kTypeId, "quad"));
             mesh->AddUvSet("map1", VRQTest::ArrayOf<XFloat2>({XFloat2{{0, 0}}}));
             // The mesh has one uv set, but default corners carry no uv index, so the first corner
             // of face 0 is already short by one.
             mesh->AddFace(VRQTest::ArrayOf<XFaceVertex>({XFaceVertex{}, XFaceVertex{}, XFaceVertex{}}));
         },
         "XMesh \"quad\": a corner of face 0 holds 0 uv indices for 1 uv sets"},
    };
    const std::string target = TempPath("kept.vrq");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.messages.clear();
        XModel model;
        c.build(model);
        if (c.ascii) model.GetSaveFlags().Set(kSaveAscii);
        else model.GetSaveFlags().Clear(kSaveAscii);
        // The target is written anew for each case, so finding "earlier" afterwards says something
        // about this save alone.
        WriteFile(target, "earlier");
        // Any non-zero result counts as a failure here; the message shows that it failed for the
        // intended reason.
        EXPECT_NE(model.Save(target), 0);
        EXPECT_EQ(ReadFile(target), "earlier");
        EXPECT_TRUE(log.Has(kLogError, c.message)) << log.All();
    }
}

// What the binary form has no place for is counted by the binary save, not lost silently.
TEST_F(DamagedSceneTest, ABinarySaveCountsTheNodesWhosePartsItCannotKeep) {
    XModel deformer;
    ASSERT_EQ(deformer.Load(DataPath("custom_deformer_lines_ascii.vrq")), 0) << log.All();
    XModel particles;
    // Only "dots" gets a material, while "plain" has nothing to lose. The expected count of 1
    // therefore also shows that nodes without a loss are not counted.
    NodeCast<XParticleShape>(particles.CreateNamedNode(XParticleShape::kTypeId, "dots"))->SetMaterialId(3);
    particles.CreateNamedNode(XParticleShape::kTypeId, "plain");
    struct Case {
        XModel& model;
        const char* warning;
    } cases[] = {
        {deformer, "1 nodes hold what the binary form does not keep; the first, SQUISH \"sq1\", loses its own lines"},
        {particles, "1 nodes hold what the binary form does not keep; the first, PARTICLE \"dots\", loses its "
                    "material"},
    };
    for (const Case& c : cases) {
        log.messages.clear();
        XModel back;
        // The save and the load both succeed: what the binary form has no place for costs a
        // warning, not the save.
        ASSERT_EQ(VRQTest::BinaryRoundTrip(c.model, TempPath("lost.vrq"), back), 0) << log.All();
        EXPECT_TRUE(log.Has(kLogWarning, c.warning)) << log.All();
    }
    // Nothing to lose, nothing said.
    log.messages.clear();
    XModel plain, back;
    plain.CreateNamedNode(XParticleShape::kTypeId, "plain");
    ASSERT_EQ(VRQTest::BinaryRoundTrip(plain, TempPath("plain.vrq"), back), 0) << log.All();
    // Searches for the words both warnings above share, so a warning with any count or node name
    // would be caught.
    EXPECT_FALSE(log.Has(kLogWarning, "does not keep")) << log.All();
}

// A set name read as a bare word loses the double quotes inside it, which its quoted text would not carry.
TEST_F(DamagedSceneTest, ABareSetNameIsReadSoThatTheTextSaveLoads) {
    XModel model;
    auto* mesh = NodeCast<XMesh>(model.CreateNamedNode(XMesh::kTypeId, "quad"));
    mesh->AddUvSet("map", VRQTest::ArrayOf<XFloat2>({XFloat2{{0, 0}}}));
    std::string text = VRQTest::AsciiOf(model);
    ASSERT_NE(text.find("tex_coords \"map\""), std::string::npos) << text;
    // The 16 is the length of the quoted form being replaced. The new word has its quotes inside
    // it, as a file written by hand might.
    text.replace(text.find("tex_coords \"map\""), 16, "tex_coords m\"a\"p");
    XModel read, back;
    ASSERT_EQ(VRQTest::ReadText(read, text), 0) << log.All();
    // Of m"a"p only the part between the quotes is left, so the set is named a. Such a name can be
    // written in quotes and read back, which the comparison at the end confirms.
    EXPECT_EQ(NodeCast<XMesh>(read.FindNode("quad"))->GetUvSetName(0), "a");
    ASSERT_EQ(VRQTest::ReadText(back, VRQTest::AsciiOf(read)), 0) << log.All();
    EXPECT_EQ(VRQTest::AsciiOf(back), VRQTest::AsciiOf(read));
}

TEST_F(DamagedSceneTest, FacesBeyondTheFaceCountAreSaid) {
    XModel model;
    auto* mesh = NodeCast<XMesh>(model.CreateNamedNode(XMesh::kTypeId, "quad"));
    // Two faces are saved and the count is then lowered to 1, so the text holds one FACE block
    // more than it announces.
    for (int face = 0; face < 2; ++face)
        mesh->AddFace(VRQTest::ArrayOf<XFaceVertex>({XFaceVertex{}, XFaceVertex{}, XFaceVertex{}}));
    std::string text = VRQTest::AsciiOf(model);
    ASSERT_NE(text.find("face_count 2"), std::string::npos) << text;
    // The replacement is as long as the 12 characters it replaces, so nothing else in the text
    // moves.
    text.replace(text.find("face_count 2"), 12, "face_count 1");
    XModel read;
    // The surplus block does not fail the load; the warning is what reports the mismatch.
    ASSERT_EQ(VRQTest::ReadText(read, text), 0) << log.All();
    EXPECT_TRUE(log.Has(kLogWarning, "XMesh \"quad\" holds more FACE blocks than its face_count 1")) << log.All();
}

// A node is named before its body is read: the body's warnings name the chunk of the file.
TEST_F(DamagedSceneTest, WarningsOfATextBodyNameItsChunk) {
    XModel model;
    // The type numbers 101 and 40 create the emitter and the particle shape whose chunks are
    // edited below. Both get names, since the warnings are expected to carry them.
    model.SetNodeName(model.CreateNode(101), "spray");
    model.SetNodeName(model.CreateNode(40), "dots");
    std::string text = VRQTest::AsciiOf(model);
    // Each pair swaps a known word for one the reader does not know. "omni" differs from OMNI only
    // in case, so the words are matched with their case.
    for (const auto& change : {std::make_pair("emitter_type OMNI", "emitter_type omni"),
                               std::make_pair("volume_shape CUBE", "volume_shape BOX"),
                               std::make_pair("lifespan_type LIVE_FOREVER", "lifespan_type FOREVER"),
                               std::make_pair("particle_type POINT", "particle_type dot")}) {
        size_t at = text.find(change.first);
        // Stops the test if the writer no longer produces the word; otherwise the replace would be
        // called with npos and throw.
        ASSERT_NE(at, std::string::npos) << change.first << "\n" << text;
        text.replace(at, std::strlen(change.first), change.second);
    }
    XModel read;
    // Unknown words are only warned about: all four sit in one text and the load still returns 0.
    ASSERT_EQ(VRQTest::ReadText(read, text), 0) << log.All();
    for (const char* warning : {"Unknown emitter type, \"omni\" when reading chunk \"spray\"",
                                "Unknown volume type, \"BOX\" when reading chunk \"spray\"",
                                "Unknown lifespan type when loading XParticleShape \"dots\"",
                                "Unknown particle type when loading XParticleShape \"dots\""})
        EXPECT_TRUE(log.Has(kLogWarning, warning)) << log.All();
}

TEST_F(DamagedSceneTest, ANodeReadWithIdZeroIsSavedUnderItsNewId) {
    XModel loaded, back;
    ExpectTextThatLoads("node_id_zero_bin.vrq", loaded, back);
    ASSERT_EQ(back.Nodes().size(), 1u);
    // The id given on the first load is what the text holds, so the reloaded node already has the
    // id 1 and needs no new one.
    EXPECT_EQ(back.Nodes().begin()->second->GetId(), 1u);
    // The unsigned literal asks for the lookup by id and not by name. No node may still be
    // reachable under 0.
    EXPECT_EQ(loaded.FindNode(0u), nullptr);
}

TEST_F(DamagedSceneTest, AHugeMessageVectorCountCostsNothingOnSave) {
    XModel loaded, back;
    ExpectTextThatLoads("message_vector_huge_count_connected_bin.vrq", loaded, back);
    std::string text = VRQTest::AsciiOf(loaded);
    // Writing one entry for each claimed element would make the text enormous; the bound shows
    // that the count alone is written.
    EXPECT_LT(text.size(), 1000u);
    // The count appears as the single number -1, and the comparison below shows that it reads back
    // and saves the same.
    EXPECT_NE(text.find("m vector<message> -1\n"), std::string::npos) << text;
    EXPECT_EQ(VRQTest::AsciiOf(back), text);
}

TEST_F(DamagedSceneTest, CustomNodesSurviveTheBinaryForm) {
    XModel text;
    // The fixture must be in exactly the form the library writes, since the text after the binary
    // round trip is compared with the file byte for byte.
    ASSERT_EQ(text.Load(DataPath("custom_node_ascii.vrq")), 0) << log.All();
    XModel binary;
    ASSERT_EQ(VRQTest::BinaryRoundTrip(text, TempPath("custom.vrq"), binary), 0) << log.All();
    ASSERT_NE(binary.FindNode("thing"), nullptr);
    // The keyword comes from the node's definition, so this also shows that the definition went
    // through the binary form and was tied to the node again.
    EXPECT_EQ(binary.FindNode("thing")->ChunkKeyword(), "MY_NODE");
    EXPECT_EQ(VRQTest::AsciiOf(binary), ReadFile(DataPath("custom_node_ascii.vrq")));
}

// The texture block of a model as a binary file holds it.
std::string TextureBlockOf(XModel& model) {
    // Comparing the written bytes covers every part of the records that is stored, without naming
    // the fields one by one.
    return VRQTest::BytesWrittenBy([&](XFileIO& io) { return model.WriteTextureBlock(io) == kFileOk; });
}

// A path without a slash comes back whole: find_last_of gives npos, and adding 1 wraps it to 0.
std::string LeafOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// A text save by path writes the records to a side file beside the scene and names it in INFO:
// binary -> text -> binary keeps every record byte for byte.
TEST_F(DamagedSceneTest, TextureRecordsSurviveATextSaveInASideFileBesideIt) {
    XModel binary;
    ASSERT_EQ(binary.Load(DataPath("texture_records_bin.vrq")), 0) << log.All();
    // The later comparisons would also hold for two empty blocks, so the records are counted
    // first.
    ASSERT_EQ(binary.TextureRecords().Size(), 3u);
    const std::string scene = TempPath("text.vrq"), side = TempPath("text.vtq");
    binary.GetSaveFlags().Set(kSaveAscii);
    ASSERT_EQ(binary.Save(scene), 0) << log.All();
    EXPECT_FALSE(log.Has(kLogWarning, "not kept")) << log.All();
    // INFO names the side file without its directory, so the two files can be moved together.
    EXPECT_NE(ReadFile(scene).find("\ttexture_file \"" + LeafOf(side) + "\"\n"), std::string::npos) << ReadFile(scene);
    XModel text;
    ASSERT_EQ(text.Load(scene), 0) << log.All();
    EXPECT_EQ(TextureBlockOf(text), TextureBlockOf(binary));
    XModel again;
    ASSERT_EQ(VRQTest::BinaryRoundTrip(text, TempPath("again.vrq"), again), 0) << log.All();
    EXPECT_EQ(TextureBlockOf(again), TextureBlockOf(binary));
    // The texture block follows the 24-byte header directly, so the bytes in the file itself are
    // compared, not only what a load made of them.
    EXPECT_EQ(ReadFile(TempPath("again.vrq")).substr(24, TextureBlockOf(binary).size()), TextureBlockOf(binary));

    // Without a path there is no place for them, and that is said.
    log.messages.clear();
    // The text is not used; the call is made for the warning it logs.
    VRQTest::AsciiOf(binary);
    EXPECT_TRUE(log.Has(kLogWarning, "3 texture records are not kept in the ASCII form")) << log.All();
}

TEST_F(DamagedSceneTest, ASideFileThatCannotBeWrittenFailsTheTextSave) {
    XModel model;
    ASSERT_EQ(model.Load(DataPath("texture_records_bin.vrq")), 0) << log.All();
    const std::string scene = TempPath("blocked.vrq"), side = TempPath("blocked.vtq");
    // A directory under the side file's name makes it impossible to put a file there, without
    // depending on permissions.
    ASSERT_EQ(mkdir(side.c_str(), 0700), 0);
    WriteFile(scene, "earlier");
    model.GetSaveFlags().Set(kSaveAscii);
    EXPECT_NE(model.Save(scene), 0);
    // The scene must not be replaced before its side file is in place, or it would name records
    // that do not exist.
    EXPECT_EQ(ReadFile(scene), "earlier");
    EXPECT_TRUE(log.Has(kLogError, "the texture file \"" + side + "\"")) << log.All();
}

// A copied scene names the side file of the scene it was copied from: its own, beside it, wins;
// the recorded one is taken only when there is none beside it.
TEST_F(DamagedSceneTest, TheSideFileBesideTheSceneIsFoundFirst) {
    XModel model;
    ASSERT_EQ(model.Load(DataPath("texture_records_bin.vrq")), 0) << log.All();
    const std::string copy = TempPath("copy.vrq"), own = TempPath("copy.vtq"), original = TempPath("original.vtq");
    model.GetSaveFlags().Set(kSaveAscii);
    ASSERT_EQ(model.Save(copy), 0) << log.All();
    // This file gives 1 record while the scene's own side file has 3, so the record count tells
    // which of the two was read.
    WriteFile(original, ReadFile(DataPath("side_file_count_1_of_3.vtq")));
    std::string text = ReadFile(copy);
    const std::string line = "texture_file \"" + LeafOf(own) + "\"";
    ASSERT_NE(text.find(line), std::string::npos);
    // The scene now records the path of the other file, as a copy would that still names the side
    // file of its source.
    text.replace(text.find(line), line.size(), "texture_file \"" + original + "\"");
    WriteFile(copy, text);
    XModel loaded;
    ASSERT_EQ(loaded.Load(copy), 0) << log.All();
    EXPECT_EQ(TextureBlockOf(loaded), TextureBlockOf(model));
    // With its own side file gone, the same scene must fall back on the recorded path and show 1
    // record.
    std::remove(own.c_str());
    XModel recorded;
    ASSERT_EQ(recorded.Load(copy), 0) << log.All();
    EXPECT_EQ(recorded.TextureRecords().Size(), 1u);
}

// Records that the scene's TEXTURE_2D nodes do not match are said: a side file of another scene.
TEST_F(DamagedSceneTest, SideFileRecordsTheTexturesDoNotShowAreSaid) {
    XModel model;
    ASSERT_EQ(model.Load(DataPath("texture_records_bin.vrq")), 0) << log.All();
    auto* placement = NodeCast<XTexPlacement2D>(model.CreateNamedNode(XTexPlacement2D::kTypeId, "tex"));
    // One of the three records is now shown by a texture node, which leaves the 2 that the warning
    // counts.
    placement->SetImage(0);  // the first record by its place in the side file
    const std::string scene = TempPath("scene.vrq"), side = TempPath("scene.vtq");
    model.GetSaveFlags().Set(kSaveAscii);
    ASSERT_EQ(model.Save(scene), 0) << log.All();
    XModel shown;
    ASSERT_EQ(shown.Load(scene), 0) << log.All();
    EXPECT_TRUE(log.Has(kLogWarning, "texture file \"" + side + "\" holds 2 texture records that no TEXTURE_2D node shows"))
        << log.All();
    // An index far beyond the 3 records is saved without complaint; the mismatch is reported when
    // the scene and its side file are read together.
    placement->SetImage(60000);
    ASSERT_EQ(model.Save(scene), 0) << log.All();
    XModel missing;
    ASSERT_EQ(missing.Load(scene), 0) << log.All();
    EXPECT_TRUE(log.Has(kLogWarning, "TEXTURE_2D \"tex\" shows texture record 60000, which texture file \"" + side +
                                         "\" does not hold"))
        << log.All();
}

TEST_F(DamagedSceneTest, AFailedSaveLeavesTheTargetUntouchedAndNoPartialFile) {
    XModel model;
    ASSERT_EQ(model.Load(DataPath("anim_cycle_ascii.vrq")), 0) << log.All();
    // A name longer than a binary string can hold: the binary save cannot write it.
    ASSERT_NE(model.FindNode("a"), nullptr);
    // The node is renamed only after the load, so that the load itself succeeds and the save is
    // what meets the long name.
    model.FindNode("a")->SetName(std::string(70000, 'n'));
    std::string path = TempPath("target.vrq");
    WriteFile(path, "what was there");
    // The name is a problem only for the binary form, so the text flag has to be off for the save
    // to fail.
    model.GetSaveFlags().Clear(kSaveAscii);
    EXPECT_EQ(model.Save(path), 4);
    EXPECT_EQ(ReadFile(path), "what was there");
    EXPECT_TRUE(log.Has(kLogError, "is not saved")) << log.All();
    // The second save has no target to protect. It must fail in the same way and must not leave a
    // new, partly written file under that name.
    std::remove(path.c_str());
    EXPECT_EQ(model.Save(path), 4);
    EXPECT_FALSE(PathExists(path));
}

TEST_F(DamagedSceneTest, ASaveThroughASymbolicLinkReplacesItsTargetAndKeepsTheLink) {
    XModel model;
    model.CreateNode(18);
    std::string target = TempPath("real.vrq");
    std::string link = TempPath("link.vrq");
    WriteFile(target, "old");
    // Replacing a file by renaming a new one over it would replace the link itself, unless the
    // link is followed to its target first.
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    ASSERT_EQ(model.Save(link), 0) << log.All();
    struct stat info;
    // lstat looks at the link itself; stat would follow it and report the regular file behind it.
    ASSERT_EQ(lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    // The new content is in the file the link points to. No save flag is set here, so the model is
    // saved as text and can be compared with AsciiOf.
    EXPECT_EQ(VRQTest::WithoutWriterLines(ReadFile(target)), VRQTest::WithoutWriterLines(VRQTest::AsciiOf(model)));
}

TEST_F(DamagedSceneTest, ADamagedSideFileFailsTheLoad) {
    std::string scene = TempPath("scene.vrq");
    WriteFile(scene, ReadFile(DataPath("scene_with_side_file_ascii.vrq")));
    // The cut file lies beside the scene under the scene's own name, where it is looked for first.
    WriteFile(TempPath("scene.vtq"), ReadFile(DataPath("side_file_cut.vtq")));
    XModel model;
    // A side file that is present but damaged fails the load, unlike one that is missing, which
    // only gives a warning.
    EXPECT_EQ(model.Load(scene), 4);
    EXPECT_TRUE(log.Has(kLogError, "scene.vtq\" cannot be read")) << log.All();
}

TEST_F(DamagedSceneTest, ASideFileThatIsAPipeIsNeverOpened) {
    std::string pipe = TempPath("side.fifo");
    // Opening a pipe for reading normally blocks until something opens it for writing, and nothing
    // does here. A reader that opened it before checking its kind would hang the test instead of
    // failing it.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::string scene = TempPath("scene.vrq");
    WriteFile(scene, VRQTest::kHeader + "INFO info\n{\n\tuser \"u\"\n\thost \"h\"\n\ttexture_file \"" + pipe +
                         "\"\n\tformat_version VRQ_004A\n\tsend_bug_reports_to x\n\tapplication \"a\"\n"
                         "\toriginal_file \"o\"\n\tdate 1/1/2020\n\ttime 1.2:3\n}\nLOCATOR l\n{\n\tid 1\n}\n");
    XModel model;
    // The pipe is passed over with a warning and the scene behind the INFO chunk still loads, as
    // the locator shows.
    EXPECT_EQ(model.Load(scene), 0) << log.All();
    EXPECT_NE(model.FindNode("l"), nullptr);
    EXPECT_TRUE(log.Has(kLogWarning, "is not a regular file")) << log.All();
}

TEST_F(DamagedSceneTest, AReferenceToANodeOfTheWrongKindNamesBoth) {
    XModel model;
    // The bone is created first and gets the id 1, the locator gets 2; the expected message relies
    // on that 2.
    XBase* bone = model.CreateNode(86);
    XBase* locator = model.CreateNode(49);
    ASSERT_NE(bone, nullptr);
    ASSERT_NE(locator, nullptr);
    model.SetNodeName(bone, "arm");
    model.SetNodeName(locator, "marker");
    std::string text = VRQTest::AsciiOf(model);
    const std::string parent = "\tparent 0\n";
    size_t at = text.find(parent);
    ASSERT_NE(at, std::string::npos) << text;
    // The text is edited because the wrong kind of parent is to be met by the reader. The id is a
    // valid one, only not that of a bone.
    text.replace(at, parent.size(), "\tparent " + std::to_string(locator->GetId()) + "\n");
    XModel damaged;
    ASSERT_EQ(VRQTest::ReadText(damaged, text), 0) << log.All();
    EXPECT_TRUE(log.Has(kLogWarning, "\"arm\": its parent 2 names \"marker\", a LOCATOR, not a bone")) << log.All();
    // The reference is dropped and not kept as a pointer to a node of another type.
    EXPECT_EQ(NodeCast<XBone>(damaged.FindNode("arm"))->GetParent(), nullptr);
}

// Deformers, constraints, particle shapes and emitters name the node that holds
// a reference of the wrong kind, the node it reaches and the kind it wanted.
TEST_F(DamagedSceneTest, DeformerConstraintAndFieldReferencesOfTheWrongKindNameBoth) {
    // Each row gives a node type, the line its empty form writes, the damaged line and the warning
    // expected. Id 1 is the bone "arm" and 2 the mesh "body", so each row picks the one of the
    // wrong kind for its reference. Where the line holds a list, the count changes along with it:
    // "affected 0" becomes "affected 1 1", one id, which is 1.
    const struct {
        int type;
        const char* line;
        const char* damaged;
        const char* message;
    } cases[] = {
        {118, "\tbase 0\n", "\tbase 2\n", "its base lattice 2 names \"body\", a MESH, not a baseLattice; the reference is passed over"},
        {118, "\tdeformed 0\n", "\tdeformed 1\n", "its deformed lattice 1 names \"arm\", a BONE, not a lattice; the reference is passed over"},
        {118, "\taffected 0 \n", "\taffected 1 1\n", "its affected geometry 1 names \"arm\", a BONE, not a geometry; the reference is kept"},
        {117, "\tjoint_id 0\n", "\tjoint_id 2\n", "its driver 2 names \"body\", a MESH, not a bone; the reference is passed over"},
        {121, "\tjoint_id 0\n", "\tjoint_id 2\n", "its driver 2 names \"body\", a MESH, not a bone"},
        {119, "\tnum_influences 0\n\t\t\n", "\tnum_influences 2\n\t\t1 2 \n", "its influence 2 names \"body\", a MESH, not a bone"},
        {128, "\thandle 0\n", "\thandle 2\n", "its handle 2 names \"body\", a MESH, not a bone; the reference is passed over"},
        {130, "\tdriver_geometry 0\n", "\tdriver_geometry 1\n", "its driver geometry 1 names \"arm\", a BONE, not a geometry; the reference is kept"},
        {131, "\tsculpt_object 0\n", "\tsculpt_object 2\n", "its sculpt object 2 names \"body\", a MESH, not a volumeSphere"},
        {131, "\tstart_object 0\n", "\tstart_object 1\n", "its start object 1 names \"arm\", a BONE, not a locator"},
        {116, "\tnum_shapes 0\n", "\tnum_shapes 1\n\tsmile 1 0.25\n\t\tpoints 0\n", "its target 1 names \"arm\", a BONE, not a geometry; the reference is passed over"},
        {92, "\taffected 0\n", "\taffected 2\n", "its constrained node 2 names \"body\", a MESH, not a bone; the reference is kept"},
        {40, "\tfields 0\n", "\tfields 1\n\t\t2\n", "its field 2 names \"body\", a MESH, not a field; the reference is passed over"},
        {101, "\tshape 0\n", "\tshape 2\n", "its particle shape 2 names \"body\", a MESH, not a particleShape"},
        {101, "\temitter_object 0\n", "\temitter_object 1\n", "its emitter object 1 names \"arm\", a BONE, not a geometry"},
        {101, "\temitter_transform 0\n", "\temitter_transform 2\n", "its emitter transform 2 names \"body\", a MESH, not a bone"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damaged);
        XModel model;
        // The order of creation fixes the ids the table uses, so a new node must not be created
        // ahead of these two. The asserts on the ids below guard this.
        model.SetNodeName(model.CreateNode(86), "arm");
        model.SetNodeName(model.CreateNode(28), "body");
        XBase* node = model.CreateNode(c.type);
        ASSERT_NE(node, nullptr);
        model.SetNodeName(node, "n");
        ASSERT_EQ(model.FindNode("arm")->GetId(), 1u);
        ASSERT_EQ(model.FindNode("body")->GetId(), 2u);
        std::string text = VRQTest::AsciiOf(model);
        size_t at = text.find(c.line);
        ASSERT_NE(at, std::string::npos) << text;
        text.replace(at, std::string(c.line).size(), c.damaged);
        // Emptied before the damaged text is read, so the warning has to come from this load and
        // not from an earlier row.
        log.messages.clear();
        XModel damaged;
        ASSERT_EQ(VRQTest::ReadText(damaged, text), 0) << log.All();
        // The prefix is the name of the node that holds the reference, so the warning has to name
        // the holder as well as the node reached.
        EXPECT_TRUE(log.Has(kLogWarning, std::string("\"n\": ") + c.message)) << log.All();
    }

    // Constraint targets may be shapes: a normal constraint aims at a mesh.
    XModel model;
    model.SetNodeName(model.CreateNode(86), "arm");
    model.SetNodeName(model.CreateNode(28), "body");
    model.SetNodeName(model.CreateNode(94), "n");
    std::string text = VRQTest::AsciiOf(model);
    const std::string none = "\tnum_targets 0\n";
    ASSERT_NE(text.find(none), std::string::npos) << text;
    // The same mesh that is refused as a bone or locator above is a valid target here. The list
    // now announces one target, and the line after it begins with the id 2.
    text.replace(text.find(none), none.size(), "\tnum_targets 1\n\t\t2 bodyW0 1\n");
    log.messages.clear();
    XModel aimed;
    ASSERT_EQ(VRQTest::ReadText(aimed, text), 0) << log.All();
    // The warnings about wrong kinds all contain the word "names", so none of them may have been
    // logged for this load.
    EXPECT_FALSE(log.Has(kLogWarning, "names")) << log.All();
}
