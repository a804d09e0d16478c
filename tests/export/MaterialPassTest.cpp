// The material pass: chunk order, the writer each node gets, failures, and exported
// materials loading in the format library in both file forms and both layouts.
#include <MTypeId.h>

#include "MaterialFixture.h"
#include "VRQ/Anisotropic.h"
#include "VRQ/Blinn.h"
#include "VRQ/LayeredShader.h"
#include "VRQ/PhongE.h"
#include "VRQ/RampShader.h"
#include "VRQ/VRQ.h"
#include "converters/CustomNodeTypes.h"

namespace {

// Node types stay registered for the process: a Lambert-derived plug-in shader.
bool RegisterToonShader() {
    // A static local is set on the first call only, so several tests can ask for the type while it
    // is registered once. Later calls return the stored result, which the tests assert before they
    // create a toonMaterial.
    static const bool registered =
        static_cast<bool>(vrqhost::registerNodeType("toonMaterial", MTypeId(0x7301), MFn::kLambert));
    return registered;
}

// The keyword-and-name lines of the text, in order.
std::vector<std::string> Headers(const std::string& text) {
    std::vector<std::string> headers;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        // A line is a header when the one after it is exactly an opening brace: in "LAMBERT
        // plain\n{\n" the two characters after the first newline match. An indented brace, as
        // inside a chunk, starts with a tab and does not. After the last newline the position
        // equals the text size, which compare allows, and the empty rest matches nothing.
        if (text.compare(end + 1, 2, "{\n") == 0) headers.push_back(line);
        start = end + 1;
    }
    return headers;
}

TEST_F(MaterialTest, NoMaterialsWriteNothing) {
    // The lambert is in the scene but not in the registry. The pass writes what was registered and
    // does not search the scene itself.
    mel("createNode lambert -n unregistered;");
    EXPECT_EQ(Pass(), "");
}

TEST_F(MaterialTest, ChunksComeInByteOrderOfTheNames) {
    mel("createNode blinn -n zeta; createNode lambert -n beta; createNode phong -n alpha; createNode surfaceShader -n Alpha;");
    // Registered in an order unlike the expected one, so neither the order of registration nor the
    // ids can produce the result. Capital letters come before small ones in byte order, which puts
    // Alpha ahead of alpha.
    for (const char* name : {"zeta", "beta", "alpha", "Alpha"}) Material(name);
    EXPECT_EQ(Headers(Pass()),
              (std::vector<std::string>{"SURFACE_SHADER Alpha", "PHONG alpha", "LAMBERT beta", "BLINN zeta"}));
}

TEST_F(MaterialTest, ExactTypesWinOverDeclarationsAndOtherLambertsAreLamberts) {
    ASSERT_TRUE(RegisterToonShader());
    mel("createNode lambert -n plain; createNode toonMaterial -n toon; setAttr toon.color 0.5 0 0;");
    // Declares a type that already has a writer of its own. The chunk must still be headed
    // LAMBERT, not DECLARED. The toon type is left undeclared here, so it falls back to the
    // lambert writer through its base type.
    DeclareNewType("lambert", "DECLARED", VRQ::NewNodeDesc::kMaterial);
    Material("plain");
    Material("toon");
    for (int version : {3, 4}) {
        Version(version);
        const std::string text = Pass();
        EXPECT_EQ(Headers(text), (std::vector<std::string>{"LAMBERT plain", "LAMBERT toon"})) << version;
        EXPECT_NE(text.find(version == 3 ? "\tcolor 0.5 0 0 1 tex 0\n" : "\tcolour 0.5 0 0 1 input 0\n"),
                  std::string::npos)
            << text;
    }
}

TEST_F(MaterialTest, DeclaredMaterialsGetTheirHeaderAndTheMaterialLines) {
    ASSERT_TRUE(RegisterToonShader());
    mel("createNode toonMaterial -n toon; setAttr toon.color 0 0 0; createNode bump -n bumper;"
        "connectAttr bumper.outNormal toon.normalCamera;");
    // With the declaration in place the same node type is headed TOON, where the test above got
    // LAMBERT for it.
    DeclareNewType("toonMaterial", "TOON", VRQ::NewNodeDesc::kMaterial);
    Material("toon");
    const int bumper = Exported("bumper");
    // A declared material keeps one order of lines in both layouts: hw_shader first and the key
    // spelled colour even for version 3. Only the word before the input id changes, from tex to
    // input. The black colour becomes the grey here too.
    Version(3);
    EXPECT_EQ(Pass(), "TOON toon\n{\n\tid 1\n\thw_shader 0\n\tcolour 0.6 0.6 0.6 1 tex 0\n\tbump_map " + Num(bumper) +
                          "\n\tenv_map 0\n}\n");
    Version(4);
    EXPECT_EQ(Pass(), "TOON toon\n{\n\tid 1\n\thw_shader 0\n\tcolour 0.6 0.6 0.6 1 input 0\n\tbump_map " +
                          Num(bumper) + "\n\tenv_map 0\n}\n");
}

TEST_F(MaterialTest, AMaterialOfNoKnownKindFailsThePassWithTheHostsError) {
    // The hardware material is collected as a material, but no writer takes it.
    mel("createNode lambert -n before; createNode hwShader -n hw; createNode lambert -n later;");
    // In byte order hw falls between before and later, so the result shows both sides of the
    // failure: the chunk ahead of it stays in the file, and the one after it is never reached.
    for (const char* name : {"before", "hw", "later"}) Material(name);
    const std::string text = Pass(false);
    EXPECT_EQ(Headers(text), std::vector<std::string>{"LAMBERT before"});
    EXPECT_EQ(text.find("hw"), text.find("hw_shader"));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], "Object is incompatible with this method");
}

// One of each kind with something connected or set on each, and a declared material.
const std::string kEveryKind = std::string(
    "createNode lambert -n lam; setAttr lam.color 0 0 0; createNode file -n image;"
    "connectAttr image.outColor lam.ambientColor;"
    "createNode blinn -n shiny; setAttr shiny.eccentricity 0.25; createNode bump -n bumper;"
    "connectAttr bumper.outNormal shiny.normalCamera; createNode environmentCube -n cube;"
    "connectAttr cube.outColor shiny.reflectedColor; createNode hwShader -n hw;"
    "connectAttr hw.message shiny.hardwareShader;"
    "createNode phong -n ph; setAttr ph.cosinePower 12;"
    "createNode phongE -n pe; setAttr pe.highlightSize 0.125;"
    "createNode anisotropic -n an; setAttr an.roughness 0.25; setAttr an.tangentUCamera 0 1 0;"
    "createNode surfaceShader -n flat; setAttr flat.outColor 0.25 0.5 0.75;"
    "createNode useBackground -n back;"
    "createNode toonMaterial -n toon; setAttr toon.color 0.5 0.25 0;") +
    kTwoLayers + kRamps;

TEST_F(MaterialTest, EveryKindLoadsInTheLibraryInBothFormsAndLayouts) {
    ASSERT_TRUE(RegisterToonShader());
    mel(kEveryKind);
    const VRQ::NewNodeDesc& toon = DeclareNewType("toonMaterial", "TOON", VRQ::NewNodeDesc::kMaterial);
    // Registers each material together with what feeds it. The image, bumper, cube and coat looked
    // up in the loaded model further down are not registered by name anywhere in this test.
    for (const char* material : {"lam", "shiny", "ph", "pe", "an", "flat", "back", "layers", "ramps", "toon"})
        core->Registry().RegisterShadingNetwork(Node(material));
    // Registering the node does not stand in for this step here: the test itself marks the
    // declared type as used before any export.
    core->Registry().AddUsedNewNodeType(&toon);
    for (int version : {3, 4}) {
        for (const char* form : {"-ascii=1", "-ascii=0"}) {
            UseOptions(std::string(VRQ::kDefaultOptionString) + form + ";-vrq_version=" + std::to_string(version) + ";");
            // The version and the form are both part of the name, as in materials3-ascii=1.vrq, so
            // the four exports do not overwrite each other.
            const std::string path = Path("materials" + std::to_string(version) + form + ".vrq");
            ASSERT_TRUE(core->ExportFile(path)) << version << form;
            VRQ::InitSdk();
            {
                // The model lives in an inner block so that it is destroyed before ReleaseSdk
                // runs. The nodes found below belong to it, and no pointer to them may be kept
                // past the block.
                VRQ::XModel model;
                ASSERT_EQ(model.Load(path), VRQ::kFileOk) << version << form;
                for (const char* material : {"lam", "shiny", "ph", "pe", "an", "flat", "back", "layers", "ramps", "toon"})
                    EXPECT_NE(model.FindNode(material), nullptr) << material << version << form;
                VRQ::XColour colour;
                // The black colour of lam must load as the grey, because the change is made when
                // the file is written. The surface shader's colour comes from outColor and loads
                // as it was set.
                VRQ::NodeCast<VRQ::XMaterial>(model.FindNode("lam"))->GetDiffuse(colour);
                EXPECT_EQ(colour, VRQ::XColour(0.6f, 0.6f, 0.6f, 1)) << version << form;
                VRQ::NodeCast<VRQ::XMaterial>(model.FindNode("flat"))->GetDiffuse(colour);
                EXPECT_EQ(colour, VRQ::XColour(0.25f, 0.5f, 0.75f, 1)) << version << form;
                // Values such as 0.25 and 0.125 have exact float forms, so plain equality holds
                // after the text form as well as the binary one.
                EXPECT_EQ(VRQ::NodeCast<VRQ::XBlinn>(model.FindNode("shiny"))->GetEccentricity(), 0.25f);
                // The file holds ids, and loading turns them into links between nodes. Comparing
                // pointers shows that the reference reached the very node found by name.
                EXPECT_EQ(VRQ::NodeCast<VRQ::XLambert>(model.FindNode("shiny"))->GetBumpMap(), model.FindNode("bumper"));
                EXPECT_EQ(VRQ::NodeCast<VRQ::XLambert>(model.FindNode("shiny"))->GetEnvMap(), model.FindNode("cube"));
                EXPECT_EQ(VRQ::NodeCast<VRQ::XPhongE>(model.FindNode("pe"))->GetHighlightSize(), 0.125f);
                const auto* layered = VRQ::NodeCast<VRQ::XLayeredShader>(model.FindNode("layers"));
                ASSERT_NE(layered, nullptr);
                // The layers sit at logical indices 0 and 5 but load as 0 and 1, so the glow of
                // layer 5 is asked for at 1.
                EXPECT_EQ(layered->GetNumLayers(), 2u);
                EXPECT_TRUE(layered->GetIsTexture());
                EXPECT_EQ(layered->GetColourLayer(0), model.FindNode("image"));
                EXPECT_EQ(layered->GetGlowLayer(1), model.FindNode("coat"));
                const auto* ramps = VRQ::NodeCast<VRQ::XRampShader>(model.FindNode("ramps"));
                ASSERT_NE(ramps, nullptr);
                // Old layouts hold no ramps.
                EXPECT_EQ(ramps->GetNumEntries(0), version == 3 ? 0u : 3u);
                // The numbers follow the order in which the ramps are written: 0 is the colour
                // ramp with three entries and 6, the last of seven, the reflectivity ramp with
                // one.
                EXPECT_EQ(ramps->GetNumEntries(6), version == 3 ? 0u : 1u);
                if (version == 4) {
                    const auto* anisotropic = VRQ::NodeCast<VRQ::XAnisotropic>(model.FindNode("an"));
                    VRQ::XColour tangent;
                    anisotropic->GetTangentu(tangent);
                    EXPECT_EQ(tangent, VRQ::XColour(0, 1, 0, 1));
                    EXPECT_EQ(anisotropic->GetRoughness(), 0.25f);
                }
            }
            // Paired with InitSdk on each turn, after the block above has destroyed the model.
            VRQ::ReleaseSdk();
        }
    }
    // The streamed message is evaluated only when the check fails, so front() is called only when
    // there is at least one error.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

} // namespace
