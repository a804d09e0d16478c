/*
 * Writes the base lattice, lattice and FFD chunks of a scene in which a lattice deforms a mesh,
 * and compares them whole in layout 3 and in the newer one. SetUp makes the scene but gives no
 * ids: a test calls Assign for the nodes it counts as exported, and the order of those calls fixes
 * the numbers. The last test collects the scene instead and loads the exported file in both its
 * forms.
 */
#include <algorithm>
#include <string>

#include <VRQ/VRQ.h>

#include "ChunkFrame.h"
#include "GeometryFixture.h"

namespace {

using VRQ::ChunkWriter;

// A 2 x 2 x 2 lattice "cage" and its base under transforms, a lattice deformer "ffd"
// moving the mesh "body".
const char* const kScene =
    "createNode transform -n cageX; createNode lattice -n cage -p cageX;"
    "setAttr cage.sDivisions 2; setAttr cage.tDivisions 2; setAttr cage.uDivisions 2;"
    "setAttr cage.cp[0] 0 0 0; setAttr cage.cp[1] 1 0 0;"
    "createNode transform -n baseX; setAttr baseX.scale 2 3 4; createNode baseLattice -n base -p baseX;"
    "createNode transform -n bodyX; createNode mesh -n body -p bodyX; setAttr body.cp[0] 0 0 0;"
    "createNode latticeDeformer -n ffd; setAttr ffd.envelope 0.5;"
    "connectAttr base.worldMatrix[0] ffd.baseLatticeMatrix;"
    "connectAttr cage.worldMatrix[0] ffd.deformedLatticeMatrix;"
    "connectAttr ffd.outputGeometry[0] body.inGeometry;";

class LatticeWriterTest : public GeometryTest {
protected:
    void SetUp() override {
        GeometryTest::SetUp();
        mel(kScene);
        // This list is global and outlives a test, so it is emptied here; otherwise a count of its
        // entries could include those of an earlier test.
        VRQ::ClearAnimatedCustomNodes();
    }
};

TEST_F(LatticeWriterTest, BaseLatticeHoldsTheExportScaleFromVersionFour) {
    Assign("base");
    // With remove_scale on, the scale 2 3 4 of baseX becomes the three sizes; with it off they are
    // 1 1 1. Layout 3 has no size lines even with it on.
    UseOptions("-remove_scale=1;-scaling_factor=1;-vrq_version=4;");
    EXPECT_EQ(Chunk(&ChunkWriter::WriteBaseLattice, "base"),
              "BASE_LATTICE base\n{\n\tid 1\n\tx_size 2\n\ty_size 3\n\tz_size 4\n}\n");
    UseOptions("-remove_scale=0;-scaling_factor=1;-vrq_version=4;");
    EXPECT_EQ(Chunk(&ChunkWriter::WriteBaseLattice, "base"),
              "BASE_LATTICE base\n{\n\tid 1\n\tx_size 1\n\ty_size 1\n\tz_size 1\n}\n");
    UseOptions("-remove_scale=1;-scaling_factor=1;-vrq_version=3;");
    EXPECT_EQ(Chunk(&ChunkWriter::WriteBaseLattice, "base"), "BASE_LATTICE base\n{\n\tid 1\n}\n");
}

TEST_F(LatticeWriterTest, LatticeHoldsPointsQueueAndDivisions) {
    Assign("cage");
    // The divisions make room for 2 x 2 x 2 = 8 points, but just the two that were set are
    // written.
    const std::string points = "\tpoints 2\n\t\t0 0 0\n\t\t1 0 0\n\tdeformer_queue 0\n";
    EXPECT_EQ(Chunk(&ChunkWriter::WriteLattice, "cage"),
              "LATTICE cage\n{\n\tid 1\n" + points + "\tintermediate_object 0\n\tdivisions_s 2\n\tdivisions_t 2\n"
                                                     "\tdivisions_u 2\n}\n");
    UseOptions("-vrq_version=3;");
    EXPECT_EQ(Chunk(&ChunkWriter::WriteLattice, "cage"),
              "LATTICE cage\n{\n\tid 1\n" + points + "\tdivisions_s 2\n\tdivisions_t 2\n\tdivisions_u 2\n}\n");
}

TEST_F(LatticeWriterTest, IntermediateLatticeWritesNothingButIsAnimated) {
    mel("setAttr cage.intermediateObject 1;");
    Assign("cage");
    // The writer returns true with this empty text: the lattice is skipped, not failed, and is
    // still listed once in AnimatedCustomNodes.
    EXPECT_EQ(Chunk(&ChunkWriter::WriteLattice, "cage"), "");
    const MObject cage = Node("cage");
    EXPECT_EQ(std::count(VRQ::AnimatedCustomNodes.begin(), VRQ::AnimatedCustomNodes.end(), cage), 1);
}

TEST_F(LatticeWriterTest, FfdListsExportedGeometryAndItsLattices) {
    // Ids follow the order of the calls: body gets 1, cage 2 and ffd 3. So "affected 1  1" is a
    // count of one and the body's id, and "deformed 2" is the cage.
    Assign("body");
    Assign("cage");
    const int ffd = static_cast<int>(Assign("ffd"));
    const std::string head = "FFD ffd\n{\n\tid " + std::to_string(ffd) + "\n\taffected 1  1\n";
    // The base lattice is not exported: its id is 0.
    EXPECT_EQ(Chunk(&ChunkWriter::WriteFfd, "ffd"), head + "\tenvelope_weight 0.5\n\tbase 0\n\tdeformed 2\n}\n");
    UseOptions("-vrq_version=3;");
    EXPECT_EQ(Chunk(&ChunkWriter::WriteFfd, "ffd"), head + "\tbase 0\n\tdeformed 2\n}\n");
}

TEST_F(LatticeWriterTest, FfdOfUnexportedGeometryWritesNothing) {
    // Both lattices have ids but the body has none, and that alone leaves the chunk out, with a
    // result of true.
    Assign("cage");
    Assign("base");
    EXPECT_EQ(Chunk(&ChunkWriter::WriteFfd, "ffd"), "");
}

TEST_F(LatticeWriterTest, FfdWithoutLatticesFailsWithTheHostText) {
    // "loose" does affect an exported node, the cage, so what fails it is the lack of lattice
    // connections, and that before any text is written.
    mel("createNode latticeDeformer -n loose; connectAttr loose.outputGeometry[0] cage.inGeometry;");
    Assign("cage");
    EXPECT_EQ(Chunk(&ChunkWriter::WriteFfd, "loose", false), "");
    EXPECT_FALSE(Errors().empty());
}

TEST_F(LatticeWriterTest, LatticesLoadAndConvertToBinary) {
    core->Registry().CollectScene();
    for (const char* form : {"-ascii=1;", "-ascii=0;"}) {
        UseOptions(std::string(VRQ::kDefaultOptionString) + form);
        const std::string path = Path("lattice.vrq");
        ASSERT_TRUE(core->ExportFile(path)) << form;
        VRQ::InitSdk();
        {
            VRQ::XModel model;
            ASSERT_EQ(model.Load(path), VRQ::kFileOk) << form;
            EXPECT_NE(VRQ::NodeCast<VRQ::XLattice>(model.FindNode("cage")), nullptr) << form;
            EXPECT_NE(VRQ::NodeCast<VRQ::XBaseLattice>(model.FindNode("base")), nullptr) << form;
        }
        VRQ::ReleaseSdk();
    }
}

} // namespace
