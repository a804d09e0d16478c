// The creation commands build what the host would: shapes under transforms with valid mesh
// data, default and assigned shading groups, lights and joints; a failing one builds nothing.
#include <cmath>
#include <set>

#include "HostFixture.h"
#include "MFnMesh.h"
#include "MFnTransform.h"
#include "MIntArray.h"
#include "MObjectArray.h"
#include "MBoundingBox.h"
#include "MFloatVectorArray.h"
#include "MItMeshPolygon.h"
#include "MPlug.h"

namespace {

// Builds primitives, lights, joints and shading assignments with MEL commands and reads the result
// back through the mesh, shader and node function sets. Table-driven tests empty the scene before
// each row, so automatic names start again at 1 and the shape names in the tables hold. Two tests
// run a script from the test data folder instead and check the scene it leaves. The fixture adds a
// count of nodes, which shows whether a refused command left something behind.
class CreationCommandsTest : public HostTest {
protected:
    // The iterator has no type filter, so a stray transform, shape or set changes the number
    // alike.
    size_t nodeCount() {
        size_t n = 0;
        for (MItDependencyNodes it; !it.isDone(); it.next()) ++n;
        return n;
    }
};

TEST_F(CreationCommandsTest, PrimitivesGiveClosedMeshesOfTheAskedSize) {
    // The counts follow from the divisions. The first cube has 2 * (2 + 6 + 3) = 22 faces and 2 *
    // (2 + 3 + 6) + 2 = 24 points. A sphere of 8 by 4 has 32 faces, and 3 rings of 8 points plus 2
    // poles make 26.
    struct Case {
        const char* command;
        const char* shape;
        int polygons, points;
        double minY, maxY;
    } cases[] = {
        {"polyCube -w 2 -h 4 -d 6 -sx 2 -sy 1 -sz 3", "pCubeShape1", 2 * (2 * 1 + 2 * 3 + 1 * 3), 2 * (2 * 1 + 1 * 3 + 3 * 2) + 2, -2, 2},
        {"polyPlane -w 4 -h 2 -sx 3 -sy 2", "pPlaneShape1", 6, 12, 0, 0},
        {"polySphere -r 2 -sa 8 -sh 4", "pSphereShape1", 32, 26, -2, 2},
        {"polySphere -r 2 -sx 8 -sy 4", "pSphereShape1", 32, 26, -2, 2},
        // Caps as triangle fans about a centre point, or one polygon each.
        {"polyCylinder", "pCylinderShape1", 20 + 2 * 20, 2 * 20 + 2, -1, 1},
        {"polyCylinder -r 2 -h 6 -sa 6 -sh 3 -sc 0", "pCylinderShape1", 6 * 3 + 2, 6 * 4, -3, 3},
        {"polyTorus", "pTorusShape1", 400, 400, -0.5, 0.5},
        {"polyTorus -r 3 -sr 1 -sa 5 -sh 4", "pTorusShape1", 20, 20, -1, 1},
        // Along another axis: a cube 4 wide stands 4 high along X turned up.
        {"polyCube -w 4 -ax 1 0 0", "pCubeShape1", 6, 8, -2, 2},
        {"polyCylinder -h 4 -ax 0 0 1", "pCylinderShape1", 60, 42, -1, 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.command);
        vrqhost::resetScene();
        mel(c.command);
        MFnMesh mesh(node(c.shape));
        MStatus s;
        EXPECT_EQ(mesh.numPolygons(&s), c.polygons);
        // Stops before the box and UVs of an unreadable mesh are looked at, where the failures
        // would only hide the cause.
        ASSERT_TRUE(s) << "the mesh data must be valid";
        EXPECT_EQ(mesh.numVertices(), c.points);
        EXPECT_GT(mesh.numUVs(), 0);
        // The extent in Y shows the size and the axis together: the cylinder 4 high along Z
        // reaches only its radius, -1 to 1, in Y.
        MBoundingBox box = mesh.boundingBox();
        EXPECT_NEAR(box.min().y, c.minY, 1e-9);
        EXPECT_NEAR(box.max().y, c.maxY, 1e-9);
        MObjectArray groups;
        MIntArray perFace;
        ASSERT_TRUE(mesh.getConnectedShaders(0, groups, perFace));
        // A new primitive belongs whole to the default group, so there is one group and not one
        // for each face.
        ASSERT_EQ(groups.length(), 1u);
        EXPECT_EQ(MFnDependencyNode(groups[0]).name(), "initialShadingGroup");
    }
}

// Each polygon's normal points away from the solid: from the centre, or for the torus from
// the circle through the middle of its tube.
TEST_F(CreationCommandsTest, PrimitiveNormalsPointOutward) {
    const struct {
        const char* command;
        const char* shape;
        double tubeRadius;  // 0: the solid's centre is the origin
    } cases[] = {{"polyCube -sx 2 -sy 2 -sz 2", "pCubeShape1", 0},
                 {"polySphere -sa 6 -sh 4", "pSphereShape1", 0},
                 {"polyCylinder -sa 6 -sh 2", "pCylinderShape1", 0},
                 {"polyCylinder -sa 5 -sc 0", "pCylinderShape1", 0},
                 {"polyTorus -r 2 -sr 0.5 -sa 6 -sh 5", "pTorusShape1", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        vrqhost::resetScene();
        mel(c.command);
        MFnMesh mesh(node(c.shape));
        MFloatVectorArray normals;
        ASSERT_TRUE(mesh.getNormals(normals));
        // There is one normal for each polygon, and the loop below relies on that when it indexes
        // normals with f.
        ASSERT_EQ(normals.length(), static_cast<unsigned>(mesh.numPolygons()));
        MPlug points = plug(c.shape, "controlPoints");
        MItMeshPolygon face(node(c.shape));
        for (unsigned f = 0; !face.isDone(); face.next(), ++f) {
            // Despite its name this becomes the mean of the face's corners, as each coordinate is
            // divided by the corner count while it is added.
            double sum[3] = {0, 0, 0};
            for (unsigned k = 0; k < face.polygonVertexCount(); ++k) {
                // The logical index of a control point is the vertex number the face refers to.
                MPlug p = points.elementByLogicalIndex(static_cast<unsigned>(face.vertexIndex(static_cast<int>(k))));
                for (unsigned a = 0; a < 3; ++a) sum[a] += p.child(a).asDouble() / face.polygonVertexCount();
            }
            if (c.tubeRadius > 0) {
                const double across = std::sqrt(sum[0] * sum[0] + sum[2] * sum[2]);
                // Subtracts the nearest point of the ring, leaving the direction from the tube's
                // middle. For a face centre at 2.5 0 0 and a ring of radius 2, across is 2.5 and
                // 0.5 0 0 remains. Measured from the origin, faces on the inner side of the ring
                // would wrongly seem to point inward.
                sum[0] -= sum[0] / across * c.tubeRadius;
                sum[2] -= sum[2] / across * c.tubeRadius;
            }
            const MFloatVector& n = normals[f];
            // A positive dot product means that normal and outward direction are less than 90
            // degrees apart; a face wound the wrong way gives a negative one.
            EXPECT_GT(n.x * sum[0] + n.y * sum[1] + n.z * sum[2], 0) << "face " << f;
        }
    }
}

TEST_F(CreationCommandsTest, NamesFollowTheHost) {
    EXPECT_EQ(melStrings("polyCube"), std::vector<std::string>{"pCube1"});
    EXPECT_EQ(melStrings("polyCube"), std::vector<std::string>{"pCube2"});
    // The number goes after the word Shape, so the shape of pCube2 is pCubeShape2; a name given
    // with -n just gets Shape added.
    EXPECT_FALSE(node("pCubeShape2").isNull());
    EXPECT_EQ(melStrings("polySphere -n ball"), std::vector<std::string>{"ball"});
    EXPECT_FALSE(node("ballShape").isNull());
    // The light commands answer with the name of the shape, whereas the polygon commands above
    // answer with the transform.
    EXPECT_EQ(melString("pointLight -n bulb"), "bulbShape");
    EXPECT_EQ(melString("spotLight"), "spotLightShape1");
}

TEST_F(CreationCommandsTest, ShadingGroupsTakeShapesAndFaces) {
    ASSERT_TRUE(vrqhost::runScript(std::string(HOST_TEST_DATA) + "/shading_sets.mel")) << lastError();
    MObjectArray groups;
    MIntArray perFace;
    ASSERT_TRUE(MFnMesh(node("floorShape")).getConnectedShaders(0, groups, perFace));
    ASSERT_GE(groups.length(), 1u);
    // Looks at the last group in the list, so other groups may come before redSG.
    EXPECT_EQ(MFnDependencyNode(groups[groups.length() - 1]).name(), "redSG");
    ASSERT_TRUE(MFnMesh(node("crateShape")).getConnectedShaders(0, groups, perFace));
    std::set<std::string> names;
    for (unsigned i = 0; i < groups.length(); ++i) names.insert(MFnDependencyNode(groups[i]).name().asChar());
    EXPECT_TRUE(names.count("shinySG"));
    ASSERT_EQ(perFace.length(), 6u);
    // One character for each face, 1 where shinySG holds it; the expected text means faces 0, 1
    // and 4. A negative entry in perFace stands for a face without a group, so it is tested before
    // it is used as an index.
    std::string shinyAt;
    for (unsigned f = 0; f < 6; ++f)
        shinyAt += perFace[f] >= 0 && MFnDependencyNode(groups[perFace[f]]).name() == "shinySG" ? '1' : '0';
    EXPECT_EQ(shinyAt, "110010");
    EXPECT_EQ(MFnDependencyNode(node("checks")).typeName(), "file");
}

TEST_F(CreationCommandsTest, JointsChainUnderTheSelectedJointInWorldSpace) {
    ASSERT_TRUE(vrqhost::runScript(std::string(HOST_TEST_DATA) + "/lights_joints.mel")) << lastError();
    // The translate values are relative to the parent joint, so they also show that each position
    // was converted into the parent's space.
    EXPECT_DOUBLE_EQ(melNumber("getAttr knee.translateY"), -4);
    EXPECT_DOUBLE_EQ(melNumber("getAttr ankle.translateY"), -4);
    EXPECT_DOUBLE_EQ(melNumber("getAttr ankle.translateZ"), -1);
    EXPECT_EQ(std::string(MFnDagNode(node("ankle")).fullPathName().asChar()), "|hip|knee|ankle");
    // 1.2 has no exact binary form, hence the tolerance.
    EXPECT_NEAR(melNumber("getAttr sunShape.intensity"), 1.2, 1e-6);
}

TEST_F(CreationCommandsTest, FailingCommandsNameTheFaultAndBuildNothing) {
    // The valid nodes are made first and counted afterwards, so the number below covers them and
    // stays the reference for all rows.
    mel("polyCube -n keep; shadingNode -asShader lambert -n mat; sets -renderable true -empty -name matSG;");
    const size_t before = nodeCount();
    // The field inMessage is only searched for within the error. A value out of range is reported
    // under the flag's long name, so -sa 2 must be answered with -subdivisionsAxis.
    struct Case {
        const char* text;
        const char* inMessage;
    } cases[] = {
        {"polyCube -r 2", "-r"},                          // a flag the command does not take
        {"polyCube -w wide", "-w"},                       // a word where a number belongs
        {"polySphere -sa 2", "-subdivisionsAxis"},        // too few sides to close
        {"polyPlane -sx 0", "-subdivisionsX"},
        {"polyCube -w -1", "-width"},
        {"polyCube -n \"bad name\"", "bad name"},
        {"pointLight -q", "-q"},
        {"joint -p 1 2", "-p"},
        {"shadingNode -asShader noSuchType", "noSuchType"},
        {"shadingNode -asTexture lambert", "lambert"},     // a material is no texture
        {"shadingNode lambert", "-asShader"},
        {"sets -e -forceElement noSG keep", "noSG"},
        {"sets -e -forceElement matSG keep ghost", "ghost"},  // keep must not join either
        {"sets -e -forceElement matSG keep.f[3:1]", "keep.f[3:1]"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Empties the log so that lastError cannot return the message of an earlier row.
        vrqhost::clearMessages();
        EXPECT_FALSE(MGlobal::executeCommand(MString(c.text)));
        EXPECT_NE(lastError().find(c.inMessage), std::string::npos) << lastError();
        // A command that made its transform before it noticed the fault would raise the count.
        EXPECT_EQ(nodeCount(), before);
    }
    // The row with ghost names a valid member first. Finding keep in the default group alone shows
    // that members are checked before the first one is moved.
    MObjectArray groups;
    MIntArray perFace;
    ASSERT_TRUE(MFnMesh(node("keepShape")).getConnectedShaders(0, groups, perFace));
    ASSERT_EQ(groups.length(), 1u);
    EXPECT_EQ(MFnDependencyNode(groups[0]).name(), "initialShadingGroup");
}

}  // namespace
