// Shape instances: material groups, the text block and the binary record.
#include "TestSupport.h"

#include "VRQ/Bone.h"
#include "VRQ/Instance.h"
#include "VRQ/Mesh.h"
#include "VRQ/PolygonMesh.h"

using namespace VRQ;
using VRQTest::LibraryTest;

namespace {

// Runs the instance's text writer into a memory buffer, so tests can compare the exact tabs and
// line ends without a file.
std::string TextOf(const XInstance& instance) {
    XTextOut out;
    instance.Write(out);
    return out.Take();
}

} // namespace

class InstanceTest : public LibraryTest {};

TEST_F(InstanceTest, OneShapeUnderManyBonesKeepsEveryInstanceAfterALoad) {
    // The load pairs each instance with its shape through an index, not a search of the
    // shape's list.
    XModel model;
    XBase* shape = model.CreateNode(166);
    // If the load searched the shape's list for each new instance, 20000 of them would cost about
    // 20000 * 20000 / 2 = 200 million steps, so the size of this number is what makes the test
    // meaningful.
    const int bones = 20000;
    for (int i = 0; i < bones; ++i) ASSERT_NE(model.CreateInstance(model.CreateNode(86), shape), nullptr);
    for (const bool ascii : {true, false}) {
        // The text pass has to come first: the flag is cleared on the same model and is not set
        // again, so everything saved after this is binary.
        if (!ascii) model.GetSaveFlags().Clear(kSaveAscii);
        const std::string path = TempPath(ascii ? "many_instances_ascii.vrq" : "many_instances_binary.vrq");
        ASSERT_EQ(model.Save(path), 0) << log.All();
        XModel loaded;
        ASSERT_EQ(loaded.Load(path), 0) << log.All();
        XArray<XBase*> shapes;
        ASSERT_TRUE(loaded.ListNodes(shapes, 166, true));
        // The 20000 instances must still share a single shape, otherwise the count below would
        // cover only part of them.
        ASSERT_EQ(shapes.Size(), 1u);
        XArray<XInstance*> instances;
        ASSERT_TRUE(NodeCast<XShape>(shapes[0])->GetInstances(instances));
        EXPECT_EQ(instances.Size(), static_cast<uint32_t>(bones)) << (ascii ? "ascii" : "binary");
    }
}

TEST_F(InstanceTest, GroupsTakeTheirFacesFromEachOther) {
    XModel model;
    XBase* first = model.CreateNode(10);
    XBase* second = model.CreateNode(10);
    XInstance instance(&model, nullptr, nullptr);
    // Giving faces to a group does not create it. Groups come from SetMaterial with an index, so
    // before that call index 0 is refused.
    EXPECT_FALSE(instance.SetGroupFaces(0, VRQTest::ArrayOf<uint32_t>({1})));
    instance.SetMaterial(first, 0);
    instance.SetMaterial(second, 1);
    ASSERT_TRUE(instance.SetGroupFaces(0, VRQTest::ArrayOf<uint32_t>({2, 1})));
    // Face 2 is in group 0 at this point. A face belongs to one group at a time, so this call
    // moves it: group 0 goes from {1, 2} to {1}, and group 1 holds {2, 3}. The lists were passed
    // as 2, 1 and 3, 2, yet the smallest face is expected at index 0, so they are kept in
    // ascending order.
    ASSERT_TRUE(instance.SetGroupFaces(1, VRQTest::ArrayOf<uint32_t>({3, 2})));
    ASSERT_EQ(instance.GetGroup(0)->faces.Size(), 1u);
    EXPECT_EQ(instance.GetGroup(0)->faces[0], 1u);
    EXPECT_EQ(instance.GetGroup(1)->faces[0], 2u);

    // Past the groups, and with no groups, the single material answers.
    instance.SetMaterial(nullptr, 1);
    // Group 1 still exists but has lost its material. Index 5 lies past the groups and falls back
    // to the single material, which has not been set, so it gives null as well.
    EXPECT_EQ(instance.GetMaterial(1), nullptr);
    EXPECT_EQ(instance.GetMaterial(), first);
    EXPECT_EQ(instance.GetMaterial(5), nullptr);
    instance.SetMaterial(nullptr);
    EXPECT_EQ(instance.GetGroup(0)->material, first->GetId()); // groups stay
    instance.SetMaterial(second);
    EXPECT_EQ(instance.GetGroup(0)->material, second->GetId()); // the first group takes it
    // With groups present, the call without an index wrote to group 0 and left the single material
    // unset.
    EXPECT_EQ(instance.GetMaterialId(), 0u);
    // Growing the list leaves empty groups in between.
    instance.SetMaterial(first, 4);
    // Index 4 needs groups 0 to 4, so the two existing groups are joined by empty ones at 2 and 3.
    EXPECT_EQ(instance.GetNumMaterialGroups(), 5u);
    EXPECT_EQ(instance.GetMaterial(3), nullptr);
    EXPECT_EQ(instance.GetMaterial(4), first);
}

TEST_F(InstanceTest, SingleMaterialInTextGroupsInBinary) {
    XModel model;
    XBase* single = model.CreateNode(10);
    XBase* grouped = model.CreateNode(10);
    XBase* shape = model.CreateNode(49);
    XBase* bone = model.CreateNode(86);
    XInstance both(&model, shape, bone);
    both.SetName("b");
    both.SetMaterial(single); // no groups yet: the single material
    // This has to follow the call without an index. Once a group exists, that call would change
    // group 0 and the single material would stay 0.
    both.SetMaterial(grouped, 0);
    both.SetGroupFaces(0, VRQTest::ArrayOf<uint32_t>({6, 4}));
    // The ids follow creation order: single 1, grouped 2, shape 3. The text therefore names the
    // single material and says nothing of the group.
    EXPECT_EQ(TextOf(both), "\t\tINSTANCE b {\n\t\t\tobject_id 3\n\t\t\tnum_uv_sets 0\n\t\t\tmaterial 1\n\t\t}\n");
    // The name is 1 character. The fixed 11 bytes are a 2-byte name length, a 4-byte shape id, a
    // 1-byte groups flag and a 4-byte group count. The group adds 8 for its material id and face
    // count, and 8 for two faces, giving 28.
    EXPECT_EQ(both.GetDataSize(), 1u + 11 + 8 + 8);

    std::string bytes = VRQTest::BytesWrittenBy([&both](XFileIO& io) { return both.DoData(io); });
    EXPECT_EQ(bytes.size(), both.GetDataSize());
    XInstance back(&model, nullptr, nullptr);
    // The target starts with no shape and no bone, so the shape id checked below can only come
    // from the record.
    ASSERT_TRUE(VRQTest::ReadBytesWith(bytes, [&back](XFileIO& io) { return back.DoData(io); }));
    EXPECT_EQ(back.GetName(), "b");
    EXPECT_EQ(back.GetShapeId(), shape->GetId());
    ASSERT_EQ(back.GetNumMaterialGroups(), 1u);
    EXPECT_EQ(back.GetMaterial(0), grouped);
    EXPECT_EQ(back.GetGroup(0)->faces[0], 4u);
    // The record holds either groups or a single material. The groups won, so the single material
    // is lost on the binary path.
    EXPECT_EQ(back.GetMaterialId(), 0u);

    // Without the materials flag: no material lines, flag 0 and material 0.
    model.GetSaveFlags().Clear(kSaveMaterials);
    EXPECT_EQ(TextOf(both), "\t\tINSTANCE b {\n\t\t\tobject_id 3\n\t\t\tnum_uv_sets 0\n\t\t}\n");
    // The group's 16 bytes are gone, and a 4-byte material id of 0 stands where the group count
    // was, which keeps the fixed part at 11.
    EXPECT_EQ(both.GetDataSize(), 1u + 11);
}

TEST_F(InstanceTest, VersionThreeBlocksHaveNoUvSets) {
    // The INSTANCE block closes straight after object_id. A reader that insisted on num_uv_sets
    // here would take the closing brace for a key.
    std::string bone = "BONE b\n{\n\tid 2\n\tvisible 1\n\tscale_pivot 0 0 0\n\trotate_pivot 0 0 0\n\tmin_bound 0 0 0\n"
                       "\tmax_bound 0 0 0\n\tscale 1 1 1\n\ttranslate 0 0 0\n\trotation_orient 0 0 0 1\n"
                       "\trotation 0 0 0 1\n\tjoint_orient 0 0 0 1\n\tbind_pose_matrix 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1\n"
                       "\tparent 0\n\tchild_joints 0\n\tINSTANCE_LIST\n\t{\n"
                       "\t\tINSTANCE i {\n\t\t\tobject_id 1\n\t\t}\n\t}\n}\n";
    XModel model;
    ASSERT_EQ(VRQTest::ReadText(model, "|VRQ_003A#0000#00000000|\nLOCATOR l\n{\n\tid 1\n}\n" + bone), 0) << log.All();
    ASSERT_EQ(model.Instances().Size(), 1u);
    EXPECT_EQ(model.Instances()[0]->GetName(), "i");
    EXPECT_TRUE(model.Instances()[0]->UvSets().Empty());
    EXPECT_EQ(model.Instances()[0]->GetParent(), model.FindNode(2));
}

TEST_F(InstanceTest, BinaryRecordCountsAreChecked) {
    XModel model;
    // name "n", shape 1, groups flag, then a group count the record cannot hold
    const char bytes[] = {1, 0, 'n', 1, 0, 0, 0, 1, '\xff', '\xff', '\xff', 0x0f, 0, 0, 0, 0};
    XInstance instance(&model, nullptr, nullptr);
    // The count bytes ff ff ff 0f, low byte first, are 0x0fffffff = 268435455 groups, while 4
    // bytes follow. The length is passed explicitly because the record contains zero bytes that
    // would end a C string early.
    EXPECT_FALSE(VRQTest::ReadBytesWith(std::string(bytes, sizeof bytes),
                                        [&instance](XFileIO& io) { return instance.DoData(io); }));
    EXPECT_EQ(instance.GetNumMaterialGroups(), 0u);
    EXPECT_TRUE(log.Has(kLogError, "XFileIO::DoData : expected to read/write")) << log.All();
}

TEST_F(InstanceTest, UvSetBindingsNeedAKnownSetAndANodeOfTheModel) {
    XModel model;
    XMesh* mesh = NodeCast<XMesh>(model.CreateNode(28));
    XBase* texture = model.CreateNode(2);
    XBase* bone = model.CreateNode(86);
    ASSERT_TRUE(mesh && texture && bone);
    XArray<XFloat2> coords;
    mesh->AddUvSet("map1", coords);
    mesh->AddUvSet("map2", coords);
    XInstance* instance = model.CreateInstance(bone, mesh);
    // It knows the model but was not made by CreateNode, so the model does not list it. Pointing
    // at the model is not enough to be accepted below.
    XBase outsider(&model);
    EXPECT_FALSE(instance->SetUvSet(texture, "other"));
    EXPECT_FALSE(instance->SetUvSet(nullptr, "map1"));
    EXPECT_FALSE(instance->SetUvSet(&outsider, "map1"));
    EXPECT_TRUE(instance->UvSets().Empty());
    EXPECT_TRUE(instance->SetUvSet(texture, "map1"));
    EXPECT_TRUE(instance->SetUvSet(texture, "map2"));
    // One texture has one binding per instance: the second call replaced map1 with map2 and added
    // no entry.
    ASSERT_EQ(instance->UvSets().Size(), 1u);
    EXPECT_EQ(instance->UvSets()[0]->uvSet, "map2");
    XTextOut out;
    instance->Write(out);
    // The line holds the texture's id, 2 as the second node created, followed by the set name.
    EXPECT_NE(out.Text().find("\t\t\tnum_uv_sets 1\n\t\t\t\t2 map2\n"), std::string::npos) << out.Text();
    // A polygon mesh knows its vertex sets.
    XPolygonMesh* poly = NodeCast<XPolygonMesh>(model.CreateNode(166));
    ASSERT_NE(poly, nullptr);
    poly->GetVertexSets().PushBack(new XVertexSet(poly, "uvs", 2, 0));
    XInstance* onPoly = model.CreateInstance(bone, poly);
    // The name is looked up in this instance's own shape, so map1 on the other mesh does not help
    // here.
    EXPECT_FALSE(onPoly->SetUvSet(texture, "map1"));
    EXPECT_TRUE(onPoly->SetUvSet(texture, "uvs"));
    // A shape that is no mesh knows no set.
    XInstance* placed = model.CreateInstance(bone, model.CreateNode(49));
    EXPECT_FALSE(placed->SetUvSet(texture, "map1"));
}
