/*
 * Checks how export ids are handed out, through the registry owned by the fixture's core. A test
 * builds a small scene in MEL, registers nodes one by one or through CollectScene, and compares
 * ids, so the order of the registration calls is part of what it asserts. Ids count up from 1, and
 * 0 is the answer when there is none. Two tests also look at the MEL copy of the names and ids,
 * which can differ from the registry after a removal. Bind pose records have a longer life than
 * ids and are checked on their own.
 */
#include <cmath>

#include <MFnDagNode.h>
#include <MStringArray.h>

#include "ExportFixture.h"
#include "ExporterCore.h"
#include "NodeRegistry.h"

using VRQ::NodeRegistry;

namespace {

class NodeRegistryTest : public CoreTest {
protected:
    NodeRegistry& Registry() { return core->Registry(); }
    // The assignment to a second variable makes the array the result of the command, and that
    // result is what fills the MStringArray.
    std::vector<std::string> MirroredNames() {
        MStringArray names;
        MGlobal::executeCommand("global string $g_NNs[]; $vrq_t = $g_NNs;", names);
        std::vector<std::string> out;
        for (const MString& n : names.items()) out.push_back(n.str());
        return out;
    }
    // The name goes through MelStringLiteral so that quotes, backslashes and line breaks reach
    // getDataID as one string argument.
    int DataIdInMel(const std::string& name) {
        return melInt("getDataID(" + VRQ::MelStringLiteral(name) + ")");
    }
};

TEST_F(NodeRegistryTest, IdsAreGivenOncePerNameAndMirroredIntoMel) {
    EXPECT_EQ(NodeRegistry::Instance(), &Registry());
    EXPECT_EQ(Registry().AssignId("first"), 1u);
    EXPECT_EQ(Registry().AssignId("second"), 2u);
    EXPECT_EQ(Registry().AssignId("first"), 1u);
    // A null name gets 0 and uses up no number: the next new id, further down, is 3.
    EXPECT_EQ(Registry().AssignId(nullptr), 0u);
    EXPECT_EQ(Registry().IdOfName("second"), 2);
    EXPECT_EQ(Registry().IdOfName("Second"), 0);
    EXPECT_EQ(Registry().IdOfName(nullptr), 0);
    EXPECT_EQ(MirroredNames(), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(DataIdInMel("second"), 2);
    EXPECT_EQ(DataIdInMel("notExported"), 0);

    // Removal affects the C++ lookup only. The MEL arrays keep the old pair and the counter
    // doesn't step back, so "first" returns as 3 and stands twice in the mirror, while getDataID
    // still finds 1.
    Registry().RemoveId("first");
    Registry().RemoveId(nullptr);
    EXPECT_EQ(Registry().IdOfName("first"), 0);
    EXPECT_EQ(Registry().AssignId("first"), 3u);
    EXPECT_EQ(MirroredNames(), (std::vector<std::string>{"first", "second", "first"}));
    EXPECT_EQ(DataIdInMel("first"), 1);  // the first pair answers
}

TEST_F(NodeRegistryTest, NamesReachMelUnchangedWhateverTheyHold) {
    // Each name would upset a plainly quoted MEL command in its own way. The third would close the
    // string and run an error command, and the last tests length instead of escaping.
    const std::vector<std::string> names = {"quote\"d", "back\\slash", "semi;\"; error \"x", "new\nline",
                                            std::string(3000, 'n')};
    for (const std::string& name : names) Registry().AssignId(name.c_str());
    // The streamed part is evaluated only when the check fails, so front() isn't called on an
    // empty list.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
    EXPECT_EQ(MirroredNames(), names);
    EXPECT_EQ(DataIdInMel(names[2]), 3);
}

TEST_F(NodeRegistryTest, ClearForgetsIdsButNotBindPoses) {
    mel("createNode transform -n grp");
    // Registering the same transform twice returns the id it already has, not a new one.
    EXPECT_EQ(Registry().RegisterTransform(Node("grp")), 1);
    EXPECT_EQ(Registry().RegisterTransform(Node("grp")), 1);
    ASSERT_NE(Registry().FindBindPoseEntry(Node("grp")), nullptr);
    // After Clear the id tables are empty and numbering restarts, so "again" gets 1. Only the bind
    // pose record of grp is still found.
    Registry().Clear();
    MObjectArray nodes;
    EXPECT_FALSE(Registry().GetTransforms(nodes));
    EXPECT_EQ(Registry().IdOfName("|grp"), 0);
    EXPECT_EQ(Registry().AssignId("again"), 1u);
    EXPECT_EQ(Registry().InstanceIdOf("|grp", "x"), 0);
    EXPECT_NE(Registry().FindBindPoseEntry(Node("grp")), nullptr);
}

TEST_F(NodeRegistryTest, IdOfNodeUsesTheKeysOfTheCategories) {
    // The second parent makes locShape an instance. Its key is then "grpA|locShape", with the
    // first parent in it, where a shape with one parent is keyed by its bare name. Transforms are
    // keyed by their path with a leading bar.
    mel("createNode transform -n grpA; createNode transform -n grpB; createNode locator -n locShape -p grpA;"
        "parent -add locShape grpB; createNode objectSet -n set1;");
    const MObject shape = Node("grpA|locShape");
    // Parents go first and take 1 and 2, which leaves 3 for the shape and 4 for the set.
    Registry().RegisterParents(shape);
    Registry().RegisterShape(shape);
    Registry().AssignId("set1");
    EXPECT_EQ(Registry().IdOfName("|grpA"), 1);
    EXPECT_EQ(Registry().IdOfName("|grpB"), 2);
    EXPECT_EQ(Registry().IdOfName("grpA|locShape"), 3);
    EXPECT_EQ(Registry().IdOfNode(Node("grpA")), 1);
    EXPECT_EQ(Registry().IdOfNode(shape), 3);
    EXPECT_EQ(Registry().IdOfNode(Node("set1")), 4);
    EXPECT_EQ(Registry().IdOfNode(MObject()), 0);
    // One shape key, one instance id per parent.
    EXPECT_EQ(Registry().InstanceIdOf("|grpA", "grpA|locShape"), 1);
    EXPECT_EQ(Registry().InstanceIdOf("|grpB", "grpA|locShape"), 2);
    // Asking again for a known pair of parent and shape returns its instance id instead of making
    // a third.
    EXPECT_EQ(Registry().AssignInstanceId("|grpB", "grpA|locShape"), 2);
    MObjectArray shapes;
    // The array starts with an unrelated node to show that GetShapes appends: the shape lands at
    // index 1 and the set stays at 0.
    shapes.append(Node("set1"));
    EXPECT_TRUE(Registry().GetShapes(shapes));
    ASSERT_EQ(shapes.length(), 2u);
    EXPECT_EQ(shapes[1], shape);
    MObjectArray others(1, Node("set1"));
    EXPECT_TRUE(Registry().GetDeformers(others));  // appends nothing, but the array is not empty
}

TEST_F(NodeRegistryTest, BindPoseRecordsKeepTheRotationsOfTheFirstRegistration) {
    mel("createNode joint -n j; setAttr j.jointOrient 90 0 0; setAttr j.rotate 0 0 90;"
        "createNode transform -n t; setAttr t.rotate 0 90 0;");
    Registry().RegisterTransform(Node("j"));
    // The rotation changes between two registrations of the joint. The record must still hold the
    // 90 degrees about z from the first one.
    mel("setAttr j.rotate 0 0 0;");
    Registry().RegisterTransform(Node("j"));
    Registry().RegisterTransform(Node("t"));
    // A turn of 90 degrees has sin 45 and cos 45 in its quaternion, both about 0.7071. About x
    // that is (h, 0, 0, h), about y (0, h, 0, h) and about z (0, 0, h, h).
    const double h = std::sqrt(0.5);
    const VRQ::BindPoseEntry* joint = Registry().FindBindPoseEntry(Node("j"));
    ASSERT_NE(joint, nullptr);
    EXPECT_TRUE(joint->jointOrientation.isEquivalent(MQuaternion(h, 0, 0, h), 1e-6));
    EXPECT_TRUE(joint->rotation.isEquivalent(MQuaternion(0, 0, h, h), 1e-6));
    EXPECT_TRUE(joint->rotateOrientation.isEquivalent(MQuaternion::identity));
    const VRQ::BindPoseEntry* plain = Registry().FindBindPoseEntry(Node("t"));
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->jointOrientation.isEquivalent(MQuaternion::identity));
    EXPECT_TRUE(plain->rotation.isEquivalent(MQuaternion(0, h, 0, h), 1e-6));
}

TEST_F(NodeRegistryTest, RegisterTransformRefusesShapesAndOtherNodes) {
    mel("createNode transform -n t; createNode locator -n l -p t; createNode objectSet -n s;");
    // A refused node gets 0 and leaves nothing behind, neither an entry in the transform list nor
    // a bind pose record.
    EXPECT_EQ(Registry().RegisterTransform(Node("l")), 0);
    EXPECT_EQ(Registry().RegisterTransform(Node("s")), 0);
    MObjectArray nodes;
    EXPECT_FALSE(Registry().GetTransforms(nodes));
    EXPECT_EQ(Registry().FindBindPoseEntry(Node("l")), nullptr);
}

TEST_F(NodeRegistryTest, CollectSceneGivesTransformsIdsFirstThenTheOptionsSay) {
    mel("createNode transform -n grp; createNode transform -n empty; createNode locator -n locShape -p grp;"
        "createNode transform -n camXform; createNode camera -n perspShape -p camXform;"
        "createNode transform -n topXform; createNode camera -n orthoShape -p topXform; setAttr orthoShape.orthographic 1;"
        "createNode objectSet -n set1; createNode displayLayer -n layer1; createNode displayLayer -n defaultLayer;");
    UseOptions("-selective=0;-layers=0");
    Registry().CollectScene();
    MObjectArray shapes;
    Registry().GetShapes(shapes);
    ASSERT_EQ(shapes.length(), 2u);  // locator and camera, in key order
    EXPECT_EQ(shapes[0], Node("locShape"));
    EXPECT_EQ(shapes[1], Node("perspShape"));
    // The transform grp is created first and gets 1, though "|camXform" would sort before it, so
    // transforms aren't numbered in key order as the shapes above are listed.
    EXPECT_EQ(Registry().IdOfName("|grp"), 1);
    EXPECT_NE(Registry().IdOfName("|empty"), 0);
    EXPECT_NE(Registry().IdOfName("set1"), 0);
    EXPECT_EQ(Registry().IdOfName("layer1"), 0);
    EXPECT_EQ(Registry().IdOfName("orthoShape"), 0);

    // These options replace the earlier ones: layer1 now gets an id because -layers=0 is no longer
    // in force. Collecting again also drops old ids, as "|empty" shows. It has nothing under it
    // and is left out, while grp holds a shape and stays.
    UseOptions("-selective=1");
    Registry().CollectScene();
    EXPECT_EQ(Registry().IdOfName("|empty"), 0);
    EXPECT_NE(Registry().IdOfName("|grp"), 0);
    EXPECT_NE(Registry().IdOfName("layer1"), 0);
}

TEST_F(NodeRegistryTest, RegisterObjectByKind) {
    mel("createNode transform -n grp; createNode transform -n sub -p grp; createNode locator -n locShape -p sub;"
        "createNode objectSet -n set1; createNode jointCluster -n jc1;");
    Registry().RegisterObject(Node("grp"));
    Registry().RegisterObject(Node("locShape"));
    Registry().RegisterObject(Node("set1"));
    Registry().RegisterObject(Node("jc1"));
    // A selected transform comes alone; a selected shape before its parents.
    EXPECT_EQ(Registry().IdOfName("|grp"), 1);
    // The parent grp already has 1, so registering locShape adds just two ids, 2 for the shape and
    // 3 for "|grp|sub".
    EXPECT_EQ(Registry().IdOfName("locShape"), 2);
    EXPECT_EQ(Registry().IdOfName("|grp|sub"), 3);
    EXPECT_EQ(Registry().IdOfName("set1"), 4);
    EXPECT_EQ(Registry().IdOfName("jc1"), 5);
    MObjectArray deformers;
    EXPECT_TRUE(Registry().GetDeformers(deformers));
}

TEST_F(NodeRegistryTest, DestroyingTheRegistryLeavesNoCurrentOne) {
    // The registry goes with the core, and Instance() must then be null instead of pointing at the
    // destroyed object. Registry() can't be used from here on, since it goes through core.
    core.reset();
    EXPECT_EQ(NodeRegistry::Instance(), nullptr);
}

} // namespace
