// Materials: the default body of every kind, both file forms, the version-3
// layouts in text and binary, the accessors and copying.
#include "TestSupport.h"

#include <cstring>

using namespace VRQ;
using VRQTest::kHeader;
using VRQTest::LibraryTest;

namespace {

// The version digits in the header select the reader's layout, so the same chunk text is read
// differently behind this line than behind kHeader.
const std::string kOldHeader = "|VRQ_003A#0000#00000000|\n";

const std::string kMaterialLines = "\thw_shader 0\n\tcolour 0.65 0.65 0.65 1 input 0\n";
// The strings build on one another in the order in which the class levels write their parts, so a
// change to the material lines reaches every kind.
const std::string kLambertLines = kMaterialLines +
                                  "\tambient_colour 0.2 0.2 0.2 1 input 0\n\tincandescence 0 0 0 1 input 0\n"
                                  "\ttransparency 0 0 0 1 input 0\n\tbump_map 0\n\tenv_map 0\n";
const std::string kSpecularLines = kLambertLines + "\tspecular_colour 0 0 0 1 input 0\n";
const std::string kSurfaceLines = kMaterialLines + "\ttransparency 0 0 0 1 input 0\n";
// An empty ramp is its name and a count of 0. Blank lines stand between the ramps but not after
// the last one.
const std::string kEmptyRamps =
    "\tcolour_ramp 0\n\n\tspecular_ramp 0\n\n\ttransparency_ramp 0\n\n\temission_ramp 0\n\n\tenvironment_ramp 0\n\n"
    "\tspecular_roll_off_ramp 0\n\n\treflectivity_ramp 0\n";

// The text body and the byte count describe the same default node, so a new field has to be
// entered in both.
struct MaterialKind {
    const char* keyword;
    int type;
    std::string body;  // the default body after the id line
    uint32_t payload;  // bytes beyond the base part
};

// A "colour" record is 28 bytes; the material adds the 4-byte hardware shader id.
const MaterialKind kKinds[] = {
    {"LAMBERT", 10, kLambertLines, 32 + 36 + 35 + 34 + 8},
    {"BLINN", 9, kSpecularLines + "\teccentricity 0\n\tspecular_roll_off 0\n", 145 + 37 + 8},
    {"PHONG", 11, kSpecularLines + "\tshininess 0\n", 145 + 37 + 4},
    {"PHONGE", 12, kSpecularLines + "\thighlight_size 0\n\troughness 0\n", 145 + 37 + 8},
    {"ANISOTROPIC", 8,
     kSpecularLines + "\ttangentu 0 0 0 0\n\ttangentv 0 0 0 0\n\tcorrelation_x 0\n\tcorrelation_y 0\n"
                      "\troughness 0\n\trotate_angle 0\n\trefractive_index 0\n\tanisotropic_reflectivity 0\n",
     145 + 37 + 53},
    {"SURFACE_SHADER", 13, kSurfaceLines, 32 + 34},
    {"USE_BACKGROUND", 16, kMaterialLines, 32},
    {"LAYERED_SHADER", 14, kSurfaceLines + "compositing_flag 0\ninputs 0\n", 66 + 8},
    {"RAMP_SHADER", 15, kSurfaceLines + kEmptyRamps, 66 + 7 * 4},
};

// The id has to be passed in, as these tests read nodes with chosen names and ids besides the
// "node1" of a fresh model.
std::string Chunk(const char* keyword, const std::string& name, int id, const std::string& body) {
    return std::string(keyword) + " " + name + "\n{\n\tid " + std::to_string(id) + "\n" + body + "}\n";
}

// Replaces the first occurrence of from with to.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    // Text without the searched part comes back unchanged. The round-trip test relies on this to
    // run one list of edits over kinds that have just some of the keys.
    size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

using VRQTest::BytesOfString;
const auto U32 = VRQTest::BytesOfU32;
const auto F32 = VRQTest::BytesOfF32;
using VRQTest::InputRecord;
// The base part of a node named "m" with id 5, as a body reader takes it.
const std::string kBasePart = BytesOfString("m") + U32(5);

// The old channel lines and records (ambient 11, colour 12, specular 13,
// incandescence 14, transparency 15; bump map 16, environment map 17,
// hardware shader 18) and the version-4 lines they become.
const std::string kOldAmbientColour = "\tambient_color 0.1 0.1 0.1 1 tex 11\n\tcolor 0.2 0.2 0.2 1 tex 12\n";
// This line is kept apart because version-3 text has it for the other kinds but not for a Lambert.
// The binary records below hold a specular record for the Lambert too.
const std::string kOldSpecular = "\tspecular_color 0.3 0.3 0.3 1 tex 13\n";
const std::string kOldRest = "\tincandescence 0.4 0.4 0.4 1 tex 14\n\ttransparency 0.5 0.5 0.5 1 tex 15\n"
                             "\tbump_map 16\n\tenv_map 17\n\thw_shader 18\n";
const std::string kOldLambertText = kOldAmbientColour + kOldRest;
const std::string kOldText = kOldAmbientColour + kOldSpecular + kOldRest;

// The three names are parameters because the readers treat them differently by class, while the
// last two stay fixed. The float 7 behind the records is the shininess word, which the shared
// layout holds even for kinds that have no shininess.
std::string OldRecords(const char* first, const char* second, const char* third) {
    return InputRecord(first, 11, 0.1f, 0.1f, 0.1f) + InputRecord(second, 12, 0.2f, 0.2f, 0.2f) +
           InputRecord(third, 13, 0.3f, 0.3f, 0.3f) + InputRecord("incandescence", 14, 0.4f, 0.4f, 0.4f) +
           InputRecord("transparency", 15, 0.5f, 0.5f, 0.5f) + F32(7) + U32(16) + U32(17) + U32(18);
}
const std::string kOldLambertBinary = OldRecords("ambient_color", "color", "specular_color");
// The first and third names are deliberately not the usual ones: the surface shaders accept them,
// so these records still load.
const std::string kOldSurfaceBinary = OldRecords("ambient", "color", "whatever");

// The hardware shader moves from the end of the old body to the front of the new one, and the
// colour from the second channel to the first.
const std::string kNewMaterial = "\thw_shader 18\n\tcolour 0.2 0.2 0.2 1 input 12\n";
const std::string kNewLambert = kNewMaterial +
                                "\tambient_colour 0.1 0.1 0.1 1 input 11\n\tincandescence 0.4 0.4 0.4 1 input 14\n"
                                "\ttransparency 0.5 0.5 0.5 1 input 15\n\tbump_map 16\n\tenv_map 17\n";
// The specular channel was third in the old body and now comes after the whole Lambert part.
const std::string kNewSpecular = kNewLambert + "\tspecular_colour 0.3 0.3 0.3 1 input 13\n";
// Of the five old channels just colour and transparency are left; ambient, specular, incandescence
// and both maps are read past and dropped.
const std::string kNewSurface = kNewMaterial + "\ttransparency 0.5 0.5 0.5 1 input 15\n";

struct OldLayout {
    const char* keyword;
    int type;
    std::string text;    // the version-3 text body
    std::string binary;  // the version-3 binary body after the base part
    std::string body;    // the version-4 body it is written as
};

// In binary the Phong adds nothing of its own, since its shininess is the 7 in the shared records.
// The layered shader's three parallel lists are regrouped by layer: 21, 23 and 25 become the
// first, 22, 24 and 26 the second, and the compositing flag moves in front of them. The ramp
// shader keeps the colour but resets the transparency to its default, although the old body holds
// one.
const OldLayout kOldLayouts[] = {
    {"LAMBERT", 10, kOldLambertText, kOldLambertBinary, kNewLambert},
    {"BLINN", 9, kOldText + "\teccentricity 0.25\n\tspecular_roll_off 0.5\n",
     kOldLambertBinary + F32(0.25f) + F32(0.5f), kNewSpecular + "\teccentricity 0.25\n\tspecular_roll_off 0.5\n"},
    {"PHONG", 11, kOldText + "\tshininess 7\n", kOldLambertBinary, kNewSpecular + "\tshininess 7\n"},
    {"PHONGE", 12, kOldText + "\thighlight_size 0.5\n\troughness 0.25\n", kOldLambertBinary + F32(0.5f) + F32(0.25f),
     kNewSpecular + "\thighlight_size 0.5\n\troughness 0.25\n"},
    {"ANISOTROPIC", 8,
     kOldText + "\ttangentu 1 0 0 0\n\ttangentv 0 1 0 0\n\tcorrelation_x 1\n\tcorrelation_y 2\n\troughness 3\n"
                "\trotate_angle 4\n\trefractive_index 5\n\tanisotropic_reflectivity 1\n",
     kOldLambertBinary + F32(1) + F32(0) + F32(0) + F32(0) + F32(0) + F32(1) + F32(0) + F32(0) + F32(1) + F32(2) +
         F32(3) + F32(4) + F32(5) + std::string(1, '\1'),
     kNewSpecular + "\ttangentu 1 0 0 0\n\ttangentv 0 1 0 0\n\tcorrelation_x 1\n\tcorrelation_y 2\n\troughness 3\n"
                    "\trotate_angle 4\n\trefractive_index 5\n\tanisotropic_reflectivity 1\n"},
    {"SURFACE_SHADER", 13, kOldText, kOldSurfaceBinary, kNewSurface},
    {"USE_BACKGROUND", 16, kOldText, kOldSurfaceBinary, kNewMaterial},
    {"LAYERED_SHADER", 14,
     kOldText + "\tcolour_inputs 2 21 22\n\ttransparency_inputs 2 23 24\n\tglow_inputs 2 25 26\n\tcompositing_flag 1\n",
     kOldSurfaceBinary + U32(2) + U32(21) + U32(22) + U32(2) + U32(23) + U32(24) + U32(2) + U32(25) + U32(26) + U32(1),
     kNewSurface + "compositing_flag 1\ninputs 2\n"
                   "\t\tcolour 0 0 0 1 input 21\n\t\ttransparency 0 0 0 1 input 23\n\t\tglow 0 0 0 1 input 25\n\n"
                   "\t\tcolour 0 0 0 1 input 22\n\t\ttransparency 0 0 0 1 input 24\n\t\tglow 0 0 0 1 input 26\n"},
    {"RAMP_SHADER", 15, kOldText, kOldSurfaceBinary, kNewMaterial + "\ttransparency 0 0 0 1 input 0\n" + kEmptyRamps},
};

} // namespace

class MaterialTest : public LibraryTest {};

TEST_F(MaterialTest, EveryKindWritesItsDefaultBodyAndSize) {
    for (const MaterialKind& kind : kKinds) {
        SCOPED_TRACE(kind.keyword);
        XModel model;
        XBase* node = model.CreateNode(kind.type);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(VRQTest::AsciiOf(model), kHeader + Chunk(kind.keyword, "node1", 1, kind.body));
        // For the Lambert this is 19 + 145 = 164 bytes. An input record is its name plus 22 bytes,
        // 2 for the name's length, 16 for the colour and 4 for the id, so renaming an input
        // changes the size.
        EXPECT_EQ(node->GetDataSize(), 8 + 2 + 5 + 4 + kind.payload);
        EXPECT_TRUE(VRQTest::SizesMatchBytes(model));
    }
}

TEST_F(MaterialTest, EveryKindRoundTripsChangedValuesInBothForms) {
    for (const MaterialKind& kind : kKinds) {
        SCOPED_TRACE(kind.keyword);
        // Values such as 0.5, 0.375 and 12.5 are exact in binary floating point; 0.1, 0.2 and 0.3
        // are not, and must still print as they were written.
        std::string body = Replaced(kind.body, "hw_shader 0", "hw_shader 3");
        body = Replaced(body, "colour 0.65 0.65 0.65 1 input 0", "colour 0.5 0.25 0.125 0.75 input 2");
        body = Replaced(body, "transparency 0 0 0 1 input 0", "transparency 0.1 0.2 0.3 0.4 input 3");
        body = Replaced(body, "bump_map 0", "bump_map 2");
        body = Replaced(body, "env_map 0", "env_map 3");
        body = Replaced(body, "specular_colour 0 0 0 1", "specular_colour 1 0.5 0 1");
        body = Replaced(body, "roughness 0", "roughness 0.375");
        body = Replaced(body, "tangentv 0 0 0 0", "tangentv 0 1 0 0.5");
        body = Replaced(body, "anisotropic_reflectivity 0", "anisotropic_reflectivity 1");
        body = Replaced(body, "compositing_flag 0", "compositing_flag 1");
        body = Replaced(body, "shininess 0", "shininess 12.5");
        body = Replaced(body, "eccentricity 0", "eccentricity 0.25");
        // The body refers to ids 2 and 3, so two nodes with these ids are put in the file with it.
        std::string chunks = Chunk("HW_SHADER", "hw", 3, "") + Chunk("HW_SHADER", "tex", 2, "") +
                             Chunk(kind.keyword, "m", 5, body);
        XModel model, back;
        // The material stands last in the input but is expected first in the output, so the
        // expected text is given separately from the one that is read.
        EXPECT_TRUE(VRQTest::RoundTripsInBothForms(model, kHeader + chunks, Chunk(kind.keyword, "m", 5, body) +
                                                                                Chunk("HW_SHADER", "hw", 3, "") +
                                                                                Chunk("HW_SHADER", "tex", 2, ""),
                                                   TempPath(std::string(kind.keyword) + ".vrq"), back))
            << log.All();
    }
}

TEST_F(MaterialTest, VersionThreeTextLoadsWithItsRenamesAndDropsAndSavesAsVersionFour) {
    for (const OldLayout& old : kOldLayouts) {
        SCOPED_TRACE(old.keyword);
        XModel model;
        // Ids 11 to 18 belong to no node in this text. They must survive the load as plain
        // numbers, or the saved lines would show 0.
        ASSERT_EQ(VRQTest::ReadText(model, kOldHeader + Chunk(old.keyword, "m", 5, old.text)), 0) << log.All();
        std::string saved = VRQTest::AsciiOf(model);
        EXPECT_EQ(saved, kHeader + Chunk(old.keyword, "m", 5, old.body));
        auto* material = NodeCast<XMaterial>(model.FindNode("m"));
        ASSERT_NE(material, nullptr);
        // Text readers keep the names the inputs were made with.
        EXPECT_EQ(material->GetInput(0)->GetName(), "colour");
        XModel again;
        ASSERT_EQ(VRQTest::ReadText(again, saved), 0) << log.All();
        // The saved text is loaded and saved once more, which shows that the upgraded form is
        // stable and not just written once.
        EXPECT_EQ(VRQTest::WithoutWriterLines(VRQTest::AsciiOf(again)), VRQTest::WithoutWriterLines(saved));
    }
}

TEST_F(MaterialTest, VersionThreeBinaryBodiesLoadWithTheirRenamesAndDrops) {
    for (const OldLayout& old : kOldLayouts) {
        SCOPED_TRACE(old.keyword);
        XModel model;
        // A bare body has no file header, so the version must be set by hand before the read for
        // the old layout to be chosen. It goes back to 4 before the body is written for the
        // comparison.
        model.SetFileVersion(3);
        XBase* node = model.CreateNode(old.type);
        ASSERT_TRUE(VRQTest::ReadBinaryBody(*node, kBasePart + old.binary)) << log.All();
        model.SetFileVersion(4);
        EXPECT_EQ(VRQTest::BodyOf(*node), old.body);
        // The node was made under another name and id. Both are replaced by those in the base
        // part, which the body reader takes before the class's own data.
        EXPECT_EQ(node->Name(), "m");
        EXPECT_EQ(node->GetId(), 5u);
    }
}

TEST_F(MaterialTest, VersionThreeBinaryNamesTheLambertFamilyChecksAndTheRestRenames) {
    struct Case {
        int type;
        std::string binary;
        bool loads;
    };
    // Trailing fields are supplied where a kind has them, two floats for the Blinn and three empty
    // lists and a flag for the layered shader, so that a failure comes from the name and not from
    // short input. "Color" failing shows that the comparison minds the case.
    const Case cases[] = {
        // The Lambert family needs its first three old names exactly.
        {10, OldRecords("ambient_colour", "color", "specular_color"), false},
        {10, OldRecords("ambient_color", "Color", "specular_color"), false},
        {10, OldRecords("ambient_color", "color", "specular"), false},
        {9, OldRecords("ambient_color", "color", "specular_colour") + F32(0) + F32(0), false},
        // The surface shaders take any first name but need "color" second.
        {13, OldRecords("anything", "color", "x"), true},
        {16, OldRecords("ambient_color", "colour", "specular_color"), false},
        {14, OldRecords("a", "colour", "c") + U32(0) + U32(0) + U32(0) + U32(0), false},
        // The ramp shader keeps whatever name the colour record has.
        {15, OldRecords("a", "colour", "c"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        XModel model;
        model.SetFileVersion(3);
        XBase* node = model.CreateNode(c.type);
        EXPECT_EQ(VRQTest::ReadBinaryBody(*node, kBasePart + c.binary), c.loads);
    }
}

TEST_F(MaterialTest, AVersionThreeBinaryFileLoadsAndSavesInVersionFour) {
    XModel model;
    XBase* node = model.CreateNode(11);
    // The one-letter name gives the base part the length that the offsets below count on.
    model.SetNodeName(node, "m");
    std::string bytes = VRQTest::BinaryBytes(model, TempPath("v4.vrq"));
    ASSERT_FALSE(bytes.empty());
    // Put the old body in place of the new one and mark the file as version 3.
    uint32_t size = node->GetDataSize();
    // The search looks for type 11 as its two low bytes, least significant first. The length is
    // given because the string holds a zero byte, at which it would otherwise end.
    size_t chunk = bytes.find(std::string("\x0b\0", 2));
    ASSERT_NE(chunk, std::string::npos);
    uint32_t stored = 0;
    std::memcpy(&stored, &bytes[chunk + 4], 4);
    // The two bytes could also occur elsewhere in the file. Finding the node's size four bytes
    // further on confirms that this is the start of the chunk.
    ASSERT_EQ(stored, size);
    // These 15 bytes, the chunk header, name length, "m" and id, are the same in both versions and
    // are kept.
    const size_t base = 8 + 2 + 1 + 4;
    // The stored size counts the chunk header as well, so the base is added to the length of the
    // old body.
    uint32_t oldSize = static_cast<uint32_t>(base + kOldLambertBinary.size());
    // The tail is taken from the end of the new chunk by its old size, so whatever follows the
    // chunk in the file stays in place behind the shorter or longer body.
    bytes = bytes.substr(0, chunk + base) + kOldLambertBinary + bytes.substr(chunk + size);
    std::memcpy(&bytes[chunk + 4], &oldSize, 4);
    bytes.replace(5, 3, "003");
    std::string path = TempPath("v3.vrq");
    VRQTest::WriteFile(path, bytes);
    XModel older;
    ASSERT_EQ(older.Load(path), 0) << log.All();
    auto* phong = NodeCast<XPhong>(older.FindNode("m"));
    ASSERT_NE(phong, nullptr) << log.All();
    // The file says "ambient_color" and "specular_color", so the reader must rename the inputs,
    // and it must place the third old record at index 5.
    EXPECT_EQ(phong->GetInput(1)->GetName(), "ambient_colour");
    EXPECT_EQ(phong->GetInput(5)->GetName(), "specular_colour");
    // The 7 comes from the shininess word that the records share, not from a field added for the
    // Phong.
    EXPECT_FLOAT_EQ(phong->GetShininess(), 7);
    EXPECT_EQ(VRQTest::BodyOf(*phong), kNewSpecular + "\tshininess 7\n");
    XModel back;
    ASSERT_EQ(VRQTest::BinaryRoundTrip(older, TempPath("again.vrq"), back), 0);
    EXPECT_EQ(VRQTest::ChunksOf(back), VRQTest::ChunksOf(older));
}

TEST_F(MaterialTest, MismatchedKeysNameTheKeyAndTheClassThatReadsIt) {
    struct Case {
        int type;
        int version;
        std::string body;
        const char* message;
    };
    // The class in the message tells which level was reading: in version 4 the channel lines are
    // read by ShadingNode and the rest by the class that owns the key, while in version 3 the
    // concrete class reads the whole body. So a Lambert refuses the specular line there, and a
    // PhongE refuses a body without it.
    const Case cases[] = {
        {10, 4, Replaced(kLambertLines, "\thw_shader 0\n", ""), "Expected hw_shader got colour [Material:"},
        {10, 4, Replaced(kLambertLines, " input 0\n\tambient", " tex 0\n\tambient"), "Expected input got tex [ShadingNode:"},
        {10, 4, Replaced(kLambertLines, "ambient_colour", "ambient"), "Expected ambient_colour got ambient [ShadingNode:"},
        {10, 4, Replaced(kLambertLines, "env_map", "environment"), "Expected env_map got environment [Lambert:"},
        {9, 4, kSpecularLines + "\tspecular_roll_off 0\n", "Expected eccentricity got specular_roll_off [Blinn:"},
        {14, 4, kSurfaceLines + "\tinputs 0\n", "Expected compositing_flag got inputs [LayeredShader:"},
        {15, 4, kSurfaceLines + "\tcolour_ramp 0\n\tspecular 0\n", "Expected specular_ramp got specular [RampShader:"},
        // Old bodies name the class whose layout is read.
        {10, 3, kOldText, "Expected incandescence got specular_color [Lambert:"},
        {12, 3, kOldLambertText, "Expected specular_color got incandescence [PhongE:"},
        {8, 3, Replaced(kOldText, "tex 12", "input 12"), "Expected tex got input [Anisotropic:"},
        {16, 3, Replaced(kOldText, "hw_shader", "hardware"), "Expected hw_shader got hardware [UseBackgroundShader:"},
        {15, 3, Replaced(kOldText, "color 0.2", "colour 0.2"), "Expected color got colour [RampShader:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        log.messages.clear();
        XModel model;
        // The version has to be set before the body is read, since it decides which of the two
        // layouts is expected.
        model.SetFileVersion(c.version);
        XBase* node = model.CreateNode(c.type);
        EXPECT_FALSE(VRQTest::ReadBody(*node, c.body));
        EXPECT_TRUE(log.Has(kLogError, c.message)) << log.All();
    }
}

TEST_F(MaterialTest, NamesOfInputLinesCompareWithoutCaseAndStayAsMade) {
    XModel model;
    XBase* node = model.CreateNode(16);
    // Keys are accepted in any case, but the writer uses the names the inputs were created with,
    // so the mixed case of the source is not kept.
    ASSERT_TRUE(VRQTest::ReadBody(*node, "\tHW_SHADER 2\n\tColour 0.5 0.5 0.5 1 INPUT 4\n")) << log.All();
    EXPECT_EQ(VRQTest::BodyOf(*node), "\thw_shader 2\n\tcolour 0.5 0.5 0.5 1 input 4\n");
}

TEST_F(MaterialTest, TruncatedBodiesFailInBothForms) {
    for (const MaterialKind& kind : kKinds) {
        SCOPED_TRACE(kind.keyword);
        XModel model;
        XBase* full = model.CreateNode(kind.type);
        std::string bytes = VRQTest::BinaryBodyOf(*full);
        ASSERT_FALSE(bytes.empty());
        // Every proper prefix is tried, the empty one included, so a reader that skips the result
        // of even a single transfer is caught. A new node is made for each cut, so nothing is left
        // over from the one before.
        for (size_t cut = 0; cut < bytes.size(); ++cut) {
            XBase* node = model.CreateNode(kind.type);
            EXPECT_FALSE(VRQTest::ReadBinaryBody(*node, bytes.substr(0, cut))) << cut;
        }
        // Text: every body without its last value.
        std::string text = kind.body.substr(0, kind.body.find_last_of(' '));
        EXPECT_FALSE(VRQTest::ReadBody(*model.CreateNode(kind.type), text));
        EXPECT_FALSE(VRQTest::ReadBody(*model.CreateNode(kind.type), ""));
    }
}

TEST_F(MaterialTest, HardwareShaderTakesOnlyHardwareShaders) {
    XModel model;
    auto* lambert = NodeCast<XLambert>(model.CreateNode(10));
    XBase* shader = model.CreateNode(18);
    XBase* other = model.CreateNode(13);
    EXPECT_EQ(lambert->GetHardwareShader(), nullptr);
    EXPECT_TRUE(lambert->SetHardwareShader(shader));
    EXPECT_EQ(lambert->GetHardwareShader(), shader);
    // Null is refused here, so the setter cannot clear the shader, unlike SetBumpMap, where null
    // stores 0. A refused call leaves the earlier shader in place.
    EXPECT_FALSE(lambert->SetHardwareShader(nullptr));
    EXPECT_FALSE(lambert->SetHardwareShader(other));
    EXPECT_EQ(lambert->GetHardwareShader(), shader);
    // A hardware shader that dies is no input: its id stays.
    for (const auto& entry : model.Nodes()) entry.second->NodeDeath(shader->GetId());
    // The loop just announces the death; the shader itself is still in the model, so the kept id
    // can still be resolved to it.
    EXPECT_EQ(lambert->GetHardwareShader(), shader);
}

TEST_F(MaterialTest, BumpAndEnvironmentMapsStoreAnyNodeOfTheModel) {
    XModel model, elsewhere;
    auto* lambert = NodeCast<XLambert>(model.CreateNode(10));
    XBase* bump = model.CreateNode(3);
    XBase* env = model.CreateNode(5);
    XBase* surface = model.CreateNode(13);
    ASSERT_NE(bump, nullptr);
    ASSERT_NE(env, nullptr);
    EXPECT_TRUE(lambert->SetBumpMap(bump));
    EXPECT_TRUE(lambert->SetEnvMap(env));
    EXPECT_EQ(lambert->GetBumpMap(), bump);
    EXPECT_EQ(lambert->GetEnvMap(), env);
    // A node of another model is refused, since the map is held as an id, which has meaning just
    // within its own model.
    EXPECT_FALSE(lambert->SetBumpMap(elsewhere.CreateNode(3)));
    EXPECT_EQ(lambert->GetBumpMap(), bump);
    // Another kind of node is stored, but is no bump map.
    EXPECT_TRUE(lambert->SetBumpMap(surface));
    // The setter does not look at the type but the getter does, so null here does not mean that
    // nothing is stored. The text below still shows the surface shader's id.
    EXPECT_EQ(lambert->GetBumpMap(), nullptr);
    EXPECT_NE(VRQTest::BodyOf(*lambert).find("\tbump_map " + std::to_string(surface->GetId()) + "\n"),
              std::string::npos);
    EXPECT_TRUE(lambert->SetBumpMap(nullptr));
    EXPECT_NE(VRQTest::BodyOf(*lambert).find("\tbump_map 0\n"), std::string::npos);
}

TEST_F(MaterialTest, DeathClearsTheBumpMapButNotTheUnregisteredEnvironmentMap) {
    XModel model;
    auto* lambert = NodeCast<XLambert>(model.CreateNode(10));
    XBase* bump = model.CreateNode(3);
    XBase* env = model.CreateNode(5);
    lambert->SetBumpMap(bump);
    lambert->SetEnvMap(env);
    // Each death is announced to all nodes of the model, the Lambert among them, without deleting
    // anything. The bump map's id is cleared to 0 and the environment map's id stays.
    for (XBase* dying : {bump, env})
        for (const auto& entry : model.Nodes()) entry.second->NodeDeath(dying->GetId());
    std::string body = VRQTest::BodyOf(*lambert);
    EXPECT_NE(body.find("\tbump_map 0\n"), std::string::npos) << body;
    EXPECT_NE(body.find("\tenv_map " + std::to_string(env->GetId()) + "\n"), std::string::npos) << body;
}

TEST_F(MaterialTest, BlinnShininessFollowsTheEccentricityInBothForms) {
    XModel model;
    auto* blinn = NodeCast<XBlinn>(model.CreateNode(9));
    EXPECT_EQ(blinn->GetShininess(), 0);
    // The index relies on the Blinn being the second row of kKinds.
    ASSERT_TRUE(VRQTest::ReadBody(*blinn, Replaced(kKinds[1].body, "eccentricity 0", "eccentricity 0.3")));
    // Both results in this test fit 90 * (1 - eccentricity): 0.3 gives 63 and 0.5 gives 45. A new
    // node still reports 0, because nothing has been computed yet.
    EXPECT_NEAR(blinn->GetShininess(), 63, 1e-4);
    // The value 1 cannot come from this eccentricity, so it shows which of the next steps
    // recomputes the shininess and which leaves it alone.
    blinn->SetShininess(1);
    // Writing text leaves it; a binary transfer in either direction sets it.
    VRQTest::BodyOf(*blinn);
    EXPECT_EQ(blinn->GetShininess(), 1);
    // Writing binary changes the node: the shininess set by hand is lost, even though the call
    // looks like a plain read of the object.
    std::string bytes = VRQTest::BinaryBodyOf(*blinn);
    EXPECT_NEAR(blinn->GetShininess(), 63, 1e-4);
    auto* read = NodeCast<XBlinn>(model.CreateNode(9));
    ASSERT_TRUE(VRQTest::ReadBinaryBody(*read, bytes));
    EXPECT_NEAR(read->GetShininess(), 63, 1e-4);
    // An old body's shininess word gives way to the computed one.
    model.SetFileVersion(3);
    // The old records hold 7 as shininess and the eccentricity of 0.5 follows them, so 45 shows
    // that the computed value wins.
    ASSERT_TRUE(VRQTest::ReadBinaryBody(*read, kBasePart + kOldLambertBinary + F32(0.5f) + F32(0)));
    EXPECT_NEAR(read->GetShininess(), 45, 1e-4);
}

TEST_F(MaterialTest, ClonesCarryEveryChannelAndOwnField) {
    for (const OldLayout& old : kOldLayouts) {
        SCOPED_TRACE(old.keyword);
        XModel model;
        XBase* source = model.CreateNode(old.type);
        // The version-4 bodies of the old-layout table serve as the source because nearly all
        // their values differ from the defaults, and the layered one brings two layers. A field
        // left out of the copy would be written with its default and break the comparison.
        ASSERT_TRUE(VRQTest::ReadBody(*source, old.body)) << log.All();
        XBase* copy = source->Clone();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(VRQTest::BodyOf(*copy), old.body);
        EXPECT_NE(copy->GetId(), source->GetId());
    }
}

TEST_F(MaterialTest, ListInstancesLeavesTheListAsItIsForAnUnusedMaterial) {
    XModel model;
    auto* material = NodeCast<XMaterial>(model.CreateNode(10));
    XArray<XInstance*> list;
    // The null entry marks a list that is already in use. It must still be there afterwards, so
    // the call may append but must not clear, and finding no instance still counts as success.
    list.PushBack(nullptr);
    EXPECT_TRUE(material->ListInstances(list));
    EXPECT_EQ(list.Size(), 1u);
}

TEST_F(MaterialTest, CustomMaterialsBeginWithTheMaterialPart) {
    // The definition makes a new chunk keyword known, so it has to stand before the chunk that
    // uses it. It adds no fields, which leaves the material part as the whole body.
    const std::string definition = "NEW_NODE\n{\n\tbase_type material\n\ttype_name myMaterial\n\theader MY_MAT\n}\n";
    const std::string chunk = Chunk("MY_MAT", "m", 5, "\thw_shader 2\n\tcolour 0.5 0.25 1 1 input 3\n");
    XModel model;
    ASSERT_EQ(VRQTest::ReadText(model, kHeader + definition + chunk), 0) << log.All();
    auto* material = NodeCast<XMaterial>(model.FindNode("m"));
    ASSERT_NE(material, nullptr);
    XColour diffuse;
    material->GetDiffuse(diffuse);
    EXPECT_EQ(diffuse, XColour(0.5f, 0.25f, 1, 1));
    // The definition is written back too, ahead of the node, so the saved file can be read without
    // knowing the type beforehand.
    EXPECT_EQ(VRQTest::AsciiOf(model), kHeader + definition + chunk);
    XModel bare;
    // An empty body is not taken as defaults. The reader asks for hw_shader and gets the closing
    // brace, which it reports as the word found.
    EXPECT_NE(VRQTest::ReadText(bare, kHeader + definition + Chunk("MY_MAT", "m", 5, "")), 0);
    EXPECT_TRUE(log.Has(kLogError, "Expected hw_shader got } [Material:")) << log.All();
}
