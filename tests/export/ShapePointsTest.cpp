/*
 * Checks two parts of a mesh's exported text: its points, multiplied by an export scale, and its
 * queue of upstream deformers, listed by id with the nearest first. Each fixture builds a small
 * scene with MEL commands, runs one writer method through Body and compares the exact text. A
 * deformer is listed only if it has an id, so the tests call Assign before they ask for the queue.
 * The scene must be complete by then, because the queue follows the connections as they stand at
 * that moment.
 */
#include <string>

#include "GeometryFixture.h"

namespace {

using VRQ::ChunkWriter;

class ShapePointsTest : public GeometryTest {
protected:
    void SetUp() override {
        GeometryTest::SetUp();
        // Only x is scaled, so the result shows which axis took the scale. The second point has
        // more digits than the six significant ones that are printed.
        mel("createNode transform -n body; setAttr body.scale 2 1 1; createNode mesh -n bodyShape -p body;"
            "setAttr bodyShape.cp[0] 1 2 3; setAttr bodyShape.cp[1] 0 0.123456789 -4;");
    }
    std::string Points() {
        return Body([](ChunkWriter& w) { EXPECT_TRUE(w.WritePoints(Node("bodyShape"))); });
    }
};

TEST_F(ShapePointsTest, PointsTakeTheExportScalePerAxis) {
    // The default options remove the transform's scale, so it is baked into x.
    EXPECT_EQ(Points(), "\tpoints 2\n\t\t2 2 3\n\t\t0 0.123457 -4\n");
    // With the scale left on the transform only the factor applies: x is 1 * 0.01 = 0.01, without
    // the 2, and -4 becomes -0.04.
    UseOptions("-remove_scale=0;-scaling_factor=0.01;");
    EXPECT_EQ(Points(), "\tpoints 2\n\t\t0.01 0.02 0.03\n\t\t0 0.00123457 -0.04\n");
}

TEST_F(ShapePointsTest, ANonNumberCoordinateIsWrittenAsZero) {
    // A scale past float's range is infinite there, and 0 times it is NaN.
    mel("setAttr body.scale 1e300 1 1;");
    // Only NaN is replaced. The first point's x is 1 times infinity and stays inf, while the
    // second point's x is 0 times infinity and becomes 0.
    EXPECT_EQ(Points(), "\tpoints 2\n\t\tinf 2 3\n\t\t0 0.123457 -4\n");
}

TEST_F(ShapePointsTest, ANodeWithoutPointsWritesNothingAndFails) {
    // The node is the transform and not its mesh, so the call must fail before it has written even
    // the points line.
    const std::string text = Body([](ChunkWriter& w) { EXPECT_FALSE(w.WritePoints(Node("body"))); });
    EXPECT_EQ(text, "");
    EXPECT_EQ(Errors().size(), 1u);
}

class DeformerQueueTest : public GeometryTest {
protected:
    std::string Queue(const char* shape = "bodyShape") {
        return Body([shape](ChunkWriter& w) { EXPECT_TRUE(w.WriteDeformerQueue(Node(shape))); });
    }
    // The ids keep the order of the names given, so each expectation also fixes the order of the
    // queue.
    std::string Ids(std::initializer_list<const char*> names) {
        std::string line = "\tdeformer_queue " + std::to_string(names.size());
        for (const char* name : names) line += " " + std::to_string(Id(name));
        return line + "\n";
    }
    // bodyOrig -> skin1 -> cluster1 -> bodyShape.
    void Chain() {
        mel("createNode transform -n body; createNode mesh -n bodyShape -p body; createNode mesh -n bodyOrig -p body;"
            "setAttr bodyOrig.io 1; createNode skinCluster -n skin1; createNode cluster -n cluster1;"
            "connectAttr bodyOrig.outGeometry skin1.input[0].inputGeometry;"
            "connectAttr skin1.outputGeometry[0] cluster1.input[0].inputGeometry;"
            "connectAttr cluster1.outputGeometry[0] bodyShape.inGeometry;");
    }
};

TEST_F(DeformerQueueTest, AShapeWithoutDeformersListsNone) {
    mel("createNode mesh -n bodyShape;");
    EXPECT_EQ(Queue(), "\tdeformer_queue 0\n");
}

TEST_F(DeformerQueueTest, TheNearestDeformerComesFirstWhateverItsId) {
    Chain();
    // skin1 gets its id first although it is farther from the shape, so a list in id order would
    // differ from the expected one.
    Assign("skin1");
    Assign("cluster1");
    EXPECT_EQ(Queue(), Ids({"cluster1", "skin1"}));
}

TEST_F(DeformerQueueTest, AnUnexportedDeformerIsLeftOut) {
    Chain();
    Assign("skin1");
    // cluster1 lies between the shape and skin1 and has no id. It is dropped from the count, but
    // the search goes on through it.
    EXPECT_EQ(Queue(), Ids({"skin1"}));
}

TEST_F(DeformerQueueTest, ANonLinearDeformerIsListedOnceByItsHandle) {
    mel("createNode mesh -n bodyShape; createNode bendHandle -n bendShape;"
        "createNode nonLinearDeformer -n bendA; createNode nonLinearDeformer -n bendB;"
        "createNode nonLinearDeformer -n loose;"
        "connectAttr bendShape.deformerData bendA.deformerData; connectAttr bendShape.deformerData bendB.deformerData;"
        "connectAttr bendA.outputGeometry[0] bendB.input[0].inputGeometry;"
        "connectAttr loose.outputGeometry[0] bendA.input[0].inputGeometry;"
        "connectAttr bendB.outputGeometry[0] bodyShape.inGeometry;");
    // bendA and bendB have ids of their own, so the expected line shows that the handle's id
    // replaces theirs and does not merely fill a gap.
    for (const char* name : {"bendA", "bendB", "loose", "bendShape"}) Assign(name);
    // Both deformers of the one handle give it once; the one without a handle gives nothing.
    EXPECT_EQ(Queue(), Ids({"bendShape"}));
}

TEST_F(DeformerQueueTest, DeformersOfBlendTargetsAndWrapInfluencesBelongToThoseShapes) {
    Chain();
    mel("createNode mesh -n target; createNode cluster -n targetCluster; createNode blendShape -n blend1;"
        "connectAttr targetCluster.outputGeometry[0] target.inGeometry;"
        "connectAttr target.outGeometry blend1.input[1].inputGeometry;"
        "connectAttr blend1.outputGeometry[0] skin1.input[1].inputGeometry;"
        "createNode mesh -n influence; createNode cluster -n influenceCluster; createNode wrap -n wrap1;"
        "connectAttr influenceCluster.outputGeometry[0] influence.inGeometry;"
        "connectAttr influence.outGeometry wrap1.driverPoints[0];"
        "connectAttr wrap1.outputGeometry[0] cluster1.input[1].inputGeometry;");
    for (const char* name : {"skin1", "cluster1", "targetCluster", "blend1", "influenceCluster", "wrap1"})
        Assign(name);
    // The search goes level by level: cluster1, then its two inputs skin1 and wrap1, then blend1
    // behind skin1. Following one branch to its end would put blend1 before wrap1. The clusters
    // behind the target and influence meshes are absent though they have ids, as the search does
    // not pass through those shapes.
    EXPECT_EQ(Queue(), Ids({"cluster1", "skin1", "wrap1", "blend1"}));
    EXPECT_EQ(Queue("target"), Ids({"targetCluster"}));
}

} // namespace
