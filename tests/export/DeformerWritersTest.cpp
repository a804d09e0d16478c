/*
 * Each writer test builds a small scene in MEL, gives ids to the nodes that count as exported,
 * runs one ChunkWriter method on one node and compares the text it wrote, whole or in part.
 * Expected text takes its ids from the exporter, so nodes get theirs before the text is put
 * together. The fixtures hold the scenes and the text their tests share, and differences between
 * tests come from options or from nodes left without an id. The last two fixtures go further: one
 * exports a full rig and loads it again through the SDK, the other counts the reads a skin chunk
 * costs per point.
 */
#include <algorithm>
#include <string>

#include <MFnBlendShapeDeformer.h>

#include "ChunkFrame.h"
#include "ExportOptions.h"
#include "GeometryFixture.h"
#include "VRQ/BlendShape.h"
#include "VRQ/JiggleDeformer.h"
#include "VRQ/SkinCluster.h"
#include "VRQ/VRQ.h"
#include "VRQ/WireDeformer.h"

namespace {

using VRQ::ChunkWriter;

// A transform with a mesh shape of `points` points on the x axis (0 0 0, 1 0 0, ...).
std::string MeshMel(const std::string& name, int points) {
    // The shape's name is the transform's with "Shape" added, which the connectAttr and Assign
    // calls in the scenes rely on. The text ends in a semicolon, so pieces can be joined end to
    // end. No faces are set: the writers tested with it look at points only.
    std::string text = "createNode transform -n " + name + "; createNode mesh -n " + name + "Shape -p " + name + ";";
    for (int i = 0; i < points; ++i)
        text += "setAttr " + name + "Shape.cp[" + std::to_string(i) + "] " + std::to_string(i) + " 0 0;";
    return text;
}

// Common base of the writer tests: it adds the two pieces of expected text that depend on ids
// handed out at run time.
class DeformerWritersTest : public GeometryTest {
protected:
    // The chunk header every writer opens: the keyword, the node's name and its id line.
    std::string Header(const char* keyword, const char* node) {
        // Stops after the id line; the caller adds the body and the closing brace. With id 7,
        // Header("SKIN", "skin1") is "SKIN skin1", "{" and a tabbed "id 7", each on its own line.
        return std::string(keyword) + " " + node + "\n{\n\tid " + std::to_string(Id(node)) + "\n";
    }
    std::string IdText(const char* name) { return std::to_string(Id(name)); }
};

// ---- skin clusters ------------------------------------------------------------------------------

class SkinClusterTest : public DeformerWritersTest {
protected:
    // Three joints (j1 not exported) skinning aShape and bShape (exported) and cShape (not).
    void SetUp() override {
        // The base fixture is set up before any MEL runs or any id is given out.
        DeformerWritersTest::SetUp();
        // The weight arrays are flat, one row of three influences per point: aShape's six values
        // are the rows 0.7 0.2999 0.0005 and 0.0005 0.001 0. weightList is indexed by output, so
        // bShape on output 2 reads weightList[2]. The unexported cShape sits between them on
        // output 1, which would show up a writer that counted exported outputs only.
        mel("createNode joint -n j0; createNode joint -n j1; createNode joint -n j2;" + MeshMel("a", 2) +
            MeshMel("b", 1) + MeshMel("c", 1) +
            "createNode skinCluster -n skin1;"
            "connectAttr j0.worldMatrix[0] skin1.matrix[0]; connectAttr j1.worldMatrix[0] skin1.matrix[1];"
            "connectAttr j2.worldMatrix[0] skin1.matrix[2];"
            "connectAttr skin1.outputGeometry[0] aShape.inGeometry; connectAttr skin1.outputGeometry[1] cShape.inGeometry;"
            "connectAttr skin1.outputGeometry[2] bShape.inGeometry;"
            "setAttr skin1.weightList[0] -type doubleArray 6 0.7 0.2999 0.0005 0.0005 0.001 0;"
            "setAttr skin1.weightList[2] -type doubleArray 3 0 0.5 0.5; setAttr skin1.envelope 0.5;");
        // j1 and cShape get no id, and that is what makes them unexported for the writer.
        for (const char* name : {"skin1", "aShape", "bShape", "j0", "j2"}) Assign(name);
    }
    std::string Skin() { return Chunk(&ChunkWriter::WriteSkinCluster, "skin1"); }
    // j1 keeps its place in the list with id 0. Dropping it would move j2 from index 2 to 1, and
    // the influence indices on the point lines would no longer match. The space before the line
    // end is part of the format compared here.
    std::string Influences() { return "\tnum_influences 3\n\t\t" + IdText("j0") + " 0 " + IdText("j2") + " \n"; }
};

TEST_F(SkinClusterTest, EachExportedOutputGetsAChunkWithTheSharedInfluenceList) {
    const std::string a = Header("SKIN", "skin1") + "\taffected 1  " + IdText("aShape") +
                          "\n\tenvelope_weight 0.5\n" + Influences() +
                          "\tnum_points 2\n\tweights\n"
                          // 0.7, 0.2999, 0.0005: the first takes 1 - 0.2999, the last is dropped.
                          "\t\t2\t 0 0.7001 1 0.2999\n"
                          // Nothing above 0.001.
                          "\t\t0\t\n}\n";
    // The weights 0 0.5 0.5 lose their zero, and the pairs keep the original indices 1 and 2.
    // Index 1 is j1, so an unexported joint still holds its share of the weight.
    const std::string b = Header("SKIN", "skin1") + "\taffected 1  " + IdText("bShape") +
                          "\n\tenvelope_weight 0.5\n" + Influences() + "\tnum_points 1\n\tweights\n\t\t2\t 1 0.5 2 0.5\n}\n";
    // One chunk after the other in output order, both under the same node name and id; cShape
    // leaves no trace between them.
    EXPECT_EQ(Skin(), a + b);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SkinClusterTest, VersionThreeHasNoEnvelope) {
    UseOptions("-vrq_version=3;");
    const std::string text = Skin();
    EXPECT_EQ(text.find("envelope_weight"), std::string::npos);
    // Shows that a chunk was written at all: an empty text would pass the check above as well.
    EXPECT_NE(text.find("\tnum_influences 3\n"), std::string::npos);
}

TEST_F(SkinClusterTest, ASkinWithoutExportedOutputsWritesNothing) {
    // dShape is connected but has no id, so the skin has an output and still nothing to write to.
    mel(MeshMel("d", 1) + "createNode skinCluster -n skin2; connectAttr j0.worldMatrix[0] skin2.matrix[0];"
                          "connectAttr skin2.outputGeometry[0] dShape.inGeometry;");
    EXPECT_EQ(Chunk(&ChunkWriter::WriteSkinCluster, "skin2"), "");
}

TEST_F(SkinClusterTest, WithoutInfluencesEveryPointIsEmpty) {
    // The skin has no matrix connection, and its weight list is not set either.
    mel(MeshMel("e", 2) + "createNode skinCluster -n bare; connectAttr bare.outputGeometry[0] eShape.inGeometry;");
    Assign("bare");
    Assign("eShape");
    // The influence list is still written, as a line of two tabs. The point lines are a bare 0
    // with no tab behind it, unlike a point whose weights were all too small, where a tab follows
    // the 0.
    EXPECT_EQ(Chunk(&ChunkWriter::WriteSkinCluster, "bare"),
              Header("SKIN", "bare") + "\taffected 1  " + IdText("eShape") +
                  "\n\tenvelope_weight 1\n\tnum_influences 0\n\t\t\n\tnum_points 2\n\tweights\n\t\t0\n\t\t0\n}\n");
}

TEST_F(SkinClusterTest, AnIteratorRunningAheadLeavesTheSkippedPointsEmpty) {
    // Points 0 and 2 only: the iterator's second index is 2 while the counter is 1.
    mel("createNode transform -n gap; createNode mesh -n gapShape -p gap; setAttr gapShape.cp[0] 0 0 0;"
        "setAttr gapShape.cp[2] 2 0 0; createNode skinCluster -n skin3; connectAttr j0.worldMatrix[0] skin3.matrix[0];"
        "connectAttr skin3.outputGeometry[0] gapShape.inGeometry;"
        "setAttr skin3.weightList[0] -type doubleArray 3 1 1 1;");
    Assign("skin3");
    Assign("gapShape");
    const std::string text = Chunk(&ChunkWriter::WriteSkinCluster, "skin3");
    // Point 0 matches the counter and gets its weight of 1. The second point has index 2 against a
    // counter of 1, so its line is empty although the array holds a third weight. The number of
    // lines still equals num_points.
    EXPECT_NE(text.find("\tnum_points 2\n\tweights\n\t\t1\t 0 1\n\t\t0\n}\n"), std::string::npos) << text;
}

TEST_F(SkinClusterTest, MoreThan255InfluencesOnOnePointAreAllWritten) {
    std::string scene = MeshMel("f", 1) + "createNode skinCluster -n many; connectAttr many.outputGeometry[0] fShape.inGeometry;";
    // The leading 300 is the array's length, not a weight.
    std::string weights = "setAttr many.weightList[0] -type doubleArray 300";
    for (int i = 0; i < 300; ++i) {
        // Each joint takes the matrix index of its loop step. Its weight of 0.0025 lies above the
        // 0.001 cut, so all 300 stay on the one point, more than a single byte can count.
        scene += "createNode joint -n m" + std::to_string(i) + "; connectAttr m" + std::to_string(i) +
                 ".worldMatrix[0] many.matrix[" + std::to_string(i) + "];";
        weights += " 0.0025";
    }
    mel(scene + weights + ";");
    Assign("many");
    Assign("fShape");
    const std::string text = Chunk(&ChunkWriter::WriteSkinCluster, "many");
    // The search stops before the first weight, since influence 0 takes what the others leave: 1 -
    // 299 * 0.0025, about 0.2525, and not 0.0025.
    const size_t line = text.find("\t\t300\t 0 ");
    ASSERT_NE(line, std::string::npos) << text.substr(0, 200);
    // Looking from the point's line onwards, the last pair has to be followed by the closing
    // brace, so the list was not cut short.
    EXPECT_NE(text.find(" 299 0.0025\n}", line), std::string::npos);
}

// ---- clusters and joint clusters -----------------------------------------------------------------

class ClusterTest : public DeformerWritersTest {
protected:
    // A cluster on points 1 and 3 of a four-point mesh, driven by handle.
    void Scene(const char* type) {
        // Membership runs through the set: the component list "2 1 3" is a length of 2 and then
        // points 1 and 3. The weights cover all four points and are picked by point index, so the
        // members get 0.2 and 0.4, not 0.1 and 0.2. The node type is a parameter because cluster
        // and jointCluster share this wiring.
        mel(MeshMel("m", 4) + "createNode joint -n handle; createNode " + type +
            " -n cl1; connectAttr handle.worldMatrix[0] cl1.matrix;"
            "createNode objectSet -n cl1Set; connectAttr cl1.message cl1Set.usedBy;"
            "setAttr mShape.instObjGroups[0].objectGroups[0].objectGrpCompList -type Int32Array 2 1 3;"
            "connectAttr mShape.instObjGroups[0].objectGroups[0] cl1Set.dagSetMembers[0];"
            "connectAttr cl1.outputGeometry[0] mShape.inGeometry;"
            "setAttr cl1.weightList[0] -type doubleArray 4 0.1 0.2 0.3 0.4;");
        // mShape is left out on purpose: each test decides whether the deformed mesh counts as
        // exported.
        for (const char* name : {"cl1", "handle"}) Assign(name);
    }
    // Only the num_weights line differs in depth between the two chunk kinds, so its tabs are
    // passed in; the weight lines have three tabs in both.
    std::string Body(const char* numWeightsTabs) {
        return "\tenvelope_weight 1\n\tjoint_id " + IdText("handle") + "\n" + numWeightsTabs +
               "num_weights 2\n\t\t\t1 0.2\n\t\t\t3 0.4\n}\n";
    }
};

TEST_F(ClusterTest, AClusterChunkHasItsWeightsOneLevelDeeper) {
    Scene("cluster");
    Assign("mShape");
    EXPECT_EQ(Chunk(&ChunkWriter::WriteCluster, "cl1"),
              Header("CLUSTER", "cl1") + "\taffected 1  " + IdText("mShape") + "\n" + Body("\t\t"));
}

TEST_F(ClusterTest, AJointClusterChunkHasItsCountAtTheChunksDepth) {
    Scene("jointCluster");
    Assign("mShape");
    EXPECT_EQ(Chunk(&ChunkWriter::WriteJointCluster, "cl1"),
              Header("JOINT_CLUSTER", "cl1") + "\taffected 1  " + IdText("mShape") + "\n" + Body("\t"));
}

TEST_F(ClusterTest, AnUnexportedMemberStillGetsAChunkWithIdZero) {
    Scene("cluster");
    UseOptions("-vrq_version=3;");
    const std::string text = Chunk(&ChunkWriter::WriteCluster, "cl1");
    // The 15 characters after the header are exactly the affected line: a tab, "affected 1", two
    // spaces, "0" and the line end. A skin cluster in the same position writes no chunk, while a
    // cluster writes one with id 0.
    EXPECT_EQ(text.substr(0, Header("CLUSTER", "cl1").size() + 15), Header("CLUSTER", "cl1") + "\taffected 1  0\n");
    EXPECT_EQ(text.find("envelope_weight"), std::string::npos);
}

TEST_F(ClusterTest, AClusterWithoutDriverEndsTheExport) {
    mel("createNode cluster -n loose;");
    // The false goes with the cases where the writer is meant to fail; they are checked together
    // with the error they log.
    EXPECT_EQ(Chunk(&ChunkWriter::WriteCluster, "loose", false), "");
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], "Joint is not attached to cluster.");
}

TEST_F(ClusterTest, TheMatrixSourcesFollowTheirConnections) {
    Scene("jointCluster");
    // Both lookups are asked about the same jointCluster node: each follows the matrix connection,
    // whatever the node's type.
    EXPECT_EQ(VRQ::JointClusterMatrixSource(Node("cl1")), Node("handle"));
    EXPECT_EQ(VRQ::ClusterMatrixSource(Node("cl1")), Node("handle"));
    mel("createNode cluster -n none;");
    // An unconnected matrix gives a null object, which callers have to test for before using it as
    // a node.
    EXPECT_TRUE(VRQ::JointClusterMatrixSource(Node("none")).isNull());
    EXPECT_TRUE(VRQ::ClusterMatrixSource(Node("none")).isNull());
}

// ---- blend shapes ---------------------------------------------------------------------------------

class BlendShapeTest : public DeformerWritersTest {
protected:
    // baseShape shows baseOrig through blend1: target 0 is tgtShape (2 up z), target 1's
    // shape is gone and left 1 up y.
    void SetUp() override {
        DeformerWritersTest::SetUp();
        // baseOrig is an intermediate shape that feeds the deformer and gets no id. Target 0 has a
        // live mesh; target 1 has only its offsets, six numbers for two points, each 0 1 0. The
        // weights differ from each other and from 0 and 1, so a weight that was not put back can
        // be seen.
        mel(MeshMel("base", 2) + MeshMel("tgt", 2) +
            "setAttr tgtShape.cp[0] 0 0 2; setAttr tgtShape.cp[1] 1 0 2;"
            "createNode mesh -n baseOrig -p base; setAttr baseOrig.io 1; setAttr baseOrig.cp[0] 0 0 0;"
            "setAttr baseOrig.cp[1] 1 0 0; createNode blendShape -n blend1;"
            "connectAttr baseOrig.outGeometry blend1.input[0].inputGeometry;"
            "connectAttr blend1.outputGeometry[0] baseShape.inGeometry;"
            "connectAttr tgtShape.outGeometry blend1.inputTarget[0];"
            "setAttr blend1.inputTargetOffsets[1] -type doubleArray 6 0 1 0 0 1 0;"
            "setAttr blend1.weight[0] 0.25; setAttr blend1.weight[1] 0.5;");
        for (const char* name : {"blend1", "baseShape", "tgtShape"}) Assign(name);
    }
    // Writing is more than a read here: the writer changes the node's weights while it runs, so
    // tests look at them again afterwards.
    std::string Blend() { return Chunk(&ChunkWriter::WriteBlendShape, "blend1"); }
    // Reads the weight from the scene node, not from the text, to see what the writer left behind.
    float Weight(unsigned i) { return MFnBlendShapeDeformer(Node("blend1")).weight(i); }
};

TEST_F(BlendShapeTest, ADeletedTargetIsTheBaseShowingThatTargetAlone) {
    // Points are full positions and are not multiplied by the weight: tgtShape keeps z 2 beside
    // its 0.25. For target1 the base point 0 0 0 plus the offset 0 1 0 gives 0 1 0. Had target 0
    // stayed on at 0.25, z would be 0.25 * 2 = 0.5. A target without a shape is called "target"
    // plus its index and has id 0.
    EXPECT_EQ(Blend(), Header("BLEND_SHAPE", "blend1") + "\taffected 1  " + IdText("baseShape") +
                           "\n\tenvelope_weight 1\n\tnum_shapes 2\n"
                           "\ttgtShape " + IdText("tgtShape") + " 0.25\n\t\tpoints 2\n\t\t0 0 2\n\t\t1 0 2\n"
                           "\ttarget1 0 0.5\n\t\tpoints 2\n\t\t0 1 0\n\t\t1 1 0\n}\n");
    // Both weights are back at the scene's values after the targets were shown one at a time.
    EXPECT_EQ(Weight(0), 0.25f);
    EXPECT_EQ(Weight(1), 0.5f);
    // A second write of the same node must leave it in the shared animated list just once.
    Blend();
    EXPECT_EQ(std::count(VRQ::AnimatedCustomNodes.begin(), VRQ::AnimatedCustomNodes.end(), Node("blend1")), 1);
}

TEST_F(BlendShapeTest, VersionThreeNamesTheShapesOnly) {
    UseOptions("-vrq_version=3;");
    const std::string text = Blend();
    // Version 3 leaves out the id and the weight after each name, but the point blocks stay.
    EXPECT_NE(text.find("\tnum_shapes 2\n\ttgtShape\n\t\tpoints 2\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\ttarget1\n\t\tpoints 2\n"), std::string::npos);
    EXPECT_EQ(text.find("envelope_weight"), std::string::npos);
}

TEST_F(BlendShapeTest, WithMeshesOffNothingIsWrittenOrShown) {
    UseOptions("-mesh=0;");
    EXPECT_EQ(Blend(), "");
    // A base left out by an option is not a missing base: only the latter gives the warning about
    // an unknown deformer.
    EXPECT_TRUE(vrqhost::messages(vrqhost::LogEntry::Warning).empty());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(BlendShapeTest, EveryWeightGoesBackEvenWhenOneCannotBeSet) {
    // Weight 0 is fed by another node: it cannot be set, weight 1 still is put back.
    mel("createNode transform -n driver; setAttr driver.tx 0.25; connectAttr driver.tx blend1.weight[0];");
    // The write fails because of the connected weight, but the clean-up must not stop there. A
    // failed export may not leave the user's blend shape changed.
    Chunk(&ChunkWriter::WriteBlendShape, "blend1", false);
    EXPECT_EQ(Weight(1), 0.5f);
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(BlendShapeTest, ABlendShapeWithoutBaseIsSkippedWithAWarning) {
    // With no output connected there is no base to look for.
    mel("createNode blendShape -n lonely;");
    // This counts as a skip and not as a failure: the text is empty and the problem goes to the
    // warnings, so the rest of an export can go on.
    EXPECT_EQ(Chunk(&ChunkWriter::WriteBlendShape, "lonely"), "");
    const auto warnings = vrqhost::messages(vrqhost::LogEntry::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "[BIG ERROR] It appears i am unable to find a base object for your blend shape deformer: "
                           "lonely\n            - Are you using a deformer plugin that is not loaded?\n");
}

// Shares the blend shape writer with the mesh tests, but uses the plain fixture because its scene
// has surfaces only.
TEST_F(DeformerWritersTest, ABlendShapeOnASurfaceWritesControlVertices) {
    // Two bicubic 4 x 4 patches: the target is one unit up z.
    std::string scene;
    // A cubic direction with 4 control vertices has 4 + 3 - 1 = 6 knots, the length given ahead of
    // the values.
    for (const char* name : {"surf", "surfTarget"}) {
        scene += std::string("createNode transform -n ") + name + "Xform; createNode nurbsSurface -n " + name +
                 " -p " + name + "Xform; setAttr " + name + ".knotsU -type doubleArray 6 0 0 0 1 1 1; setAttr " +
                 name + ".knotsV -type doubleArray 6 0 0 0 1 1 1;";
        // Control vertex i lies at x = i / 4 and y = i % 4, so number 6 is at 1 2. The height
        // comes from name[4]: in "surf" that is the terminating zero, giving z 0, and in
        // "surfTarget" it is 'T', giving z 1. Renaming the surfaces would break this.
        for (int i = 0; i < 16; ++i)
            scene += std::string("setAttr ") + name + ".cp[" + std::to_string(i) + "] " + std::to_string(i / 4) + " " +
                     std::to_string(i % 4) + (name[4] ? " 1;" : " 0;");
    }
    mel(scene + "createNode blendShape -n surfBlend; connectAttr surfBlend.outputGeometry[0] surf.inGeometry;"
                "connectAttr surfTarget.outGeometry surfBlend.inputTarget[0]; setAttr surfBlend.weight[0] 1;");
    for (const char* name : {"surfBlend", "surf", "surfTarget"}) Assign(name);
    std::string points = "\tsurfTarget " + IdText("surfTarget") + " 1\n\t\tpoints 16\n";
    // The same order as above, V running fastest, and all at the target's height of 1.
    for (int i = 0; i < 16; ++i) points += "\t\t" + std::to_string(i / 4) + " " + std::to_string(i % 4) + " 1\n";
    EXPECT_EQ(Chunk(&ChunkWriter::WriteBlendShape, "surfBlend"),
              Header("BLEND_SHAPE", "surfBlend") + "\taffected 1  " + IdText("surf") +
                  "\n\tenvelope_weight 1\n\tnum_shapes 1\n" + points + "}\n");
    // The option for the base's own kind decides: surfaces off means no chunk, as meshes off does
    // for a mesh base.
    UseOptions("-nurbssurface=0;");
    EXPECT_EQ(Chunk(&ChunkWriter::WriteBlendShape, "surfBlend"), "");
}

// ---- wires ------------------------------------------------------------------------------------------

class WireTest : public DeformerWritersTest {
protected:
    // Two wires: w0 with its base curve, w1 without one.
    void SetUp() override {
        DeformerWritersTest::SetUp();
        // Wire 1 has no base curve and no dropoff set, so its line shows the fallbacks; wire 0 has
        // everything. The numbers are all different where it matters, so swapped scale and dropoff
        // fields would be noticed.
        mel(MeshMel("skin", 1) +
            "createNode nurbsCurve -n w0; createNode nurbsCurve -n w1; createNode nurbsCurve -n w0Base;"
            "createNode wire -n wire1; connectAttr w0.outGeometry wire1.deformedWire[0];"
            "connectAttr w1.outGeometry wire1.deformedWire[1]; connectAttr w0Base.outGeometry wire1.baseWire[0];"
            "connectAttr wire1.outputGeometry[0] skinShape.inGeometry;"
            "setAttr wire1.crossingEffect 0.5; setAttr wire1.localIntensity 0.25; setAttr wire1.rotation 0.75;"
            "setAttr wire1.wireScale[0] 2; setAttr wire1.wireDropoff[0] 3; setAttr wire1.wireScale[1] 4;"
            "setAttr wire1.envelope 0.5;");
        // skinShape has no id yet, so a test sees an affected count of 0 unless it assigns the
        // shape itself.
        for (const char* name : {"wire1", "w0", "w1", "w0Base"}) Assign(name);
    }
    // These lines are the same in both file versions; only the envelope and the wire lines around
    // them change.
    std::string Settings() {
        return "\tcrossing_effect 0.5\n\tlocal_intensity 0.25\n\trotation 0.75\n\tnum_wires 2\n";
    }
};

TEST_F(WireTest, AWireWithoutBaseIsItsOwnBase) {
    // A wire line is base id, wire id, dropoff, scale. Wire 1 repeats its own id as base and takes
    // a dropoff of 1. An unexported output is left out of the affected list, so the count is 0
    // with a space behind it, where a cluster would write one entry with id 0.
    EXPECT_EQ(Chunk(&ChunkWriter::WriteWireDeformer, "wire1"),
              Header("WIRE_DEFORMER", "wire1") + "\taffected 0 \n\tenvelope_weight 0.5\n" + Settings() + "\t\t" +
                  IdText("w0Base") + " " + IdText("w0") + " 3 2\n\t\t" + IdText("w1") + " " + IdText("w1") +
                  " 1 4\n}\n");
}

TEST_F(WireTest, VersionThreeLinesHaveThreeFields) {
    UseOptions("-vrq_version=3;");
    Assign("skinShape");
    // Version 3 drops the base id from each wire line, and the envelope line with it.
    EXPECT_EQ(Chunk(&ChunkWriter::WriteWireDeformer, "wire1"),
              Header("WIRE_DEFORMER", "wire1") + "\taffected 1  " + IdText("skinShape") + "\n" + Settings() +
                  "\t\t" + IdText("w0") + " 3 2\n\t\t" + IdText("w1") + " 1 4\n}\n");
}

// ---- wrap, sculpt, jiggle --------------------------------------------------------------------------

TEST_F(DeformerWritersTest, AWrapWithoutDriverNamesNone) {
    // The wrapped geometry is found through geomMatrix, so the affected id is that of the
    // transform body and not of bodyShape. driverPoints stays empty, which gives driver_geometry
    // 0.
    mel(MeshMel("body", 1) + "createNode wrap -n wrap1; connectAttr body.worldMatrix[0] wrap1.geomMatrix;"
                             "setAttr wrap1.dropoff 2; setAttr wrap1.nurbsSamples 12; setAttr wrap1.influenceType 1;");
    Assign("wrap1");
    Assign("body");
    EXPECT_EQ(Chunk(&ChunkWriter::WriteWrapDeformer, "wrap1"),
              Header("WRAP_DEFORMER", "wrap1") + "\taffected 1  " + IdText("body") +
                  "\n\tenvelope_weight 1\n\tdropoff 2\n\tsmoothness 0\n\tweight_threshold 0\n\tmax_distance 1\n"
                  "\tinfluence_type 1\n\tnurbs_samples 12\n\tdriver_geometry 0\n}\n");
}

TEST_F(DeformerWritersTest, AWrapWithNothingOnItsGeometryMatrixWritesIdZero) {
    // The reverse of the case above: a driver is connected and the wrapped geometry is not. The
    // affected entry stays in place with id 0, so the line keeps its shape.
    mel(MeshMel("drv", 1) + "createNode wrap -n wrap2; connectAttr drvShape.outGeometry wrap2.driverPoints[0];");
    Assign("wrap2");
    Assign("drvShape");
    const std::string text = Chunk(&ChunkWriter::WriteWrapDeformer, "wrap2");
    EXPECT_NE(text.find("\taffected 1  0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\tdriver_geometry " + IdText("drvShape") + "\n}\n"), std::string::npos);
}

TEST_F(DeformerWritersTest, ASculptWithoutInputsWritesZeroIds) {
    mel("createNode sculpt -n sculpt1; setAttr sculpt1.mode 2; setAttr sculpt1.startPosition 1 2 3;");
    Assign("sculpt1");
    UseOptions("-vrq_version=3;");
    // A sculpt with no geometry still writes its chunk, with 0 for each id it cannot find, while a
    // jiggle in that state ends the export.
    EXPECT_EQ(Chunk(&ChunkWriter::WriteSculptDeformer, "sculpt1"),
              Header("SCULPT_DEFORMER", "sculpt1") +
                  "\taffected 1  0\n\tmode 2\n\tinside_mode 0\n\tmaximum_displacement 1\n\tdropoff_type 0\n"
                  "\tdropoff_distance 1\n\tstart_position 1 2 3\n\tsculpt_object 0\n\tstart_object 0\n}\n");
}

TEST_F(DeformerWritersTest, AJiggleEndsWithAnEmptyIndexList) {
    mel(MeshMel("soft", 1) + "createNode jiggle -n jiggle1; connectAttr jiggle1.outputGeometry[0] softShape.inGeometry;"
                             "setAttr jiggle1.stiffness 0.25;");
    Assign("jiggle1");
    Assign("softShape");
    // Only the stiffness is set in the scene; the other values are the node's defaults. The
    // closing point_indices 0 is a list of length zero.
    EXPECT_EQ(Chunk(&ChunkWriter::WriteJiggleDeformer, "jiggle1"),
              Header("JIGGLE_DEFORMER", "jiggle1") + "\taffected 1  " + IdText("softShape") +
                  "\n\tenvelope_weight 1\n\tenable 1\n\tignore_transform 0\n\tforce_along_normal 1\n"
                  "\tforce_on_tangent 1\n\tmotion_multiplier 1\n\tstiffness 0.25\n\tdamping 0.5\n"
                  "\tjiggle_weight 1\n\tdirection_bias 0\n\tpoint_indices 0\n}\n");
}

// The deformer each writer names is the shape at the end of the chain, also when another
// deformer ("after") comes between them, and a sculpt wired to its shape names it too.
TEST_F(DeformerWritersTest, EachWriterNamesTheShapeAtTheEndOfTheChain) {
    const std::string chained = "createNode jiggle -n after; connectAttr first.outputGeometry[0] after.input[0].inputGeometry;"
                                "connectAttr after.outputGeometry[0] softShape.inGeometry;";
    const std::string direct = "connectAttr first.outputGeometry[0] softShape.inGeometry;";
    // The non-linear writer is given the handle's shape and reaches the deformer through
    // deformerData, so this case writes bendShape while "first" is the deformer.
    const std::string bend = "createNode bendHandle -n bendShape; createNode nonLinearDeformer -n first;"
                             "connectAttr bendShape.deformerData first.deformerData;";
    // The writers share one signature, so a member function pointer lets a single loop run them
    // all.
    const struct {
        std::string scene;
        bool (ChunkWriter::*writer)(const MObject&);
        const char* node;
    } kCases[] = {
        {"createNode sculpt -n first;" + direct, &ChunkWriter::WriteSculptDeformer, "first"},
        {"createNode sculpt -n first;" + chained, &ChunkWriter::WriteSculptDeformer, "first"},
        {"createNode jiggle -n first;" + chained, &ChunkWriter::WriteJiggleDeformer, "first"},
        {bend + chained, &ChunkWriter::WriteNonLinearDeformer, "bendShape"},
    };
    for (const auto& c : kCases) {
        // Names the scene in a failure message, since all cases share the same check.
        SCOPED_TRACE(c.scene);
        // The old exporter goes before the scene it worked on is cleared, and a new one is made
        // for the next scene, so no ids carry over from one case to the next.
        core.reset();
        vrqhost::resetScene();
        core = std::make_unique<VRQ::ExporterCore>();
        mel(MeshMel("soft", 1) + c.scene);
        Assign(c.node);
        Assign("softShape");
        const std::string text = Chunk(c.writer, c.node);
        EXPECT_NE(text.find("\taffected 1  " + IdText("softShape") + "\n"), std::string::npos) << text;
    }
}

TEST_F(DeformerWritersTest, DeformersWithoutGeometryEndTheExportWithAMessage) {
    // Three ways to have no geometry: a jiggle without output, a handle whose deformer has no
    // output, and a handle with no deformer at all.
    mel("createNode jiggle -n jiggle2; createNode bendHandle -n bendShape; createNode nonLinearDeformer -n bend1;"
        "connectAttr bendShape.deformerData bend1.deformerData; createNode twistHandle -n twistShape;");
    for (const char* node : {"jiggle2", "bendShape", "twistShape"}) {
        // Without this, an error from the previous node could stand in for a missing one.
        vrqhost::clearMessages();
        const auto writer = std::string(node) == "jiggle2" ? &ChunkWriter::WriteJiggleDeformer
                                                           : &ChunkWriter::WriteNonLinearDeformer;
        EXPECT_EQ(Chunk(writer, node, false), "");
        const auto errors = Errors();
        ASSERT_FALSE(errors.empty()) << node;
        // Only the last error is compared, so others may come before it. For a handle the message
        // names the handle's shape and not the deformer behind it.
        EXPECT_EQ(errors.back(), std::string("Unable to find the geometry deformed by \"") + node + "\"");
    }
}

// ---- non-linear deformers -------------------------------------------------------------------------

TEST(CamelToSnakeTest, CapitalsBecomeUnderscoresAndLowerCase) {
    EXPECT_EQ(std::string(VRQ::CamelToSnake("lowBound").asChar()), "low_bound");
    EXPECT_EQ(std::string(VRQ::CamelToSnake("startFlareX").asChar()), "start_flare_x");
    // A capital at the start gets its underscore too; there is no special case for the first
    // letter.
    EXPECT_EQ(std::string(VRQ::CamelToSnake("Leading").asChar()), "_leading");
    EXPECT_EQ(std::string(VRQ::CamelToSnake("curve").asChar()), "curve");
}

// One handle type with the chunk it should give. The parameter lines are kept as one text, so
// their order is tested along with their values.
struct NonLinearCase {
    const char* handleType;
    const char* keyword;
    const char* parameters;  // the lines after "handle", under a scale of 2 4 8
};
// GoogleTest finds this through the struct's namespace and prints the handle type for a parameter
// instead of its raw bytes.
void PrintTo(const NonLinearCase& c, std::ostream* out) { *out << c.handleType; }

class NonLinearTest : public DeformerWritersTest, public ::testing::WithParamInterface<NonLinearCase> {};

TEST_P(NonLinearTest, ParametersTakeTheirAxisOfTheHandlesScale) {
    const NonLinearCase& c = GetParam();
    // The scale sits on the parent and the handle's own transform has none, so the factors only
    // appear if the writer uses the scale inherited from above.
    mel(MeshMel("bodyA", 1) + "createNode transform -n top; setAttr top.scale 2 4 8;"
                              "createNode transform -n handleXf -p top; createNode " + c.handleType +
        " -n handleShape -p handleXf; createNode nonLinearDeformer -n deformer1;"
        "connectAttr handleShape.deformerData deformer1.deformerData;"
        "connectAttr deformer1.outputGeometry[0] bodyAShape.inGeometry;");
    // The handle keeps its defaults (bounds -1 and 1, wavelength 2, ...): each line shows its factor.
    for (const char* name : {"handleShape", "|top|handleXf", "bodyAShape"}) Assign(name);
    // The handle's scale goes into the values because remove_scale is on; the scaling factor of 1
    // adds nothing, so each factor seen is 2, 4 or 8.
    UseOptions("-remove_scale=1;-scaling_factor=1.0;");
    const std::string text = Chunk(&ChunkWriter::WriteNonLinearDeformer, "handleShape");
    // The handle line holds the id of the transform above the handle, while the chunk's own id is
    // the shape's. The envelope is written as 1.0 here, where the other writers give 1.
    EXPECT_EQ(text, std::string(c.keyword) + " handleShape\n{\n\tid " + IdText("handleShape") + "\n\taffected 1  " +
                        IdText("bodyAShape") + "\n\tenvelope_weight 1.0\n\thandle " + IdText("|top|handleXf") + "\n" +
                        c.parameters + "}\n");
}

// Bounds follow y: -1 * 4 = -4. Flare x and z values take 2 and 8. A wavelength of 2 becomes 2 * 4
// = 8 for the sine, along y, but 2 * 2 = 4 for the wave, along x. Plain ratios such as expand 1
// and max_expand_pos 0.5 stay as they are. Values of 0 cannot show a factor.
INSTANTIATE_TEST_SUITE_P(
    SixKinds, NonLinearTest,
    ::testing::Values(
        NonLinearCase{"bendHandle", "NONLINEAR_BEND", "\tlow_bound -4\n\thigh_bound 4\n\tcurvature 0\n"},
        NonLinearCase{"twistHandle", "NONLINEAR_TWIST",
                      "\tlow_bound -4\n\thigh_bound 4\n\tstart_angle 0\n\tend_angle 0\n"},
        NonLinearCase{"squashHandle", "NONLINEAR_SQUASH",
                      "\tlow_bound -4\n\thigh_bound 4\n\tstart_smoothness 0\n\tend_smoothness 0\n"
                      "\tmax_expand_pos 0.5\n\texpand 1\n\tfactor 0\n"},
        NonLinearCase{"flareHandle", "NONLINEAR_FLARE",
                      "\tlow_bound -4\n\thigh_bound 4\n\tstart_flare_x 2\n\tstart_flare_z 8\n\tend_flare_x 2\n"
                      "\tend_flare_z 8\n\tcurve 0\n"},
        NonLinearCase{"sineHandle", "NONLINEAR_SINE",
                      "\tlow_bound -4\n\thigh_bound 4\n\tamplitude 0\n\twavelength 8\n\tdropoff 0\n\toffset 0\n"},
        NonLinearCase{"waveHandle", "NONLINEAR_WAVE",
                      "\tmax_radius 2\n\tmin_radius 0\n\tamplitude 0\n\twavelength 4\n\tdropoff 0\n"
                      "\tdropoff_position 0\n\toffset 0\n"}),
    [](const ::testing::TestParamInfo<NonLinearCase>& info) { return std::string(info.param.handleType); });

} // namespace

// ---- whole exports ----------------------------------------------------------------------------------


namespace {

// One of each deformer kind on exported meshes, read back by the format library in both forms.
const char* const kRig =
    "createNode joint -n hip; createNode joint -n knee -p hip;"
    "createNode transform -n leg; createNode mesh -n legShape -p leg; setAttr legShape.cp[0] 0 0 0;"
    "setAttr legShape.cp[1] 1 0 0; setAttr legShape.cp[2] 0 1 0;"
    "setAttr legShape.polyFaceCounts -type Int32Array 1 3; setAttr legShape.polyConnects -type Int32Array 3 0 1 2;"
    "createNode skinCluster -n skin1; connectAttr hip.worldMatrix[0] skin1.matrix[0];"
    "connectAttr knee.worldMatrix[0] skin1.matrix[1]; connectAttr skin1.outputGeometry[0] legShape.inGeometry;"
    // Point 0 adds up to 0.8 and comes back renormalised.
    "setAttr skin1.weightList[0] -type doubleArray 6 0.6 0.2 1 0 0.5 0.5;"
    "createNode transform -n arm; createNode mesh -n armShape -p arm; setAttr armShape.cp[0] 0 0 0;"
    "setAttr armShape.cp[1] 1 0 0; setAttr armShape.cp[2] 0 1 0;"
    "setAttr armShape.polyFaceCounts -type Int32Array 1 3; setAttr armShape.polyConnects -type Int32Array 3 0 1 2;"
    "createNode transform -n armTarget; createNode mesh -n armTargetShape -p armTarget;"
    "setAttr armTargetShape.cp[0] 0 0 1; setAttr armTargetShape.cp[1] 1 0 1; setAttr armTargetShape.cp[2] 0 1 1;"
    "setAttr armTargetShape.polyFaceCounts -type Int32Array 1 3;"
    "setAttr armTargetShape.polyConnects -type Int32Array 3 0 1 2;"
    "createNode blendShape -n blend1; connectAttr blend1.outputGeometry[0] armShape.inGeometry;"
    "connectAttr armTargetShape.outGeometry blend1.inputTarget[0]; setAttr blend1.weight[0] 0.25;"
    "setAttr blend1.inputTargetOffsets[1] -type doubleArray 9 0 1 0 0 1 0 0 1 0; setAttr blend1.weight[1] 0.5;"
    "createNode transform -n curve; createNode nurbsCurve -n curveShape -p curve;"
    "createNode wire -n wire1; connectAttr curveShape.outGeometry wire1.deformedWire[0];"
    "connectAttr wire1.outputGeometry[0] armTargetShape.inGeometry; setAttr wire1.wireScale[0] 2;"
    "setAttr wire1.crossingEffect 0.5;"
    "createNode transform -n tail; createNode mesh -n tailShape -p tail; setAttr tailShape.cp[0] 0 0 0;"
    "createNode jiggle -n jiggle1; connectAttr jiggle1.outputGeometry[0] tailShape.inGeometry;"
    "setAttr jiggle1.stiffness 0.25;";

// Goes through a whole export to a file, so it needs no ids handed out by the test.
class DeformerExportTest : public ExportTest {};

TEST_F(DeformerExportTest, ExportedDeformersLoadWithTheirIdsWeightsAndValues) {
    mel(kRig);
    // The scene is built once and exported twice. The second round therefore also depends on the
    // first having put the blend weights back.
    for (const char* form : {"-ascii=1", "-ascii=0"}) {
        const std::string path = Path(std::string("rig") + form + ".vrq");
        UseOptions(std::string(VRQ::kDefaultOptionString) + form + ";");
        {
            // The exporter is gone before the SDK is started for reading, and the model below is
            // gone before the SDK is released.
            VRQ::ExporterCore exporter;
            ASSERT_TRUE(exporter.ExportAll(path)) << form;
        }
        // GoogleTest evaluates the streamed part only on failure, so front() is not called on an
        // empty list.
        EXPECT_TRUE(Errors().empty()) << Errors().front();
        VRQ::InitSdk();
        {
            VRQ::XModel model;
            ASSERT_EQ(model.Load(path), VRQ::kFileOk) << form;
            auto* skin = VRQ::NodeCast<VRQ::XSkinCluster>(model.FindNode("skin1"));
            ASSERT_NE(skin, nullptr) << form;
            // Needed for the next check to mean something: if both sides were null they would
            // compare equal.
            ASSERT_NE(skin->GetAffected(), nullptr);
            EXPECT_EQ(skin->GetAffected(), model.FindNode("legShape"));
            VRQ::XArray<VRQ::XBone*> bones;
            skin->GetInfluences(bones);
            // Both joints are exported, so the list holds hip and knee in matrix order; the sizes
            // are asserted because the code below indexes by them.
            ASSERT_EQ(bones.Size(), 2u);
            ASSERT_EQ(skin->GetNumPoints(), 3u);
            // 0.6 and 0.2 are written as 0.8 and 0.2 (the first takes 1 minus the rest); point 1
            // has one influence, which takes 1.
            const auto& first = skin->Points()[0];
            ASSERT_EQ(first.Size(), 2u);
            EXPECT_NEAR(first[0].weight, 0.8f, 1e-6f);
            EXPECT_EQ(first[1].influence, 1u);
            EXPECT_NEAR(first[1].weight, 0.2f, 1e-6f);
            // The weights 1 0 come back as one entry, the zero having been dropped on writing.
            EXPECT_EQ(skin->Points()[1].Size(), 1u);

            auto* blend = VRQ::NodeCast<VRQ::XBlendShape>(model.FindNode("blend1"));
            ASSERT_NE(blend, nullptr);
            ASSERT_EQ(blend->GetNumTargets(), 2u);
            EXPECT_EQ(blend->GetTarget(0), model.FindNode("armTargetShape"));
            // The deleted target was written with id 0 and loads as a null target. It still counts
            // and keeps its slot, so weight 1 stays at index 1.
            EXPECT_EQ(blend->GetTarget(1), nullptr);
            EXPECT_FLOAT_EQ(blend->GetWeight(0), 0.25f);
            EXPECT_FLOAT_EQ(blend->GetWeight(1), 0.5f);

            auto* wire = VRQ::NodeCast<VRQ::XWireDeformer>(model.FindNode("wire1"));
            ASSERT_NE(wire, nullptr);
            ASSERT_EQ(wire->GetNumWires(), 1u);
            EXPECT_FLOAT_EQ(wire->GetWireScale(0), 2.0f);
            EXPECT_FLOAT_EQ(wire->GetCrossingEffect(), 0.5f);
            // The one affected shape is armTargetShape, which is also target 0 of the blend shape:
            // a mesh can be in both roles.
            EXPECT_EQ(wire->GetNumAffected(), 1u);

            auto* jiggle = VRQ::NodeCast<VRQ::XJiggleDeformer>(model.FindNode("jiggle1"));
            ASSERT_NE(jiggle, nullptr);
            EXPECT_FLOAT_EQ(jiggle->GetStiffness(), 0.25f);
        }
        VRQ::ReleaseSdk();
    }
}

} // namespace

#include <MFnDoubleArrayData.h>

#include "vrqhost/WorkCounts.h"

namespace {

// Builds on the skin fixture to reuse its joints j0 to j2. An unexported j1 makes no difference to
// the number of weights read.
class SkinScaleTest : public SkinClusterTest {
protected:
    // A skin of `points` points, four influences each at 0.25, exported; gives the stand-in's
    // work per point: what its geometry and weight reads hand out and the plugs they resolve.
    double WorkPerPoint(unsigned points);
};

double SkinScaleTest::WorkPerPoint(unsigned points) {
    constexpr unsigned kInfluences = 4;
    // Both sizes are built in the same scene, so the point count goes into the names to keep them
    // apart.
    const std::string n = "big" + std::to_string(points);
    mel("createNode transform -n " + n + "; createNode mesh -n " + n + "Shape -p " + n + "; createNode joint -n " + n +
             "j3; createNode skinCluster -n " + n + "Skin; connectAttr " + n + "Skin.outputGeometry[0] " + n +
             "Shape.inGeometry; connectAttr j0.worldMatrix[0] " + n + "Skin.matrix[0]; connectAttr j1.worldMatrix[0] " + n +
             "Skin.matrix[1]; connectAttr j2.worldMatrix[0] " + n + "Skin.matrix[2]; connectAttr " + n + "j3.worldMatrix[0] " +
             n + "Skin.matrix[3];");
    // Points and weights are set through plugs, not as MEL text.
    const MPlug controls = MFnDependencyNode(Node((n + "Shape").c_str())).findPlug("controlPoints");
    MDoubleArray weights;
    for (unsigned p = 0; p < points; ++p) {
        // Setting x alone is enough to bring the point into being at index p.
        controls.elementByLogicalIndex(p).child(0).setValue(static_cast<double>(p));
        // Rows follow one another, four weights per point, so 25000 points make an array of
        // 100000.
        for (unsigned l = 0; l < kInfluences; ++l) weights.append(0.25);
    }
    MFnDoubleArrayData data;
    const MObject list = data.create(weights);
    // Element 0 matches the skin's outputGeometry[0], the only output connected.
    EXPECT_TRUE(MFnDependencyNode(Node((n + "Skin").c_str())).findPlug("weightList").elementByLogicalIndex(0).setValue(list));
    Assign((n + "Skin").c_str());
    Assign((n + "Shape").c_str());

    // Taken as a copy once the scene is ready: the counts keep running, and the difference must
    // hold the write alone, without the cost of building points and weights.
    const vrqhost::WorkCounts before = vrqhost::workCounts();
    const std::string text = Chunk(&ChunkWriter::WriteSkinCluster, (n + "Skin").c_str());
    const vrqhost::WorkCounts& after = vrqhost::workCounts();
    EXPECT_NE(text.find("\tnum_points " + std::to_string(points) + "\n"), std::string::npos);
    // The closing brace ties this to the last point, so the list was written to its end. The first
    // weight is 1 - 3 * 0.25 = 0.25, the same as the others.
    EXPECT_NE(text.find("\t\t4\t 0 0.25 1 0.25 2 0.25 3 0.25\n}\n"), std::string::npos);
    const double work = static_cast<double>((after.elementsRead - before.elementsRead) + (after.plugReads - before.plugReads));
    return work / points;
}

TEST_F(SkinScaleTest, FourTimesThePointsWithFourInfluencesCostFourTimesTheWork) {
    constexpr unsigned kSmall = 25000, kLarge = 4 * kSmall;
    const double small = WorkPerPoint(kSmall), large = WorkPerPoint(kLarge);
    std::printf("skin cluster: %.1f reads per point at %u points, %.1f at %u\n", small, kSmall, large, kLarge);
    // Counters that did not move would give 0 for both sizes and let the next check pass without
    // testing anything.
    EXPECT_GT(small, 0.0);
    // Linear work costs about the same per point at both sizes, and 1.1 leaves a little room. A
    // full walk for each point would make the large skin about 4 times as dear per point.
    EXPECT_LE(large, 1.1 * small) << "a walk of every point for each point";
}

} // namespace
