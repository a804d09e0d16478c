/*
 * Writes one light of each kind and compares its chunk with groups of lines the kinds share, then
 * goes on to ramps, interpolation words, skipped and failing nodes, and a full export. MakeLight
 * makes the node and gives its id, so it comes before LightChunk, and attributes are set between
 * the two. Angles are set in degrees and written in radians. The final test loads the lights from
 * the ascii and the binary file.
 */
#include <string>

#include <MFnVolumeLight.h>
#include <MRampAttribute.h>
#include <VRQ/VRQ.h>

#include "GeometryFixture.h"

namespace {

using VRQ::ChunkWriter;

class LightWriterTest : public GeometryTest {
protected:
    std::string LightChunk(const char* node) { return Chunk(&ChunkWriter::WriteLight, node); }
    void MakeLight(const char* type, const char* name) {
        // The light sits under a transform named after it with an X added, such as bulbX for bulb;
        // the id goes to the light itself, whose name heads the chunk.
        mel(std::string("createNode transform -n ") + name + "X; createNode " + type + " -n " + name + " -p " + name +
            "X;");
        Assign(name);
    }
};

const char* const kCommon = "\tcolour 1 1 1\n\tintensity 1\n\tshadow_colour 0 0 0\n";
// Written after kCommon in layout 4 and left out of layout 3.
const char* const kEmit = "\temit_ambient 0\n\temit_diffuse 1\n\temit_specular 1\n";
// Shared by the point, area, directional and spot lights. An ambient light has just the soft
// shadow and radius lines of this group, after its shade.
const char* const kShadows =
    "\tuse_depth_map_shadows 0\n\tcast_soft_shadows 0\n\tshadow_radius 0\n\tdecay_rate 0\n"
    "\tdepth_map_filter_size 1\n\tdepth_map_resolution 512\n\tdepth_map_bias 0.001\n";

TEST_F(LightWriterTest, EachKindWritesItsKeywordAndLineGroups) {
    struct Case {
        const char *type, *keyword;
        std::string own;
    };
    const Case cases[] = {
        {"light", "LIGHT", ""},
        {"pointLight", "POINT_LIGHT", kShadows},
        {"areaLight", "AREA_LIGHT", kShadows},
        {"directionalLight", "DIRECTIONAL_LIGHT", std::string(kShadows) + "\tshadow_angle 0\n"},
        {"ambientLight", "AMBIENT_LIGHT", "\tambient_shade 0.45\n\tcast_soft_shadows 0\n\tshadow_radius 0\n"},
    };
    for (const char* version : {"3", "4"}) {
        UseOptions(std::string("-vrq_version=") + version + ";");
        for (const Case& c : cases) {
            // The scene is not reset between the layouts, so the version is part of the name:
            // pointLight3 and pointLight4 are two nodes with two ids.
            const std::string name = std::string(c.type) + version;
            MakeLight(c.type, name.c_str());
            const std::string emit = version[0] == '4' ? kEmit : "";
            EXPECT_EQ(LightChunk(name.c_str()), std::string(c.keyword) + " " + name + "\n{\n\tid " +
                                                    std::to_string(Id(name.c_str())) + "\n" + kCommon + emit + c.own + "}\n")
                << name;
        }
    }
}

TEST_F(LightWriterTest, EmitFlagsFollowTheLight) {
    MakeLight("pointLight", "bulb");
    // emitSpecular is left alone and stays 1, so the flags read 1 0 1 and swapping two neighbours
    // would show.
    mel("setAttr bulb.emitAmbient 1; setAttr bulb.emitDiffuse 0; setAttr bulb.color 0.5 0.25 1;");
    const std::string text = LightChunk("bulb");
    EXPECT_NE(text.find("\tcolour 0.5 0.25 1\n\tintensity 1\n\tshadow_colour 0 0 0\n"
                        "\temit_ambient 1\n\temit_diffuse 0\n\temit_specular 1\n"),
              std::string::npos)
        << text;
}

TEST_F(LightWriterTest, SpotBarnDoorsSitDeeperAndDecayRegionsHoldStartAndEnd) {
    MakeLight("spotLight", "spot");
    // The left door's 45 degrees become 0.785398, while the others keep their default of 20
    // degrees, 0.349066. Each decay line pairs the start and end of one region, so decay_2 reads 5
    // 9. The closing brace in the match shows that nothing comes after decay_3.
    mel("setAttr spot.startDistance2 5; setAttr spot.endDistance2 9; setAttr spot.leftBarnDoor 45;");
    const std::string text = LightChunk("spot");
    EXPECT_NE(text.find(std::string(kShadows) +
                        "\tcone_angle 0.698132\n\tpenumbra_angle 0\n\tdrop_off 0\n\tbarn_doors 0\n"
                        "\t\tleft_barn_door_angle 0.785398\n\t\tright_barn_door_angle 0.349066\n"
                        "\t\ttop_barn_door_angle 0.349066\n\t\tbottom_barn_door_angle 0.349066\n"
                        "\tuse_decay_regions 0\n\tdecay_1 1 2\n\tdecay_2 5 9\n\tdecay_3 5 6\n}\n"),
              std::string::npos)
        << text;
}

TEST_F(LightWriterTest, VolumeLightWritesBothRamps) {
    MakeLight("volumeLight", "glow");
    // The colour ramp has entries at 0 and 3 with a gap between, which gives a count of 2 and
    // keeps the indices 0 and 3 at the line starts. The penumbra line reads index 1, position 0.5
    // and value 0.25; its interpolation code 7 has no word and gives "none".
    mel("setAttr glow.colorRamp[0].colorRamp_Position 0; setAttr glow.colorRamp[0].colorRamp_Color 1 0 0;"
        "setAttr glow.colorRamp[3].colorRamp_Position 1; setAttr glow.colorRamp[3].colorRamp_Color 0 0 1;"
        "setAttr glow.penumbraRamp[1].penumbraRamp_Position 0.5; setAttr glow.penumbraRamp[1].penumbraRamp_FloatValue 0.25;"
        "setAttr glow.penumbraRamp[1].penumbraRamp_Interp 7;");
    const std::string text = LightChunk("glow");
    EXPECT_NE(text.find("\tarc 6.28319\n\tcone_end_radius 0\n"
                        "\tcolor_ramp {\n\t\ttype colour\n\t\tcount 2\n"
                        "\t\t0 0 1 0 0 1 linear\n\t\t3 1 0 0 1 1 linear\n\t}\n"
                        "\tpenumbra_ramp {\n\t\ttype curve\n\t\tcount 1\n\t\t1 0.5 0.25 none\n\t}\n}\n"),
              std::string::npos)
        << text;
}

TEST_F(LightWriterTest, InterpolationWordsAndUnknownCodes) {
    const struct {
        int code;
        const char* word;
    } cases[] = {{0, "none"}, {1, "linear"}, {2, "smooth"}, {3, "spline"}, {4, "none"}, {-1, "none"}, {7, "none"}};
    // Codes 1 to 3 have words of their own; those tested below 0 or above 3 give "none", the same
    // as 0.
    for (const auto& c : cases) EXPECT_STREQ(VRQ::RampInterpolationName(c.code), c.word) << c.code;
}

TEST_F(LightWriterTest, IntermediateLightWritesNothingAndNonLightsFail) {
    MakeLight("pointLight", "hidden");
    // Both nodes give empty text, but the intermediate light counts as done, while a node that is
    // no light makes the writer return false and leaves a message.
    mel("setAttr hidden.intermediateObject 1;");
    EXPECT_EQ(LightChunk("hidden"), "");
    mel("createNode transform -n plain;");
    EXPECT_EQ(Chunk(&ChunkWriter::WriteLight, "plain", false), "");
    EXPECT_FALSE(Errors().empty());
}

TEST_F(LightWriterTest, LightsLoadAndConvertToBinaryWithoutThePlainLight) {
    for (const char* type : {"pointLight", "spotLight", "ambientLight", "areaLight", "directionalLight", "volumeLight",
                             "light"})
        MakeLight(type, type);
    mel("setAttr volumeLight.colorRamp[0].colorRamp_Position 0;");
    core->Registry().CollectScene();
    for (const char* form : {"-ascii=1;", "-ascii=0;"}) {
        UseOptions(std::string(VRQ::kDefaultOptionString) + form);
        const std::string path = Path("lights.vrq");
        ASSERT_TRUE(core->ExportFile(path)) << form;
        VRQ::InitSdk();
        {
            VRQ::XModel model;
            ASSERT_EQ(model.Load(path), VRQ::kFileOk) << form;
            EXPECT_NE(VRQ::NodeCast<VRQ::XSpotLight>(model.FindNode("spotLight")), nullptr) << form;
            EXPECT_NE(VRQ::NodeCast<VRQ::XVolumeLight>(model.FindNode("volumeLight")), nullptr) << form;
            EXPECT_NE(VRQ::NodeCast<VRQ::XAmbientLight>(model.FindNode("ambientLight")), nullptr) << form;
            EXPECT_NE(VRQ::NodeCast<VRQ::XLight>(model.FindNode("pointLight")), nullptr) << form;
            // The writer has a chunk for the plain light, as tested above, yet the loaded model
            // has no node for it in either form.
            EXPECT_EQ(model.FindNode("light"), nullptr) << form;
        }
        VRQ::ReleaseSdk();
    }
}

} // namespace
