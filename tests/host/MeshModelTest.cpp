// The mesh model: polygons as data, the shading groups of each instance, UV sets and the
// textures that use them.
#include <algorithm>

#include "HostFixture.h"

#include "MFnAnimCurve.h"
#include "MFnMesh.h"
#include "MItMeshPolygon.h"
#include "MIntArray.h"
#include "MItGeometry.h"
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
    "setAttr m.cp[0] 0 0 0;setAttr m.cp[1] 1 1 0;setAttr m.cp[2] 2 0 0;setAttr m.cp[3] 3 1 0;setAttr m.cp[4] 4 0 0;setAttr m.cp[5] 5 1 0;setAttr m.cp[6] 6 0 0;setAttr m.cp[7] 7 1 0;setAttr m.cp[8] 8 0 0;setAttr m.cp[9] 9 1 0;"
    "createNode shadingEngine -n red; createNode shadingEngine -n blue;"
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
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(scene.set("m.cp[" + std::to_string(i) + "]", {double(i), 0, 0}));
    EXPECT_EQ(MFnMesh(node("m")).numPolygons(), 2);
    EXPECT_EQ(melString("getAttr m.polyConnects").empty(), false);
    EXPECT_FALSE(scene.setInts("m.visibility", {1}));
}

TEST_F(HostTest, UvSetTexturesAreReachedThroughChooserAndPlacement) {
    mel("createNode transform -n a; createNode mesh -n m -p a;"
        "setAttr -type \"string\" m.uvSet[0].uvSetName map1; setAttr -type \"string\" m.uvSet[2].uvSetName \"light map\";"
        "createNode uvChooser -n ch; createNode place2dTexture -n pl; createNode file -n t1; createNode file -n t2;"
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

namespace {

// A unit square in the xy plane as two triangles, with a UV set "left side" whose second
// triangle has no UV at its last corner, an empty set, and one colour set.
const char* const kTwoTriangles =
    "createNode mesh -n tri;"
    "setAttr tri.cp[0] 0 0 0; setAttr tri.cp[1] 1 0 0; setAttr tri.cp[2] 1 1 0; setAttr tri.cp[3] 0 1 0;"
    "setAttr tri.polyFaceCounts -type Int32Array 2 3 3;"
    "setAttr tri.polyConnects -type Int32Array 6 0 1 2 0 2 3;"
    "setAttr tri.uvSet[0].uvSetName -type string \"empty\";"
    "setAttr tri.uvSet[1].uvSetName -type string \"left side\";"
    "setAttr tri.uvSet[1].uvSetPoints -type doubleArray 8 0 0 1 0 1 1 0 1;"
    "setAttr tri.uvSet[1].uvSetCorners -type Int32Array 6 0 1 2 0 2 -1;"
    "setAttr tri.currentUVSet -type string \"left side\";"
    "setAttr tri.colorSet[0].colorName -type string \"paint\";"
    "setAttr tri.colorSet[0].colorSetPoints -type doubleArray 8 1 0 0 1 0 1 0 0.5;"
    "setAttr tri.colorSet[0].colorSetCorners -type Int32Array 6 0 0 1 -1 1 1;";

}  // namespace

TEST_F(HostTest, MeshFunctionSetRefusesPolygonsThatDescribeNoMesh) {
    mel(kTwoTriangles);
    EXPECT_TRUE(MFnMesh(node("tri")).numPolygons() == 2);
    const char* const broken[] = {
        "setAttr tri.polyFaceCounts -type Int32Array 2 4 2;",          // a polygon of two corners
        "setAttr tri.polyConnects -type Int32Array 5 0 1 2 0 2;",      // one corner short
        "setAttr tri.polyConnects -type Int32Array 6 0 1 2 0 2 4;",    // a point the mesh lacks
        "setAttr tri.uvSet[1].uvSetCorners -type Int32Array 6 0 1 2 0 2 4;",  // a UV the set lacks
    };
    for (const char* change : broken) {
        vrqhost::resetScene();
        mel(std::string(kTwoTriangles) + change);
        MStatus status;
        MFnMesh mesh(node("tri"), &status);
        EXPECT_FALSE(status) << change;
        MItMeshPolygon polygons(node("tri"), &status);
        EXPECT_FALSE(status) << change;
    }
}

TEST_F(HostTest, MeshAnswersUvColourAndNormalQueriesPerCorner) {
    mel(kTwoTriangles);
    MFnMesh mesh(node("tri"));
    MString current;
    ASSERT_TRUE(mesh.getCurrentUVSetName(current));
    EXPECT_STREQ(current.asChar(), "left side");
    EXPECT_EQ(mesh.numUVs(MString("empty")), 0);
    EXPECT_EQ(mesh.numUVs(), 4);
    MFloatArray u, v;
    ASSERT_TRUE(mesh.getUVs(u, v));
    EXPECT_EQ(u.items(), (std::vector<float>{0, 1, 1, 0}));
    EXPECT_EQ(v.items(), (std::vector<float>{0, 0, 1, 1}));
    EXPECT_EQ(mesh.numColorSets(), 1);
    EXPECT_EQ(mesh.numColors(MString("paint")), 2);
    MFloatVectorArray normals;
    ASSERT_TRUE(mesh.getNormals(normals));
    ASSERT_EQ(normals.length(), 2u);
    EXPECT_EQ(normals[1], MFloatVector(0, 0, 1));
    MVector n, t, b;
    ASSERT_TRUE(mesh.getFaceVertexNormal(0, 1, n));
    EXPECT_EQ(n, MVector(0, 0, 1));
    EXPECT_FALSE(mesh.getFaceVertexNormal(0, 3, n));  // point 3 is no corner of the first triangle
    ASSERT_TRUE(mesh.getFaceVertexTangent(0, 1, t));
    ASSERT_TRUE(mesh.getFaceVertexBinormal(0, 1, b));
    EXPECT_EQ(t, MVector(1, 0, 0));
    EXPECT_EQ(b, MVector(0, 1, 0));
    // The second triangle misses a UV: no tangent frame, zero vectors.
    ASSERT_TRUE(mesh.getFaceVertexTangent(1, 2, t));
    EXPECT_EQ(t, MVector());

    MStatus status;
    MItMeshPolygon polygons(node("tri"), &status);
    ASSERT_TRUE(status);
    std::vector<int> uvs, colours, normalIds;
    const MString set("left side");
    for (; !polygons.isDone(); polygons.next()) {
        for (int k = 0; k < static_cast<int>(polygons.polygonVertexCount()); ++k) {
            int uv = 0, colour = 0, normal = 0;
            uvs.push_back(polygons.getUVIndex(k, uv, &set) ? uv : -2);
            colours.push_back(polygons.getColorIndex(k, colour) ? colour : -2);
            polygons.normalIndex(k, normal);
            normalIds.push_back(normal);
        }
    }
    EXPECT_EQ(uvs, (std::vector<int>{0, 1, 2, 0, 2, -2}));
    EXPECT_EQ(colours, (std::vector<int>{0, 0, 1, -2, 1, 1}));
    EXPECT_EQ(normalIds, (std::vector<int>{0, 0, 0, 1, 1, 1}));
    polygons.reset();
    MIntArray indices;
    ASSERT_TRUE(polygons.getColorIndices(indices));
    EXPECT_EQ(indices.items(), (std::vector<int>{0, 0, 1}));
    int uv = 0;
    const MString missing("no such set");
    EXPECT_FALSE(polygons.getUVIndex(0, uv, &missing));
    EXPECT_FALSE(polygons.vertexIndex(3, &status) >= 0 && status);
}

namespace {

// The numbers and positions of a shape's points as the geometry iterator gives them.
std::vector<std::pair<int, MPoint>> pointsOf(const MObject& shape) {
    std::vector<std::pair<int, MPoint>> points;
    for (MItGeometry it(shape); !it.isDone(); it.next()) points.emplace_back(it.index(), it.position());
    return points;
}

}  // namespace

// Every reader of a mesh shares one resolution of it while the scene stands; any edit of the
// scene's data (a value, a key, the time) makes the next reader resolve it again.
TEST_F(HostTest, MeshReadersShareOneResolutionUntilTheSceneChanges) {
    mel(kTwoTriangles);
    const MObject tri = node("tri");
    const auto before = vrqhost::workCounts();
    for (int pass = 0; pass < 3; ++pass) {
        MFnMesh mesh(tri);
        EXPECT_EQ(mesh.numPolygons(), 2);
        MItMeshPolygon polygons(tri);
        EXPECT_FALSE(polygons.isDone());
        EXPECT_EQ(pointsOf(tri).size(), 4u);
        MFnDagNode(tri).boundingBox();
    }
    EXPECT_EQ(vrqhost::workCounts().meshResolutions - before.meshResolutions, 1u);
    EXPECT_EQ(vrqhost::workCounts().pointResolutions - before.pointResolutions, 1u);

    mel("setAttr tri.cp[1] 1 5 0;");
    EXPECT_EQ(pointsOf(tri)[1].second, MPoint(1, 5, 0));
    mel("setKeyframe -t 1 -v 0 tri.cp[3].cpy; setKeyframe -t 10 -v 10 tri.cp[3].cpy; currentTime 10;");
    EXPECT_DOUBLE_EQ(pointsOf(tri)[3].second.y, 10.0);
    mel("keyframe -e -t 10 -vc 4 tri.cp[3].cpy;");
    EXPECT_DOUBLE_EQ(pointsOf(tri)[3].second.y, 4.0);
    MFnAnimCurve curve(node(melStrings("ls -type animCurveTL").at(0)));
    ASSERT_TRUE(curve.addKey(MTime(10, MTime::uiUnit()), 7));
    EXPECT_DOUBLE_EQ(pointsOf(tri)[3].second.y, 7.0);
    EXPECT_EQ(vrqhost::workCounts().pointResolutions - before.pointResolutions, 5u);
}

// Points read from their slots and points a connection feeds come in number order, gaps
// kept; a coordinate never set is its default.
TEST_F(HostTest, ShapePointsComeInNumberOrderWhateverFeedsThem) {
    mel("createNode transform -n t; createNode mesh -n m -p t;"
        "setAttr m.cp[5] 5 5 5; setAttr m.cp[0].cpx 1;"
        "setKeyframe -t 1 -v 3 m.cp[3].cpz; createNode transform -n src; setAttr src.translate 7 8 9;"
        "connectAttr src.translate m.cp[9];");
    const auto points = pointsOf(node("m"));
    const std::vector<std::pair<int, MPoint>> expected = {
        {0, MPoint(1, 0, 0)}, {3, MPoint(0, 0, 3)}, {5, MPoint(5, 5, 5)}, {9, MPoint(7, 8, 9)}};
    EXPECT_EQ(points, expected);
}

// A shape's points are numbers held in one array, whatever order they are written in and
// however far apart their numbers lie: they come back in number order, read as plugs, count as
// elements, and take one slot for the whole array.
TEST_F(HostTest, PointsWrittenInAnyOrderComeBackInNumberOrder) {
    auto range = [](int from, int to, int step) {  // from, from + step, ... short of `to`
        std::vector<unsigned> out;
        for (int i = from; step > 0 ? i < to : i > to; i += step) out.push_back(static_cast<unsigned>(i));
        return out;
    };
    auto joined = [](std::vector<unsigned> a, const std::vector<unsigned>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const struct Case {
        const char* name;
        std::vector<unsigned> numbers;
    } cases[] = {
        {"ascending", range(0, 60, 1)},
        {"descending", range(59, -1, -1)},
        {"far numbers first, then near ones", joined({123456789, 1000000, 70}, range(0, 40, 1))},
        {"evens, then odds", joined(range(0, 80, 2), range(1, 80, 2))},
        {"written twice", joined(range(10, 0, -1), range(0, 11, 1))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vrqhost::resetScene();
        mel("createNode transform -n t; createNode mesh -n m -p t;");
        const auto slots = vrqhost::workCounts().slotsMade;
        for (unsigned i : c.numbers)
            mel("setAttr m.cp[" + std::to_string(i) + "] " + std::to_string(i) + " " + std::to_string(2 * i) + " -1;");
        EXPECT_EQ(vrqhost::workCounts().slotsMade - slots, 1u) << "one slot holds the array";

        std::vector<unsigned> sorted = c.numbers;
        std::sort(sorted.begin(), sorted.end());
        sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
        std::vector<std::pair<int, MPoint>> expected;
        for (unsigned i : sorted) expected.push_back({int(i), MPoint(i, 2.0 * i, -1)});
        EXPECT_EQ(pointsOf(node("m")), expected);

        MPlug cp = plug("m", "controlPoints");
        MIntArray indices;
        cp.getExistingArrayAttributeIndices(indices);
        EXPECT_EQ(std::vector<int>(indices.items().begin(), indices.items().end()), std::vector<int>(sorted.begin(), sorted.end()));
        EXPECT_EQ(cp.elementByLogicalIndex(sorted.back()).child(1).asDouble(), 2.0 * sorted.back());
        EXPECT_EQ(cp.elementByLogicalIndex(sorted.back() + 1).child(2).asDouble(), 0.0) << "a missing point reads its default";
        EXPECT_EQ(cp.numElements(), sorted.size()) << "reading makes no point";
        mel("createNode transform -n src; connectAttr src.translate m.cp;");
        EXPECT_EQ(melStrings("listConnections -p 1 src.translate"),
                  std::vector<std::string>{"m.controlPoints[" + std::to_string(sorted.back() + 1) + "]"})
            << "a connection takes the element after the highest";
    }
}

// A point's coordinate fed by a curve takes a value written over the connection until the time
// moves; the other coordinates keep theirs; a copy of the shape keeps the points.
TEST_F(HostTest, PointsHoldValuesWrittenOverACurveAndCopyWithTheirShape) {
    mel("createNode transform -n t; createNode mesh -n m -p t; setAttr m.cp[2] 1 2 3;"
        "setKeyframe -t 1 -v 0 m.cp[4].cpy; setKeyframe -t 11 -v 10 m.cp[4].cpy; currentTime 6;");
    MPlug y = plug("m", "cp[4].cpy");
    ASSERT_TRUE(y.setValue(42.0));
    EXPECT_DOUBLE_EQ(y.asDouble(), 42.0);
    EXPECT_EQ(pointsOf(node("m")), (std::vector<std::pair<int, MPoint>>{{2, MPoint(1, 2, 3)}, {4, MPoint(0, 42, 0)}}));
    mel("currentTime 6");
    EXPECT_DOUBLE_EQ(y.asDouble(), 5.0);
    mel("setAttr m.cp[4].cpx 8; duplicate -n copy t;");
    const std::vector<std::pair<int, MPoint>> copied{{2, MPoint(1, 2, 3)}, {4, MPoint(8, 0, 0)}};
    const std::vector<std::string> shapes = melStrings("listRelatives -s copy");
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(pointsOf(node("copy|" + shapes[0])), copied) << "the copy's point 4 is no longer fed";
}
