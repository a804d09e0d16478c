/*
 * Checks the particle chunk: its field list, lifespan, render type and material, and what of it is
 * left in version 3. All tests start from one scene whose nodes get fixed ids during set-up, so
 * the numbers in the expected text can be traced to nodes. Most tests change an attribute with MEL
 * and write the chunk again. The last one collects the scene anew and loads exported files in both
 * forms.
 */
#include <string>

#include <VRQ/VRQ.h>

#include "GeometryFixture.h"

namespace {

using VRQ::ChunkWriter;

// A particle shape "dust" driven by "wind" twice and by "pull" once, in a shading group
// with a surface and a volume shader.
const char* const kScene =
    "createNode transform -n dustX; createNode particle -n dust -p dustX;"
    "createNode airField -n wind; createNode gravityField -n pull;"
    "connectAttr wind.outputForce[0] dust.inputForce[0]; connectAttr pull.outputForce[0] dust.inputForce[1];"
    "connectAttr wind.outputForce[1] dust.inputForce[2];"
    "setAttr dust.lifespanMode 1; setAttr dust.lifespan 2.5; setAttr dust.depthSort 1;"
    "createNode lambert -n skin; createNode lambert -n fog; createNode shadingEngine -n dustSG;"
    "connectAttr skin.outColor dustSG.surfaceShader; connectAttr fog.outColor dustSG.volumeShader;"
    "connectAttr dust.instObjGroups[0] dustSG.dagSetMembers[0];";

class ParticleWriterTest : public GeometryTest {
protected:
    // The order of the Assign calls fixes the ids that the tests rely on: material 3 is the
    // surface shader and 4 the volume shader. The field pull gets no id on purpose.
    void SetUp() override {
        GeometryTest::SetUp();
        mel(kScene);
        Assign("dust");   // 1
        Assign("wind");   // 2
        Assign("skin");   // 3
        Assign("fog");    // 4
    }
    std::string Particle() { return Chunk(&ChunkWriter::WriteParticles, "dust"); }
};

// Fields are listed by input index and not merged: wind, pull, wind gives 2, 0, 2. The 0 holds the
// place of the field without an id, so the count stays at 3.
TEST_F(ParticleWriterTest, VersionFourBodyInOrder) {
    // The gravity field is not exported: it is listed as 0.
    EXPECT_EQ(Particle(), "PARTICLE dust\n{\n\tid 1\n\tpoints 0\n\tdeformer_queue 0\n\tintermediate_object 0\n"
                          "\tfields 3\n\t\t2\n\t\t0\n\t\t2\n\tdepth_sort 1\n\tlifespan_type CONSTANT\n"
                          "\tlifespan 2.5\n\tlifespan_random 0\n\tparticle_type MULTI_POINT\n\tmaterial 3\n}\n");
}

TEST_F(ParticleWriterTest, VersionThreeWritesTheFieldsOnly) {
    // Version 3 leaves out even the empty point list and the deformer queue, so the fields follow
    // the id directly.
    UseOptions("-vrq_version=3;");
    EXPECT_EQ(Particle(), "PARTICLE dust\n{\n\tid 1\n\tfields 3\n\t\t2\n\t\t0\n\t\t2\n}\n");
}

TEST_F(ParticleWriterTest, RenderTypeChoosesWordAndShader) {
    // Word and material are adjacent in the chunk, so one search checks both. Types 7 and 8 take
    // the volume shader, which is 4. Types 9 and -2 share their POINT_SPRITES word but use the
    // surface shader, which is 3.
    const struct {
        int type;
        const char* line;
    } cases[] = {{0, "\tparticle_type MULTI_POINT\n\tmaterial 3\n"}, {4, "\tparticle_type SPHERE\n\tmaterial 3\n"},
                 {6, "\tparticle_type STREAK\n\tmaterial 3\n"},      {7, "\tparticle_type POINT_SPRITES\n\tmaterial 4\n"},
                 {8, "\tparticle_type POINT_SPRITES\n\tmaterial 4\n"}, {9, "\tparticle_type POINT_SPRITES\n\tmaterial 3\n"},
                 {-2, "\tparticle_type POINT_SPRITES\n\tmaterial 3\n"}};
    for (const auto& c : cases) {
        mel("setAttr dust.particleRenderType " + std::to_string(c.type) + ";");
        EXPECT_NE(Particle().find(c.line), std::string::npos) << c.type;
    }
}

TEST_F(ParticleWriterTest, CloudWithoutVolumeShaderFallsBackToTheSurface) {
    // Type 8 would use the volume shader, but plainSG has only a surface shader connected, so the
    // material is that one, skin with id 3.
    mel("createNode transform -n cloudX; createNode particle -n cloud -p cloudX; setAttr cloud.particleRenderType 8;"
        "createNode shadingEngine -n plainSG; connectAttr skin.outColor plainSG.surfaceShader;"
        "connectAttr cloud.instObjGroups[0] plainSG.dagSetMembers[0];");
    Assign("cloud");
    const std::string text = Chunk(&ChunkWriter::WriteParticles, "cloud");
    EXPECT_NE(text.find("\tparticle_type POINT_SPRITES\n\tmaterial 3\n"), std::string::npos) << text;
}

TEST_F(ParticleWriterTest, LifespanWordsAndMissingShadingGroup) {
    // A mode outside 0 to 2 is written like mode 0, as the entry for 3 shows.
    const struct {
        int mode;
        const char* word;
    } cases[] = {{0, "LIVE_FOREVER"}, {1, "CONSTANT"}, {2, "RANDOM"}, {3, "LIVE_FOREVER"}};
    for (const auto& c : cases) {
        mel("setAttr dust.lifespanMode " + std::to_string(c.mode) + ";");
        EXPECT_NE(Particle().find(std::string("\tlifespan_type ") + c.word + "\n"), std::string::npos) << c.mode;
    }
    // This shape has no inputs and no shading group. The field count is still written as 0, and so
    // is the material, instead of the lines being dropped.
    mel("createNode transform -n bareX; createNode particle -n bare -p bareX;");
    Assign("bare");
    const std::string text = Chunk(&ChunkWriter::WriteParticles, "bare");
    EXPECT_NE(text.find("\tfields 0\n\tdepth_sort 0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\tmaterial 0\n}\n"), std::string::npos) << text;
}

// The material survives the text form; binary files of this format version do not hold it.
TEST_F(ParticleWriterTest, ParticleLoadsAndConvertsToBinary) {
    core->Registry().CollectScene();
    // Both strings have their digit at index 7, right after the equals sign, and the material
    // check below reads it to tell the forms apart.
    for (const char* form : {"-ascii=1;", "-ascii=0;"}) {
        UseOptions(std::string(VRQ::kDefaultOptionString) + form);
        const std::string path = Path("particles.vrq");
        ASSERT_TRUE(core->ExportFile(path)) << form;
        VRQ::InitSdk();
        {
            VRQ::XModel model;
            ASSERT_EQ(model.Load(path), VRQ::kFileOk) << form;
            const auto* dust = VRQ::NodeCast<VRQ::XParticleShape>(model.FindNode("dust"));
            ASSERT_NE(dust, nullptr) << form;
            // CollectScene has given out ids afresh, so the shader's id is looked up instead of
            // taken as the 3 from set-up.
            const uint32_t skin = static_cast<uint32_t>(Id("skin"));
            // With an id of 0 the text case would expect the same value as the binary case and
            // prove nothing.
            ASSERT_NE(skin, 0u);
            // The text form keeps the material id; binary payloads of this version have none.
            EXPECT_EQ(dust->GetMaterialId(), form[7] == '1' ? skin : 0u) << form;
        }
        VRQ::ReleaseSdk();
    }
}

} // namespace
