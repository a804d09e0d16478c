// The material chunks of the Lambert family and of the surface, use-background, layered
// and ramp shaders, in both text layouts, as the material pass writes them.
#include "MaterialFixture.h"

using VRQ::ChunkWriter;

namespace {

// Every channel of a material set apart from the others.
std::string Shaded(const std::string& type, const std::string& name) {
    // Each channel gets a value of its own, so a swapped channel shows in the text. The colour is
    // not black, which keeps the grey replacement out of these bodies.
    return "createNode " + type + " -n " + name + "; setAttr " + name + ".color 0.2 0.3 0.4; setAttr " + name +
           ".ambientColor 0.1 0.1 0.1; setAttr " + name + ".incandescence 0.05 0 0; setAttr " + name +
           ".transparency 0.5 0.5 0.5;";
}

// The expected text is everything the pass writes for the scene, including the order of the
// chunks, not an excerpt.
struct BodyCase {
    const char* what;
    int version;
    const char* expected;
};

TEST_F(MaterialTest, LambertAndBlinnBodiesFollowTheLayout) {
    mel(Shaded("lambert", "lam") + Shaded("blinn", "shiny") +
        "setAttr shiny.specularColor 0.7 0.8 0.9; setAttr shiny.eccentricity 0.25; setAttr shiny.specularRollOff 0.5;");
    Material("lam");
    Material("shiny");
    // Besides the keys, the layouts differ in order. Version 3 starts with the ambient colour and
    // puts specular_color between color and incandescence; version 4 starts with hw_shader and
    // writes the specular colour after env_map. The lambert has no specular line in either, and
    // the blinn's own two values come last in both.
    const BodyCase cases[] = {
        {"old layout: no specular line, the references last", 3,
         "LAMBERT lam\n{\n\tid 1\n"
         "\tambient_color 0.1 0.1 0.1 1 tex 0\n\tcolor 0.2 0.3 0.4 1 tex 0\n\tincandescence 0.05 0 0 1 tex 0\n"
         "\ttransparency 0.5 0.5 0.5 1 tex 0\n\tbump_map 0\n\tenv_map 0\n\thw_shader 0\n}\n"
         "BLINN shiny\n{\n\tid 2\n"
         "\tambient_color 0.1 0.1 0.1 1 tex 0\n\tcolor 0.2 0.3 0.4 1 tex 0\n\tspecular_color 0.7 0.8 0.9 1 tex 0\n"
         "\tincandescence 0.05 0 0 1 tex 0\n\ttransparency 0.5 0.5 0.5 1 tex 0\n\tbump_map 0\n\tenv_map 0\n"
         "\thw_shader 0\n\teccentricity 0.25\n\tspecular_roll_off 0.5\n}\n"},
        {"current layout: hw_shader first, the specular colour after the references", 4,
         "LAMBERT lam\n{\n\tid 1\n\thw_shader 0\n"
         "\tcolour 0.2 0.3 0.4 1 input 0\n\tambient_colour 0.1 0.1 0.1 1 input 0\n\tincandescence 0.05 0 0 1 input 0\n"
         "\ttransparency 0.5 0.5 0.5 1 input 0\n\tbump_map 0\n\tenv_map 0\n}\n"
         "BLINN shiny\n{\n\tid 2\n\thw_shader 0\n"
         "\tcolour 0.2 0.3 0.4 1 input 0\n\tambient_colour 0.1 0.1 0.1 1 input 0\n\tincandescence 0.05 0 0 1 input 0\n"
         "\ttransparency 0.5 0.5 0.5 1 input 0\n\tbump_map 0\n\tenv_map 0\n\tspecular_colour 0.7 0.8 0.9 1 input 0\n"
         "\teccentricity 0.25\n\tspecular_roll_off 0.5\n}\n"},
    };
    // The scene and the registry are kept between the turns, so both layouts are written from the
    // same nodes with the same ids.
    for (const BodyCase& c : cases) {
        Version(c.version);
        EXPECT_EQ(Pass(), c.expected) << c.what;
    }
}

TEST_F(MaterialTest, PhongTailsAndThePhongESpecularSource) {
    // The phongE has both a whiteness and a specularColor, set to different values, so the text
    // tells which of the two was read.
    mel("createNode phong -n ph; setAttr ph.cosinePower 35; setAttr ph.specularColor 0.3 0.3 0.3;"
        "createNode phongE -n pe; setAttr pe.whiteness 0.9 0.8 0.7; setAttr pe.specularColor 0.1 0.2 0.3;"
        "setAttr pe.highlightSize 0.125; setAttr pe.roughness 0.75;");
    Material("ph");
    Material("pe");
    Version(3);
    std::string text = Pass();
    // The search text runs to the closing brace, which also checks that the tail ends the chunk.
    // In the old layout it follows hw_shader directly; in the current one the specular colour
    // stands before it.
    EXPECT_NE(text.find("\thw_shader 0\n\tshininess 35\n}\n"), std::string::npos) << text;
    // The old layout fills the phongE's specular line from whiteness, 0.9 0.8 0.7, and not from
    // its specularColor.
    EXPECT_NE(text.find("\tspecular_color 0.9 0.8 0.7 1 tex 0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\thw_shader 0\n\thighlight_size 0.125\n\troughness 0.75\n}\n"), std::string::npos) << text;
    Version(4);
    text = Pass();
    EXPECT_NE(text.find("\tspecular_colour 0.3 0.3 0.3 1 input 0\n\tshininess 35\n}\n"), std::string::npos) << text;
    // The current layout reads specularColor instead, 0.1 0.2 0.3, and the check after this one
    // makes sure the whiteness is written nowhere.
    EXPECT_NE(text.find("\tspecular_colour 0.1 0.2 0.3 1 input 0\n\thighlight_size 0.125\n\troughness 0.75\n}\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("0.9 0.8 0.7"), std::string::npos) << text;
}

TEST_F(MaterialTest, AnisotropicTailHoldsItsEightValues) {
    mel("createNode anisotropic -n on; setAttr on.tangentUCamera 1 0 0; setAttr on.tangentVCamera 0 0.5 0.25;"
        "setAttr on.spreadX 10; setAttr on.spreadY 4; setAttr on.roughness 0.5; setAttr on.angle 45;"
        "setAttr on.fresnelRefractiveIndex 1.5; setAttr on.anisotropicReflectivity 1;"
        "createNode anisotropic -n off; setAttr off.anisotropicReflectivity 0;");
    Material("on");
    Material("off");
    // No version is set, and the expected keys show that the default options give the current
    // layout. The tangents are written as colours with alpha 1 but without an input id, and the
    // flag as 1 or 0.
    const std::string text = Pass();
    EXPECT_NE(text.find("\tspecular_colour 0.5 0.5 0.5 1 input 0\n"
                        "\ttangentu 1 0 0 1\n\ttangentv 0 0.5 0.25 1\n\tcorrelation_x 10\n\tcorrelation_y 4\n"
                        "\troughness 0.5\n\trotate_angle 45\n\trefractive_index 1.5\n\tanisotropic_reflectivity 1\n}\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\tanisotropic_reflectivity 0\n}\n"), std::string::npos) << text;
}

TEST_F(MaterialTest, TheLambertSetRefusesOtherKinds) {
    mel("createNode surfaceShader -n flat;");
    MStatus status;
    // The kind is checked before anything is written, so a refusal leaves no half set of lines.
    // The caller gets the failure both as the false result and in status, and the message shown is
    // the text of that same status.
    EXPECT_EQ(Written([&](ChunkWriter& w) { return w.WriteLambert(Node("flat"), status); }, false), "");
    EXPECT_FALSE(status);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], status.errorString().asChar());
}

TEST_F(MaterialTest, SurfaceAndUseBackgroundBodies) {
    // Both colours are black, but they end differently: the use-background's goes through its
    // color plug and becomes the grey 0.6, while the surface shader's comes from outColor and
    // stays 0 0 0.
    mel("createNode surfaceShader -n flat; setAttr flat.outColor 0 0 0; setAttr flat.outTransparency 0.5 0.5 0.5;"
        "createNode useBackground -n back; setAttr back.color 0 0 0; setAttr back.specularColor 0.25 0.25 0.25;");
    Material("flat");
    Material("back");
    // The old layout writes all eight lines whatever the node has, with alpha 0 for a channel the
    // node lacks. The current layout leaves such channels out. In both, back comes before flat
    // although its id is higher, because chunks are sorted by name.
    const BodyCase cases[] = {
        {"old layout: the eight common lines", 3,
         "USE_BACKGROUND back\n{\n\tid 2\n"
         "\tambient_color 0 0 0 0 tex 0\n\tcolor 0.6 0.6 0.6 1 tex 0\n\tspecular_color 0.25 0.25 0.25 1 tex 0\n"
         "\tincandescence 0 0 0 0 tex 0\n\ttransparency 0 0 0 1 tex 0\n\tbump_map 0\n\tenv_map 0\n\thw_shader 0\n}\n"
         "SURFACE_SHADER flat\n{\n\tid 1\n"
         "\tambient_color 0 0 0 0 tex 0\n\tcolor 0 0 0 1 tex 0\n\tspecular_color 0 0 0 0 tex 0\n"
         "\tincandescence 0 0 0 0 tex 0\n\ttransparency 0.5 0.5 0.5 1 tex 0\n\tbump_map 0\n\tenv_map 0\n"
         "\thw_shader 0\n}\n"},
        {"current layout: the use-background colour is its black base colour, the surface's its output", 4,
         "USE_BACKGROUND back\n{\n\tid 2\n\thw_shader 0\n\tcolour 0.6 0.6 0.6 1 input 0\n}\n"
         "SURFACE_SHADER flat\n{\n\tid 1\n\thw_shader 0\n\tcolour 0 0 0 1 input 0\n"
         "\ttransparency 0.5 0.5 0.5 1 input 0\n}\n"},
    };
    for (const BodyCase& c : cases) {
        Version(c.version);
        EXPECT_EQ(Pass(), c.expected) << c.what;
    }
}

TEST_F(MaterialTest, LayeredShaderLayersInPhysicalOrder) {
    mel(kTwoLayers);
    Material("layers");
    const int image = Exported("image"), coat = Exported("coat");
    Version(4);
    // The layers at 0 and 5 are written one after the other with no gap for the unused indices,
    // and a blank line stands between them but not after the last. The black colour of the first
    // layer stays 0 0 0: the grey replacement is not applied to layers.
    EXPECT_EQ(Pass(), "LAYERED_SHADER layers\n{\n\tid 1\n\thw_shader 0\n\tcolour 0 0 0 1 input 0\n"
                      "\ttransparency 0 0 0 1 input 0\n\tcompositing_flag 1\n\tinputs 2\n"
                      "\t\tcolour 0 0 0 1 input " + Num(image) + "\n\t\ttransparency 0.5 0.5 0.5 1 input 0\n"
                      "\t\tglow 0 0 0 1 input 0\n\n"
                      "\t\tcolour 0 0 1 1 input 0\n\t\ttransparency 0 0 0 1 input 0\n"
                      "\t\tglow 0 0 0 1 input " + Num(coat) + "\n}\n");
    Version(3);
    const std::string text = Pass();
    // The old layout turns the table round: one list per channel with an id for each layer, and 0
    // where nothing is connected. The layer's own colours, such as the blue of the second, are not
    // in these lists.
    EXPECT_NE(text.find("\thw_shader 0\n\tcolour_inputs 2  " + Num(image) + " 0\n\ttransparency_inputs 2  0 0\n"
                        "\tglow_inputs 2  0 " + Num(coat) + "\n\tcompositing_flag 1\n}\n"),
              std::string::npos)
        << text;
}

TEST_F(MaterialTest, ALayerTakesTheFirstConnectionEitherWay) {
    // The layer's transparency is the source here and sink.color the destination, the reverse of a
    // normal texture connection. The sink's id is written all the same, in both layouts.
    mel(std::string(kTwoLayers) + "createNode lambert -n sink; connectAttr layers.inputs[5].transparency sink.color;");
    Material("layers");
    const int sink = Exported("sink");
    Version(4);
    std::string text = Pass();
    EXPECT_NE(text.find("\t\tcolour 0 0 1 1 input 0\n\t\ttransparency 0 0 0 1 input " + Num(sink) + "\n"),
              std::string::npos)
        << text;
    Version(3);
    text = Pass();
    EXPECT_NE(text.find("\ttransparency_inputs 2  0 " + Num(sink) + "\n"), std::string::npos) << text;
}

TEST_F(MaterialTest, LayeredShaderWithoutLayers) {
    mel("createNode layeredShader -n empty;");
    Material("empty");
    Version(3);
    std::string text = Pass();
    // The count is followed by a blank, and each id brings a blank in front of it. That gives two
    // blanks after the 2 in the test with layers and a trailing blank after the 0 here.
    EXPECT_NE(text.find("\tcolour_inputs 0 \n\ttransparency_inputs 0 \n\tglow_inputs 0 \n\tcompositing_flag 0\n}\n"),
              std::string::npos)
        << text;
    Version(4);
    text = Pass();
    EXPECT_NE(text.find("\tcompositing_flag 0\n\tinputs 0\n}\n"), std::string::npos) << text;
}

TEST_F(MaterialTest, RampShaderWritesItsSevenRamps) {
    mel(kRamps);
    Material("ramps");
    const int image = Exported("image");
    Version(4);
    // Entries follow each other without regard to their logical index, so color[4] is third and
    // reflectivity[2] the only one of its ramp. The codes 2 and 3 become kSmooth and kSpline,
    // while 0 and the unknown 7 both become kNone. Entries of a colour ramp carry an input id,
    // those of the reflectivity ramp a single number. A blank line follows each ramp except the
    // last.
    EXPECT_EQ(Pass(), "RAMP_SHADER ramps\n{\n\tid 1\n\thw_shader 0\n\tcolour 0.5 0.25 0 1 input 0\n"
                      "\ttransparency 0 0 0 1 input 0\n"
                      "\tcolour_ramp 3\n"
                      "\t\tvalue 1 0 0 1 input 0\n\t\tposition 0\n\t\tinterp_type kSmooth\n\n"
                      "\t\tvalue 0 0 0 1 input 0\n\t\tposition 0.5\n\t\tinterp_type kNone\n\n"
                      "\t\tvalue 0 0 0 1 input " + Num(image) + "\n\t\tposition 1\n\t\tinterp_type kSpline\n\n"
                      "\tspecular_ramp 0\n\n\ttransparency_ramp 0\n\n\temission_ramp 0\n\n\tenvironment_ramp 0\n\n"
                      "\tspecular_roll_off_ramp 0\n\n"
                      "\treflectivity_ramp 1\n\t\tvalue 0.75\n\t\tposition 0\n\t\tinterp_type kNone\n}\n");
    Version(3);
    // Without ramps the old layout has only the eight common lines. The colour and transparency
    // are ramps on this node, so they are written with alpha 0, and outColor is not used in their
    // place.
    EXPECT_EQ(Pass(), "RAMP_SHADER ramps\n{\n\tid 1\n"
                      "\tambient_color 0 0 0 0 tex 0\n\tcolor 0 0 0 0 tex 0\n\tspecular_color 0 0 0 0 tex 0\n"
                      "\tincandescence 0 0 0 0 tex 0\n\ttransparency 0 0 0 0 tex 0\n\tbump_map 0\n\tenv_map 0\n"
                      "\thw_shader 0\n}\n");
}

TEST_F(MaterialTest, RampBlocksOfNoListOrOfOddEntriesFailWithoutAMessage) {
    mel("createNode rampShader -n ramps;");
    // outColor is a colour, not a ramp; a missing plug is a host error.
    EXPECT_EQ(Written([&](ChunkWriter& w) {
                  return w.WriteRampEntries(MFnDependencyNode(Node("ramps")), "outColor", "colour_ramp", true);
              }, false),
              "");
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(Written([&](ChunkWriter& w) {
                  return w.WriteRampEntries(MFnDependencyNode(Node("ramps")), "noSuchRamp", "colour_ramp", true);
              }, false),
              "");
    EXPECT_EQ(Errors().size(), 1u);
    // Entries must be compounds of three children.
    mel("createNode uvChooser -n chooser; setAttr chooser.uvSets[0] -type string map1;");
    // Removes the message of the missing plug above, so that the last check speaks for the odd
    // entry alone.
    vrqhost::clearMessages();
    // The list itself is fine, so its count line is written before the first entry is looked at.
    // The failure then leaves that line in the file, and the caller has only the false result to
    // go by.
    EXPECT_EQ(Written([&](ChunkWriter& w) {
                  return w.WriteRampEntries(MFnDependencyNode(Node("chooser")), "uvSets", "colour_ramp", true);
              }, false),
              "colour_ramp 1\n");
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

} // namespace
