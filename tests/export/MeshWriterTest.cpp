/*
 * Checks the mesh chunk of a square made of two triangles, first as text and at the end by loading
 * whole exported files in the format library. The set-up builds the square and gives it its id;
 * each test then adds UV sets, textures or colour sets through MEL and writes the chunk again, so
 * every write reflects the scene at that moment. The last test goes through the scene collection
 * and the full export instead of calling the mesh writer directly.
 */
#include <string>
#include <vector>

#include <VRQ/VRQ.h>

#include "GeometryFixture.h"

namespace {

using VRQ::ChunkWriter;

// Two triangles over four points; UV sets are added per test.
const char* const kQuad =
    "createNode transform -n quad; createNode mesh -n quadShape -p quad;"
    "setAttr quadShape.cp[0] 0 0 0; setAttr quadShape.cp[1] 1 0 0; setAttr quadShape.cp[2] 1 1 0;"
    "setAttr quadShape.cp[3] 0 1 0;"
    "setAttr quadShape.polyFaceCounts -type Int32Array 2 3 3;"
    "setAttr quadShape.polyConnects -type Int32Array 6 0 1 2 0 2 3;";

// The points are u and v pairs and the corners one index per face corner, each list starting with
// its length as MEL expects. An empty argument leaves its plug unset, which is how a test gets a
// set that has a name but no UVs.
std::string UvSet(int index, const std::string& name, const std::string& points = "",
                  const std::string& corners = "") {
    std::string mel = "setAttr quadShape.uvSet[" + std::to_string(index) + "].uvSetName -type string \"" + name + "\";";
    if (!points.empty())
        mel += "setAttr quadShape.uvSet[" + std::to_string(index) + "].uvSetPoints -type doubleArray " + points + ";";
    if (!corners.empty())
        mel += "setAttr quadShape.uvSet[" + std::to_string(index) + "].uvSetCorners -type Int32Array " + corners + ";";
    return mel;
}

// Eight numbers make four UV pairs, and the six corners use the same indices as the two triangles.
const std::string kFullUvs = "8 0 0 1 0 1 1 0 1", kFullCorners = "6 0 1 2 0 2 3";

class MeshWriterTest : public GeometryTest {
protected:
    // The scene must exist before the shape can be given an id. The shape is assigned first, so it
    // has id 1, which the expected texts rely on.
    void SetUp() override {
        GeometryTest::SetUp();
        mel(kQuad);
        Assign("quadShape");
    }
    std::string Mesh(bool expected = true) { return Chunk(&ChunkWriter::WriteMesh, "quadShape", expected); }
    // The textures fed by a UV set, through a chooser and a placement, exported or not.
    void Texture(int set, const char* texture, bool exported) {
        // The helper nodes take their names from the texture: base brings baseChooser and
        // basePlace. An unexported texture goes through the same connections and differs only in
        // having no id.
        const std::string t = texture;
        mel("createNode file -n " + t + "; createNode uvChooser -n " + t + "Chooser; createNode place2dTexture -n " + t +
            "Place; connectAttr \"quadShape.uvSet[" + std::to_string(set) + "].uvSetName\" " + t +
            "Chooser.uvSets[0]; connectAttr " + t + "Chooser.outUv " + t + "Place.uvCoord; connectAttr " + t +
            "Place.outUV " + t + ".uvCoord;");
        if (exported) Assign(texture);
    }
};

TEST_F(MeshWriterTest, AUvSetNameWithABlankIsOneToken) {
    mel(UvSet(0, "left side", kFullUvs, kFullCorners));
    // A corner line holds the point, the normal and the UV index. There is one normal per face, so
    // 3 1 3 is point 3 with the normal of the second face and UV 3.
    EXPECT_EQ(Mesh(), "MESH quadShape\n{\n\tid 1\n\tpoints 4\n\t\t0 0 0\n\t\t1 0 0\n\t\t1 1 0\n\t\t0 1 0\n"
                      "\tdeformer_queue 0\n\tintermediate_object 0\n\tnormal_count 2\n\tnum_uv_sets 1\n\tface_count 2\n"
                      "\tnormals\n\t\t0 0 1\n\t\t0 0 1\n\ttex_coords \"left_side\" 4\n\t\t0 0\n\t\t1 0\n\t\t1 1\n\t\t0 1\n"
                      "\tFACE 3\n\t\t0 0 0\n\t\t1 0 1\n\t\t2 0 2\n\tFACE 3\n\t\t0 1 0\n\t\t2 1 2\n\t\t3 1 3\n"
                      "\tEXTRA_ATTRIBUTES\n\t{\n\t}\n}\n");
    UseOptions("-vrq_version=3;");
    EXPECT_EQ(Mesh().find("intermediate_object"), std::string::npos);
}

TEST_F(MeshWriterTest, TheUvFlagFollowsTheSetsThatHoldUvs) {
    // The only set is empty: corner lines of two numbers, the plain close.
    mel(UvSet(0, "map1"));
    std::string text = Mesh();
    EXPECT_NE(text.find("\tnum_uv_sets 0\n"), std::string::npos);
    EXPECT_EQ(text.find("tex_coords"), std::string::npos);
    EXPECT_NE(text.find("\tFACE 3\n\t\t0 0\n\t\t1 0\n\t\t2 0\n"), std::string::npos);
    EXPECT_EQ(text.find("EXTRA_ATTRIBUTES"), std::string::npos);

    // The second set holds the UVs and is current: one index per corner, -1 where none.
    Texture(1, "paint", true);
    // The corners split by face into 0 1 1 and -1 -1 0, which become the third number of each
    // corner line. The set sits at index 1, and that index is what uv_set_ids lists, not its place
    // among the sets that hold UVs.
    mel(UvSet(1, "second", "4 0 0 1 1", "6 0 1 1 -1 -1 0") + "setAttr quadShape.currentUVSet -type string second;");
    text = Mesh();
    EXPECT_NE(text.find("\tnum_uv_sets 1\n"), std::string::npos);
    EXPECT_NE(text.find("\tFACE 3\n\t\t0 0 0\n\t\t1 0 1\n\t\t2 0 1\n\tFACE 3\n\t\t0 1 -1\n\t\t2 1 -1\n\t\t3 1 0\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\t\tuv_set_ids vector<int> 1\n\t\t{\n\t\t\t1\n\t\t}\n"), std::string::npos) << text;

    // The empty set is current: no UV data and no UV-set attributes at all.
    mel("setAttr quadShape.currentUVSet -type string map1;");
    text = Mesh();
    EXPECT_NE(text.find("\tnum_uv_sets 0\n"), std::string::npos);
    EXPECT_EQ(text.find("EXTRA_ATTRIBUTES"), std::string::npos);
}

TEST_F(MeshWriterTest, TwoUvSetsListTheirTextures) {
    mel(UvSet(0, "map1", kFullUvs, kFullCorners) + UvSet(1, "light map", kFullUvs, kFullCorners));
    Texture(0, "base", true);
    Texture(1, "light", false);
    // The light texture has no id: its name is still listed, with 0 as its node. The other number
    // is the id of the texture base itself, and the two lists keep the order of the UV sets.
    EXPECT_NE(Mesh().find("\tEXTRA_ATTRIBUTES\n\t{\n"
                          "\t\tuv_set_ids vector<int> 2\n\t\t{\n\t\t\t0\n\t\t\t1\n\t\t}\n"
                          "\t\tuv_set_textures vector<string>  2\n\t\t{\n\t\t\t\"base\"\n\t\t\t\"light\"\n\t\t}\n"
                          "\t\ttexture_placement_nodes vector<int>  2\n\t\t{\n\t\t\t" +
                          std::to_string(Id("base")) + "\n\t\t\t0\n\t\t}\n\t}\n}\n"),
              std::string::npos)
        << Mesh();
}

TEST_F(MeshWriterTest, AMeshThatCannotBeReadIsPassedOverWithOneMessage) {
    // The last corner asks for point 9 while the points end at 3, so the host cannot read the
    // mesh.
    mel("setAttr quadShape.polyConnects -type Int32Array 6 0 1 2 0 2 9;");
    // The result is still expected to be true: such a mesh is left out with a message and does not
    // stop the export.
    EXPECT_EQ(Mesh(), "");
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Failed to attach MFnMesh to mesh shape quadShape.\n     - Continuing "
                                                  "export, but things may be very wrong with the exported file"}));
}

TEST_F(MeshWriterTest, ColourSetsFollowInAChunkWithTheNextDataId) {
    UseOptions("-vtxcolours=1;");
    // The option alone adds no chunk, as the mesh has no colour set yet.
    EXPECT_EQ(Mesh().find("MESH_VTX_COLOURS"), std::string::npos);
    // The eight numbers are two colours of four parts. The corners are 0 1 0 for the first face
    // and -1 1 1 for the second; the -1 is dropped, so that face is written as a count of 2 with 1
    // 1.
    mel("setAttr quadShape.colorSet[0].colorName -type string paint;"
        "setAttr quadShape.colorSet[0].colorSetPoints -type doubleArray 8 1 0 0 1 0 0.5 0 1;"
        "setAttr quadShape.colorSet[0].colorSetCorners -type Int32Array 6 0 1 0 -1 1 1;");
    // Takes id 2, so the colours must get 3. This shows that they use the next free id and not the
    // mesh's id plus one.
    Assign("other");
    const std::string text = Mesh();
    // Asked for after the write, because the id is given while the chunk is being written. The MEL
    // command at the end must report the same one.
    EXPECT_EQ(Id("quadShapeColours"), 3);
    EXPECT_NE(text.find("}\nMESH_VTX_COLOURS quadShapeColours\n{\n\tid 3\n\tmesh_id 1\n\tnum_colour_sets 1\n"
                        "\tcolour_set \"paint\" 2\n\t\t1 0 0 1\n\t\t0 0.5 0 1\n\tfaces 2\n\t\t3   0 1 0\n\t\t2   1 1\n}\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(melString("getDataID(\"quadShapeColours\")"), "3");
}

TEST_F(MeshWriterTest, ExportedMeshesLoadInBothForms) {
    mel(UvSet(0, "map1", kFullUvs, kFullCorners) + UvSet(1, "light map", kFullUvs, kFullCorners) +
        "setAttr quadShape.colorSet[0].colorName -type string paint;"
        "setAttr quadShape.colorSet[0].colorSetPoints -type doubleArray 4 1 0 0 1;"
        "createNode transform -n none; createNode mesh -n noneShape -p none;");
    Texture(1, "light", true);
    // Finds the nodes in the scene by itself, including the mesh without points, which is not
    // assigned by name.
    core->Registry().CollectScene();
    for (const char* form : {"-ascii=1;", "-ascii=0;"}) {
        UseOptions(std::string(VRQ::kDefaultOptionString) + "-vrq_new_mesh=0;-vtxcolours=1;" + form);
        const std::string path = Path("mesh.vrq");
        ASSERT_TRUE(core->ExportFile(path)) << form;
        VRQ::InitSdk();
        {
            // The inner block destroys the model before ReleaseSdk, so the mesh pointer must not
            // be used after it.
            VRQ::XModel model;
            ASSERT_EQ(model.Load(path), VRQ::kFileOk) << form;
            auto* quad = VRQ::NodeCast<VRQ::XMesh>(model.FindNode("quadShape"));
            ASSERT_NE(quad, nullptr) << form;
            EXPECT_EQ(quad->GetNumFaces(), 2u);
            EXPECT_EQ(quad->GetNumUvSets(), 2u);
            // The mesh without points or faces is still written as a mesh, and the library loads
            // it.
            EXPECT_NE(VRQ::NodeCast<VRQ::XMesh>(model.FindNode("noneShape")), nullptr) << form;
            EXPECT_NE(model.FindNode("quadShapeColours"), nullptr) << form;
        }
        VRQ::ReleaseSdk();
    }
}

} // namespace
