// Script-declared node types in the chunk frame, the passes and collection, with the
// declarations placed directly.
#include <MObjectArray.h>

#include "ChunkFrame.h"
#include "ChunkWriter.h"
#include "ExportFixture.h"
#include "ExporterCore.h"
#include "converters/CustomNodeTypes.h"

using VRQ::ChunkWriter;

namespace {

// Fixture for declared types. Most descriptors are put straight into the current script types,
// which allows a test to change one between two captures; the later tests declare theirs through
// Script.
class DeclaredTypesTest : public CoreTest {
protected:
    // The reference lets a test compare addresses later, to see that the registry recorded this
    // very descriptor and not an equal one.
    VRQ::NewNodeDesc& DeclareNew(const char* type, const char* header, int kind) {
        return DeclareNewType(type, header, kind);
    }
    // The expected return value is checked while the writer is open, and the file is read after
    // the inner block has closed it.
    template <typename Pass>
    std::string Written(Pass pass, bool expected = true) {
        const std::string path = Path("pass.txt");
        {
            ChunkWriter writer(path);
            EXPECT_EQ(pass(writer), expected);
        }
        return ReadFile(path);
    }
};

TEST_F(DeclaredTypesTest, InheritedTypesReplaceTheKeywordWhenEveryListedAttributeExists) {
    mel("createNode transform -n t");
    auto desc = std::make_unique<VRQ::InheritedNodeDesc>();
    desc->type = "transform";
    desc->header = "MY_BONE";
    desc->attributes = {{"translate", VRQ::kTypeFloat3}, {"visibility", VRQ::kTypeBool}};
    // The list takes ownership and desc is empty afterwards, so later changes go through back().
    VRQ::CurrentScriptTypes.inherited.push_back(std::move(desc));
    const MObject t = Node("t");
    // The caller passes BONE as the keyword; a matching descriptor replaces it with MY_BONE.
    // Opening and closing are joined with && so that a failed opening is not followed by a closing
    // brace.
    auto chunk = [&](ChunkWriter& w) { return VRQ::WriteChunkOpen(w, t, "BONE") && VRQ::WriteChunkClose(w, t); };
    EXPECT_EQ(Written(chunk), "MY_BONE t\n{\n\tid 0\n\tEXTRA_ATTRIBUTES\n\t{\n\t\ttranslate float3 0 0 0\n"
                              "\t\tvisibility bool 1\n\t}\n}\n");
    // One attribute that the node lacks rules out the whole descriptor. The chunk falls back to
    // BONE and loses the EXTRA_ATTRIBUTES block too, including the two attributes that do exist.
    VRQ::CurrentScriptTypes.inherited.back()->attributes.push_back({"noSuchAttribute", VRQ::kTypeInt});
    EXPECT_EQ(Written(chunk), "BONE t\n{\n\tid 0\n}\n");
}

TEST_F(DeclaredTypesTest, AnimatedDescriptorsCollectTheirNodesOnce) {
    mel("createNode transform -n t; createNode transform -n u;");
    auto inherited = std::make_unique<VRQ::InheritedNodeDesc>();
    inherited->type = "transform";
    inherited->header = "MY_BONE";
    auto extended = std::make_unique<VRQ::ExtendedNodeDesc>();
    extended->type = "transform";
    extended->animated = true;
    VRQ::CurrentScriptTypes.inherited.push_back(std::move(inherited));
    VRQ::CurrentScriptTypes.extended.push_back(std::move(extended));
    // The inherited descriptor decides, and it is not animated.
    core->Registry().RegisterTransform(Node("t"));
    // The extended descriptor is animated and matches the same type, but it is not consulted once
    // an inherited one matches, so nothing is collected.
    EXPECT_TRUE(VRQ::AnimatedCustomNodes.empty());
    VRQ::CurrentScriptTypes.inherited.back()->animated = true;
    // The node was registered before the flag was set, and registering it again still collects it.
    // The second call must not add a duplicate.
    core->Registry().RegisterTransform(Node("t"));
    core->Registry().RegisterTransform(Node("t"));
    // Writing a chunk is the other way into the list: u was never registered and is collected when
    // its chunk is written.
    Written([&](ChunkWriter& w) { return VRQ::WriteChunkOpen(w, Node("u"), "BONE") && VRQ::WriteChunkClose(w, Node("u")); });
    // Two entries are t, once despite two calls, and u, in the order in which they were met.
    ASSERT_EQ(VRQ::AnimatedCustomNodes.size(), 2u);
    EXPECT_EQ(VRQ::AnimatedCustomNodes[0], Node("t"));
    EXPECT_EQ(VRQ::AnimatedCustomNodes[1], Node("u"));
}

TEST_F(DeclaredTypesTest, CustomNodePassWritesEveryNodeOfTypesWithoutABase) {
    mel("createNode network -n n1; createNode network -n n2; createNode transform -n t;");
    VRQ::NewNodeDesc& desc = DeclareNew("network", "MY_NODE", VRQ::NewNodeDesc::kNone);
    auto pass = [&](ChunkWriter& w) { return core->WriteCustomNodes(w); };
    // Nothing has been collected yet, so both nodes are written with id 0. The pass finds nodes by
    // their declared type in the scene, not by registration, and leaves out t, whose type is not
    // declared.
    EXPECT_EQ(Written(pass), "MY_NODE n1\n{\n\tid 0\n}\nMY_NODE n2\n{\n\tid 0\n}\n");
    UseOptions("-selective=1");
    // Collecting registers the two network nodes even under the selective option, so the same pass
    // now writes ids 1 and 2.
    core->Registry().CollectScene();
    EXPECT_EQ(Written(pass), "MY_NODE n1\n{\n\tid 1\n}\nMY_NODE n2\n{\n\tid 2\n}\n");
    // Two nodes of one type leave a single entry, as the list records types and not nodes.
    ASSERT_EQ(core->Registry().UsedNewNodeTypes().size(), 1u);
    EXPECT_EQ(core->Registry().UsedNewNodeTypes()[0], &desc);
}

TEST_F(DeclaredTypesTest, DeclaredShapesGetAnObjectChunk) {
    mel("createNode transform -n h; createNode bendHandle -n bendShape -p h;");
    DeclareNew("bendHandle", "MY_SHAPE", VRQ::NewNodeDesc::kShape);
    UseOptions("-selective=1");
    core->Registry().CollectScene();
    auto pass = [&](ChunkWriter& w) { return core->WriteShapes(w); };
    EXPECT_EQ(Written(pass), "MY_SHAPE bendShape\n{\n\tid 1\n\tpoints 0\n\tdeformer_queue 0\n\tintermediate_object 0\n}\n");
    UseOptions("-selective=1;-vrq_version=3");
    // Version 3 has neither the deformer_queue nor the intermediate_object key. The scene is not
    // collected again, so the id is still 1.
    EXPECT_EQ(Written(pass), "MY_SHAPE bendShape\n{\n\tid 1\n\tpoints 0\n}\n");
}

TEST_F(DeclaredTypesTest, DeclaredDeformersListTheGeometryTheyFeed) {
    mel("createNode mesh -n bodyShape; createNode nurbsSurface -n skinShape; createNode geometryFilter -n custom1;"
        "connectAttr custom1.outputGeometry[0] bodyShape.inGeometry; connectAttr custom1.outputGeometry[1] skinShape.inGeometry;");
    DeclareNew("geometryFilter", "MY_DEFORMER", VRQ::NewNodeDesc::kDeformer);
    core->Registry().RegisterObject(Node("bodyShape"));
    core->Registry().RegisterObject(Node("skinShape"));
    core->Registry().RegisterObject(Node("custom1"));
    // The ids are looked up instead of written out, because they depend on what the registry takes
    // in along with each shape.
    const int body = core->Registry().IdOfNode(Node("bodyShape"));
    const int skin = core->Registry().IdOfNode(Node("skinShape"));
    // An id of 0 means unregistered, and with it the expected text could match a deformer that
    // points at nothing.
    ASSERT_NE(body, 0);
    ASSERT_NE(skin, 0);
    const std::string text = Written([&](ChunkWriter& w) { return core->WriteDeformers(w); });
    // The deformer came in with the first shape's history, before that shape's parent.
    EXPECT_EQ(text, "MY_DEFORMER custom1\n{\n\tid 2\n\taffects 2\n" + std::to_string(body) + " " + std::to_string(skin) +
                        " \n}\n");
}

TEST_F(DeclaredTypesTest, ExportWritesThePassesInOrder) {
    // The nodes are created in the opposite order to the one expected in the file: network,
    // deformer, then locator. An export that simply followed the scene would therefore fail the
    // comparisons below.
    mel("createNode network -n aNote; createNode geometryFilter -n custom1; createNode transform -n t;"
        "createNode locator -n zLocShape -p t;");
    DeclareNew("network", "MY_NODE", VRQ::NewNodeDesc::kNone);
    DeclareNew("geometryFilter", "MY_DEFORMER", VRQ::NewNodeDesc::kDeformer);
    core->Registry().RegisterObject(Node("custom1"));
    core->Registry().RegisterObject(Node("zLocShape"));
    const std::string path = Path("order.vrq");
    ASSERT_TRUE(core->ExportFile(path));
    const std::string text = ReadFile(path);
    const size_t header = text.find("|VRQ_004A#MAYA#");
    const size_t info = text.find("INFO info\n");
    const size_t shapes = text.find("LOCATOR zLocShape\n");
    const size_t deformers = text.find("MY_DEFORMER custom1\n");
    const size_t custom = text.find("MY_NODE aNote\n");
    // A text that is not found gives npos, the largest size_t value, so a missing section fails
    // the comparison with the one after it. The last section has no successor, which is why it
    // gets its own check against npos.
    EXPECT_EQ(header, 0u);
    EXPECT_LT(header, info);
    EXPECT_LT(info, shapes);
    EXPECT_LT(shapes, deformers);
    EXPECT_LT(deformers, custom);
    EXPECT_NE(custom, std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 3), "}\n\n");
}

} // namespace

namespace {

TEST_F(DeclaredTypesTest, PluginNodesReachThePassesOfTheirDeclaredKinds) {
    // Node types stay registered for the process.
    static const bool registered =
        vrqhost::registerNodeType("toonShader", MTypeId(0x7201), MFn::kLambert) &&
        vrqhost::registerNodeType("squishDeformer", MTypeId(0x7202), MFn::kGeometryFilter) &&
        vrqhost::registerNodeType("blobShape", MTypeId(0x7203), MFn::kLocator) &&
        vrqhost::registerNodeType("pivotNode", MTypeId(0x7204), MFn::kTransform);
    ASSERT_TRUE(registered);
    // Every node is placed where its pass can reach it: toon1 through a shading group that has
    // bodyShape as a member, squish1 through the geometry it feeds, blob1 under a transform, and
    // pivot1 as a transform itself.
    mel("createNode transform -n t; createNode mesh -n bodyShape -p t; createNode toonShader -n toon1;"
        "createNode shadingEngine -n toonSG; connectAttr toon1.outColor toonSG.surfaceShader;"
        "connectAttr bodyShape.instObjGroups[0] toonSG.dagSetMembers[0];"
        "createNode squishDeformer -n squish1; connectAttr squish1.outputGeometry[0] bodyShape.inGeometry;"
        "createNode transform -n holder; createNode blobShape -n blob1 -p holder; createNode pivotNode -n pivot1;");
    Script("NewNode{_type='toonShader', _header='TOON', _base='material'}"
           "NewNode{_type='squishDeformer', _header='SQUISH', _base='deformer'}"
           "NewNode{_type='blobShape', _header='BLOB', _base='shape'}"
           "NewNode{_type='pivotNode', _header='PIVOT', _base='transform'}");
    core->Registry().CollectScene();
    MObjectArray materials;
    core->Registry().GetMaterials(materials);
    // One material is expected because toon1 is the only shader wired to the group; the length is
    // asserted before the first element is read.
    ASSERT_EQ(materials.length(), 1u);
    EXPECT_EQ(materials[0], Node("toon1"));
    // The text is searched rather than compared whole, since these passes may write other nodes of
    // the scene as well.
    EXPECT_NE(Written([&](ChunkWriter& w) { return core->WriteDeformers(w); }).find("SQUISH squish1\n"), std::string::npos);
    EXPECT_NE(Written([&](ChunkWriter& w) { return core->WriteShapes(w); }).find("BLOB blob1\n"), std::string::npos);
    EXPECT_NE(Written([&](ChunkWriter& w) { return w.WriteTransforms(core->Registry()); }).find("PIVOT pivot1\n"), std::string::npos);
}

} // namespace

namespace {

TEST_F(DeclaredTypesTest, LookupsFindTheFirstDeclarationByTypeTextOrName) {
    mel("createNode transform -n t; createNode network -n n;");
    // The order inside the script matters. The first NewNode names the API type text and the
    // second the node type name, and both match t, so only the position decides that FIRST wins.
    Script("ExtendedNode{} NewNode{_type='kTransform', _header='FIRST'} NewNode{_type='transform', _header='SECOND'}"
           "InheritedNode{_type='transform', _header='NEEDS', missing='int'} ExtendedNode{_type='network', a='int'}"
           "InheritedNode{_type='network', _header='NOTE', message='message'}");
    // A descriptor without a type matches nothing; the first of two for one type wins,
    // by API type text or by type name.
    EXPECT_EQ(VRQ::FindExtendedNode(Node("t")), nullptr);
    ASSERT_NE(VRQ::FindNewNode(Node("t")), nullptr);
    EXPECT_EQ(VRQ::FindNewNode(Node("t"))->header, "FIRST");
    // An inherited descriptor needs every listed attribute.
    EXPECT_EQ(VRQ::FindInheritedNode(Node("t")), nullptr);
    // Inherited before extended: the chunk gets the inherited descriptor's attributes only.
    const std::string text = Written([&](ChunkWriter& w) {
        // X is a placeholder keyword that the NOTE header has to replace.
        return VRQ::WriteChunkOpen(w, Node("n"), "X") && VRQ::WriteChunkClose(w, Node("n"));
    });
    // The attribute "a" of the extended descriptor is absent because the inherited one was taken
    // first. The message attribute has no value to print, which leaves a space at the end of its
    // line.
    EXPECT_EQ(text, "NOTE n\n{\n\tid 0\n\tEXTRA_ATTRIBUTES\n\t{\n\t\tmessage message \n\t}\n}\n");
    EXPECT_EQ(VRQ::FindNewNode(MObject()), nullptr);
}

} // namespace
