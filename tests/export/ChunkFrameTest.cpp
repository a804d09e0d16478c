/*
 * Writes chunks for scene nodes into a file and compares the whole text: the keyword, the name,
 * the brace, the id and the close. The name on the first line depends on instancing and on the
 * stripNamespaces option, and the id comes from the registry, with 0 for a node it does not hold.
 * A close must follow each successful open, which the tests see in the writer's depth returning to
 * 0. Two tests without the fixture check the namespace helper and the global list of animated
 * nodes.
 */
#include "ChunkFrame.h"
#include "ChunkWriter.h"
#include "ExportFixture.h"
#include "ExporterCore.h"

using VRQ::ChunkWriter;

namespace {

class ChunkFrameTest : public CoreTest {
protected:
    // The text of one empty chunk of the node, and what the open reported.
    std::string Chunk(const MObject& node, const char* keyword, bool* opened = nullptr) {
        const std::string path = Path("chunk.txt");
        {
            // The writer lives in its own block so that its file is finished before ReadFile opens
            // it.
            ChunkWriter writer(path);
            const bool ok = VRQ::WriteChunkOpen(writer, node, keyword);
            if (opened) *opened = ok;
            // After a failed open neither body nor close is written, so the file shows what the
            // open alone left behind.
            if (ok) {
                writer.WriteIntValue("body", 1);
                EXPECT_TRUE(VRQ::WriteChunkClose(writer, node));
            }
            if (ok) {
                EXPECT_EQ(writer.depth, 0);
            }
        }
        return ReadFile(path);
    }
};

TEST_F(ChunkFrameTest, OpensWithKeywordNameBraceAndIdAndClosesWithABrace) {
    mel("createNode transform -n grp; createNode locator -n locator1 -p grp;");
    core->AddNode(Node("locator1"));
    // The shape gets its id before its parents.
    EXPECT_EQ(Chunk(Node("locator1"), "LOCATOR"), "LOCATOR locator1\n{\n\tid 1\n\tbody 1\n}\n");
    // A node that is not registered has the id 0.
    mel("createNode objectSet -n loose");
    EXPECT_EQ(Chunk(Node("loose"), "OBJECT_SET"), "OBJECT_SET loose\n{\n\tid 0\n\tbody 1\n}\n");
}

TEST_F(ChunkFrameTest, InstancedShapeOpensWithItsPartialPathAndIsFoundByIt) {
    mel("createNode transform -n grpA; createNode transform -n grpB; createNode locator -n pCubeShape1 -p grpA;"
        "parent -add pCubeShape1 grpB;");
    // With two parents the bare name no longer tells which instance is meant, so registry and
    // chunk both use the path with the parent in it.
    core->AddNode(Node("grpA|pCubeShape1"));
    EXPECT_EQ(core->Registry().IdOfName("grpA|pCubeShape1"), 1);
    EXPECT_EQ(Chunk(Node("grpA|pCubeShape1"), "LOCATOR"), "LOCATOR grpA|pCubeShape1\n{\n\tid 1\n\tbody 1\n}\n");
}

TEST_F(ChunkFrameTest, TransformIdIsLookedUpByFullPathFirst) {
    mel("createNode transform -n top; createNode transform -n mid -p top;");
    // The same transform is registered twice, as mid with id 1 and by full path with id 2. The
    // chunk must show 2.
    core->Registry().AssignId("mid");
    core->Registry().AssignId("|top|mid");
    EXPECT_EQ(Chunk(Node("mid"), "BONE"), "BONE mid\n{\n\tid 2\n\tbody 1\n}\n");
}

TEST_F(ChunkFrameTest, StripNamespacesRemovesTheParentNamespaceOnly) {
    mel("createNode transform -n \"rig:arm:hand_jnt\"");
    UseOptions("-stripNamespaces=1");
    EXPECT_EQ(Chunk(Node("rig:arm:hand_jnt"), "BONE"), "BONE hand_jnt\n{\n\tid 0\n\tbody 1\n}\n");
    UseOptions("-stripNamespaces=0");
    EXPECT_EQ(Chunk(Node("rig:arm:hand_jnt"), "BONE"), "BONE rig:arm:hand_jnt\n{\n\tid 0\n\tbody 1\n}\n");
}

// A match counts only at the start of a path component and with its colon. A plain search for
// "ns:" would also hit the one inside "xns:grp". An empty namespace changes nothing, so "a:b"
// keeps its prefix, and "ns" without a colon stays whole.
TEST(StripNamespaceTest, OnlyWhereAComponentBeginsWithIt) {
    struct Case {
        const char* path;
        const char* nameSpace;
        const char* expected;
    };
    const Case cases[] = {
        {"rig:arm:hand_jnt", "rig:arm", "hand_jnt"},
        {"ns2:grp|ns:child", "ns", "ns2:grp|child"},
        {"xns:grp|ns:child", "ns", "xns:grp|child"},
        {"grp|ns:a|ns:b", "ns", "grp|a|b"},
        {"grp|child", "", "grp|child"},
        {"a:b", "", "a:b"},
        {"ns:", "ns", ""},
        {"ns", "ns", "ns"},
    };
    for (const Case& c : cases) EXPECT_EQ(VRQ::StripNamespace(c.path, c.nameSpace), c.expected) << c.path;
}

TEST_F(ChunkFrameTest, NullNodeFailsWithTheHostErrorAndWritesNothing) {
    // Starts as true so that the false checked below can only come from the failed open.
    bool opened = true;
    EXPECT_EQ(Chunk(MObject(), "LOCATOR", &opened), "");
    EXPECT_FALSE(opened);
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(ChunkFrameTest, CloseWithBodyWrapsTheBodyInAnExtraAttributeBlock) {
    mel("createNode mesh -n body");
    const std::string path = Path("mesh.txt");
    {
        ChunkWriter writer(path);
        ASSERT_TRUE(VRQ::WriteChunkOpen(writer, Node("body"), "MESH"));
        // The callback runs two levels deep, hence the two tabs before colours. The call then
        // closes the inner block and the chunk itself, which brings the depth back to 0.
        VRQ::WriteChunkCloseWithBody(writer, Node("body"),
                                     [](ChunkWriter& w, const MObject&) { w.WriteIntValue("colours", 0); });
        EXPECT_EQ(writer.depth, 0);
    }
    EXPECT_EQ(ReadFile(path), "MESH body\n{\n\tid 0\n\tEXTRA_ATTRIBUTES\n\t{\n\t\tcolours 0\n\t}\n}\n");
}

TEST(AnimatedCustomNodesTest, KeepsEachNodeOnce) {
    vrqhost::resetScene();
    MGlobal::executeCommand("createNode transform -n a; createNode transform -n b;");
    MSelectionList list;
    list.add("a");
    list.add("b");
    MObject a, b;
    list.getDependNode(0, a);
    list.getDependNode(1, b);
    // The list is global and outlives a test, so it is cleared before use and again at the end.
    VRQ::ClearAnimatedCustomNodes();
    VRQ::AddAnimatedCustomNode(a);
    VRQ::AddAnimatedCustomNode(b);
    VRQ::AddAnimatedCustomNode(a);
    EXPECT_EQ(VRQ::AnimatedCustomNodes.size(), 2u);
    VRQ::ClearAnimatedCustomNodes();
    EXPECT_TRUE(VRQ::AnimatedCustomNodes.empty());
}

} // namespace
