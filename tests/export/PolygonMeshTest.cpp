/*
 * Checks the text that the polygon mesh writer produces for small meshes built from MEL strings,
 * then exports whole scenes. A chunk test creates a mesh, sets the corner options, calls Mesh() to
 * get one POLYGON_MESH chunk as text, and picks it apart with Block() and Count(). The options
 * come before Mesh() because they decide which index and vertex sets appear. The last two tests go
 * through the exporter core instead: one loads the resulting files with the SDK, the other reads
 * the host's work counters around an export.
 */
#include <sstream>
#include <string>
#include <vector>

#include <VRQ/VRQ.h>

#include "GeometryFixture.h"
#include "TransformFixture.h"

namespace {

using VRQ::ChunkWriter;

// A triangle with one UV set, map1.
const char* const kTriangle =
    "createNode transform -n tri; createNode mesh -n triShape -p tri;"
    "setAttr triShape.cp[0] 0 0 0; setAttr triShape.cp[1] 1 0 0; setAttr triShape.cp[2] 0 1 0;"
    "setAttr triShape.polyFaceCounts -type Int32Array 1 3; setAttr triShape.polyConnects -type Int32Array 3 0 1 2;"
    "setAttr triShape.uvSet[0].uvSetName -type string map1;"
    "setAttr triShape.uvSet[0].uvSetPoints -type doubleArray 6 0 0 1 0 0 1;"
    "setAttr triShape.uvSet[0].uvSetCorners -type Int32Array 3 0 1 2;";

// A unit cube of six quads, every face mapped onto the whole UV square.
std::string Cube(const char* name) {
    std::ostringstream mel;
    mel << "createNode transform -n " << name << "Xform; createNode mesh -n " << name << " -p " << name << "Xform;";
    // The points run in pairs around the cube: 0 1 front bottom, 2 3 front top, 4 5 back top, 6 7
    // back bottom. The signs are halved on output, so point 0 becomes -0.5 -0.5 0.5 and an edge is
    // one unit long.
    const int points[8][3] = {{-1, -1, 1}, {1, -1, 1}, {-1, 1, 1}, {1, 1, 1},
                              {-1, 1, -1}, {1, 1, -1}, {-1, -1, -1}, {1, -1, -1}};
    for (int i = 0; i < 8; ++i)
        mel << "setAttr " << name << ".cp[" << i << "] " << points[i][0] * 0.5 << ' ' << points[i][1] * 0.5 << ' '
            << points[i][2] * 0.5 << ';';
    // Six faces of four corners need 24 connects. The first face, 0 1 3 2, runs counterclockwise
    // seen from +z, so its normal is 0 0 1; the frame test relies on this face coming first.
    mel << "setAttr " << name << ".polyFaceCounts -type Int32Array 6 4 4 4 4 4 4;"
        << "setAttr " << name << ".polyConnects -type Int32Array 24 0 1 3 2 2 3 5 4 4 5 7 6 6 7 1 0 1 7 5 3 6 0 2 4;"
        << "setAttr " << name << ".uvSet[0].uvSetName -type string map1;"
        << "setAttr " << name << ".uvSet[0].uvSetPoints -type doubleArray 8 0 0 1 0 1 1 0 1;"
        << "setAttr " << name << ".uvSet[0].uvSetCorners -type Int32Array 24";
    for (int f = 0; f < 6; ++f) mel << " 0 1 2 3";
    mel << ';';
    return mel.str();
}

// The corner options, every one stated (an option left out of a string is on).
std::string Corners(bool uvs, bool normals, bool colours, bool tangents) {
    // Four bools in a row are easy to swap: colours come third and tangents last, so Corners(true,
    // true, false, true) asks for UVs, normals and tangents.
    return std::string("-vtxuvs=") + (uvs ? "1" : "0") + ";-vtxnormals=" + (normals ? "1" : "0") +
           ";-vtxcolours=" + (colours ? "1" : "0") + ";-tangents=" + (tangents ? "1" : "0") + ";";
}

class PolygonMeshTest : public GeometryTest {
protected:
    std::string Mesh(const char* node, bool expected = true) {
        return Chunk(&ChunkWriter::WritePolygonMesh, node, expected);
    }
    // The lines of the block that follows `head` (a line of its own), without the braces.
    static std::vector<std::string> Block(const std::string& text, const std::string& head) {
        std::vector<std::string> lines;
        // Only the first match is used. The newline after head stops it from matching the start of
        // a longer line, and a missing head gives an empty vector.
        size_t at = text.find(head + "\n");
        if (at == std::string::npos) return lines;
        std::istringstream in(text.substr(at + head.size() + 1));
        // Collection ends at the first line with a closing brace, so this suits blocks without
        // nested braces. The kept lines still carry their tabs.
        std::string line;
        std::getline(in, line);  // the opening brace
        while (std::getline(in, line) && line.find('}') == std::string::npos) lines.push_back(line);
        return lines;
    }
    static int Count(const std::string& text, const std::string& word) {
        // Matching is by substring and is case-sensitive, so INDEX_SET counts neither VERTEX_SET
        // nor index_set.
        int n = 0;
        for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
        return n;
    }
};

// Comparing the whole chunk pins the order of its sections: points, deformer queue, intermediate
// flag, polygon sizes, index sets, then vertex sets.
TEST_F(PolygonMeshTest, ATriangleWithItsUvSetComesOutLineByLine) {
    mel(kTriangle);
    UseOptions(Corners(true, false, false, false));
    Assign("triShape");
    EXPECT_EQ(Mesh("triShape"),
              "POLYGON_MESH triShape\n{\n\tid 1\n\tpoints 3\n\t\t0 0 0\n\t\t1 0 0\n\t\t0 1 0\n\tdeformer_queue 0\n"
              "\tintermediate_object 0\n\tpoint_index_set \"points\"\n\tPOLY_COUNTS 1\n\t{\n\t\t3\n\t}\n"
              "\tnum_index_sets 2\n\tINDEX_SET \"points\"\n\t{\n\t\t0 1 2\n\t}\n"
              "\tINDEX_SET \"map1\"\n\t{\n\t\t0 1 2\n\t}\n\tnum_vertex_sets 1\n"
              "\tVERTEX_SET \"map1\"\n\t{\n\t\tnum_elements 3\n\t\telement_size 2\n\t\tusage kTexCoord\n"
              "\t\tindex_set \"map1\"\n\t\telements\n\t\t\t0 0\n\t\t\t1 0\n\t\t\t0 1\n\t}\n}\n");
}

// There is no UseOptions call, so the fixture's own starting options apply. The mesh has a UV set,
// yet the points index set must be followed directly by num_vertex_sets 0.
TEST_F(PolygonMeshTest, WithoutCornerOptionsOnlyThePointsAreIndexed) {
    mel(kTriangle);
    const std::string text = Mesh("triShape");
    EXPECT_NE(text.find("\tnum_index_sets 1\n\tINDEX_SET \"points\"\n\t{\n\t\t0 1 2\n\t}\n\tnum_vertex_sets 0\n}\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(Count(text, "VERTEX_SET"), 0);
}

TEST_F(PolygonMeshTest, AHardCubeInTangentModeHasAFramePerCorner) {
    mel(Cube("cube"));
    UseOptions(Corners(true, true, false, true));
    const std::string text = Mesh("cube");
    // The index sets are points, map1 and normals; the vertex sets are map1, normals, tangents and
    // bitangents. Tangents and bitangents share the index set of the normals, which is why the two
    // counts differ.
    EXPECT_NE(text.find("\tnum_index_sets 3\n"), std::string::npos);
    EXPECT_NE(text.find("\tnum_vertex_sets 4\n"), std::string::npos);
    for (const char* set : {"\"normals\"", "\"tangents\"", "\"bitangents\""}) {
        // Both searches below start at the set's heading, so their first hit belongs to that set.
        // 15 and 19 are the lengths of the expected strings, and 24 is six faces times four
        // corners.
        const size_t at = text.find(std::string("VERTEX_SET ") + set);
        ASSERT_NE(at, std::string::npos) << set;
        EXPECT_EQ(text.compare(text.find("num_elements", at), 15, "num_elements 24"), 0) << set;
        EXPECT_EQ(text.compare(text.find("index_set", at), 19, "index_set \"normals\""), 0) << set;
    }
    // With a frame per corner the indices simply run on: face 0 holds 0 to 3, and face 5 holds 5 *
    // 4 = 20 to 23.
    std::vector<std::string> normals = Block(text, "\tINDEX_SET \"normals\"");
    ASSERT_EQ(normals.size(), 6u);
    EXPECT_EQ(normals[0], "\t\t0 1 2 3");
    EXPECT_EQ(normals[5], "\t\t20 21 22 23");
    EXPECT_NE(text.find("\t\tusage kBiNormal\n"), std::string::npos);
    // The front face's frame: +z, rising u along +x, rising v along +y.
    const std::vector<std::string> n = Block(text, "\tVERTEX_SET \"normals\"");
    const std::vector<std::string> t = Block(text, "\tVERTEX_SET \"tangents\"");
    const std::vector<std::string> b = Block(text, "\tVERTEX_SET \"bitangents\"");
    // Five lines come before the vectors (num_elements, element_size, usage, index_set, elements),
    // so entry 5 is the first corner of the front face.
    ASSERT_GT(n.size(), 5u);
    EXPECT_EQ(n[5], "\t\t\t0 0 1");
    EXPECT_EQ(t[5], "\t\t\t1 0 0");
    EXPECT_EQ(b[5], "\t\t\t0 1 0");
}

TEST_F(PolygonMeshTest, ZeroLengthVectorsTakeTheirKindsFallback) {
    // All three corners on one line: no normal, and UVs without area give no tangents.
    mel("createNode mesh -n flat; setAttr flat.cp[0] 0 0 0; setAttr flat.cp[1] 1 0 0; setAttr flat.cp[2] 2 0 0;"
        "setAttr flat.polyFaceCounts -type Int32Array 1 3; setAttr flat.polyConnects -type Int32Array 3 0 1 2;"
        "setAttr flat.uvSet[0].uvSetName -type string map1;"
        "setAttr flat.uvSet[0].uvSetPoints -type doubleArray 2 0.5 0.5;"
        "setAttr flat.uvSet[0].uvSetCorners -type Int32Array 3 0 0 0;");
    UseOptions(Corners(true, true, false, true));
    const std::string tangentMode = Mesh("flat");
    EXPECT_EQ(Block(tangentMode, "\tVERTEX_SET \"normals\"").back(), "\t\t\t0 1 0");
    EXPECT_EQ(Block(tangentMode, "\tVERTEX_SET \"tangents\"").back(), "\t\t\t1 0 0");
    EXPECT_EQ(Block(tangentMode, "\tVERTEX_SET \"bitangents\"").back(), "\t\t\t0 0 1");
    EXPECT_EQ(tangentMode.find("nan"), std::string::npos);
    // Without tangents the normals are stored per face, not per corner, so the single triangle
    // writes one element, again with the fallback.
    UseOptions(Corners(false, true, false, false));
    const std::string plain = Mesh("flat");
    EXPECT_EQ(Block(plain, "\tVERTEX_SET \"normals\""), (std::vector<std::string>{"\t\tnum_elements 1", "\t\telement_size 3",
                                                                                   "\t\tusage kNormal", "\t\tindex_set \"normals\"",
                                                                                   "\t\telements", "\t\t\t0 1 0"}));
}

// The two polygons have 3 + 4 = 7 corners. uvSet[0] and colorSet[1] have names but no values and
// must leave no trace. In the other sets a -1 is written through: 0 1 1 -1 -1 0 1 splits by
// polygon size into 0 1 1 and -1 -1 0 1.
TEST_F(PolygonMeshTest, EmptyUvSetsAreDroppedAndCornersWithoutUvsGetMinusOne) {
    mel("createNode mesh -n quad; setAttr quad.cp[0] 0 0 0; setAttr quad.cp[1] 1 0 0; setAttr quad.cp[2] 1 1 0;"
        "setAttr quad.cp[3] 0 1 0;"
        "setAttr quad.polyFaceCounts -type Int32Array 2 3 4; setAttr quad.polyConnects -type Int32Array 7 0 1 2 0 1 2 3;"
        "setAttr quad.uvSet[0].uvSetName -type string empty;"
        "setAttr quad.uvSet[1].uvSetName -type string \"second set\";"
        "setAttr quad.uvSet[1].uvSetPoints -type doubleArray 4 0 0 1 1;"
        "setAttr quad.uvSet[1].uvSetCorners -type Int32Array 7 0 1 1 -1 -1 0 1;"
        "setAttr quad.colorSet[0].colorName -type string paint;"
        "setAttr quad.colorSet[0].colorSetPoints -type doubleArray 4 1 0 0 1;"
        "setAttr quad.colorSet[0].colorSetCorners -type Int32Array 7 0 0 0 0 -1 -1 0;"
        "setAttr quad.colorSet[1].colorName -type string unused;");
    UseOptions(Corners(true, true, true, false));
    const std::string text = Mesh("quad");
    EXPECT_EQ(Count(text, "INDEX_SET \""), 4);
    EXPECT_EQ(Count(text, "empty"), 0);
    EXPECT_EQ(Count(text, "unused"), 0);
    EXPECT_EQ(Block(text, "\tINDEX_SET \"second set\""), (std::vector<std::string>{"\t\t0 1 1", "\t\t-1 -1 0 1"}));
    EXPECT_EQ(Block(text, "\tINDEX_SET \"paint\""), (std::vector<std::string>{"\t\t0 0 0", "\t\t0 -1 -1 0"}));
    // Outside tangent mode the corners of a face share one normal. Both faces point along +z, yet
    // the second has its own index 1, so equal normals are not merged.
    EXPECT_EQ(Block(text, "\tINDEX_SET \"normals\""), (std::vector<std::string>{"\t\t0 0 0", "\t\t1 1 1 1"}));
    EXPECT_NE(text.find("\tnum_vertex_sets 3\n"), std::string::npos);
    EXPECT_NE(text.find("\t\tusage kColour\n\t\tindex_set \"paint\"\n\t\telements\n\t\t\t1 0 0 1\n"), std::string::npos);
    // Every index set holds as many values as the polygon sizes add up to, a line per polygon.
    for (const char* set : {"points", "normals", "second set", "paint"}) {
        const std::vector<std::string> lines = Block(text, std::string("\tINDEX_SET \"") + set + "\"");
        ASSERT_EQ(lines.size(), 2u) << set;
        // A line with n values has n - 1 spaces: 2 + 3, plus one for each of the two lines, gives
        // 7.
        EXPECT_EQ(Count(lines[0], " ") + Count(lines[1], " ") + 2, 7) << set;
    }
}

// map1 has a name but no UVs, so there is nothing to derive tangents from and asking for them has
// no effect. UVs that exist but span no area behave differently: they still give tangents, with
// fallback values.
TEST_F(PolygonMeshTest, ASingleUvSetWithoutUvsLeavesTangentModeOff) {
    mel("createNode mesh -n bare; setAttr bare.cp[0] 0 0 0; setAttr bare.cp[1] 1 0 0; setAttr bare.cp[2] 0 1 0;"
        "setAttr bare.polyFaceCounts -type Int32Array 1 3; setAttr bare.polyConnects -type Int32Array 3 0 1 2;"
        "setAttr bare.uvSet[0].uvSetName -type string map1;");
    UseOptions(Corners(true, true, false, true));
    const std::string text = Mesh("bare");
    EXPECT_NE(text.find("\tnum_index_sets 2\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\tnum_vertex_sets 1\n\tVERTEX_SET \"normals\""), std::string::npos) << text;
    EXPECT_EQ(Count(text, "map1"), 0);
    EXPECT_EQ(Count(text, "tangents"), 0);
}

// The only face has two corners, both on point 0, so it is no valid polygon.
TEST_F(PolygonMeshTest, AMeshThatCannotBeReadIsPassedOverWithTwoMessages) {
    mel("createNode mesh -n broken; setAttr broken.polyFaceCounts -type Int32Array 1 2;"
        "setAttr broken.polyConnects -type Int32Array 2 0 0; setAttr broken.cp[0] 0 0 0;");
    EXPECT_EQ(Mesh("broken"), "");
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Failed to attach MFnMesh to mesh shape broken",
                                                  "Continuing export, but there may be errors"}));
}

// A mesh that cannot be read gives an empty text too; the empty error list tells the two cases
// apart.
TEST_F(PolygonMeshTest, AnIntermediateObjectWritesNothing) {
    mel(kTriangle);
    mel("setAttr triShape.intermediateObject 1;");
    EXPECT_EQ(Mesh("triShape"), "");
    EXPECT_TRUE(Errors().empty());
}

// The rig's meshes and the cube, exported whole with every corner option: the file loads,
// converts to binary and loads again with the meshes and their instances.
class PolygonMeshFileTest : public TransformFixture {};

TEST_F(PolygonMeshFileTest, ExportedMeshesLoadInBothForms) {
    LoadRig(Cube("cubeShape") + kTriangle);
    for (const std::string options : {"-vtxuvs=1;-vtxnormals=1;-tangents=1;-vtxcolours=1;-ascii=1;",
                                      "-vtxuvs=1;-vtxnormals=1;-tangents=1;-vtxcolours=1;-ascii=0;",
                                      "-vtxnormals=1;-ascii=0;", "-ascii=0;"}) {
        UseOptions(std::string(VRQ::kDefaultOptionString) + options);
        const std::string path = Path("meshes.vrq");
        ASSERT_TRUE(core->ExportFile(path)) << options;
        // The SDK is up just for the loading. The inner block ends the model's life before
        // ReleaseSdk(), so it is destroyed while the SDK is still there.
        VRQ::InitSdk();
        {
            VRQ::XModel model;
            ASSERT_EQ(model.Load(path), VRQ::kFileOk) << options;
            auto* cube = VRQ::NodeCast<VRQ::XPolygonMesh>(model.FindNode("cubeShape"));
            ASSERT_NE(cube, nullptr) << options;
            ASSERT_NE(VRQ::NodeCast<VRQ::XPolygonMesh>(model.FindNode("triShape")), nullptr);
            ASSERT_NE(VRQ::NodeCast<VRQ::XPolygonMesh>(model.FindNode("bodyShape")), nullptr);
        }
        VRQ::ReleaseSdk();
    }
}

// Every reader an export runs on a mesh (the polygon writer, its corner passes, the points,
// the shape instance, the bounding box) shares one resolution of it, at any size.
TEST_F(ExportTest, AnExportResolvesAMeshOnce) {
    // Four divisions give 16 faces on 25 points, sixteen give 256 faces on 289. Expecting 1 for
    // both shows that the count does not grow with the mesh.
    for (int divisions : {4, 16}) {
        vrqhost::resetScene();
        mel("polyPlane -sx " + std::to_string(divisions) + " -sy " + std::to_string(divisions) +
            " -n plane; polyColorSet -create -colorSet tint plane; polyColorPerVertex -rgb 1 0 0 plane;");
        for (const char* corners : {"-vtxuvs=1;-vtxnormals=1;-tangents=0;-vtxcolours=1;",
                                    "-vtxuvs=1;-vtxnormals=1;-tangents=1;-vtxcolours=1;"}) {
            UseOptions(std::string(VRQ::kDefaultOptionString) + "-ascii=1;-selective=0;" + corners);
            VRQ::ExporterCore core;
            // The counts are compared as differences, so earlier work does not matter. The core is
            // built before the snapshot, which keeps its setup out of the result.
            const vrqhost::WorkCounts before = vrqhost::workCounts();
            ASSERT_TRUE(core.ExportAll(Path("plane.vrq")));
            EXPECT_EQ(vrqhost::workCounts().meshResolutions - before.meshResolutions, 1u) << divisions << corners;
            EXPECT_EQ(vrqhost::workCounts().pointResolutions - before.pointResolutions, 1u) << divisions << corners;
        }
    }
}

} // namespace
