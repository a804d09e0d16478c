// The mesh model: polygons as data, the shading groups of each instance, UV sets and the
// textures that use them.
#include "HostFixture.h"

#include "MFnMesh.h"
#include "MIntArray.h"
#include "MObjectArray.h"

namespace {

std::vector<std::string> namesOf(const MObjectArray& nodes) {
    std::vector<std::string> out;
    for (const MObject& n : nodes.items()) out.push_back(MFnDependencyNode(n).name().asChar());
    return out;
}

// Two transforms share one mesh of four quads; the first instance has a face group in
// red, the rest of it in no group; the second instance is blue as a whole, with face 2
// in red.
const char* const kSharedMesh =
    "createNode transform -n a; createNode transform -n b; createNode mesh -n m -p a; parent -add m b;"
    "setAttr m.polyFaceCounts -type Int32Array 4 4 4 4 4;"
    "setAttr m.polyConnects -type Int32Array 16 0 1 2 3 1 4 5 2 4 6 7 5 6 8 9 7;"
    "createNode shadingGroup -n red; createNode shadingGroup -n blue;"
    "setAttr m.instObjGroups[0].objectGroups[0].objectGrpCompList -type Int32Array 3 3 1 9;"
    "connectAttr m.instObjGroups[0].objectGroups[0] red.dagSetMembers;"
    "connectAttr m.instObjGroups[1] blue.dagSetMembers;"
    "setAttr m.instObjGroups[1].objectGroups[0].objectGrpCompList -type Int32Array 1 2;"
    "connectAttr m.instObjGroups[1].objectGroups[0] red.dagSetMembers;";

TEST_F(HostTest, MeshShadersArePerInstanceWithFaceGroups) {
    mel(kSharedMesh);
    MStatus status;
    MFnMesh mesh(node("m"), &status);
    ASSERT_TRUE(status);
    EXPECT_EQ(mesh.numPolygons(), 4);
    MObjectArray shaders;
    MIntArray indices;
    ASSERT_TRUE(mesh.getConnectedShaders(0, shaders, indices));
    EXPECT_EQ(namesOf(shaders), std::vector<std::string>{"red"});
    EXPECT_EQ(indices.items(), (std::vector<int>{-1, 0, -1, 0}));  // face 9 is no face
    ASSERT_TRUE(mesh.getConnectedShaders(1, shaders, indices));
    EXPECT_EQ(namesOf(shaders), (std::vector<std::string>{"blue", "red"}));
    EXPECT_EQ(indices.items(), (std::vector<int>{0, 0, 1, 0}));
    EXPECT_FALSE(mesh.getConnectedShaders(2, shaders, indices));
    EXPECT_FALSE(MFnMesh(node("a"), &status).numPolygons() > 0 && status);
}

TEST_F(HostTest, SceneBuilderSetsTheSamePolygonsAsMel) {
    vrqhost::SceneBuilder scene;
    MObject xf = scene.create("transform", "a");
    scene.create("mesh", "m", xf);
    ASSERT_TRUE(scene.setInts("m.polyFaceCounts", {3, 4}));
    ASSERT_TRUE(scene.setInts("m.polyConnects", {0, 1, 2, 1, 3, 4, 2}));
    EXPECT_EQ(MFnMesh(node("m")).numPolygons(), 2);
    EXPECT_EQ(melString("getAttr m.polyConnects").empty(), false);
    EXPECT_FALSE(scene.setInts("m.visibility", {1}));
}

TEST_F(HostTest, UvSetTexturesAreReachedThroughChooserAndPlacement) {
    mel("createNode transform -n a; createNode mesh -n m -p a;"
        "setAttr -type \"string\" m.uvSet[0].uvSetName map1; setAttr -type \"string\" m.uvSet[2].uvSetName \"light map\";"
        "createNode uvChooser -n ch; createNode placement2d -n pl; createNode file -n t1; createNode file -n t2;"
        "createNode lambert -n mat;"
        "connectAttr \"m.uvSet[2].uvSetName\" ch.uvSets[0]; connectAttr ch.outUv pl.uvCoord;"
        "connectAttr pl.outUV t1.uvCoord; connectAttr pl.outUV t2.uvCoord; connectAttr t1.outColor mat.color;");
    MFnMesh mesh(node("m"));
    MStringArray names;
    ASSERT_TRUE(mesh.getUVSetNames(names));
    ASSERT_EQ(names.length(), 2u);
    EXPECT_STREQ(names[1].asChar(), "light map");
    MObjectArray textures;
    ASSERT_TRUE(mesh.getAssociatedUVSetTextures("light map", textures));
    EXPECT_EQ(namesOf(textures), (std::vector<std::string>{"t1", "t2"}));
    ASSERT_TRUE(mesh.getAssociatedUVSetTextures("map1", textures));
    EXPECT_EQ(textures.length(), 0u);
    EXPECT_FALSE(mesh.getAssociatedUVSetTextures("none", textures));
}

}  // namespace
