// Materials with their shading networks, reached from a collected shape's shading group
// or selected alone.
#include <iostream>
#include <sstream>

#include "CollectionFixture.h"

using VRQ::NodeRegistry;

namespace {

// A mesh under |grp|body in a shading group whose blinn takes a file texture on its
// colour, a bump fed by a file texture, a hardware shader, and an environment cube on its
// reflected colour, placed by a 3D placement under |places, with file textures on two
// faces.
const char* const kShadedMesh =
    "createNode transform -n grp; createNode transform -n body -p grp; createNode mesh -n bodyShape -p body;"
    "createNode shadingEngine -n skinSG; createNode blinn -n skinMat; createNode file -n colourTex;"
    "createNode bump -n skinBump; createNode file -n bumpTex; createNode hwShader -n hw;"
    "createNode environmentCube -n sky; createNode file -n skyLeft; createNode file -n skyTop;"
    "createNode transform -n places; createNode placement3d -n skyPlace -p places;"
    "connectAttr colourTex.outColor skinMat.color;"
    "connectAttr bumpTex.outAlpha skinBump.bumpValue;"
    "connectAttr skinBump.outNormal skinMat.normalCamera;"
    "connectAttr skinMat.outColor skinSG.surfaceShader;"
    "connectAttr bodyShape.instObjGroups[0] skinSG.dagSetMembers;"
    "connectAttr skyLeft.outColor sky.left; connectAttr skyTop.outColor sky.top;"
    "connectAttr skyPlace.worldMatrix[0] sky.placementMatrix;"
    "connectAttr sky.outColor skinMat.reflectedColor;"
    "connectAttr hw.message skinMat.hardwareShader;";

class CollectionShadingTest : public CollectionTest {};

TEST_F(CollectionShadingTest, ShadedMeshBringsItsNetworkInWalkOrder) {
    mel(kShadedMesh);
    Collect("-selective=1");
    EXPECT_EQ(IdOrder(), (Names{"bodyShape", "|grp|body", "|grp", "skinMat", "colourTex", "bumpTex", "skinBump", "hw",
                                "skyLeft", "skyTop", "sky", "|places|skyPlace", "|places"}));
    EXPECT_EQ(Keys(&NodeRegistry::GetMaterials), Names{"skinMat"});
    EXPECT_EQ(Keys(&NodeRegistry::GetImageTextures), (Names{"bumpTex", "colourTex", "skyLeft", "skyTop"}));
    EXPECT_EQ(Keys(&NodeRegistry::GetTextureNodes), (Names{"skinBump", "sky"}));
    EXPECT_EQ(Keys(&NodeRegistry::GetDependencyNodes), Names{"hw"});
    EXPECT_EQ(Keys(&NodeRegistry::GetShapes), Names{"bodyShape"});
    EXPECT_EQ(Keys(&NodeRegistry::GetTransforms), (Names{"|grp", "|grp|body", "|places", "|places|skyPlace"}));
    EXPECT_EQ(Keys(&NodeRegistry::GetDeformers), Names{});
    std::vector<VRQ::AnimatedNode> animated;
    EXPECT_EQ(R().GetAnimatedMaterials(animated).size(), 1u);
    EXPECT_EQ(R().GetAnimatedShapes(animated).size(), 1u);
    EXPECT_EQ(R().GetAnimatedTransforms(animated).size(), 4u);
    EXPECT_EQ(R().InstanceIdOf("|grp|body", "bodyShape"), 1);
}

TEST_F(CollectionShadingTest, WithoutSelectiveEveryTransformComesFirst) {
    mel(kShadedMesh);
    Collect("-selective=0");
    EXPECT_EQ(IdOrder(), (Names{"|grp", "|grp|body", "|places", "|places|skyPlace", "bodyShape", "skinMat", "colourTex",
                                "bumpTex", "skinBump", "hw", "skyLeft", "skyTop", "sky"}));
    // Reaching the parents again gives the same ids and keeps one key each.
    EXPECT_EQ(Keys(&NodeRegistry::GetTransforms), (Names{"|grp", "|grp|body", "|places", "|places|skyPlace"}));
}

TEST_F(CollectionShadingTest, WithoutMaterialTheShadingGroupBringsNothing) {
    mel(kShadedMesh);
    Collect("-selective=1;-material=0");
    EXPECT_EQ(IdOrder(), (Names{"bodyShape", "|grp|body", "|grp"}));
    EXPECT_EQ(Keys(&NodeRegistry::GetImageTextures), Names{});
    // A texture or bump chosen by itself is registered all the same.
    R().RegisterObject(Node("colourTex"));
    R().RegisterObject(Node("skinBump"));
    R().RegisterObject(Node("skinMat"));
    EXPECT_EQ(IdOrder(), (Names{"bodyShape", "|grp|body", "|grp", "colourTex", "bumpTex", "skinBump"}));
    EXPECT_EQ(Keys(&NodeRegistry::GetMaterials), Names{});
}

TEST_F(CollectionShadingTest, SelectedMaterialRegistersItsNetwork) {
    mel(kShadedMesh);
    R().RegisterObject(Node("skinMat"));
    EXPECT_EQ(IdOrder(), (Names{"skinMat", "colourTex", "bumpTex", "skinBump", "hw", "skyLeft", "skyTop", "sky",
                                "|places|skyPlace", "|places"}));
    EXPECT_EQ(Keys(&NodeRegistry::GetShapes), Names{});
}

TEST_F(CollectionShadingTest, SelectedMaterialWithoutTheLambertSetOnlyGetsAnId) {
    mel("createNode surfaceShader -n flat; createNode file -n f; connectAttr f.outColor flat.outColor;"
        "createNode blinn -n shiny; createNode network -n procedural; connectAttr procedural.message shiny.color;");
    R().RegisterObject(Node("flat"));
    R().RegisterObject(Node("shiny"));
    // The blinn's procedural colour source is not a texture the exporter registers.
    EXPECT_EQ(IdOrder(), (Names{"flat", "shiny"}));
    EXPECT_EQ(Keys(&NodeRegistry::GetMaterials), Names{"shiny"});
    // Reached through a shading group, the surface shader brings its texture.
    R().RegisterShadingNetwork(Node("flat"));
    EXPECT_EQ(IdOrder(), (Names{"flat", "shiny", "f"}));
    EXPECT_EQ(Keys(&NodeRegistry::GetMaterials), (Names{"flat", "shiny"}));
}

TEST_F(CollectionShadingTest, ProceduralTexturesOnMaterialsAreNotRegisteredButLayersOfAnyKindAre) {
    mel("createNode transform -n t; createNode mesh -n mShape -p t; createNode shadingEngine -n sg;"
        "createNode lambert -n plain; createNode network -n noise; createNode layeredTexture -n mix;"
        "createNode file -n f1; createNode network -n ramp1;"
        "connectAttr noise.message plain.hardwareShader;"  // feeds the hardware shader input only
        "connectAttr mix.outColor plain.color; connectAttr f1.outColor mix.inputs[0].color;"
        "connectAttr ramp1.message mix.inputs[1].color;"
        "connectAttr plain.outColor sg.surfaceShader; connectAttr mShape.instObjGroups[0] sg.dagSetMembers;");
    Collect("-selective=1");
    // Layers before the layered texture; a layer that is not a material is an image texture.
    EXPECT_EQ(IdOrder(), (Names{"mShape", "|t", "plain", "f1", "ramp1", "mix", "noise"}));
    EXPECT_EQ(Keys(&NodeRegistry::GetImageTextures), (Names{"f1", "mix", "ramp1"}));
    EXPECT_EQ(Keys(&NodeRegistry::GetDependencyNodes), Names{"noise"});
}

// A layered shader whose layers lead back to it, and a layered texture that feeds the
// material that is one of its own layers.
TEST_F(CollectionShadingTest, ShaderAndTextureCyclesEndAtTheNodeUnderWay) {
    mel("createNode transform -n ball; createNode mesh -n ballShape -p ball; createNode shadingEngine -n ballSG;"
        "createNode layeredShader -n outer; createNode layeredShader -n inner; createNode blinn -n coat;"
        "connectAttr inner.outColor outer.inputs[0].color;"
        "connectAttr outer.outColor inner.inputs[0].color;"
        "connectAttr coat.outColor inner.inputs[1].color;"
        "createNode layeredTexture -n mix; createNode file -n dirt;"
        "connectAttr mix.outColor coat.color;"
        "connectAttr dirt.outColor mix.inputs[0].color;"
        "connectAttr coat.outColor mix.inputs[1].color;"
        "createNode layeredTexture -n loopA; createNode layeredTexture -n loopB;"
        "connectAttr loopB.outColor loopA.inputs[0].color; connectAttr loopA.outColor loopB.inputs[0].color;"
        "connectAttr loopA.outColor coat.incandescence;"
        "connectAttr outer.outColor ballSG.surfaceShader;"
        "connectAttr ballShape.instObjGroups[0] ballSG.dagSetMembers;");
    R().RegisterObject(Node("ballShape"));
    // loopA is entered before its layer loopB walks back to it, so it gets its id first.
    EXPECT_EQ(IdOrder(), (Names{"ballShape", "|ball", "outer", "inner", "coat", "dirt", "mix", "loopA", "loopB"}));
    EXPECT_EQ(Keys(&NodeRegistry::GetMaterials), (Names{"coat", "inner", "outer"}));
    EXPECT_EQ(Keys(&NodeRegistry::GetImageTextures), (Names{"dirt", "loopA", "loopB", "mix"}));
}

TEST_F(CollectionShadingTest, UnsupportedShaderIsReplacedByTheDefaultMaterial) {
    mel("createNode lambert -n lambert1; createNode transform -n t; createNode mesh -n mShape -p t;"
        "createNode shadingEngine -n sg; createNode network -n odd;"
        "connectAttr odd.message sg.surfaceShader; connectAttr mShape.instObjGroups[0] sg.dagSetMembers;");
    for (const char* material : {"-material=1", "-material=0"}) {
        FreshCore();
        vrqhost::clearMessages();
        Collect(std::string("-selective=1;") + material);
        const auto warnings = vrqhost::messages(vrqhost::LogEntry::Warning);
        ASSERT_EQ(warnings.size(), 1u) << material;
        EXPECT_EQ(warnings[0], "Shader type \"kDependencyNode\"not supported on surface \"odd\" belonging to \"mShape\"");
        const Names expected = std::string(material) == "-material=1" ? Names{"mShape", "|t", "lambert1"}
                                                                        : Names{"mShape", "|t"};
        EXPECT_EQ(IdOrder(), expected) << material;
    }
}

TEST_F(CollectionShadingTest, MaterialOfNoKnownKindIsReportedAndNotRegistered) {
    mel("createNode network -n odd;");
    std::ostringstream captured;
    std::streambuf* old = std::cerr.rdbuf(captured.rdbuf());
    R().RegisterShadingNetwork(Node("odd"));
    R().RegisterShadingNetwork(Node("odd"));
    std::cerr.rdbuf(old);
    EXPECT_EQ(captured.str(), "Unsupported surface shader type : kDependencyNode\n"
                              "Unsupported surface shader type : kDependencyNode\n");
    EXPECT_EQ(IdOrder(), Names{});
}

} // namespace
