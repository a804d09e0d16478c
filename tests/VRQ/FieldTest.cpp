// Fields: the common field part with its volume lines and version cut-off,
// the nine kinds' own parameters in both forms, the shape list, deaths, copies.
#include "TestSupport.h"

#include "VRQ/Drag.h"
#include "VRQ/Field.h"
#include "VRQ/Turbulence.h"
#include "VRQ/VolumeAxis.h"

using namespace VRQ;
using VRQTest::BodyOf;
using VRQTest::LibraryTest;
using VRQTest::ReadText;
using VRQTest::TransformChunk;
using VRQTest::kHeader;

// Adds nothing to the shared fixture. Each test builds its own models, so node names and ids never
// carry over from one test to the next.
class FieldTest : public LibraryTest {};

namespace {

// The common field part exactly as a new node writes it. Bodies are compared as whole strings, so
// the blank lines before the volume keys matter as much as the values. The sweep is a full turn, 2
// pi, in six significant digits.
const std::string kFieldLines =
    "\tmagnitude 1\n\tattenuation 0\n\tmax_distance 10\n\tuse_max_distance 0\n\tper_vertex 0\n"
    "\n\tvolume_shape NONE\n\n\tvolume_exclusion 0\n\n\tvolume_offset 0 0 0\n\n\tvolume_sweep 6.28319\n"
    "\n\tinner_radius 0.5\n";

// What one field kind adds after the common part: its default text lines and the size of the same
// values in binary. For the drag field that is a vector of 12 bytes and a flag of 1, giving 13. A
// new parameter has to change both ownLines and ownBytes.
struct Kind {
    int type;
    const char* keyword;
    const char* ownLines;
    uint32_t ownBytes;
};
// The order matters: the round-trip test names its nodes f1, f2 and so on by position, and the
// mismatch test takes the volume axis lines from index 7.
const Kind kKinds[] = {
    {105, "AIR_FIELD",
     "\tdirection 0 1 0\n\tspeed 1\n\tinherit_velocity 0\n\tinherit_rotation 0\n\tcomponent_only 0\n\tspread 0\n"
     "\tenable_spread 0\n",
     27},
    {106, "DRAG_FIELD", "\tdirection 0 1 0\n\tuse_direction 0\n", 13},
    {107, "GRAVITY_FIELD", "\tdirection 0 -1 0\n", 12},
    {108, "NEWTON_FIELD", "\tmin_distance 0\n", 4},
    {109, "RADIAL_FIELD", "\tradial_type 0\n", 4},
    {110, "TURBULENCE_FIELD", "\tfrequency 1\n\tphase 0 0 0\n", 16},
    {111, "UNIFORM_FIELD", "\tdirection 0 0 0\n", 12},
    {112, "VOLUME_AXIS_FIELD",
     "\tdirection 1 0 0\n\tdirectional_speed 0\n\tinvert_attenuation 0\n\tspeed_along_axis 0\n"
     "\tspeed_around_axis 0\n\tspeed_away_from_axis 0\n\tspeed_away_from_center 0\n\tturbulence 0\n"
     "\tturbulence_speed 0\n\tturbulence_frequency 0 0 0\n\tturbulence_offset 0 0 0\n\tdetail_turbulence 0\n",
     69},
    {113, "VORTEX_FIELD", "\taxis 0 0 0\n", 12},
};

// The field part of a version-3 body: no volume lines.
const std::string kOldFieldLines =
    "\tmagnitude 2\n\tattenuation 0.5\n\tmax_distance 3\n\tuse_max_distance 1\n\tper_vertex 1\n";

} // namespace

TEST_F(FieldTest, EveryKindWritesItsDefaultBodyAndSize) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.keyword);
        XModel model;
        XBase* node = model.CreateNode(kind.type);
        ASSERT_NE(node, nullptr);
        uint32_t boneSize = 0;
        // A plain bone body under the same name gives the inherited text and size, so the checks
        // below isolate what the field classes add.
        std::string bone = VRQTest::BareBodyOf<XBone>(model, node->Name(), &boneSize);
        EXPECT_EQ(BodyOf(*node), bone + kFieldLines + kind.ownLines);
        // The 39 bytes are the common field part: three floats and two flags make 14, then the
        // volume type, exclusion flag, offset, sweep and radius make 4 + 1 + 12 + 4 + 4 = 25. An
        // air field adds 27 more, so it is 66 bytes larger than its bone.
        EXPECT_EQ(node->GetDataSize(), boneSize + 39 + kind.ownBytes);
        for (int base : {86, 103, kind.type}) EXPECT_EQ(node->HasFn(base), node) << base;
        // The size is that of a version-4 payload whatever version the model holds.
        model.SetFileVersion(3);
        EXPECT_EQ(node->GetDataSize(), boneSize + 39 + kind.ownBytes);
    }
}

TEST_F(FieldTest, EveryKindRoundTripsInBothForms) {
    std::string chunks;
    uint32_t id = 1;
    for (const Kind& kind : kKinds) {
        // Every value here differs from the default, so a value lost on the way shows up instead
        // of being hidden by the constructor's own setting.
        std::string lines =
            "\tmagnitude 2.5\n\tattenuation 0.5\n\tmax_distance 7\n\tuse_max_distance 1\n\tper_vertex 1\n"
            "\n\tvolume_shape SPHERE\n\n\tvolume_exclusion 1\n\n\tvolume_offset 1 2 3\n\n\tvolume_sweep 10\n"
            "\n\tinner_radius 0.25\n";
        chunks += TransformChunk(kind.keyword, "f" + std::to_string(id), id, lines + kind.ownLines);
        ++id;
    }
    XModel model, back;
    ASSERT_EQ(ReadText(model, kHeader + chunks), 0) << log.All();
    // The kinds' own lines above are all defaults, so two of them are changed through setters.
    // This has to come before the text is taken, as that text is the expected result for both
    // forms.
    NodeCast<XDrag>(model.FindNode("f2"))->SetUseDirection(true);
    NodeCast<XVolumeAxis>(model.FindNode("f8"))->SetTurbulenceOffset(XVector3(4, 5, 6));
    std::string text = VRQTest::ChunksOf(model);
    ASSERT_TRUE(VRQTest::RoundTripsInBothForms(model, kHeader + text, text, TempPath("fields.vrq"), back))
        << log.All();
    auto* field = NodeCast<XField>(back.FindNode("f1"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetVolumeType(), uint32_t(kFieldVolumeSphere));
    // The reader keeps a sweep as it comes.
    EXPECT_EQ(field->GetSweepAngle(), 10.0f);
    EXPECT_EQ(NodeCast<XVolumeAxis>(back.FindNode("f8"))->GetTurbulenceOffset(), XVector3(4, 5, 6));
}

TEST_F(FieldTest, VersionThreeBodiesLoadInBothForms) {
    // The old layout lacks the volume lines and gives the turbulence phase as one number; the
    // gravity field has the same own line in both versions.
    const std::string chunks = TransformChunk("TURBULENCE_FIELD", "t", 1, kOldFieldLines + "\tfrequency 2\n\tphase 0.5\n", 3) +
                               TransformChunk("GRAVITY_FIELD", "g", 2, kOldFieldLines + "\tdirection 0 0 -9.8\n", 3);
    XModel model;
    ASSERT_EQ(VRQTest::ReadVersion3Text(model, chunks), 0) << log.All();
    auto* turbulence = NodeCast<XTurbulence>(model.FindNode("t"));
    ASSERT_NE(turbulence, nullptr);
    // The single phase number is spread over all three components.
    EXPECT_EQ(turbulence->GetPhase(), XVector3(0.5f, 0.5f, 0.5f));
    // Volume values missing from the old layout keep the defaults of a new node.
    EXPECT_EQ(turbulence->GetVolumeType(), uint32_t(kFieldVolumeNone));
    EXPECT_EQ(turbulence->GetSweepAngle(), kFullSweep);
    EXPECT_EQ(turbulence->GetSectionRadius(), 0.5f);
    EXPECT_TRUE(turbulence->GetPerVertex());
    // Saved in the version-4 layout.
    std::string saved = VRQTest::ChunksOf(model);
    EXPECT_NE(saved.find("\tper_vertex 1\n\n\tvolume_shape NONE\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\tfrequency 2\n\tphase 0.5 0.5 0.5\n"), std::string::npos) << saved;
    XModel back;
    ASSERT_EQ(VRQTest::BinaryRoundTrip(model, TempPath("old.vrq"), back), 0) << log.All();
    EXPECT_EQ(VRQTest::ChunksOf(back), saved);

    // The same single phase in a version-4 text runs into the next key.
    XModel current;
    EXPECT_EQ(ReadText(current, kHeader + TransformChunk("TURBULENCE_FIELD", "t", 1,
                                                         kFieldLines + "\tfrequency 2\n\tphase 0.5\n")),
              4);

    // A version-3 binary payload: no volume fields, one phase float.
    turbulence->SetPhase(XVector3(0.25f, 9, 9));
    // The turbulence part is the last 16 bytes of the body: the frequency in 4 and the phase in
    // 12. Taking 8 bytes from there keeps the frequency and the first phase component, which is
    // all that version 3 stores.
    std::string bytes = VRQTest::BinaryBodyOf(*turbulence);
    // The 14 bytes are the field values that come before the volume part, the only common ones a
    // version-3 payload holds.
    const std::string common = VRQTest::VersionThreeBoneBody(*turbulence, 14);
    std::string old = common + bytes.substr(bytes.size() - 16, 8);
    XModel oldModel;
    // The version must be set before the read, because the body carries no version of its own and
    // the reader picks the layout from the model.
    oldModel.SetFileVersion(3);
    XTurbulence read(&oldModel);
    ASSERT_TRUE(VRQTest::ReadBinaryBody(read, old)) << log.All();
    EXPECT_EQ(read.GetFrequency(), 2.0f);
    EXPECT_EQ(read.GetPhase(), XVector3(0.25f, 0.25f, 0.25f));
    EXPECT_EQ(read.GetVolumeType(), uint32_t(kFieldVolumeNone));
    // Written again, the node takes the full version-4 size, although its model still says version
    // 3.
    EXPECT_EQ(VRQTest::BinaryBodyOf(read).size(), bytes.size());
}

TEST_F(FieldTest, VolumeWordsAndSweep) {
    XModel model;
    auto* field = NodeCast<XField>(model.CreateNode(106));
    ASSERT_NE(field, nullptr);
    std::string bone = VRQTest::BareBodyOf<XBone>(model, field->Name());
    // Builds a complete drag body with another volume word in place of NONE, the only spot where
    // those four letters occur in the common lines.
    auto withShape = [&](const char* word) {
        std::string lines = kFieldLines;
        lines.replace(lines.find("NONE"), 4, word);
        return bone + lines + "\tdirection 0 1 0\n\tuse_direction 0\n";
    };
    ASSERT_TRUE(VRQTest::ReadBody(*field, withShape("SPHERE"))) << log.All();
    EXPECT_EQ(field->GetVolumeType(), uint32_t(kFieldVolumeSphere));
    // Volume words are case-sensitive, unlike keys. An unknown word does not fail the read: it
    // logs a warning, and the type is still the sphere from the read before.
    ASSERT_TRUE(VRQTest::ReadBody(*field, withShape("sphere")));
    EXPECT_EQ(field->GetVolumeType(), uint32_t(kFieldVolumeSphere));
    EXPECT_TRUE(log.Has(kLogWarning, "Unknown volume type for XField - \"sphere\"")) << log.All();

    // The setter takes a number outside the known types, and the writer falls back to NONE for it.
    field->SetVolumeType(9);
    EXPECT_NE(BodyOf(*field).find("\tvolume_shape NONE\n"), std::string::npos);
    field->SetVolumeType(kFieldVolumeTorus);
    EXPECT_NE(BodyOf(*field).find("\tvolume_shape TORUS\n"), std::string::npos);

    // The setter clamps to the range from 0 to a full turn, so 10 becomes kFullSweep and -1
    // becomes 0. A file's value is not clamped: the round-trip test reads 10 back unchanged.
    field->SetSweepAngle(10);
    EXPECT_EQ(field->GetSweepAngle(), kFullSweep);
    field->SetSweepAngle(-1);
    EXPECT_EQ(field->GetSweepAngle(), 0.0f);
    field->SetSweepAngle(1);
    EXPECT_EQ(field->GetSweepAngle(), 1.0f);
}

TEST_F(FieldTest, MismatchesNameTheKindsSource) {
    // A body that must fail to load, with the start of the message expected in the log. A null
    // error means that only the result code is checked.
    struct Case {
        const char* keyword;
        std::string lines;
        const char* error;
    };
    // Drops the 14 characters of the turbulence line, so the reader meets turbulence_speed where
    // it wants turbulence. The search includes the space and value, which keeps it from matching
    // the longer keys that start alike.
    std::string axis = kKinds[7].ownLines;
    axis.replace(axis.find("\tturbulence 0\n"), 14, "");
    const Case cases[] = {
        {"AIR_FIELD", "\tmagnitude 1\n\tmax_distance 1\n", "Expected attenuation got max_distance [Field:"},
        {"AIR_FIELD", kFieldLines + "\tspeed 1\n", "Expected direction got speed [Air:"},
        {"DRAG_FIELD", kFieldLines + "\tDIRECTION 0 1 0\n\tdirection 0\n", "Expected use_direction got direction [Drag:"},
        {"NEWTON_FIELD", kFieldLines + "\tmin 0\n", "Expected min_distance got min [Newton:"},
        {"RADIAL_FIELD", kFieldLines + "\ttype 0\n", "Expected radial_type got type [Radial:"},
        {"TURBULENCE_FIELD", kFieldLines + "\tphase 0 0 0\n", "Expected frequency got phase [Turbulence:"},
        {"UNIFORM_FIELD", kFieldLines + "\taxis 0 0 0\n", "Expected direction got axis [Uniform:"},
        {"VOLUME_AXIS_FIELD", kFieldLines + axis, "Expected turbulence got turbulence_speed [VolumeAxis:"},
        {"VORTEX_FIELD", kFieldLines + "\tdirection 0 0 0\n", "Expected axis got direction [Vortex:"},
        {"GRAVITY_FIELD", kFieldLines + "\tdirection 0 -1\n", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        // Messages pile up in the shared log, so without this an earlier case could satisfy a
        // later check.
        log.messages.clear();
        XModel model;
        EXPECT_EQ(ReadText(model, kHeader + TransformChunk(c.keyword, "f", 1, c.lines)), 4);
        if (c.error) {
            EXPECT_TRUE(log.Has(kLogError, c.error)) << log.All();
        }
    }
    // The upper-case key of the drag case alone is fine.
    XModel model;
    EXPECT_EQ(ReadText(model, kHeader + TransformChunk("DRAG_FIELD", "f", 1,
                                                       kFieldLines + "\tDIRECTION 0 1 0\n\tuse_direction 1\n")),
              0);

    // Every cut of a binary field payload after the bone part fails.
    auto* axisField = NodeCast<XVolumeAxis>(model.CreateNode(112));
    const std::string bytes = VRQTest::BinaryBodyOf(*axisField);
    uint32_t boneSize = 0;
    VRQTest::BareBodyOf<XBone>(model, axisField->Name(), &boneSize);
    // The loop ends one byte short of the full payload, and each cut is read into a fresh node so
    // that nothing remains from the previous attempt.
    for (size_t cut = boneSize - 8; cut < bytes.size(); ++cut) {
        XVolumeAxis read(&model);
        EXPECT_FALSE(VRQTest::ReadBinaryBody(read, bytes.substr(0, cut))) << cut;
    }
}

TEST_F(FieldTest, ShapeListDeathAndCopy) {
    XModel model;
    auto* field = NodeCast<XDrag>(model.CreateNode(106));
    XBase* mesh = model.CreateNode(28);
    XBase* particles = model.CreateNode(40);
    XBase* bone = model.CreateNode(86);
    EXPECT_TRUE(field->AddShape(mesh));
    // Only geometry is accepted as a shape; a bone or a null pointer is refused and leaves the
    // list as it was.
    EXPECT_FALSE(field->AddShape(bone));
    EXPECT_FALSE(field->AddShape(nullptr));
    EXPECT_TRUE(field->AddShape(particles));
    EXPECT_EQ(field->GetNumShapes(), 2u);
    EXPECT_EQ(field->GetShape(1), particles);
    // An index past the end is harmless: the getter answers null and the removal false.
    EXPECT_EQ(field->GetShape(2), nullptr);
    EXPECT_FALSE(field->RemoveShape(2));

    // A death of one of two shapes runs the bone's step; of the last one it is false.
    EXPECT_TRUE(field->NodeDeath(mesh->GetId()));
    EXPECT_EQ(field->GetNumShapes(), 1u);
    EXPECT_FALSE(field->NodeDeath(particles->GetId()));
    EXPECT_EQ(field->GetNumShapes(), 0u);
    // The bone was never in the list, and a node that is no shape also gets false.
    EXPECT_FALSE(field->NodeDeath(bone->GetId()));

    // The list was emptied above, so a shape is added again; otherwise the check that the copy has
    // none would prove nothing.
    field->AddShape(particles);
    field->SetDirection(XVector3(0, 0, 1));
    field->SetUseDirection(true);
    field->SetMagnitude(4);
    field->SetVolumeOffset(XVector3(1, 1, 1));
    field->SetTranslate(XVector3(5, 0, 0));
    // Cloning carries over the values of every level, the drag's, the common field's and the
    // bone's, but not the shape list, so a copy starts out with no shapes.
    auto* copy = NodeCast<XDrag>(field->Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetDirection(), XVector3(0, 0, 1));
    EXPECT_TRUE(copy->GetUseDirection());
    EXPECT_EQ(copy->GetMagnitude(), 4.0f);
    EXPECT_EQ(copy->GetVolumeOffset(), XVector3(1, 1, 1));
    EXPECT_EQ(copy->GetTranslate(false), XVector3(5, 0, 0));
    EXPECT_EQ(copy->GetNumShapes(), 0u);
}
