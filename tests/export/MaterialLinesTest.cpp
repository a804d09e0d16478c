// The colour channel and reference lines of material chunks, in both text layouts.
#include <MFnDependencyNode.h>

#include "MaterialFixture.h"

using VRQ::ChunkWriter;

namespace {

// These tests call single line writers with no header or braces around them, so an expected string
// is the writer's entire output.
class MaterialLinesTest : public MaterialTest {
protected:
    // One channel line, written three levels deep: the line has one tab all the same.
    std::string Channel(const char* node, const char* plug, const char* key) {
        // Written gives each call a fresh ChunkWriter and destroys it before reading the file
        // back, so the string holds this one line and nothing of an earlier call.
        return Written([&](ChunkWriter& writer) {
            writer.depth = 3;
            return writer.WriteColourChannel(MFnDependencyNode(Node(node)), plug, key);
        });
    }
    using Reference = bool (ChunkWriter::*)(const MObject&);
    // Takes the writer as a member pointer, so one helper serves the bump, environment and
    // hardware lines. Depth is 2 while the expected lines have one tab, so these writers do not
    // indent by depth either.
    std::string Ref(Reference line, const char* node) {
        return Written([&](ChunkWriter& writer) {
            writer.depth = 2;
            return (writer.*line)(Node(node));
        });
    }
};

// The script in mel must name its node m, because the loop looks up that name whatever the case
// builds.
struct ChannelCase {
    const char* what;
    int version;
    const char* mel;
    const char* plug;
    const char* key;
    const char* expected;
};

// After the key come red, green, blue and an alpha that tells whether the colour was found: 1 for
// a colour that was read, 0 for a plug that is missing or is no colour. Black turns into the grey
// 0.6 only on the plug named color: 0 0 0 there gives 0.6 0.6 0.6, but 0.01 0 0 stays, as does
// black on ambientColor or outColor. The version picks the word before the id, tex for 3 and input
// for 4.
const ChannelCase kChannelCases[] = {
    {"black base colour", 4, "createNode lambert -n m; setAttr m.color 0 0 0;", "color", "colour",
     "\tcolour 0.6 0.6 0.6 1 input 0\n"},
    {"black base colour, old layout", 3, "createNode lambert -n m; setAttr m.color 0 0 0;", "color", "color",
     "\tcolor 0.6 0.6 0.6 1 tex 0\n"},
    {"just not black", 4, "createNode lambert -n m; setAttr m.color 0.01 0 0;", "color", "colour",
     "\tcolour 0.01 0 0 1 input 0\n"},
    {"other black plugs", 4, "createNode lambert -n m; setAttr m.ambientColor 0 0 0;", "ambientColor", "ambient_colour",
     "\tambient_colour 0 0 0 1 input 0\n"},
    {"black out colour", 4, "createNode lambert -n m; setAttr m.outColor 0 0 0;", "outColor", "colour",
     "\tcolour 0 0 0 1 input 0\n"},
    {"plain colour", 4, "createNode lambert -n m; setAttr m.transparency 0.25 0.5 1;", "transparency", "transparency",
     "\ttransparency 0.25 0.5 1 1 input 0\n"},
    {"no such colour", 4, "createNode surfaceShader -n m;", "ambientColor", "ambient_colour",
     "\tambient_colour 0 0 0 0 input 0\n"},
    {"no such colour, old layout", 3, "createNode surfaceShader -n m;", "specularColor", "specular_color",
     "\tspecular_color 0 0 0 0 tex 0\n"},
    // The ramp shader's colour is a ramp, which has no R, G and B.
    {"a ramp", 4, "createNode rampShader -n m;", "color", "colour", "\tcolour 0 0 0 0 input 0\n"},
};

TEST_F(MaterialLinesTest, ChannelLinesCarryTheColourWithAlphaOne) {
    for (const ChannelCase& c : kChannelCases) {
        // Each case creates a node called m, so the scene of the case before has to go first.
        vrqhost::resetScene();
        Version(c.version);
        mel(c.mel);
        EXPECT_EQ(Channel("m", c.plug, c.key), c.expected) << c.what;
    }
    // The cases with a missing plug or a ramp are in this check too: a colour that cannot be read
    // is a quiet line of zeros, not a host error.
    EXPECT_TRUE(Errors().empty());
}

// A file texture, a procedural texture and an unexported utility node, each driving the
// colour of one material; a driven colour reads its source's value.
const char* const kDrivenColours =
    "createNode lambert -n byFile; createNode file -n image; connectAttr image.outColor byFile.color;"
    "createNode lambert -n byNoise; createNode layeredTexture -n noise; connectAttr noise.outColor byNoise.color;"
    "createNode lambert -n byUtility; createNode network -n utility; connectAttr utility.message byUtility.color;"
    "setAttr noise.outColor 0.2 0.2 0.2;";

TEST_F(MaterialLinesTest, OldLayoutsCountOnlyFileTexturesAsConnected) {
    mel(kDrivenColours);
    // Only image and noise get ids. The ids hold across both changes of version below, so the same
    // numbers can be expected in the two layouts.
    const int image = Exported("image"), noise = Exported("noise");
    Version(3);
    // A black colour under a texture is still the grey.
    EXPECT_EQ(Channel("byFile", "color", "color"), "\tcolor 0.6 0.6 0.6 1 tex " + Num(image) + "\n");
    // The noise has an id, yet the old layout writes 0 because its source is no file texture. The
    // colour 0.2 still comes through the connection.
    EXPECT_EQ(Channel("byNoise", "color", "color"), "\tcolor 0.2 0.2 0.2 1 tex 0\n");
    Version(4);
    EXPECT_EQ(Channel("byFile", "color", "colour"), "\tcolour 0.6 0.6 0.6 1 input " + Num(image) + "\n");
    // The same connection now yields its id, since the current layout does not ask for a file
    // texture.
    EXPECT_EQ(Channel("byNoise", "color", "colour"), "\tcolour 0.2 0.2 0.2 1 input " + Num(noise) + "\n");
    // A node that is not exported has no id.
    EXPECT_EQ(Channel("byUtility", "color", "colour"), "\tcolour 0.6 0.6 0.6 1 input 0\n");
}

TEST_F(MaterialLinesTest, ReferenceLinesTakeOnlyTheirKindsOfSource) {
    mel("createNode lambert -n plain; createNode bump -n bumper; createNode file -n image;"
        "createNode lambert -n bumped; connectAttr bumper.outNormal bumped.normalCamera;"
        "createNode lambert -n textured; connectAttr image.outColor textured.normalCamera;"
        "createNode environmentCube -n cube; createNode environmentSphere -n sphere;"
        "createNode blinn -n inCube; connectAttr cube.outColor inCube.reflectedColor;"
        "createNode blinn -n inSphere; connectAttr sphere.outColor inSphere.reflectedColor;"
        "createNode blinn -n inImage; connectAttr image.outColor inImage.reflectedColor;"
        "createNode network -n hw; connectAttr hw.message plain.hardwareShader;"
        "createNode surfaceShader -n flat;");
    // The image gets an id as well. Without it, the zeros expected for textured and inImage could
    // come from a missing id instead of from the kind of source.
    const int bumper = Exported("bumper"), cube = Exported("cube"), sphere = Exported("sphere"), hw = Exported("hw");
    Exported("image");
    const auto bump = &ChunkWriter::WriteBumpMapRef, env = &ChunkWriter::WriteEnvMapRef,
               hardware = &ChunkWriter::WriteHwShaderRef;
    EXPECT_EQ(Ref(bump, "bumped"), "\tbump_map " + Num(bumper) + "\n");
    // A texture straight on the normal is no bump map.
    EXPECT_EQ(Ref(bump, "textured"), "\tbump_map 0\n");
    EXPECT_EQ(Ref(bump, "plain"), "\tbump_map 0\n");
    EXPECT_EQ(Ref(env, "inCube"), "\tenv_map " + Num(cube) + "\n");
    EXPECT_EQ(Ref(env, "inSphere"), "\tenv_map " + Num(sphere) + "\n");
    EXPECT_EQ(Ref(env, "inImage"), "\tenv_map 0\n");
    // A lambert has no reflected colour, a surface shader no hardware shader.
    EXPECT_EQ(Ref(env, "plain"), "\tenv_map 0\n");
    EXPECT_EQ(Ref(hardware, "plain"), "\thw_shader " + Num(hw) + "\n");
    EXPECT_EQ(Ref(hardware, "flat"), "\thw_shader 0\n");
    // Here the plug exists with nothing connected, while on the surface shader above it does not
    // exist at all. Both end as 0 and neither leaves a message.
    EXPECT_EQ(Ref(hardware, "bumped"), "\thw_shader 0\n");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(MaterialLinesTest, AHostErrorIsShownAndWritesNoLine) {
    for (const auto line : {&ChunkWriter::WriteBumpMapRef, &ChunkWriter::WriteEnvMapRef, &ChunkWriter::WriteHwShaderRef}) {
        // Messages pile up across calls, so they are cleared on each turn. The count of one below
        // then belongs to the writer under test alone.
        vrqhost::clearMessages();
        // A null object fails before the key is written, so the text stays empty and the result is
        // false. A line with 0 would mean a node without a source, which is a different outcome.
        EXPECT_EQ(Written([&](ChunkWriter& writer) { return (writer.*line)(MObject()); }, false), "");
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_EQ(Errors()[0], "Object is incompatible with this method");
    }
}

} // namespace
