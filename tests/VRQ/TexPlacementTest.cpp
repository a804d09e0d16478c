// Texture placements: the 2D texture node in both forms and both layout
// versions, its file name rule, copies; the 3D placement as a bone.
#include "TestSupport.h"

using namespace VRQ;
using VRQTest::BodyOf;
using VRQTest::kHeader;
using VRQTest::LibraryTest;

namespace {

// The body text of a node nobody has changed: zeros except for the repeats, the filter amount and
// the pre-filter radius. Tests also cut its tail, from file_texture_name on, to get the initial
// values of the newer fields.
const std::string kDefaultBody =
    "\timage 0\n\ttranslate_frame 0 0\n\trotate_frame 0\n\tmirror_u 0\n\tmirror_v 0\n\tstagger 0\n\twrap_u 0\n"
    "\twrap_v 0\n\trepeat_uv 1 1\n\toffset_uv 0 0\n\trotate_uv 0\n\tnoise_uv 0 0\n\tfile_texture_name \"\"\n"
    "\tfilter_type 0\n\tfilter_amount 1\n\tpre_filter 0\n\tpre_filter_radius 2\n";

// Every field away from its initial value; the name holds blanks and a tab.
const std::string kOldLines =
    "\timage 3\n\ttranslate_frame 0.25 -0.5\n\trotate_frame 45\n\tmirror_u 1\n\tmirror_v 0\n\tstagger 1\n"
    "\twrap_u 1\n\twrap_v 1\n\trepeat_uv 2 3\n\toffset_uv 0.1 0.2\n\trotate_uv 90\n\tnoise_uv 0.01 0.02\n";
// These keys belong to version 4 alone. They are kept apart from kOldLines so that a version-3
// body is simply the first string without the second.
const std::string kNewLines =
    "\tfile_texture_name \"C:/My Textures/brick\twall.png\"\n\tfilter_type 4\n\tfilter_amount 0.5\n"
    "\tpre_filter 1\n\tpre_filter_radius 3.5\n";

// The fixed id 1 is what the tests pass to FindNode after a load.
std::string Texture2DChunk(const std::string& body) { return "TEXTURE_2D tex\n{\n\tid 1\n" + body + "}\n"; }

// 89 is the type number of the 2D texture node. The model creates the node, and the cast gives the
// typed pointer the tests work with.
XTexPlacement2D* NewTexture2D(XModel& model) { return NodeCast<XTexPlacement2D>(model.CreateNode(89)); }

void ExpectNewerFieldsInitial(const XTexPlacement2D& t) {
    EXPECT_EQ(t.GetFileTextureName(), "");
    EXPECT_EQ(t.GetFilterType(), 0u);
    EXPECT_EQ(t.GetFilterAmount(), 1.0f);
    EXPECT_FALSE(t.GetPreFilter());
    EXPECT_EQ(t.GetPreFilterRadius(), 2.0f);
}

} // namespace

// Adds nothing to LibraryTest except a suite name of its own, which TempPath builds into the file
// names.
class TexPlacementTest : public LibraryTest {};

TEST_F(TexPlacementTest, NewTexture2DWritesItsInitialValuesAndCountsItsName) {
    XModel model;
    XTexPlacement2D* texture = NewTexture2D(model);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(BodyOf(*texture), kDefaultBody);
    uint32_t bare = 0;
    // The bare node gets the same name, so the bytes of the node name cancel out in the comparison
    // below.
    VRQTest::BareBodyOf<XBase>(model, texture->Name(), &bare);
    // With an empty file name the node adds 64 bytes: 49 up to the noise, 2 for the length of the
    // file name and 13 for the filter fields.
    EXPECT_EQ(texture->GetDataSize(), bare + 64);
    texture->SetFileTextureName("a.png");
    // Five characters add five bytes; no terminator is stored.
    EXPECT_EQ(texture->GetDataSize(), bare + 64 + 5);
    EXPECT_TRUE(VRQTest::SizesMatchBytes(model));
    EXPECT_EQ(texture->HasFn(168), texture);
    EXPECT_EQ(texture->HasFn(2), nullptr);
}

TEST_F(TexPlacementTest, EveryFieldRoundTripsInBothForms) {
    const std::string chunks = Texture2DChunk(kOldLines + kNewLines);
    XModel model, back;
    ASSERT_TRUE(VRQTest::RoundTripsInBothForms(model, kHeader + chunks, chunks, TempPath("t2d.vrq"), back)) << log.All();
    auto* t = NodeCast<XTexPlacement2D>(back.FindNode(1u));
    ASSERT_NE(t, nullptr);
    // Equal text alone would not reveal a getter that returns its neighbour's field, so the values
    // are read one by one. Most U and V values differ for the same reason.
    EXPECT_EQ(t->GetTranslateFrameU(), 0.25f);
    EXPECT_EQ(t->GetTranslateFrameV(), -0.5f);
    EXPECT_EQ(t->GetRotateFrame(), 45.0f);
    EXPECT_TRUE(t->GetIsMirroredU());
    EXPECT_FALSE(t->GetIsMirroredV());
    EXPECT_TRUE(t->GetIsStaggered());
    EXPECT_TRUE(t->GetIsWrappedU() && t->GetIsWrappedV());
    EXPECT_EQ(t->GetRepeatU(), 2.0f);
    EXPECT_EQ(t->GetRepeatV(), 3.0f);
    EXPECT_EQ(t->GetOffsetU(), 0.1f);
    EXPECT_EQ(t->GetOffsetV(), 0.2f);
    EXPECT_EQ(t->GetRotateUV(), 90.0f);
    EXPECT_EQ(t->GetNoiseU(), 0.01f);
    EXPECT_EQ(t->GetNoiseV(), 0.02f);
    EXPECT_EQ(t->GetFileTextureName(), "C:/My Textures/brick\twall.png");
    EXPECT_EQ(t->GetFilterType(), 4u);
    EXPECT_EQ(t->GetFilterAmount(), 0.5f);
    EXPECT_TRUE(t->GetPreFilter());
    EXPECT_EQ(t->GetPreFilterRadius(), 3.5f);
}

TEST_F(TexPlacementTest, VersionThreeBodiesEndAfterTheNoiseInBothForms) {
    XModel text;
    ASSERT_EQ(VRQTest::ReadVersion3Text(text, Texture2DChunk(kOldLines)), 0) << log.All();
    auto* fromText = NodeCast<XTexPlacement2D>(text.FindNode(1u));
    ASSERT_NE(fromText, nullptr);
    ExpectNewerFieldsInitial(*fromText);
    EXPECT_EQ(fromText->GetRotateUV(), 90.0f);
    // Saved in the version-4 layout.
    EXPECT_EQ(BodyOf(*fromText), kOldLines + kDefaultBody.substr(kDefaultBody.find("\tfile_texture_name")));

    // The version-3 payload is the version-4 one without the name and the 13 bytes after it.
    XModel source;
    XTexPlacement2D* full = NewTexture2D(source);
    ASSERT_TRUE(VRQTest::ReadBody(*full, kOldLines + kNewLines));
    const std::string bytes = VRQTest::BinaryBodyOf(*full);
    // Counted from the end, because the node's own name makes the start vary in length. The file
    // name has 29 characters, so 2 + 29 + 13 = 44 bytes are dropped.
    const std::string old = bytes.substr(0, bytes.size() - (2 + full->GetFileTextureName().size() + 13));
    XModel v3;
    // The version is set on the model before the body is read, and it decides where the body ends:
    // the same bytes fail below in a model that was not set to version 3.
    v3.SetFileVersion(3);
    XTexPlacement2D* fromBinary = NewTexture2D(v3);
    ASSERT_TRUE(VRQTest::ReadBinaryBody(*fromBinary, old)) << log.All();
    ExpectNewerFieldsInitial(*fromBinary);
    EXPECT_EQ(BodyOf(*fromBinary), BodyOf(*fromText));
    // A version-4 reader needs the rest.
    EXPECT_FALSE(VRQTest::ReadBinaryBody(*NewTexture2D(source), old));
}

TEST_F(TexPlacementTest, FileNameIsTakenBetweenTheQuotesOfItsLine) {
    const std::string after = "\n\tfilter_type 0\n\tfilter_amount 1\n\tpre_filter 0\n\tpre_filter_radius 2\n";
    // Text before the opening quote is skipped, even "junk". Both quotes must stand on the key's
    // own line, so a newline before or between them fails, and so does a missing quote.
    const struct {
        std::string value;
        bool reads;
        std::string name;
    } cases[] = {
        {" \"\"", true, ""},
        {"   \"a b\"", true, "a b"},
        {" junk\"x.png\"", true, "x.png"},
        {" \"two\nlines\"", false, ""},
        {"\n\"next line.png\"", false, ""},
        {" \"unclosed", false, ""},
        {" unquoted.png", false, ""},
    };
    for (const auto& c : cases) {
        XModel model;
        XTexPlacement2D* t = NewTexture2D(model);
        // An old name that is not empty lets the first row show that reading "" really replaces
        // it.
        t->SetFileTextureName("before");
        // The log gathers messages over all rows, so without this an earlier row's error could
        // satisfy the check for a later one.
        log.messages.clear();
        // Failing rows get no further lines. For the unclosed and the unquoted value the text
        // therefore just ends, and that is reported with the same newline message.
        const std::string body = kOldLines + "\tfile_texture_name" + c.value + (c.reads ? after : "");
        EXPECT_EQ(VRQTest::ReadBody(*t, body), c.reads) << c.value;
        if (c.reads) {
            // A read replaces the name.
            EXPECT_EQ(t->GetFileTextureName(), c.name) << c.value;
        } else {
            EXPECT_TRUE(log.Has(kLogError, "Found newline in file_texture_name string.")) << c.value << log.All();
        }
    }
}

TEST_F(TexPlacementTest, NamesTheTextCannotCarryAreRefusedThereAndKeptInBinary) {
    // The text form delimits the name with quotes on one line, so a quote or a newline inside it
    // could not be read back. The binary form stores a length instead and keeps both.
    for (const std::string name : {"say \"cheese\".png", "two\nlines.png"}) {
        XModel model;
        XTexPlacement2D* t = NewTexture2D(model);
        model.SetNodeName(t, "quoted");
        t->SetFileTextureName(name);
        log.messages.clear();
        XTextOut out;
        EXPECT_FALSE(t->WriteChunk(out));
        EXPECT_TRUE(log.Has(kLogError, "TexPlacement2D \"quoted\": the file texture name holds")) << log.All();

        XModel source, back;
        XTexPlacement2D* kept = NewTexture2D(source);
        kept->SetFileTextureName(name);
        ASSERT_EQ(VRQTest::BinaryRoundTrip(source, TempPath("name.vrq"), back), 0) << log.All();
        auto* read = NodeCast<XTexPlacement2D>(back.FindNode(kept->GetId()));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetFileTextureName(), name);
        XTextOut saved;
        // One such name is enough to make the text save of the whole model report an error.
        EXPECT_NE(back.SaveAscii(saved), 0);
    }
}

TEST_F(TexPlacementTest, MismatchesAndCutBodiesFailInBothForms) {
    XModel model;
    XTexPlacement2D* t = NewTexture2D(model);
    EXPECT_FALSE(VRQTest::ReadBody(*t, "\timage 1\n\trotate_frame 0\n"));
    EXPECT_TRUE(log.Has(kLogError, "Expected translate_frame got rotate_frame [TexPlacement2D:")) << log.All();
    EXPECT_FALSE(VRQTest::ReadBody(*t, kOldLines + "\tfile_name \"a\"\n"));
    EXPECT_TRUE(log.Has(kLogError, "Expected file_texture_name got file_name [TexPlacement2D:")) << log.All();
    // A flag must be 0 or 1, so mirror_u 2 fails the read.
    EXPECT_FALSE(VRQTest::ReadBody(*t, "\timage 1\n\ttranslate_frame 0 0\n\trotate_frame 0\n\tmirror_u 2\n"));

    const std::string body = kOldLines + kNewLines;
    // Cuts at the end of each line but the last, so every shortened body consists of whole lines
    // and fails because a later key is missing. A new node each time keeps values from an earlier
    // cut out of the result.
    for (size_t cut = body.find('\n'); cut + 1 < body.size(); cut = body.find('\n', cut + 1))
        EXPECT_FALSE(VRQTest::ReadBody(*NewTexture2D(model), body.substr(0, cut))) << cut;
    ASSERT_TRUE(VRQTest::ReadBody(*t, body));
    const std::string bytes = VRQTest::BinaryBodyOf(*t);
    // Here each byte position is tried, from an empty body to one byte short.
    for (size_t cut = 0; cut < bytes.size(); ++cut)
        EXPECT_FALSE(VRQTest::ReadBinaryBody(*NewTexture2D(model), bytes.substr(0, cut))) << cut;
    // A name length beyond the bytes left is refused.
    std::string longName = bytes;
    // The 2-byte length stands before the name and the 13 filter bytes. Overwriting it with 0xffff
    // claims 65535 characters, far more than are left.
    const size_t nameAt = bytes.size() - 13 - 2 - t->GetFileTextureName().size();
    longName.replace(nameAt, 2, std::string("\xff\xff", 2));
    EXPECT_FALSE(VRQTest::ReadBinaryBody(*NewTexture2D(model), longName));
}

TEST_F(TexPlacementTest, ClonesCopyEveryField) {
    XModel model;
    XTexPlacement2D* t = NewTexture2D(model);
    ASSERT_TRUE(VRQTest::ReadBody(*t, kOldLines + kNewLines));
    auto* copy = NodeCast<XTexPlacement2D>(t->Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(BodyOf(*copy), kOldLines + kNewLines);
    // Only from another 2D texture node.
    XTexPlacement2D* fresh = NewTexture2D(model);
    // A node of type 2 is not a 2D texture, so the copy leaves the initial values in place.
    fresh->DoCopy(model.CreateNode(2));
    EXPECT_EQ(BodyOf(*fresh), kDefaultBody);
}

TEST_F(TexPlacementTest, Placement3DIsABoneUnderItsOwnType) {
    // Both chunks have the same default lines and differ in keyword, name and id, so their bodies
    // can be compared directly.
    const std::string bone = VRQTest::TransformChunk("BONE", "b", 1, "");
    const std::string placement = VRQTest::TransformChunk("TEXTURE_PLACEMENT_3D", "p", 2, "");
    XModel model, back;
    ASSERT_EQ(VRQTest::ReadText(model, kHeader + bone + placement), 0) << log.All();
    XBase* b = model.FindNode(1u);
    XBase* p = model.FindNode(2u);
    ASSERT_EQ(p->GetApiType(), 90);
    // The placement answers to 86, while the bone does not answer to the placement's 90: the
    // relation holds one way only.
    EXPECT_EQ(p->HasFn(86), p);
    EXPECT_EQ(b->HasFn(90), nullptr);
    EXPECT_EQ(BodyOf(*p), BodyOf(*b));
    // The sizes match because both names have one character; a longer name would add its bytes.
    EXPECT_EQ(p->GetDataSize(), b->GetDataSize());
    std::string chunks = VRQTest::ChunksOf(model);
    EXPECT_NE(chunks.find("TEXTURE_PLACEMENT_3D p\n{\n\tid 2\n" + BodyOf(*b) + "}\n"), std::string::npos) << chunks;
    ASSERT_EQ(VRQTest::BinaryRoundTrip(model, TempPath("p3d.vrq"), back), 0) << log.All();
    EXPECT_EQ(VRQTest::ChunksOf(back), chunks);
    EXPECT_TRUE(VRQTest::SizesMatchBytes(back));

    // The copy takes only another placement.
    auto* moved = NodeCast<XBone>(b);
    // The bone is moved first, so that a copy wrongly taken from it would change the text of
    // fresh.
    moved->SetTranslate(XVector3(1, 2, 3));
    XBase* fresh = model.CreateNode(90);
    const std::string before = BodyOf(*fresh);
    fresh->DoCopy(b);
    EXPECT_EQ(BodyOf(*fresh), before);
    // The same move on a placement is taken over, which shows that the type of the source decides,
    // not its values.
    NodeCast<XBone>(p)->SetTranslate(XVector3(1, 2, 3));
    fresh->DoCopy(p);
    EXPECT_EQ(BodyOf(*fresh), BodyOf(*p));
}
