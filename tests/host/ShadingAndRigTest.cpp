// The scene shapes that collection walks: shading groups with their surface shaders,
// placed environment maps, sparse constraint targets, skin clusters fed by joints.
#include "HostFixture.h"

#include "MColor.h"
#include "MDagPathArray.h"
#include "MFloatVector.h"
#include "MFnSkinCluster.h"
#include "MItDependencyGraph.h"
#include "MPlugArray.h"

namespace {

// Builds the node networks that a scene walk meets and checks that following connections leads to
// the expected neighbours. byName resolves a name through a selection list, and nodesOf turns
// plugs into node names, so that results can be compared as plain lists of strings. Most checks
// work in two steps: getConnections or findPlug gives a plug on the node itself, and connectedTo
// then gives the plugs at the far end. The list comparisons are ordered, so the order of the
// connections is checked as well.
MObject byName(const std::string& name) {
    MSelectionList list;
    list.add(MString(name));
    MObject node;
    list.getDependNode(0, node);
    return node;
}

// Keeps the order of the plugs and does not merge duplicates: a node reached through two plugs is
// listed twice.
std::vector<std::string> nodesOf(const MPlugArray& plugs) {
    std::vector<std::string> out;
    for (const MPlug& p : plugs.items()) out.push_back(MFnDependencyNode(p.node()).name().asChar());
    return out;
}

TEST_F(HostTest, ShadingGroupFindsItsSurfaceShaderAndMembers) {
    // The chain runs skinTex to skin to sg1, with bodyShape joined to sg1 as a member through
    // instObjGroups.
    mel("createNode transform -n body; createNode mesh -n bodyShape -p body; createNode shadingEngine -n sg1;"
        "createNode blinn -n skin; createNode file -n skinTex;"
        "connectAttr skinTex.outColor skin.color; connectAttr skin.outColor sg1.surfaceShader;"
        "connectAttr bodyShape.instObjGroups[0] sg1.dagSetMembers;");
    MObject sg = byName("sg1");
    EXPECT_TRUE(sg.hasFn(MFn::kShadingGroup));
    EXPECT_TRUE(sg.hasFn(MFn::kObjectSet));
    MPlugArray plugs;
    // The two flags ask for plugs that feed this one and plugs that it feeds. surfaceShader is
    // only a destination here, so the single answer is skin.
    MFnDependencyNode(sg).findPlug("surfaceShader").connectedTo(plugs, true, true);
    EXPECT_EQ(nodesOf(plugs), std::vector<std::string>{"skin"});
    MPlugArray connected;
    MFnDependencyNode(byName("bodyShape")).getConnections(connected);
    // Being parented under body is not a connection, so the membership link is the only one
    // counted.
    ASSERT_EQ(connected.length(), 1u);
    // plugs still holds skin from the earlier call. The next check expects sg1 alone, so
    // connectedTo must replace the contents and not append to them.
    connected[0].connectedTo(plugs, true, true);
    EXPECT_EQ(nodesOf(plugs), std::vector<std::string>{"sg1"});
    // The blinn reaches its texture one connection deep, in either direction.
    MFnDependencyNode(byName("skin")).getConnections(connected);
    std::vector<std::string> around;
    // Two plugs of skin are connected: color, whose far end is skinTex, and outColor, whose far
    // end is sg1.
    for (const MPlug& p : connected.items()) {
        p.connectedTo(plugs, true, true);
        for (const std::string& n : nodesOf(plugs)) around.push_back(n);
    }
    EXPECT_EQ(around, (std::vector<std::string>{"skinTex", "sg1"}));
}

TEST_F(HostTest, EnvironmentMapsArePlacedThroughTheirPlacementMatrix) {
    for (const char* type : {"environmentCube", "environmentSphere"}) {
        // Both rounds create nodes called env and place, so the scene has to be emptied first to
        // keep those names free.
        vrqhost::resetScene();
        mel(std::string("createNode ") + type + " -n env; createNode placement3d -n place;"
            "connectAttr place.worldMatrix[0] env.placementMatrix;");
        MPlugArray plugs;
        // pm is the short name of placementMatrix. With true, false only the plug that feeds it is
        // asked for.
        MFnDependencyNode(byName("env")).findPlug("pm").connectedTo(plugs, true, false);
        ASSERT_EQ(plugs.length(), 1u) << type;
        EXPECT_EQ(plugs[0].node().apiType(), MFn::kPlacement3D);
    }
}

TEST_F(HostTest, SparseConstraintTargetsNameTheirChildrenByLogicalIndex) {
    // Elements 0 and 2 are connected and element 1 is never created, which makes the array sparse.
    mel("createNode transform -n a; createNode transform -n b; createNode pointConstraint -n pc;"
        "connectAttr a.parentMatrix[0] pc.target[0].targetParentMatrix;"
        "connectAttr b.parentMatrix[0] pc.target[2].targetParentMatrix;");
    MPlug targets = MFnDependencyNode(byName("pc")).findPlug("target");
    ASSERT_EQ(targets.numElements(), 2u);
    // Physical indices count the existing elements without gaps, so physical 1 is logical 2. Code
    // that takes one for the other would name the wrong target.
    MPlug second = targets.elementByPhysicalIndex(1);
    EXPECT_EQ(second.logicalIndex(), 2u);
    std::vector<std::string> names;
    // The child names carry the logical index, giving tg[2] and not tg[1], in short attribute
    // names.
    for (unsigned c = 0; c < second.numChildren(); ++c) names.push_back(second.child(c).partialName().asChar());
    EXPECT_EQ(names, (std::vector<std::string>{"tg[2].tt", "tg[2].trp", "tg[2].trt", "tg[2].tpm", "tg[2].tw"}));
}

TEST_F(HostTest, SkinClusterInfluencesAndHistoryComeFromTheConnections) {
    mel("createNode joint -n root; createNode joint -n tip -p root; createNode transform -n body;"
        "createNode mesh -n bodyShape -p body; createNode skinCluster -n skin1;"
        "connectAttr root.worldMatrix[0] skin1.matrix[0]; connectAttr tip.worldMatrix[0] skin1.matrix[1];"
        "connectAttr skin1.outputGeometry[0] bodyShape.inGeometry;");
    MDagPathArray influences;
    // The return value is the number of influences; the paths come back in the order of the matrix
    // elements, so index 1 is tip.
    EXPECT_EQ(MFnSkinCluster(byName("skin1")).influenceObjects(influences), 2u);
    EXPECT_EQ(std::string(influences[1].fullPathName().asChar()), "|root|tip");
    std::vector<std::string> upstream;
    // The walk yields its starting node first, then goes against the flow of data: from the mesh
    // to skin1, then to the joints that feed it.
    for (MItDependencyGraph it(byName("bodyShape")); !it.isDone(); it.next())
        upstream.push_back(MFnDependencyNode(it.currentItem()).name().asChar());
    EXPECT_EQ(upstream, (std::vector<std::string>{"bodyShape", "skin1", "root", "tip"}));
}

TEST_F(HostTest, FieldsAndEmittersFeedAParticleShape) {
    mel("createNode transform -n dust; createNode particle -n dustShape -p dust; createNode gravityField -n g;"
        "createNode emitter -n e; connectAttr g.outputForce[0] dustShape.inputForce[0];"
        "connectAttr e.output[0] dustShape.newParticles[0];");
    MPlugArray connected;
    MFnDependencyNode(byName("dustShape")).getConnections(connected);
    std::vector<std::string> feeding;
    for (const MPlug& p : connected.items()) {
        MPlugArray sources;
        // Only sources are wanted, so a plug of the shape that merely feeds something else would
        // add nothing to the list.
        p.connectedTo(sources, true, false);
        for (const std::string& n : nodesOf(sources)) feeding.push_back(n);
    }
    EXPECT_EQ(feeding, (std::vector<std::string>{"g", "e"}));
}

// A plain TEST without the fixture, since these are value types and need no scene.
TEST(HostValues, ColoursAndFloatVectorsHoldTheirParts) {
    // Alpha is 1 when only three components are given.
    EXPECT_EQ(MColor(0.1f, 0.2f, 0.3f).a, 1.0f);
    EXPECT_EQ(MColor(0.1f, 0.2f, 0.3f, 0.5f), MColor(0.1f, 0.2f, 0.3f, 0.5f));
    EXPECT_NE(MFloatVector(1, 2, 3), MFloatVector(1, 2, 4));
    EXPECT_EQ(MFloatVector().z, 0.0f);
}

} // namespace
