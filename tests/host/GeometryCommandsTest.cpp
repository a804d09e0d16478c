// The polygon and NURBS commands build shapes whose function sets accept them: a facet,
// UV and colour sets by name with their values, painted vertex colours, curves with their
// default or given knots, and the NURBS primitives.
#include <algorithm>

#include "HostFixture.h"
#include "MColorArray.h"
#include "MDoubleArray.h"
#include "MFloatArray.h"
#include "MFnMesh.h"
#include "MFnNurbsCurve.h"
#include "MFnNurbsSurface.h"
#include "MItMeshPolygon.h"
#include "MObjectArray.h"
#include "MPlug.h"
#include "MPlugArray.h"
#include "MStringArray.h"

namespace {

// Adds nothing to the shared fixture but gives these tests a suite name of their own. The reset
// before a test is what makes generated names such as polySurface1 and curveShape1 predictable.
class GeometryCommandsTest : public HostTest {};

// Copies the names into a standard vector so that one EXPECT_EQ compares count, order and spelling
// together and prints both lists on a mismatch.
std::vector<std::string> names(const MStringArray& a) {
    std::vector<std::string> v;
    for (unsigned i = 0; i < a.length(); ++i) v.push_back(a[i].asChar());
    return v;
}

TEST_F(GeometryCommandsTest, FacetIsOnePolygonOfTheGivenPoints) {
    // The four -p points are the corners of one 2 by 1 quad. The command returns the transform's
    // name, while the mesh function set below is attached to the shape beneath it.
    EXPECT_EQ(melStrings("polyCreateFacet -p 0 0 0 -p 2 0 0 -p 2 1 0 -p 0 1 0"), std::vector<std::string>{"polySurface1"});
    MFnMesh mesh(node("polySurfaceShape1"));
    MStatus s;
    EXPECT_EQ(mesh.numPolygons(&s), 1);
    // The status comes from the numPolygons call just above. Asserting it here stops the test
    // before the vertex and bounding box checks read a mesh that has no valid data.
    ASSERT_TRUE(s);
    EXPECT_EQ(mesh.numVertices(), 4);
    EXPECT_NEAR(mesh.boundingBox().max().x, 2, 1e-12);
}

TEST_F(GeometryCommandsTest, UvSetsAreMadeCopiedRenamedAndMadeCurrent) {
    mel("polyPlane -sx 1 -sy 1 -n flat");
    mel("polyUVSet -create -uvSet empty flat");
    // With -copy, -uvSet names the source and -nuv the new set, whose name is the result. This
    // call addresses the shape and its neighbours address the transform, so both forms have to
    // work.
    EXPECT_EQ(melStrings("polyUVSet -copy -uvSet map1 -nuv second flatShape"), std::vector<std::string>{"second"});
    // The new name contains a space, so MEL needs the inner quotes to read it as one argument.
    mel("polyUVSet -rename -uvSet second -nuv \"detail map\" flat");
    mel("polyUVSet -currentUVSet -uvSet \"detail map\" flat");
    MFnMesh mesh(node("flatShape"));
    MStringArray sets;
    ASSERT_TRUE(mesh.getUVSetNames(sets));
    // map1 comes with the plane, so it is first. The renamed copy still stands third, after the
    // set made before it.
    EXPECT_EQ(names(sets), (std::vector<std::string>{"map1", "empty", "detail map"}));
    MString current;
    ASSERT_TRUE(mesh.getCurrentUVSetName(current));
    EXPECT_EQ(std::string(current.asChar()), "detail map");
    // A copied set brings its UVs along, whereas a set made with -create starts with none.
    // Comparing with map1 avoids fixing the plane's UV count in the test.
    EXPECT_EQ(mesh.numUVs("detail map"), mesh.numUVs("map1"));
    EXPECT_EQ(mesh.numUVs("empty"), 0);
    EXPECT_EQ(melStrings("polyUVSet -q -cuv flat"), std::vector<std::string>{"detail map"});
    EXPECT_EQ(melStrings("polyUVSet -q -allUVSets flat").size(), 3u);
}

TEST_F(GeometryCommandsTest, UvLinksReachTheTextureThroughItsPlacement) {
    // Index 1 of uvSet is decal, because map1 holds index 0. The texture gets its coordinates from
    // checksPlace, so the link has to be followed through that node before checks can be reported.
    mel("polyPlane -n flat; polyUVSet -copy -uvSet map1 -nuv decal flat;"
        "shadingNode -asTexture file -n checks; shadingNode -asUtility place2dTexture -n checksPlace;"
        "connectAttr checksPlace.outUV checks.uvCoord;"
        "uvLink -make -uvSet flatShape.uvSet[1].uvSetName -texture checks;"
        "uvLink -make -uvSet flatShape.uvSet[1].uvSetName -texture checks");  // once is enough
    MObjectArray textures;
    ASSERT_TRUE(MFnMesh(node("flatShape")).getAssociatedUVSetTextures("decal", textures));
    ASSERT_EQ(textures.length(), 1u);
    EXPECT_EQ(std::string(MFnDependencyNode(textures[0]).name().asChar()), "checks");
    // The array still holds the texture found for decal. A length of 0 below therefore also shows
    // that the call empties its output when a set has no links.
    ASSERT_TRUE(MFnMesh(node("flatShape")).getAssociatedUVSetTextures("map1", textures));
    EXPECT_EQ(textures.length(), 0u);
    // The link was requested twice, and a single uvChooser shows that the second request reused
    // the first one's node.
    EXPECT_EQ(melStrings("ls -type uvChooser").size(), 1u);
}

TEST_F(GeometryCommandsTest, PaintedVerticesColourTheirCorners) {
    mel("polyPlane -sx 1 -sy 1 -n flat");
    // Vertices 0 and 1 become red, then the next command repaints vertex 1 in half transparent
    // blue. The face should end with one red corner, one blue corner and two without colour.
    mel("polyColorPerVertex -rgb 1 0 0 flat.vtx[0:1]");  // makes colorSet1
    mel("polyColorPerVertex -rgb 0 0 1 -a 0.5 flat.vtx[1]");
    mel("polyColorSet -copy -colorSet colorSet1 -nc paint flat");
    MFnMesh mesh(node("flatShape"));
    MStringArray sets;
    ASSERT_TRUE(mesh.getColorSetNames(sets));
    EXPECT_EQ(names(sets), (std::vector<std::string>{"colorSet1", "paint"}));
    MItMeshPolygon face(node("flatShape"));
    std::string painted;
    for (unsigned c = 0; c < 4; ++c) {
        int index = -1;
        // A corner that was never painted has no colour index, and the call fails for it. That
        // failure is an expected result here and is recorded as a dash.
        if (!face.getColorIndex(static_cast<int>(c), index)) {
            painted += '-';
            continue;
        }
        MColorArray colours;
        ASSERT_TRUE(mesh.getColors(colours));
        // The letter is b for blue with alpha 0.5, ? for blue with another alpha, and r for the
        // rest. Exact comparison works because 1 and 0.5 have exact float values.
        painted += colours[static_cast<unsigned>(index)].b == 1 ? (colours[static_cast<unsigned>(index)].a == 0.5f ? 'b' : '?') : 'r';
        EXPECT_EQ(face.vertexIndex(c) <= 1, true) << "only vertices 0 and 1 were painted";
    }
    // Sorting removes the dependence on which corner the face starts from. One red, one blue and
    // two bare corners give "--br" in any order.
    std::sort(painted.begin(), painted.end());
    EXPECT_EQ(painted, "--br");
}

TEST_F(GeometryCommandsTest, CurvesTakeTheirDegreeAndKnots) {
    // A row holds a command and the curve expected from it. The knot count is CVs + degree - 1, so
    // 5 CVs of degree 3 need 7 knots, and the circle's 7 CVs need 9. Those 7 CVs are 4 spans plus
    // 3 that overlap to close the curve.
    struct Case {
        const char* command;
        const char* shape;
        int degree, cvs;
        MFnNurbsCurve::Form form;
        std::vector<double> knots;
    } cases[] = {
        {"curve -d 3 -p 0 0 0 -p 1 1 0 -p 2 0 0 -p 3 1 0 -p 4 0 0", "curveShape1", 3, 5, MFnNurbsCurve::kOpen, {0, 0, 0, 1, 2, 2, 2}},
        {"curve -d 1 -p 0 0 0 -p 1 1 0 -p 2 0 0 -k 0 -k 1 -k 3", "curveShape1", 1, 3, MFnNurbsCurve::kOpen, {0, 1, 3}},
        {"circle -s 4 -r 2", "nurbsCircleShape1", 3, 7, MFnNurbsCurve::kPeriodic, {-2, -1, 0, 1, 2, 3, 4, 5, 6}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.command);
        // Two rows expect the name curveShape1, which is free again only after the earlier curve
        // is gone.
        vrqhost::resetScene();
        mel(c.command);
        MFnNurbsCurve curve(node(c.shape));
        MStatus s;
        EXPECT_EQ(curve.numCVs(&s), c.cvs);
        ASSERT_TRUE(s) << "the curve data must be valid";
        EXPECT_EQ(curve.degree(), c.degree);
        EXPECT_EQ(curve.form(), c.form);
        MDoubleArray knots;
        ASSERT_TRUE(curve.getKnots(knots));
        // The lengths must agree before the loop below indexes both lists with the same counter.
        ASSERT_EQ(knots.length(), c.knots.size());
        for (unsigned i = 0; i < knots.length(); ++i) EXPECT_EQ(knots[i], c.knots[i]);
    }
}

TEST_F(GeometryCommandsTest, NurbsPrimitivesAreValidSurfacesInTheDefaultGroup) {
    mel("nurbsPlane -w 4 -u 2 -v 3 -n sheet; nurbsSphere -r 2 -s 6 -nsp 3 -n globe");
    MStatus s;
    MFnNurbsSurface sheet(node("sheetShape"));
    // A cubic open direction has spans + 3 CVs, so 2 spans in U give 5 and 3 spans in V give 6.
    EXPECT_EQ(sheet.numCVsInU(&s), 5);
    ASSERT_TRUE(s);
    EXPECT_EQ(sheet.numCVsInV(), 6);
    MFnNurbsSurface globe(node("globeShape"));
    EXPECT_EQ(globe.numCVsInU(&s), 6);
    ASSERT_TRUE(s);
    // V runs around the sphere's axis and is periodic: 6 sections plus 3 overlapping CVs make 9. U
    // runs from pole to pole, where 3 spans give 6.
    EXPECT_EQ(globe.numCVsInV(), 9);
    EXPECT_EQ(globe.formInV(), MFnNurbsSurface::kPeriodic);
    EXPECT_NEAR(globe.boundingBox().max().y, 2, 1e-9);
    MPlugArray groups;
    // The flags false and true ask for the plugs this one feeds, not for its source. Element 0
    // belongs to the shape's first instance, and its destination is the shading group that holds
    // it.
    plug("globeShape", "instObjGroups").elementByLogicalIndex(0).connectedTo(groups, false, true);
    ASSERT_EQ(groups.length(), 1u);
    EXPECT_EQ(std::string(MFnDependencyNode(groups[0].node()).name().asChar()), "initialShadingGroup");
}

}  // namespace
