/*
 * Exercises XFFD from the inside out: first its bare text body, then its links to other nodes in a
 * live model, then a whole scene file saved and loaded in both forms. The two lattices and the
 * affected nodes are linked by separate calls, and the tests pin down how differently the node
 * reacts when one or the other goes away.
 */
#include "TestSupport.h"

using namespace VRQ;
using VRQTest::LibraryTest;

class FFDTest : public LibraryTest {};

TEST_F(FFDTest, DeformedKeyReadsOnItsOwnLine) {
    XModel model;
    XFFD ffd(&model);
    ASSERT_TRUE(VRQTest::ReadBody(ffd, "\taffected 0 \n\tenvelope_weight 1\n\tbase 5\n\tdeformed 6\n"));
    EXPECT_EQ(VRQTest::BodyOf(ffd), "\taffected 0 \n\tenvelope_weight 1\n\tbase 5\n\tdeformed 6\n");
    // Keys are compared whole, so a mere beginning of the expected word fails the read, and the
    // log names both words.
    EXPECT_FALSE(VRQTest::ReadBody(ffd, "\taffected 0 \n\tenvelope_weight 1\n\tbase 5\n\tdeform 6\n"));
    EXPECT_TRUE(log.Has(kLogError, "Expected deformed got deform [FFD:")) << log.All();
}

TEST_F(FFDTest, LatticesAreWhatItDependsOn) {
    XModel model;
    XBase* base = model.CreateNode(48);
    XBase* lattice = model.CreateNode(27);
    XBase* mesh = model.CreateNode(28);
    auto* ffd = NodeCast<XFFD>(model.CreateNode(118));
    ASSERT_TRUE(ffd->SetBaseLattice(base));
    ASSERT_TRUE(ffd->SetDeformLattice(lattice));
    ffd->AddAffected(mesh);
    ffd->AddAffected(model.CreateNode(28));
    // Losing either lattice answers false, while losing one of two affected nodes answers true and
    // only shortens the list.
    EXPECT_FALSE(ffd->NodeDeath(lattice->GetId()));
    EXPECT_FALSE(ffd->NodeDeath(base->GetId()));
    EXPECT_EQ(ffd->GetDeformedLatticeId(), lattice->GetId());
    EXPECT_EQ(ffd->GetNumAffected(), 2u);
    EXPECT_TRUE(ffd->NodeDeath(mesh->GetId()));
    EXPECT_EQ(ffd->GetNumAffected(), 1u);

    XIdSet ids;
    // The lattices are offered for deletion along with the node only while the owned-nodes flag is
    // set, so both states are tried on the same node.
    model.GetDeleteFlags().Clear(kDeleteOwnedNodes);
    ffd->PreDelete(ids);
    EXPECT_TRUE(ids.empty());
    model.GetDeleteFlags().Set(kDeleteOwnedNodes);
    ffd->PreDelete(ids);
    EXPECT_EQ(ids, (XIdSet{base->GetId(), lattice->GetId()}));

    // A clone refers to the same two lattices by id; they are not duplicated.
    auto* copy = NodeCast<XFFD>(ffd->Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetBaseLatticeId(), base->GetId());
    EXPECT_EQ(copy->GetDeformedLatticeId(), lattice->GetId());
}

// A cube deformed by an FFD with its lattice and base lattice, each under a
// bone, goes ASCII -> binary -> ASCII byte for byte, and both loads link the
// lattice back to its FFD and base.
TEST_F(FFDTest, LatticeSceneConvertsToBinaryAndBackUnchanged) {
    const std::string fixture = VRQTest::DataPath("ffd_lattice_ascii.vrq");
    XModel text, binary;
    ASSERT_EQ(text.Load(fixture), 0) << log.All();
    const std::string binaryPath = TempPath("ffd.vrq"), asciiPath = TempPath("ffd_back.vrq");
    ASSERT_EQ(VRQTest::BinaryRoundTrip(text, binaryPath, binary), 0) << log.All();
    binary.GetSaveFlags().Set(kSaveAscii);
    ASSERT_EQ(binary.Save(asciiPath), 0) << log.All();
    EXPECT_EQ(VRQTest::ReadFile(asciiPath), VRQTest::ReadFile(fixture));
    EXPECT_FALSE(log.Has(kLogWarning, "")) << log.All();
    EXPECT_TRUE(VRQTest::SizesMatchBytes(binary));

    for (XModel* model : {&text, &binary}) {
        auto* ffd = NodeCast<XFFD>(model->FindNode("ffd1"));
        auto* lattice = NodeCast<XLattice>(model->FindNode("ffd1LatticeShape"));
        ASSERT_TRUE(ffd && lattice);
        EXPECT_EQ(lattice->GetFfd(), ffd);
        EXPECT_EQ(lattice->GetBaseLattice(), model->FindNode("ffd1BaseShape"));
        EXPECT_EQ(ffd->GetDeformedLattice(), lattice);
        EXPECT_EQ(ffd->GetBaseLattice(), lattice->GetBaseLattice());
        ASSERT_EQ(ffd->GetNumAffected(), 1u);
    }
}
