// The INHERITED_NODE and NEW_NODE declarations after the INFO chunk, and the quoted
// strings of attribute values.
#include <sstream>

#include "ExportFixture.h"
#include "ExporterCore.h"
#include "VRQ/VRQ.h"
#include "converters/NodeTypeDecls.h"

namespace {

// Adds the step from script declarations to their text, so a test can compare the declarations
// without exporting a whole file.
class NodeTypeDeclsTest : public CoreTest {
protected:
    // The list holds only the new node types an export has used. Inherited declarations aren't
    // passed in, because they are written from the script's types whether used or not.
    std::string Declarations(const std::vector<const VRQ::NewNodeDesc*>& used) {
        std::ostringstream out;
        // A fatal ASSERT can't stand here, since it returns without a value and this function
        // returns a string.
        EXPECT_TRUE(VRQ::WriteNodeTypeDecls(out, used));
        return out.str();
    }
};

// Both spellings of a host type are accepted, the API constant such as "kJoint" and the node type
// such as "joint". The match is exact: a capital in "Mesh" or a trailing space in "kMesh " already
// gives NONE, as do the empty string and types without a chunk of their own.
TEST_F(NodeTypeDeclsTest, HostTypesGiveTheirChunkKinds) {
    const struct {
        const char* type;
        const char* keyword;
    } cases[] = {
        {"kTransform", "BONE"},        {"joint", "BONE"},          {"transform", "BONE"},     {"kJoint", "BONE"},
        {"renderBox", "BOX"},          {"kRenderCone", "CONE"},    {"renderSphere", "SPHERE"}, {"kSkinCluster", "SKIN_CLUSTER"},
        {"kAir", "AIR_FIELD"},         {"volumeAxis", "VOLUME_AXIS_FIELD"}, {"bump2d", "BUMP_MAP"}, {"kBump", "BUMP_MAP"},
        {"kEnvCube", "CUBE_MAP"},      {"kFfd", "FFD"},            {"kParticleShape", "PARTICLE"}, {"fileTexture", "TEXTURE"},
        {"jointCluster", "JOINT_CLUSTER"}, {"locator", "LOCATOR"}, {"Mesh", "NONE"},          {"kMesh ", "NONE"},
        {"", "NONE"},                  {"network", "NONE"},
    };
    for (const auto& c : cases) EXPECT_STREQ(VRQ::MayaTypeToChunkKind(c.type), c.keyword) << c.type;
}

TEST_F(NodeTypeDeclsTest, DeclarationsAreWrittenByteForByte) {
    // The script covers the odd cases too: LIMB is declared twice and written twice, an unknown
    // host type becomes NONE, the base 'shape' is written as object, a missing base as none, and
    // the ExtendedNode adds no declaration.
    Script("InheritedNode{_type='kTransform', _header='ROOT'} InheritedNode{_type='joint', _header='LIMB'} "
           "InheritedNode{_type='noSuchType', _header='ODD'} InheritedNode{_type='joint', _header='LIMB'} "
           "NewNode{_type='blob', _header='BLOB', _base='shape'} NewNode{_type='unused', _header='UNUSED'} "
           "NewNode{_type='glow', _header='GLOW', _base='shader'} NewNode{_type='note', _header='NOTE'} "
           "ExtendedNode{_type='mesh', tag='int'}");
    // Only NewNode declarations are in this list, so blob is 0, unused 1, glow 2 and note 3.
    // Passing 3, 2, 0 must still give blob, glow, note, and UNUSED must not appear.
    const auto& types = VRQ::CurrentScriptTypes.newTypes;
    // Used types in declaration order, whatever order collection met them in.
    const std::string text = Declarations({types[3].get(), types[2].get(), types[0].get()});
    EXPECT_EQ(text,
              "INHERITED_NODE\n{\n\tbase_type BONE\n\theader ROOT\n}\n"
              "INHERITED_NODE\n{\n\tbase_type BONE\n\theader LIMB\n}\n"
              "INHERITED_NODE\n{\n\tbase_type NONE\n\theader ODD\n}\n"
              "INHERITED_NODE\n{\n\tbase_type BONE\n\theader LIMB\n}\n"
              "NEW_NODE\n{\n\tbase_type object\n\ttype_name blob\n\theader BLOB\n}\n"
              "NEW_NODE\n{\n\tbase_type shader\n\ttype_name glow\n\theader GLOW\n}\n"
              "NEW_NODE\n{\n\tbase_type none\n\ttype_name note\n\theader NOTE\n}\n");
}

TEST_F(NodeTypeDeclsTest, EveryBaseKindHasItsWord) {
    const struct {
        int kind;
        const char* word;
    } cases[] = {{0, "none"}, {1, "anim"}, {3, "deformer"}, {7, "material"}, {8, "object"}, {9, "transform"}, {10, "shader"}};
    for (const auto& c : cases) {
        VRQ::NewNodeDesc desc;
        // The word is chosen from baseKind alone, so the other members of the descriptor keep
        // their defaults.
        desc.baseKind = c.kind;
        EXPECT_STREQ(VRQ::BaseKindName(desc), c.word) << c.kind;
    }
}

TEST_F(NodeTypeDeclsTest, QuotedStringsEscapeWhatTheReaderUnescapes) {
    std::ostringstream out;
    // Tab, quote, backslash, bell, line feed and carriage return come out as two characters each.
    // The backspace is the exception and passes through as the raw byte, so the expected text
    // holds it unescaped too.
    VRQ::WriteQuotedString(out, std::string("a\tb\"c\\d\ae\bf\ng\rh"));
    EXPECT_EQ(out.str(), "\"a\\tb\\\"c\\\\d\\ae\bf\\ng\\rh\"");
}

TEST_F(NodeTypeDeclsTest, WithNothingDeclaredNothingFollowsTheInfoChunk) {
    mel("createNode transform -n t; createNode locator -n tShape -p t;");
    core->Registry().RegisterObject(Node("tShape"));
    const std::string path = Path("plain.vrq");
    ASSERT_TRUE(core->ExportFile(path));
    const std::string text = ReadFile(path);
    const size_t info = text.find("INFO info\n");
    ASSERT_NE(info, std::string::npos);
    // The search starts at the INFO chunk and finds its closing brace. Three characters further on
    // the next chunk begins, and 15 is the length of "LOCATOR tShape" with its line feed, so a
    // declaration written in between would fail the comparison.
    const size_t close = text.find("\n}\n", info);
    ASSERT_NE(close, std::string::npos);
    EXPECT_EQ(text.substr(close + 3, 15), "LOCATOR tShape\n");
}

TEST_F(NodeTypeDeclsTest, AnExportWithDeclaredTypesConvertsToBinaryAndBack) {
    mel("createNode transform -n t; createNode locator -n tShape -p t; createNode network -n note1;"
        "addAttr -ln weight -at float note1; setAttr note1.weight 0.25;");
    // One declaration gives an existing kind a new header, the other adds a type for network nodes
    // with a typed attribute. Together they cover both kinds of declaration in the binary form.
    Script("InheritedNode{_type='locator', _header='MARKER'} NewNode{_type='network', _header='NOTE', weight='float'}");
    UseOptions(std::string(VRQ::kDefaultOptionString) + "-ascii=0;");
    core->Registry().CollectScene();
    const std::string path = Path("declared.vrq");
    ASSERT_TRUE(core->ExportFile(path));
    // The ninth byte is 'B' in a binary file, which proves that the conversion took place before
    // the file is loaded.
    EXPECT_EQ(ReadFile(path)[8], 'B');
    VRQ::InitSdk();
    {
        // The inner block destroys the model before ReleaseSdk is called.
        VRQ::XModel model;
        ASSERT_EQ(model.Load(path), VRQ::kFileOk);
        VRQ::XBase* marker = model.FindNode("tShape");
        ASSERT_NE(marker, nullptr);
        ASSERT_NE(marker->GetInheritedType(), nullptr);
        EXPECT_EQ(marker->GetInheritedType()->GetHeader(), "MARKER");
        EXPECT_EQ(marker->ChunkKeyword(), "MARKER");
        // New node types are looked up by their header, NOTE. The host type name comes back
        // separately as "network".
        ASSERT_NE(model.FindNewNode("NOTE"), nullptr);
        EXPECT_EQ(model.FindNewNode("NOTE")->GetTypeName(), "network");
        // Back to text: the declarations come first again.
        const std::string text = Path("back.vrq");
        // The model was loaded from a binary file, so the flag is set to make Save write text.
        model.GetSaveFlags().Set(VRQ::kSaveAscii);
        ASSERT_EQ(model.Save(text), VRQ::kFileOk);
        const std::string back = ReadFile(text);
        EXPECT_NE(back.find("NEW_NODE\n{\n\tbase_type none\n\ttype_name network\n\theader NOTE\n}\n"), std::string::npos);
        // The base word was worked out from the host type 'locator' during the export, and it has
        // to survive the trip through the binary form.
        EXPECT_NE(back.find("INHERITED_NODE\n{\n\tbase_type LOCATOR\n\theader MARKER\n}\n"), std::string::npos);
        EXPECT_NE(back.find("MARKER tShape\n"), std::string::npos);
    }
    VRQ::ReleaseSdk();
}

} // namespace
