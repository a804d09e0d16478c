// Lights: default bodies, both file forms, the version-4 emit flags, copying,
// and the volume light's ramps.
#include "TestSupport.h"

#include <cstring>

using namespace VRQ;
using VRQTest::LibraryTest;
using VRQTest::ReadFile;
using VRQTest::WriteFile;
using VRQTest::BinaryBytes;

namespace {
using VRQTest::kHeader;

// Colours carry three numbers here because alpha is not written. The binary counterpart takes 31
// bytes: 12 for the colour, 4 for the intensity, 12 for the shadow colour and 3 for the emit
// flags, which come last.
const std::string kLightLines =
    "\tcolour\t\t0.9 0.9 0.9\n\tintensity\t1\n\tshadow_colour\t0 0 0\n"
    "\temit_ambient 0\n\temit_diffuse 0\n\temit_specular 0\n";
// These seven keys account for the 22 in the payload sums below: two one-byte flags and five
// four-byte values.
const std::string kExtendedLines =
    "\tuse_depth_map_shadows\t0\n\tcast_soft_shadows\t0\n\tshadow_radius\t0\n\tdecay_rate\t0\n"
    "\tdepth_map_filter_size\t1\n\tdepth_map_resolution\t512\n\tdepth_map_bias\t0.01\n";
// The four door angles and the three decay regions are written even while their flags are 0, so
// the size does not depend on the flags: 12 + 1 + 16 + 1 + 24 = 54 bytes.
const std::string kSpotLines =
    "\tcone_angle\t0.698132\n\tpenumbra_angle\t0\n\tdrop_off\t0\n\tbarn_doors\t0\n"
    "\t\tleft_barn_door_angle\t0.349066\n\t\tright_barn_door_angle\t0.349066\n"
    "\t\ttop_barn_door_angle\t0.349066\n\t\tbottom_barn_door_angle\t0.349066\n"
    "\tuse_decay_regions\t0\n\t\tdecay_1\t1 2\n\t\tdecay_2\t3 6\n\t\tdecay_3\t8 10\n";
// A colour key is an index, a position, four colour numbers and an interpolation word; a curve key
// has one value in place of the colour. In binary a ramp is 5 bytes plus 24 per colour key or 12
// per curve key, so these two take 5 + 48 = 53 and 5 + 24 = 29 bytes.
const std::string kVolumeLines =
    "\tarc\t360\n\tcone_end_radius\t0\n"
    "\tcolor_ramp {\n\t\ttype colour\n\t\tcount 2\n\t\t0 0 0 0 0 1 none\n\t\t1 1 1 1 1 1 none\n\t}\n"
    "\tpenumbra_ramp {\n\t\ttype curve\n\t\tcount 2\n\t\t0 0 0 none\n\t\t1 1 1 none\n\t}\n";

// One row per light kind, so that a test can loop over them. The body and payload describe the
// same default node and must change together when a field is added to a class.
struct LightKind {
    const char* keyword;
    int type;
    std::string body;     // the default body after the id line
    uint32_t payload;     // the default node's chunk size beyond the base part of "node1"
};

// The sums follow the order of the parts: 31 for the light, 22 for the extended part, then the
// bytes of the kind itself. The ambient light has no extended part; its 9 bytes are a float, a
// flag and a float.
const LightKind kKinds[] = {
    {"AMBIENT_LIGHT", 77,
     kLightLines + "\tambient_shade\t0\n\tcast_soft_shadows\t0\n\tshadow_radius\t100\n", 31 + 9},
    {"AREA_LIGHT", 79, kLightLines + kExtendedLines, 31 + 22},
    {"POINT_LIGHT", 80, kLightLines + kExtendedLines, 31 + 22},
    {"DIRECTIONAL_LIGHT", 81, kLightLines + kExtendedLines + "\tshadow_angle\t0\n", 31 + 22 + 4},
    {"SPOT_LIGHT", 82, kLightLines + kExtendedLines + kSpotLines, 31 + 22 + 54},
    {"VOLUME_LIGHT", 83, kLightLines + kExtendedLines + kVolumeLines, 31 + 22 + 8 + 53 + 29},
};

// The name and id are fixed to those the first node of a fresh model gets, so the result can be
// compared with what such a model writes.
std::string Chunk(const LightKind& kind, const std::string& body) {
    return std::string(kind.keyword) + " node1\n{\n\tid 1\n" + body + "}\n";
}

// The body of one node's chunk as its reader sees it.
bool ReadBody(XBase* node, const std::string& body) {
    // The text has neither id line nor braces, so the end of the string is the end of input for
    // the reader. No file header is read either, and the body is taken as version 4 unless the
    // model was told otherwise.
    XTextIn in(body);
    return node->ReadChunk(in);
}
} // namespace

class LightTest : public LibraryTest {};

TEST_F(LightTest, EveryKindWritesItsDefaultBodyAndSize) {
    for (const LightKind& kind : kKinds) {
        SCOPED_TRACE(kind.keyword);
        XModel model;
        XBase* node = model.CreateNode(kind.type);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(VRQTest::AsciiOf(model), kHeader + Chunk(kind, kind.body));
        // The base part of "node1" is its name with its length, the id and the header.
        EXPECT_EQ(node->GetDataSize(), 8 + 2 + 5 + 4 + kind.payload);
        // The previous check ties the size to a number worked out by hand; this one ties it to the
        // bytes written, so a size and a writer that drift apart are noticed too.
        EXPECT_TRUE(VRQTest::SizesMatchBytes(model));
    }
}

TEST_F(LightTest, EveryKindRoundTripsItsDefaultsAndChangedValuesThroughBothForms) {
    for (const LightKind& kind : kKinds) {
        SCOPED_TRACE(kind.keyword);
        XModel model;
        XLight* light = NodeCast<XLight>(model.CreateNode(kind.type));
        ASSERT_NE(light, nullptr);
        light->SetIntensity(2.5f);
        light->SetColour(XColour(0.25f, 0.5f, 0.75f, 1));
        light->SetEmitSpecular(true);
        // The casts to derived classes are tested for null, so one loop body serves the whole
        // table and a setter runs just for the kinds that have it.
        if (auto* extended = NodeCast<XExtendedLight>(light)) {
            extended->SetDecayRate(2);
            extended->SetUseDepthMapShadows(true);
        }
        if (auto* spot = NodeCast<XSpotLight>(light)) spot->SetSecondDecayRegion(4, 7.5f);
        // The default curve has keys at 0 and 1, so this one lands between them and the ramp grows
        // to three keys, which also changes the size of the chunk.
        if (auto* volume = NodeCast<XVolumeLight>(light))
            volume->PenumbraRamp().AddFloatKey(0.5f, 0.25f, kRampSpline);
        if (auto* ambient = NodeCast<XAmbientLight>(light)) ambient->SetCastsSoftShadows(true);

        std::string text = VRQTest::AsciiOf(model);
        XModel fromText;
        ASSERT_EQ(VRQTest::ReadText(fromText, text), 0) << log.All();
        EXPECT_EQ(VRQTest::AsciiOf(fromText), text);
        XModel fromBinary;
        // The binary trip starts from the model that was read from text, not from the first one.
        // Its result is compared with the first text, so a value lost in either form shows up as a
        // difference.
        ASSERT_EQ(VRQTest::BinaryRoundTrip(fromText, TempPath(std::string(kind.keyword) + ".vrq"), fromBinary), 0)
            << log.All();
        EXPECT_EQ(VRQTest::AsciiOf(fromBinary), text);
        EXPECT_TRUE(VRQTest::SizesMatchBytes(fromBinary));
    }
}

TEST_F(LightTest, VersionThreeFilesCarryNoEmitFlagsInEitherForm) {
    // Text: a version-3 body ends the light part after shadow_colour.
    std::string body = "\tcolour\t\t1 0 0\n\tintensity\t3\n\tshadow_colour\t0 0 1\n" + kExtendedLines;
    // The header names version 3, which is what lets the reader go straight from shadow_colour to
    // the extended keys. Under version 4 the same body is refused, as the out-of-order test shows.
    std::string text = "|VRQ_003A#0000#00000000|\nPOINT_LIGHT lamp\n{\n\tid 4\n" + body + "}\n";
    XModel model;
    ASSERT_EQ(VRQTest::ReadText(model, text), 0) << log.All();
    auto* lamp = NodeCast<XPointLight>(model.FindNode("lamp"));
    ASSERT_NE(lamp, nullptr);
    EXPECT_FLOAT_EQ(lamp->GetIntensity(), 3);
    EXPECT_FALSE(lamp->GetEmitAmbient() || lamp->GetEmitDiffuse() || lamp->GetEmitSpecular());
    // This value lies after the gap left by the emit keys, so it proves that the reader went on at
    // the right key.
    EXPECT_FLOAT_EQ(lamp->GetDepthMapResolution(), 512);

    // Binary: the same node without its three emit bytes, in a version-3 file.
    lamp->SetEmitDiffuse(true);
    // The model came from version-3 text but is saved in the version-4 layout, with emit bytes.
    // Setting emit_diffuse first gives the test a non-zero byte by which to find them.
    std::string bytes = BinaryBytes(model, TempPath("v4.vrq"));
    ASSERT_FALSE(bytes.empty());
    // The header is 24 characters and the first chunk starts 2 bytes later, at 26. Then come the
    // 8-byte chunk header, the 2-byte name length, "lamp", the 4-byte id and 28 bytes of colours
    // and intensity, which puts the flags at 72 and emit_diffuse at 73.
    const size_t chunk = 24 + 2, emits = chunk + 8 + 2 + 4 + 4 + 28;
    ASSERT_EQ(bytes[emits + 1], 1); // emit_diffuse
    bytes.erase(emits, 3);
    uint32_t size = 0;
    // The chunk size sits in the second four bytes of the chunk header. It has to shrink by the
    // three erased bytes, or the chunk would claim more than the file holds.
    std::memcpy(&size, &bytes[chunk + 4], 4);
    size -= 3;
    std::memcpy(&bytes[chunk + 4], &size, 4);
    // The version digits follow the five characters "|VRQ_", so they occupy offsets 5 to 7. The
    // replacement has the same length and moves nothing.
    bytes.replace(5, 3, "003");
    std::string path = TempPath("v3.vrq");
    WriteFile(path, bytes);
    XModel older;
    ASSERT_EQ(older.Load(path), 0) << log.All();
    auto* read = NodeCast<XPointLight>(older.FindNode("lamp"));
    ASSERT_NE(read, nullptr);
    // The flag was true in the model that was saved, so false here shows that it is left at its
    // default and not filled from the bytes that now stand in its place.
    EXPECT_FALSE(read->GetEmitDiffuse());
    EXPECT_FLOAT_EQ(read->GetDepthMapResolution(), 512);
    EXPECT_FLOAT_EQ(read->GetDepthMapBias(), 0.01f);
}

TEST_F(LightTest, EmitFlagsReadOneByOne) {
    XModel model;
    XBase* node = model.CreateNode(80);
    std::string body = kLightLines + kExtendedLines;
    // Turning on just the middle flag tells the three apart: a reader that swapped or shared them
    // would fail one of the checks below. The key is followed by a space in the text, which the
    // search string must match.
    body.replace(body.find("emit_diffuse 0"), 14, "emit_diffuse 1");
    ASSERT_TRUE(ReadBody(node, body)) << log.All();
    auto* light = NodeCast<XLight>(node);
    EXPECT_FALSE(light->GetEmitAmbient());
    EXPECT_TRUE(light->GetEmitDiffuse());
    EXPECT_FALSE(light->GetEmitSpecular());
}

TEST_F(LightTest, ColourAlphaIsNotStoredButIsCopied) {
    XModel model;
    auto* light = NodeCast<XLight>(model.CreateNode(81));
    // Both alphas are set to 0.5, a value that neither default has, so whatever comes back shows
    // whether alpha was carried or replaced.
    light->SetColour(XColour(0.2f, 0.3f, 0.4f, 0.5f));
    light->SetShadowColour(XColour(0.1f, 0.1f, 0.1f, 0.5f));
    XColour colour;

    XModel fromText;
    ASSERT_EQ(VRQTest::ReadText(fromText, VRQTest::AsciiOf(model)), 0);
    NodeCast<XLight>(fromText.FindNode("node1"))->GetColour(colour);
    EXPECT_EQ(colour, XColour(0.2f, 0.3f, 0.4f, 1.0f));
    XModel fromBinary;
    ASSERT_EQ(VRQTest::BinaryRoundTrip(model, TempPath("alpha.vrq"), fromBinary), 0);
    NodeCast<XLight>(fromBinary.FindNode("node1"))->GetColour(colour);
    EXPECT_EQ(colour, XColour(0.2f, 0.3f, 0.4f, 1.0f));
    NodeCast<XLight>(fromBinary.FindNode("node1"))->GetShadowColour(colour);
    // The two colours come back with different alphas: 1 for the light colour, 0 for the shadow
    // colour.
    EXPECT_EQ(colour.a, 0.0f);

    // Cloning keeps the alpha of 0.5, so a clone cannot be made by writing the node and reading it
    // back.
    auto* clone = NodeCast<XDirectionalLight>(light->Clone());
    ASSERT_NE(clone, nullptr);
    clone->GetColour(colour);
    EXPECT_EQ(colour, XColour(0.2f, 0.3f, 0.4f, 0.5f));
}

TEST_F(LightTest, CloneCopiesEveryLevelOfTheLight) {
    XModel model;
    auto* spot = NodeCast<XSpotLight>(model.CreateNode(82));
    // The changed values are spread over the levels of the class: cone, doors and decay region
    // belong to the spot part, the bias to the extended part, the emit flag and intensity to the
    // light part. A level that forgot to copy would leave its defaults in the clone.
    spot->SetConeAngle(1.5f);
    spot->SetHasBarnDoors(true);
    spot->SetThirdDecayRegion(11, 12);
    spot->SetDepthMapBias(0.5f);
    spot->SetEmitAmbient(true);
    spot->SetIntensity(7);
    auto* volume = NodeCast<XVolumeLight>(model.CreateNode(83));
    volume->SetArc(90);
    volume->ColourRamp().AddColourKey(0.5f, XColour(1, 0, 0, 1), kRampLinear);
    auto* ambient = NodeCast<XAmbientLight>(model.CreateNode(77));
    ambient->SetAmbientShade(0.75f);

    for (XBase* source : {static_cast<XBase*>(spot), static_cast<XBase*>(volume), static_cast<XBase*>(ambient)}) {
        XBase* copy = source->Clone();
        ASSERT_NE(copy, nullptr);
        // Same body under another name and id.
        XTextOut a, b;
        source->WriteChunk(a);
        copy->WriteChunk(b);
        // The ids differ while the texts are equal, so WriteChunk leaves the id line to its
        // caller. Alpha is not covered here, since it does not reach the text.
        EXPECT_EQ(a.Text(), b.Text());
        EXPECT_NE(copy->GetId(), source->GetId());
    }
}

TEST_F(LightTest, KeysOutOfOrderOrMissingNameWhatWasExpected) {
    struct Case {
        const char* name;
        int type;
        std::string body;
        // The messages stop inside the bracket, after the class name, so what follows it is not
        // compared. Null means that the read must fail but no wording is required.
        const char* message;
    };
    std::string spotWithoutDoors = kLightLines + kExtendedLines + kSpotLines;
    size_t doors = spotWithoutDoors.find("\t\tleft_barn_door_angle");
    // This removes the four angle lines and keeps "barn_doors 0", which shows that the angles are
    // required even when the flag is off.
    spotWithoutDoors.erase(doors, spotWithoutDoors.find("\tuse_decay_regions") - doors);
    const Case cases[] = {
        {"ambient radius before flag", 77,
         kLightLines + "\tambient_shade\t0\n\tshadow_radius\t100\n\tcast_soft_shadows\t0\n",
         "Expected cast_soft_shadows got shadow_radius [AmbientLight:"},
        {"spot without barn doors", 82, spotWithoutDoors, "Expected left_barn_door_angle got use_decay_regions [SpotLight:"},
        {"light without emit keys in version 4", 80, "\tcolour\t\t1 1 1\n\tintensity\t1\n\tshadow_colour\t0 0 0\n" +
                                                         kExtendedLines,
         "Expected emit_ambient got use_depth_map_shadows [Light:"},
        {"directional without angle", 81, kLightLines + kExtendedLines, "Expected shadow_angle got  [DirectionalLight:"},
        {"extended with a word for a number", 80, kLightLines + "\tuse_depth_map_shadows\tyes\n" + kSpotLines, nullptr},
        {"volume without arc", 83, kLightLines + kExtendedLines + "\tcone_end_radius\t0\n",
         "Expected arc got cone_end_radius [VolumeLight:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a message logged by an earlier case could satisfy a later one.
        log.messages.clear();
        XModel model;
        EXPECT_FALSE(ReadBody(model.CreateNode(c.type), c.body));
        if (c.message) {
            EXPECT_TRUE(log.Has(kLogError, c.message)) << log.All();
        }
    }
}

TEST_F(LightTest, KeysAreReadInAnyLetterCase) {
    XModel model;
    auto* spot = NodeCast<XSpotLight>(model.CreateNode(82));
    std::string body = kLightLines + kExtendedLines + kSpotLines;
    body.replace(body.find("decay_1"), 7, "DECAY_1");
    // The end changes from the default 10 to 9 along with the case of the key. If the key were
    // skipped, the region would still hold 10 and the check below would fail.
    body.replace(body.find("decay_3\t8 10"), 12, "Decay_3\t8 9");
    ASSERT_TRUE(ReadBody(spot, body)) << log.All();
    float start = 0, end = 0;
    spot->GetThirdDecayRegion(start, end);
    EXPECT_EQ(end, 9.0f);
}

TEST_F(LightTest, TruncatedLightsFailCleanlyInBothForms) {
    for (const LightKind& kind : kKinds) {
        SCOPED_TRACE(kind.keyword);
        XModel model;
        NodeCast<XLight>(model.CreateNode(kind.type))->SetIntensity(4);
        std::string text = VRQTest::AsciiOf(model);
        // Cut inside the body, before its last key's value.
        std::string cut = text.substr(0, text.size() - 8);
        XModel fromText;
        EXPECT_NE(VRQTest::ReadText(fromText, cut), 0);
        // A failed read must leave no half-filled node behind in the model.
        EXPECT_EQ(fromText.FindNode("node1"), nullptr);

        std::string bytes = BinaryBytes(model, TempPath("whole.vrq"));
        ASSERT_FALSE(bytes.empty());
        // The last length, 46, ends 20 bytes into the chunk that starts at 26. Header, name
        // length, "node1" and id take 19 of them, so the cut falls after the first byte of the
        // light's own data.
        for (size_t keep : {bytes.size() - 1, bytes.size() - 5, size_t(24 + 2 + 8 + 12)}) {
            // The chunk claims more bytes than the file holds, or its body stops short.
            std::string path = TempPath("cut.vrq");
            WriteFile(path, bytes.substr(0, keep));
            XModel fromBinary;
            fromBinary.Load(path);
            EXPECT_EQ(fromBinary.FindNode("node1"), nullptr);
        }
    }
}

// ---- ramps ----

class RampTest : public LibraryTest {};

TEST_F(RampTest, KeysAreAddedInPositionOrderAfterEqualPositions) {
    XRamp ramp(false);
    EXPECT_TRUE(ramp.AddFloatKey(1, 10, kRampNone));
    EXPECT_TRUE(ramp.AddFloatKey(0, 20, kRampLinear));
    EXPECT_TRUE(ramp.AddFloatKey(1, 30, kRampSmooth));
    EXPECT_TRUE(ramp.AddFloatKey(0.5f, 40, kRampSpline));
    // A ramp holds one kind of key. The wrong kind is refused and adds nothing, so the count below
    // stays 4.
    EXPECT_FALSE(ramp.AddColourKey(0.25f, XColour(1, 1, 1, 1), kRampNone));
    ASSERT_EQ(ramp.GetCount(), 4u);
    // The keys with values 10 and 30 share position 1 and keep the order in which they were added,
    // while 20 and 40 move in front of them.
    const float positions[] = {0, 0.5f, 1, 1};
    const float values[] = {20, 40, 10, 30};
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(ramp.GetPosition(i), positions[i]);
        EXPECT_EQ(ramp.GetValue(i), values[i]);
    }
    XRamp colours(true);
    EXPECT_FALSE(colours.AddFloatKey(0, 1, kRampNone));
    EXPECT_EQ(colours.GetCount(), 0u);
}

TEST_F(RampTest, TextReadSortsKeysKeepingTheFileOrderOfEqualPositions) {
    XRamp ramp(false);
    // The ramp is made as a curve and turns into a colour ramp through the type word. The keys
    // stand at positions 1, 0 and 1, so sorting must bring the green one forward and leave red
    // before blue.
    XTextIn in(std::string("{ type colour COUNT 3\n"
                           "0 1 1 0 0 1 linear\n1 0 0 1 0 1 spline\n2 1 0 0 1 1 smooth\n}"));
    ASSERT_TRUE(ramp.Read(in)) << log.All();
    ASSERT_TRUE(ramp.IsColour());
    ASSERT_EQ(ramp.GetCount(), 3u);
    EXPECT_EQ(ramp.GetPosition(0), 0.0f);
    EXPECT_EQ(ramp.GetColour(0), XColour(0, 1, 0, 1));
    EXPECT_EQ(ramp.GetColour(1), XColour(1, 0, 0, 1));
    EXPECT_EQ(ramp.GetColour(2), XColour(0, 0, 1, 1));
    EXPECT_EQ(ramp.GetInterpolation(1), uint32_t(kRampLinear));
    XTextOut out;
    ramp.Write(out);
    // The index at the start of a key line is its place after sorting, not the number read: the
    // green key was listed as 1 and is written as 0.
    EXPECT_EQ(out.Text(), "{\n\t\ttype colour\n\t\tcount 3\n\t\t0 0 0 1 0 1 spline\n\t\t1 1 1 0 0 1 linear\n"
                          "\t\t2 1 0 0 1 1 smooth\n\t}\n");
}

TEST_F(RampTest, PositionsThatAreNotNumbersSortAfterAllOthers) {
    XRamp ramp(false);
    // NaN compares false with every number in both directions, so a plain less-than gives no
    // consistent order for sorting. The expected order is 0, 0.5, then the two NaN keys as they
    // stood in the text.
    XTextIn in(std::string("{ type curve count 4 0 nan 1 none 1 0.5 2 none 2 nan 3 none 3 0 4 none }"));
    ASSERT_TRUE(ramp.Read(in)) << log.All();
    ASSERT_EQ(ramp.GetCount(), 4u);
    const float values[] = {4, 2, 1, 3};
    // Values are compared instead of positions because NaN is not equal to itself.
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(ramp.GetValue(i), values[i]);
}

TEST_F(RampTest, TypeWordsAndEmptyRamps) {
    struct Case {
        const char* text;
        bool colour;
        uint32_t count;
    };
    const Case cases[] = {
        {"{ type curve count 1 0 0.5 0.25 none }", false, 1},
        {"{ type curved count 0 }", false, 0},
        {"{ type Curve count 1 0 0.5 1 1 1 1 none }", true, 1}, // not lower-case: a colour ramp
        {"{ type cu count 1 0 0.5 1 1 1 1 none }", true, 1},
        {"{ type colour count 0 }", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The ramp starts as the opposite kind, so the result has to come from the text. Of the
        // two additions that follow one is refused and one leaves a key, which the read must drop
        // for the count to match.
        XRamp ramp(!c.colour);
        ramp.AddFloatKey(3, 3, kRampNone);
        ramp.AddColourKey(3, XColour(), kRampNone);
        XTextIn in{std::string(c.text)};
        ASSERT_TRUE(ramp.Read(in)) << log.All();
        EXPECT_EQ(ramp.IsColour(), c.colour);
        EXPECT_EQ(ramp.GetCount(), c.count);
    }
    XRamp empty(true);
    XTextOut out;
    empty.Write(out);
    EXPECT_EQ(out.Text(), "{\n\t\ttype colour\n\t\tcount 0\n\t}\n");
}

TEST_F(RampTest, BadInterpolationWordsAndKeywordsFailWithTheirMessages) {
    struct Case {
        const char* text;
        const char* message;
        // Keys read before the failure stay in the ramp, so a caller must not take a non-empty
        // ramp as a sign of success.
        uint32_t keysKept;
    };
    // Interpolation words are matched with their case, unlike the keywords. The message also
    // differs by kind: a space stands before "got" for a colour ramp and a tab for a curve. With
    // "count x" the complaint is about the closing brace, not the count.
    const Case cases[] = {
        {"{ type colour count 2 0 0 1 1 1 1 none 1 1 1 1 1 1 Linear }",
         "expected \"none\", \"linear\", \"smooth\" or \"spline\" got: \"Linear\"", 1},
        {"{ type curve count 1 0 0 1 Linear }", "expected \"none\", \"linear\", \"smooth\" or \"spline\"\tgot: \"Linear\"",
         0},
        // The brace where a key stands: the number reads fail and the word is empty.
        {"{ type curve count 2 0 0 1 none }", "expected \"none\", \"linear\", \"smooth\" or \"spline\"\tgot: \"\"", 1},
        {"type colour count 0 }", "Expected { got type [VolumeLight:", 0},
        {"{ kind colour count 0 }", "Expected type got kind [VolumeLight:", 0},
        {"{ type colour number 0 }", "Expected count got number [VolumeLight:", 0},
        {"{ type colour count 0 ]", "Expected } got ] [VolumeLight:", 0},
        {"{ type colour count -1 }", "Expected a key count got -1 [VolumeLight:", 0},
        {"{ type colour count x }", "Expected } got  [VolumeLight:", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        log.messages.clear();
        XRamp ramp(true);
        XTextIn in{std::string(c.text)};
        EXPECT_FALSE(ramp.Read(in));
        EXPECT_TRUE(log.Has(kLogError, c.message)) << log.All();
        EXPECT_EQ(ramp.GetCount(), c.keysKept);
    }
}

TEST_F(RampTest, HugeKeyCountsInTextReadOnlyWhatIsThere) {
    XRamp ramp(true);
    // At 12 bytes a curve key, room for the stated count would take 24 GB, so the arrays must grow
    // with the keys found. Two keys are there, and then the input ends before the brace.
    XTextIn in(std::string("{ type curve count 2000000000 0 0 0 none 1 1 1 none"));
    EXPECT_FALSE(ramp.Read(in));
    EXPECT_EQ(ramp.GetCount(), 2u);
}

TEST_F(RampTest, BinaryKeepsFileOrderAndRefusesShortInput) {
    // A curve ramp of two keys stored out of order.
    std::string bytes;
    auto put = [&bytes](const void* p, size_t n) { bytes.append(static_cast<const char*>(p), n); };
    uint8_t kind = 0;
    uint32_t count = 2, interpolations[] = {1, 3};
    float values[] = {5, 6}, positions[] = {1, 0};
    // Binary ramps are stored field by field, not key by key: the kind byte, the count, then all
    // values, all interpolations and all positions. For two curve keys that is 1 + 4 + 8 + 8 + 8 =
    // 29 bytes.
    put(&kind, 1);
    put(&count, 4);
    put(values, 8);
    put(interpolations, 8);
    put(positions, 8);
    std::string path = TempPath("ramp.bin");
    WriteFile(path, bytes);
    {
        XFileIO io(path.c_str(), true);
        XRamp ramp(true);
        ASSERT_TRUE(ramp.DoData(io)) << log.All();
        EXPECT_FALSE(ramp.IsColour());
        ASSERT_EQ(ramp.GetCount(), 2u);
        // Unlike the text reader, the binary reader does not sort: the key at position 1 stays
        // first.
        EXPECT_EQ(ramp.GetPosition(0), 1.0f);
        EXPECT_EQ(ramp.GetValue(1), 6.0f);
        EXPECT_EQ(ramp.GetInterpolation(1), 3u);
        EXPECT_EQ(ramp.GetDataSize(), bytes.size());
    }
    // A count the input cannot hold is refused before anything is sized.
    count = 0x40000000;
    // The count starts at offset 1, behind the kind byte. At four bytes an element it asks for
    // 4294967296 bytes, which wraps to 0 in 32 bits, so a size computed in that width would look
    // harmless.
    std::memcpy(&bytes[1], &count, 4);
    WriteFile(path, bytes);
    {
        XFileIO io(path.c_str(), true);
        XRamp ramp(false);
        EXPECT_FALSE(ramp.DoData(io));
        EXPECT_TRUE(log.Has(kLogError, "XFileIO::DoData : expected to read/write 1073741824 elements got 2"));
    }
}

TEST_F(RampTest, VolumeLightTextRampsBecomeSortedBinaryKeys) {
    std::string body = kLightLines + kExtendedLines +
                       "\tarc\t180\n\tcone_end_radius\t2\n"
                       "\tcolor_ramp {\n\t\ttype colour\n\t\tcount 2\n\t\t0 1 1 1 1 1 smooth\n\t\t1 0 0 0 0 1 none\n\t}\n"
                       "\tpenumbra_ramp {\n\t\ttype curve\n\t\tcount 3\n\t\t0 0 0 none\n\t\t1 0.5 0.7 linear\n"
                       "\t\t2 1 1 none\n\t}\n";
    std::string text = kHeader + "VOLUME_LIGHT vol\n{\n\tid 2\n" + body + "}\n";
    XModel model;
    ASSERT_EQ(VRQTest::ReadText(model, text), 0) << log.All();
    auto* volume = NodeCast<XVolumeLight>(model.FindNode("vol"));
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->ColourRamp().GetPosition(0), 0.0f);
    EXPECT_EQ(volume->ColourRamp().GetInterpolation(1), uint32_t(kRampSmooth));
    // The penumbra ramp has three keys here, hence 5 + 3 * 12 = 41 where the default has 29. With
    // the name "vol" the whole chunk comes to 172 bytes.
    EXPECT_EQ(volume->GetDataSize(), 8 + 2 + 3 + 4 + 31 + 22 + 8 + 53 + 41u);
    XModel fromBinary;
    ASSERT_EQ(VRQTest::BinaryRoundTrip(model, TempPath("vol.vrq"), fromBinary), 0) << log.All();
    EXPECT_EQ(VRQTest::AsciiOf(fromBinary), VRQTest::AsciiOf(model));
    EXPECT_TRUE(VRQTest::SizesMatchBytes(fromBinary));
    // The colour ramp was written sorted, so the key at 0 has index 0.
    EXPECT_NE(VRQTest::AsciiOf(model).find("\t\t0 0 0 0 0 1 none\n\t\t1 1 1 1 1 1 smooth\n"), std::string::npos);
}
