/*
 * Builds small scenes from MEL, hands one node at a time to a field or emitter writer and compares
 * the text with whole chunks or single lines. The nodes are made first, then Collect takes the
 * options and gives the ids, and then WriteNode picks the writer from the node's API type; ids in
 * the expected text are looked up after the collection for that reason. The last test exports the
 * scene to a file instead, loads it through the SDK and reads the values back.
 */
#include <string>

#include "VRQ/Air.h"
#include "VRQ/Emitter.h"
#include "VRQ/Newton.h"
#include "VRQ/Turbulence.h"
#include "WriterFixture.h"

namespace {

// A row of the field table. The test gives the shared attributes the same values for each row, so
// `setup` and the key lines hold just what a kind adds to the common part.
struct FieldCase {
    const char* type;
    const char* keyword;
    const char* setup;  // MEL for the kind's own attributes, on the node "f"
    const char* keys3;  // the kind's lines in layout 3, under -scaling_factor 2
    const char* keys4;  // and in layout 4, when they differ (null: the same)
};

// Scaling factor 2 tells lengths from other numbers: an air speed of 2 is written as 4 and a
// newton minDistance of 0.5 as 1, while directions, frequencies and the speeds of the volume axis
// field keep their values. Turbulence is the one row with its own lines for layout 4: a phase of 1
// 2 3 gives the single number 3 in layout 3 and all three numbers in layout 4.
const FieldCase kFields[] = {
    {"airField", "AIR_FIELD",
     "setAttr f.direction 0 1 0; setAttr f.speed 2; setAttr f.inheritVelocity 0.25; setAttr f.inheritRotation 0;"
     "setAttr f.componentOnly 1; setAttr f.spread 0.75; setAttr f.enableSpread 1;",
     "\tdirection 0 1 0\n\tspeed 4\n\tinherit_velocity 0.25\n\tinherit_rotation 0\n\tcomponent_only 1\n"
     "\tspread 0.75\n\tenable_spread 1\n",
     nullptr},
    {"dragField", "DRAG_FIELD", "setAttr f.direction 1 0 0; setAttr f.useDirection 1;",
     "\tdirection 1 0 0\n\tuse_direction 1\n", nullptr},
    {"gravityField", "GRAVITY_FIELD", "setAttr f.direction 0 -1 0;", "\tdirection 0 -1 0\n", nullptr},
    {"newtonField", "NEWTON_FIELD", "setAttr f.minDistance 0.5;", "\tmin_distance 1\n", nullptr},
    {"radialField", "RADIAL_FIELD", "setAttr f.radialType 1;", "\tradial_type 1\n", nullptr},
    {"turbulenceField", "TURBULENCE_FIELD", "setAttr f.frequency 2; setAttr f.phase 1 2 3;",
     "\tfrequency 2\n\tphase 3\n", "\tfrequency 2\n\tphase 1 2 3\n"},
    {"uniformField", "UNIFORM_FIELD", "setAttr f.direction 1 0 0;", "\tdirection 1 0 0\n", nullptr},
    {"vortexField", "VORTEX_FIELD", "setAttr f.axis 0 0 1;", "\taxis 0 0 1\n", nullptr},
    {"volumeAxisField", "VOLUME_AXIS_FIELD",
     "setAttr f.direction 0 1 0; setAttr f.directionalSpeed 2; setAttr f.invertAttenuation 1;"
     "setAttr f.alongAxis 3; setAttr f.aroundAxis 4; setAttr f.awayFromAxis 5;"
     "setAttr f.awayFromCenter 6; setAttr f.turbulence 7; setAttr f.turbulenceSpeed 8;"
     "setAttr f.turbulenceFrequency 1 2 3; setAttr f.turbulenceOffset 4 5 6; setAttr f.detailTurbulence 0.5;",
     "\tdirection 0 1 0\n\tdirectional_speed 2\n\tinvert_attenuation 1\n\tspeed_along_axis 3\n"
     "\tspeed_around_axis 4\n\tspeed_away_from_axis 5\n\tspeed_away_from_center 6\n\tturbulence 7\n"
     "\tturbulence_speed 8\n\tturbulence_frequency 1 2 3\n\tturbulence_offset 4 5 6\n\tdetail_turbulence 0.5\n",
     nullptr},
};

// The field part of the fields above: the max distance doubled, nothing else.
const char* const kFieldPart3 =
    "\tmagnitude 5\n\tattenuation 0.5\n\tmax_distance 6\n\tuse_max_distance 1\n\tper_vertex 0\n";
// Layout 4 puts these lines between the common part and the kind's own keys. Shape 2 reads SPHERE,
// and the offset and inner radius stay as set even under scaling factor 2.
const char* const kFieldVolume4 =
    "\tvolume_shape SPHERE\n\tvolume_exclusion 1\n\tvolume_offset 1 2 3\n\tvolume_sweep 3\n\tinner_radius 0.25\n";

class FieldWriterTest : public WriterTest {
protected:
    std::string WriteNode(const char* name, bool expected = true) {
        return Written(
            [&](VRQ::ChunkWriter& w) {
                const MObject node = Node(name);
                switch (node.apiType()) {
                case MFn::kAirField: return w.WriteAirField(node, R());
                case MFn::kDragField: return w.WriteDragField(node, R());
                case MFn::kGravityField: return w.WriteGravityField(node, R());
                case MFn::kNewtonField: return w.WriteNewtonField(node, R());
                case MFn::kRadialField: return w.WriteRadialField(node, R());
                case MFn::kTurbulenceField: return w.WriteTurbulenceField(node, R());
                case MFn::kUniformField: return w.WriteUniformField(node, R());
                case MFn::kVortexField: return w.WriteVortexField(node, R());
                case MFn::kVolumeAxisField: return w.WriteVolumeAxisField(node, R());
                // Whatever is not one of the nine field types above goes to the emitter writer, so
                // a new field kind needs its own case.
                default: return w.WriteEmitter(node, R());
                }
            },
            expected);
    }
};

TEST_F(FieldWriterTest, EveryFieldWritesItsPartAndKeysInBothLayouts) {
    for (const char* version : {"3", "4"}) {
        for (const FieldCase& field : kFields) {
            SCOPED_TRACE(std::string(field.type) + " version " + version);
            // The old core goes before its scene is reset, and the new one is made on the empty
            // scene, so no id and no node "f" is left from the round before.
            core.reset();
            vrqhost::resetScene();
            core = std::make_unique<VRQ::ExporterCore>();
            // With radians as the unit, volumeSweep 3 is three radians and comes out as 3; in
            // degrees the same number would be about 0.052 radians.
            mel("currentUnit -angle rad; createNode transform -n fx;");
            mel(std::string("createNode ") + field.type + " -n f -p fx;" +
                "setAttr f.magnitude 5; setAttr f.attenuation 0.5; setAttr f.maxDistance 3; setAttr f.useMaxDistance 1;"
                "setAttr f.volumeShape 2; setAttr f.volumeExclusion 1; setAttr f.volumeOffset 1 2 3;"
                "setAttr f.volumeSweep 3; setAttr f.sectionRadius 0.25;" +
                field.setup);
            Collect(std::string("-scaling_factor=2;-vrq_version=") + version);
            const bool four = version[0] == '4';
            const std::string keys = four && field.keys4 ? field.keys4 : field.keys3;
            EXPECT_EQ(WriteNode("f"), Header(field.keyword, "f", Id("f")) + Body("f") + kFieldPart3 +
                                          (four ? kFieldVolume4 : "") + keys + "}\n");
        }
    }
    EXPECT_TRUE(Errors().empty());
}

// The same number means different shapes: 1 is CUBE for a field but SPHERE for an emitter, whose
// words start one place earlier. A number past the end of an emitter's list falls back to the
// first word, so 5 gives CUBE as a shape and DIRECTIONAL as an emitter type.
TEST_F(FieldWriterTest, VolumeShapesOfFieldsCountFromNoneAndOfEmittersFromCube) {
    // The emitter needs a particle shape at its output, or its writer fails and leaves no text to
    // search.
    mel("createNode gravityField -n f; createNode emitter -n e; createNode particle -n dustShape;"
        "connectAttr e.output[0] dustShape.newParticles[0];");
    Collect("");
    const char* const fieldWords[] = {"NONE", "CUBE", "SPHERE", "CYLINDER", "CONE", "TORUS"};
    const char* const emitterWords[] = {"CUBE", "SPHERE", "CYLINDER", "CONE", "TORUS", "CUBE"};
    for (int shape = 0; shape < 6; ++shape) {
        SCOPED_TRACE(shape);
        mel("setAttr f.volumeShape " + std::to_string(shape) + "; setAttr e.volumeShape " + std::to_string(shape) + ";");
        EXPECT_NE(WriteNode("f").find(std::string("\n\tvolume_shape ") + fieldWords[shape] + "\n"), std::string::npos);
        EXPECT_NE(WriteNode("e").find(std::string("\n\tvolume_shape ") + emitterWords[shape] + "\n"),
                  std::string::npos);
    }
    const char* const typeWords[] = {"DIRECTIONAL", "OMNI", "GEOMETRY", "GEOMETRY", "VOLUME", "DIRECTIONAL"};
    for (int type = 0; type < 6; ++type) {
        SCOPED_TRACE(type);
        mel("setAttr e.emitterType " + std::to_string(type) + ";");
        EXPECT_NE(WriteNode("e").find(std::string("\n\temitter_type ") + typeWords[type] + "\n"), std::string::npos);
    }
}

// An emitter feeding a particle shape, emitting from a mesh through a geometry connector.
const char* const kEmitterScene =
    "createNode transform -n fx; createNode emitter -n e -p fx; createNode particle -n dustShape;"
    "connectAttr e.output[0] dustShape.newParticles[0];"
    "createNode transform -n src; createNode mesh -n srcShape -p src; createNode geoConnector -n connector;"
    "connectAttr srcShape.outGeometry connector.localGeometry; connectAttr connector.ownerPositions e.ownerPosData;"
    "setAttr e.rate 50; setAttr e.maxDistance 2; setAttr e.minDistance 1; setAttr e.direction 1 0 0;"
    "setAttr e.spread 0.25; setAttr e.particleColor 1 0 0.5; setAttr e.speed 3; setAttr e.speedRandom 0.5;"
    "setAttr e.volumeOffset 1 2 3; setAttr e.sectionRadius 0.75; setAttr e.emitterType 4;";

// Scaling factor 2 leaves the emitter's numbers alone: max_distance stays 2 and speed 3, unlike
// the max distance of a field. The source appears as two ids, the mesh behind the connector and
// the transform above that mesh.
TEST_F(FieldWriterTest, AnEmitterWritesItsShapeItsSourceAndItsSettings) {
    for (const char* version : {"3", "4"}) {
        SCOPED_TRACE(version);
        core.reset();
        vrqhost::resetScene();
        core = std::make_unique<VRQ::ExporterCore>();
        mel(kEmitterScene);
        Collect(std::string("-scaling_factor=2;-vrq_version=") + version);
        // An id of 0 could turn up on both sides of the comparison below and match, so these two
        // must be real ids first.
        ASSERT_NE(R().IdOfName("dustShape"), 0);
        ASSERT_NE(Id("srcShape"), 0);
        std::string expected = Header("EMITTER", "e", Id("e")) + Body("e") + "\tshape " +
                               std::to_string(R().IdOfName("dustShape")) +
                               "\n\trate 50\n\tmax_distance 2\n\tmin_distance 1\n\tdirection 1 0 0\n\tspread 0.25\n"
                               "\tparticle_colour 1 0 0.5\n";
        // Layout 3 ends after the colour. The lines added here include attributes the scene leaves
        // at their defaults, such as volume_shape CUBE and a volume_sweep of 6.28319, a full turn.
        if (version[0] == '4')
            expected += "\temitter_type VOLUME\n\temitter_object " + IdText("srcShape") + "\n\temitter_transform " +
                        IdText("src") +
                        "\n\tvolume_shape CUBE\n\tvolume_offset 1 2 3\n\tvolume_sweep 6.28319\n\tinner_radius 0.75\n"
                        "\tspeed 3\n\tspeed_random 0.5\n\tsize 1\n\tsize_random 0\n\tmass 1\n\tmass_random 0\n"
                        "\talpha 1\n\talpha_random 0\n\thue_offset 0\n\tsaturation_offset 0\n\tluminance_offset 0\n";
        EXPECT_EQ(WriteNode("e"), expected + "}\n");
    }
    EXPECT_TRUE(Errors().empty());
}

// The connector is joined to the emitter, but no mesh feeds its localGeometry; the chunk is still
// written, with 0 for both the object and the transform.
TEST_F(FieldWriterTest, AnEmitterWithoutAGeometryConnectorHasNoSource) {
    mel("createNode emitter -n e; createNode particle -n dustShape; connectAttr e.output[0] dustShape.newParticles[0];"
        "createNode geoConnector -n empty; connectAttr empty.ownerPositions e.ownerPosData;");
    Collect("");
    EXPECT_NE(WriteNode("e").find("\n\temitter_object 0\n\temitter_transform 0\n"), std::string::npos);
}

// A source mesh does not help: "alone" has no connections, "sourced" has a mesh but no particle
// shape, and both fail the same way. The text has to stay empty, so the shape must be found before
// the header is written.
TEST_F(FieldWriterTest, AnEmitterWithoutAParticleShapeEndsTheExportWithNothingWritten) {
    mel("createNode emitter -n alone; createNode emitter -n sourced; createNode transform -n src;"
        "createNode mesh -n srcShape -p src; createNode geoConnector -n connector;"
        "connectAttr srcShape.outGeometry connector.localGeometry; connectAttr connector.ownerPositions sourced.ownerPosData;");
    Collect("");
    for (const char* name : {"alone", "sourced"}) {
        vrqhost::clearMessages();
        EXPECT_EQ(WriteNode(name, false), "") << name;
        EXPECT_EQ(Errors(), std::vector<std::string>{"Emitter not connected to a particle shape"});
    }
}

TEST_F(FieldWriterTest, ExportedFieldsAndEmittersLoadWithTheirValues) {
    mel(std::string(kEmitterScene) +
        "createNode airField -n air -p fx; setAttr air.speed 2; setAttr air.maxDistance 3;"
        "createNode newtonField -n newton -p fx; setAttr newton.minDistance 0.5;"
        "createNode turbulenceField -n turbulence -p fx; setAttr turbulence.phase 1 2 3;");
    ExportAndLoad("-scaling_factor=2", [](VRQ::XModel& model) {
        auto* air = Find<VRQ::XAir>(model, "air");
        auto* newton = Find<VRQ::XNewton>(model, "newton");
        auto* turbulence = Find<VRQ::XTurbulence>(model, "turbulence");
        auto* emitter = Find<VRQ::XEmitter>(model, "e");
        // A failed assertion leaves this lambda, so the lines below do not follow a null pointer
        // when a node was not found.
        ASSERT_TRUE(air && newton && turbulence && emitter);
        EXPECT_EQ(air->GetSpeed(), 4.0f);
        EXPECT_EQ(air->GetMaxDistance(), 6.0f);
        EXPECT_EQ(newton->GetMinDistance(), 1.0f);
        // The options name no layout, yet the middle number of the phase arrives; layout 3 would
        // have carried just the third.
        EXPECT_EQ(turbulence->GetPhase().y, 2.0f);
        EXPECT_EQ(emitter->GetRate(), 50.0f);
        EXPECT_EQ(emitter->GetEmitterType(), VRQ::kEmitVolume);
        EXPECT_EQ(emitter->GetSpread(), 0.25f);
        EXPECT_EQ(emitter->GetSpeed(), 3.0f);
        // Two nulls would also compare equal on the next line, so the id is checked as well.
        EXPECT_NE(emitter->GetEmitterTransformId(), 0u);
        EXPECT_EQ(emitter->GetEmitterTransform(), model.FindNode("src"));
    });
    EXPECT_TRUE(Errors().empty());
}

} // namespace
