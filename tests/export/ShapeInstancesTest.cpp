// The instance entries of meshes and NURBS surfaces: texture-to-UV-set bindings, one
// material or material groups per instance, and the entries that are left out.
#include <MGlobal.h>

#include "ChunkWriter.h"
#include "TransformFixture.h"
#include "converters/ShapeInstances.h"

using VRQ::ChunkWriter;

namespace {

// Checks run the real rig scene through whole passes and single writer calls, and compare text
// with the ids looked up by node name, so an expectation holds whatever numbers the registry gave.
class ShapeInstancesTest : public TransformFixture {
protected:
    std::string Ids(const char* name) { return std::to_string(Id(name)); }
    // One instance writer's text at the depth the transform body calls it.
    template <typename Write>
    std::string Entry(Write write, bool expected) {
        const std::string path = Path("entry.txt");
        {
            // The inner block ends the writer's life before ReadFile opens the same path, so the
            // text is read only once the writer has finished with the file.
            ChunkWriter writer(path);
            // Depth 2 gives the two tabs that stand before INSTANCE in the whole-pass
            // expectations.
            writer.depth = 2;
            EXPECT_EQ(write(writer), expected);
        }
        return ReadFile(path);
    }
};

// The count and the face list are separate arguments and nothing derives one from the other. Each
// face index carries a trailing space, as in "0 2 ", and an empty list still leaves its line of
// five tabs.
std::string Group(const std::string& id, const std::string& count, const std::string& faces) {
    return "\t\t\tMATERIAL_GROUP {\n\t\t\t\tmaterial_id " + id + "\n\t\t\t\tnum_face_indices " + count + "\n\t\t\t\t\t" +
           faces + "\n\t\t\t}\n";
}

TEST_F(ShapeInstancesTest, TwoShadingGroupsAndUnassignedFacesGiveMaterialGroups) {
    LoadRig();
    // Faces 0 and 2 go to redMat and face 1 to lambert1. Face 3 belongs to no shading group and
    // comes last, under material id 0.
    const std::string expected = "\t\tINSTANCE bodyShape {\n\t\t\tobject_id " + Ids("bodyShape") +
                                 "\n\t\t\tnum_uv_sets 1\n\t\t\t\t" + Ids("lightTex") + " light_map\n" +
                                 Group(Ids("redMat"), "2", "0 2 ") +
                                 // blueSG has no surface shader: the default material stands in.
                                 Group(Ids("lambert1"), "1", "1 ") + Group("0", "1", "3 ") + "\t\t}\n";
    // If lambert1 had no id, its group would read 0 just like the group of the unassigned face,
    // and the text could match for the wrong reason.
    EXPECT_NE(Id("lambert1"), 0);
    // The braces around the entry are part of the search, so a second entry in the same block
    // would break the match.
    EXPECT_NE(ChunkOf(Pass(), "BONE body").find("\t{\n" + expected + "\t}\n"), std::string::npos);
}

TEST_F(ShapeInstancesTest, OneGroupIsOneMaterialLineWithoutADefault) {
    // The solo mesh is one triangle assigned as a whole to blueSG, while the bare mesh has neither
    // faces nor a shading group.
    LoadRig("createNode transform -n solo; createNode mesh -n soloShape -p solo;"
            "setAttr soloShape.polyFaceCounts -type Int32Array 1 3;"
            "setAttr soloShape.polyConnects -type Int32Array 3 0 1 2;"
            "setAttr soloShape.cp[0] 0 0 0;setAttr soloShape.cp[1] 1 1 0;setAttr soloShape.cp[2] 2 0 0;"
            "connectAttr soloShape.instObjGroups[0] blueSG.dagSetMembers;"
            "createNode transform -n bare; createNode mesh -n bareShape -p bare;");
    const std::string text = Pass();
    // A single group without a surface shader gives material 0 here; lambert1 stands in only where
    // the mesh is split into several groups.
    EXPECT_NE(ChunkOf(text, "BONE solo").find("\t\t\tnum_uv_sets 0\n\t\t\tmaterial 0\n\t\t}\n"), std::string::npos);
    // The closing brace follows num_uv_sets directly, which shows that no material line is written
    // when there is no shading group at all.
    EXPECT_NE(ChunkOf(text, "BONE bare").find("\t\t\tnum_uv_sets 0\n\t\t}\n"), std::string::npos);
}

TEST_F(ShapeInstancesTest, AGroupWithoutFacesStillGetsItsGroup) {
    // Two triangles share the edge between points 0 and 2. The whole mesh goes to redSG, and
    // object group 0 goes to surfSG without a face list, so surfSG has a group but no faces.
    LoadRig("createNode transform -n pair; createNode mesh -n pairShape -p pair;"
            "setAttr pairShape.polyFaceCounts -type Int32Array 2 3 3;"
            "setAttr pairShape.polyConnects -type Int32Array 6 0 1 2 0 2 3;"
            "setAttr pairShape.cp[0] 0 0 0;setAttr pairShape.cp[1] 1 1 0;setAttr pairShape.cp[2] 2 0 0;setAttr pairShape.cp[3] 3 1 0;"
            "connectAttr pairShape.instObjGroups[0] redSG.dagSetMembers;"
            "connectAttr pairShape.instObjGroups[0].objectGroups[0] surfSG.dagSetMembers;");
    const std::string chunk = ChunkOf(Pass(), "BONE pair");
    // Both faces stay with redMat, and surfMat still gets a group with count 0 and an empty face
    // line.
    EXPECT_NE(chunk.find(Group(Ids("redMat"), "2", "0 1 ") + Group(Ids("surfMat"), "0", "") + "\t\t}\n"),
              std::string::npos)
        << chunk;
}

TEST_F(ShapeInstancesTest, EachInstanceOfAMeshGetsItsOwnGroups) {
    LoadRig();
    const std::string text = Pass();
    // Both transforms show the same mesh, so the INSTANCE name and object id are the same in the
    // two chunks and only the material differs.
    for (const auto& [transform, material] : {std::pair<const char*, const char*>{"BONE boxA", "redMat"},
                                              std::pair<const char*, const char*>{"BONE boxB", "lambert1"}}) {
        SCOPED_TRACE(transform);
        EXPECT_NE(ChunkOf(text, transform)
                      .find("\t\tINSTANCE boxA|cube {\n\t\t\tobject_id " + Ids("boxA|cube") +
                            "\n\t\t\tnum_uv_sets 0\n\t\t\tmaterial " + Ids(material) + "\n\t\t}\n"),
                  std::string::npos);
    }
}

TEST_F(ShapeInstancesTest, BindingsPerTextureAndNoUvSetLinesBeforeVersionFour) {
    // The new texture shares the placement of lightTex, so two textures of one material are bound
    // to the same UV set.
    LoadRig("createNode file -n dirtTex; connectAttr lightPlace.outUV dirtTex.uvCoord;"
            "connectAttr dirtTex.outColor redMat.ambientColor;");
    ASSERT_NE(Id("dirtTex"), 0);
    // The number counts bindings and not distinct sets: two textures on light_map give 2, with one
    // line for each.
    EXPECT_NE(ChunkOf(Pass(), "BONE body")
                  .find("\t\t\tnum_uv_sets 2\n\t\t\t\t" + Ids("lightTex") + " light_map\n\t\t\t\t" + Ids("dirtTex") +
                        " light_map\n"),
              std::string::npos);
    UseOptions("-vrq_version=3");
    const std::string text = Pass();
    EXPECT_EQ(text.find("num_uv_sets"), std::string::npos);
    // In version 3 the material groups follow object_id directly, with nothing left in place of
    // the removed lines.
    EXPECT_NE(ChunkOf(text, "BONE body").find("\t\t\tobject_id " + Ids("bodyShape") + "\n\t\t\tMATERIAL_GROUP {\n"),
              std::string::npos);
}

TEST_F(ShapeInstancesTest, NurbsEntriesKeepTheirLiteralText) {
    LoadRig("createNode transform -n plain; createNode nurbsSurface -n plainShape -p plain;");
    std::string text = Pass();
    // In a NURBS entry the material text continues on the line of num_uv_sets, with its three tabs
    // and no line break between. A mesh entry puts the two on separate lines.
    EXPECT_NE(ChunkOf(text, "BONE surf")
                  .find("\t{\n\t\tINSTANCE surfShape {\n\t\t\tobject_id " + Ids("surfShape") +
                        "\n\t\t\tnum_uv_sets 0\t\t\tmaterial " + Ids("surfMat") + "\n\t\t}\n\t}\n"),
              std::string::npos);
    // A surface without a shading group still gets material 0, where a mesh in that state has no
    // material line.
    EXPECT_NE(ChunkOf(text, "BONE plain").find("\t\t\tnum_uv_sets 0\t\t\tmaterial 0\n\t\t}\n"), std::string::npos);
    UseOptions("-vrq_version=3");
    text = Pass();
    // Without num_uv_sets in front of it, the material stands on a line of its own.
    EXPECT_NE(ChunkOf(text, "BONE surf").find("\t\t\tobject_id " + Ids("surfShape") + "\n\t\t\tmaterial "),
              std::string::npos);
}

TEST_F(ShapeInstancesTest, EntriesThatCannotBeFoundAreLeftOut) {
    LoadRig("createNode transform -n stray; createNode mesh -n strayShape -p stray;");
    // The returned callable copies the two pointers and not their text, which is enough because
    // the calls below pass string literals.
    const auto mesh = [](const char* transform, const char* shape) {
        return [=](ChunkWriter& w) { return w.WriteMeshInstance(transform, shape); };
    };
    EXPECT_EQ(Entry(mesh("|nowhere", "bodyShape"), false), "");
    EXPECT_EQ(Entry(mesh("|body", "noShape"), false), "");
    // The rig has surfShape, but under the transform surf, so a shape that exists elsewhere in the
    // scene does not count as a child of body.
    EXPECT_EQ(Entry([](ChunkWriter& w) { return w.WriteNurbsInstance("|body", "surfShape"); }, false), "");
    // A child that is no mesh: a message, no entry, and the list goes on.
    EXPECT_EQ(Entry(mesh("|big|kid", "kidLoc"), true), "");
    EXPECT_EQ(Errors().back(), "Failed to attach function set to child of |big|kid");
}

TEST_F(ShapeInstancesTest, ShapeMaterialIsTheFirstShadingGroupWithAShader) {
    // The group connected first has no surface shader, so a lookup that stopped at the first group
    // would return 0 instead of the id of surfMat.
    LoadRig("createNode transform -n two; createNode nurbsSurface -n twoShape -p two;"
            "connectAttr twoShape.instObjGroups[0] blueSG.dagSetMembers;"
            "connectAttr twoShape.instObjGroups[0] surfSG.dagSetMembers;");
    EXPECT_EQ(VRQ::MaterialIdOfShape(Node("twoShape")), Id("surfMat"));
    EXPECT_EQ(VRQ::MaterialIdOfShadingGroup(Node("redSG")), Id("redMat"));
    EXPECT_EQ(VRQ::MaterialIdOfShadingGroup(Node("blueSG")), 0);
    EXPECT_EQ(VRQ::MaterialIdOfShape(Node("kidLoc")), 0);
    // Finding no material is an ordinary answer of 0 and must not log an error.
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
