// Lattices and base lattices: bodies in both forms and versions, copying, and
// the lattice's link to the FFD that deforms it.
#include "TestSupport.h"

using namespace VRQ;
using VRQTest::BodyOf;
using VRQTest::LibraryTest;

namespace {
using VRQTest::kHeader;
// Files with this header lack some lines that the current form has, and the reader has to fill
// those values in with defaults.
const std::string kVersion3Header = "|VRQ_003A#0000#00000000|\n";
} // namespace

class LatticeTest : public LibraryTest {};

TEST_F(LatticeTest, NewLatticesWriteTheirDefaults) {
    XModel model;
    XBase* lattice = model.CreateNode(27);
    XBase* base = model.CreateNode(48);
    ASSERT_TRUE(lattice && base);
    uint32_t geometrySize = 0, shapeSize = 0;
    // BareBodyOf supplies the text of the parent part under the same name, so the comparison pins
    // down just what the lattice adds. It also fills geometrySize, which the size check after it
    // depends on.
    EXPECT_EQ(BodyOf(*lattice), VRQTest::BareBodyOf<XGeometry>(model, lattice->Name(), &geometrySize) +
                                    "\tdivisions_s 0\n\tdivisions_t 0\n\tdivisions_u 0\n");
    // Three divisions of 4 bytes each come on top of the parent part.
    EXPECT_EQ(lattice->GetDataSize(), geometrySize + 12);
    EXPECT_EQ(BodyOf(*base), VRQTest::BareBodyOf<XShape>(model, base->Name(), &shapeSize) +
                                 "\tx_size 1\n\ty_size 1\n\tz_size 1\n");
    EXPECT_EQ(base->GetDataSize(), shapeSize + 12);
    // HasFn returns the node itself for a kind number it answers to and null for others. Number 26
    // separates the two: the lattice has it and the base lattice does not.
    for (int id : {0, 25, 26, 27}) EXPECT_EQ(lattice->HasFn(id), lattice) << id;
    for (int id : {0, 25, 48}) EXPECT_EQ(base->HasFn(id), base) << id;
    EXPECT_EQ(lattice->HasFn(48), nullptr);
    EXPECT_EQ(base->HasFn(26), nullptr);

    auto* box = NodeCast<XBaseLattice>(base);
    box->SetXSize(2);
    box->SetYSize(3);
    box->SetZSize(4);
    EXPECT_NE(BodyOf(*box).find("\tx_size 2\n\ty_size 3\n\tz_size 4\n"), std::string::npos);
    EXPECT_TRUE(VRQTest::SizesMatchBytes(model));
}

TEST_F(LatticeTest, BothKindsRoundTripInBothForms) {
    // The same string serves as input and as expected output, so keys, order and number format
    // must all come back unchanged. 3.5 and 0.25 have exact binary forms and do not pick up stray
    // digits on the way.
    const std::string chunks =
        "BASE_LATTICE a_base\n{\n\tid 1\n\tx_size 2\n\ty_size 3.5\n\tz_size 0.25\n}\n"
        "LATTICE b_lattice\n{\n\tid 2\n\tpoints 2\n\t\t-0.5 -0.5 -0.5\n\t\t0.5 0.5 0.5\n\tdeformer_queue 0\n"
        "\tintermediate_object 1\n\tdivisions_s 2\n\tdivisions_t 1\n\tdivisions_u 1\n}\n";
    XModel model, back;
    ASSERT_TRUE(VRQTest::RoundTripsInBothForms(model, kHeader + chunks, chunks, TempPath("lattice.vrq"), back))
        << log.All();
    uint32_t s = 0, t = 0, u = 0;
    NodeCast<XLattice>(back.FindNode("b_lattice"))->GetDivisions(s, t, u);
    EXPECT_EQ(s, 2u);
    EXPECT_EQ(t + u, 2u);
}

TEST_F(LatticeTest, VersionThreeBodies) {
    XModel model;
    // The base lattice brings no sizes and the lattice has no intermediate_object line. Both
    // bodies must still load without an error.
    ASSERT_EQ(VRQTest::ReadText(model, kVersion3Header + "BASE_LATTICE b\n{\n\tid 1\n}\n"
                                                         "LATTICE l\n{\n\tid 2\n\tpoints 0\n\tdeformer_queue 0\n"
                                                         "\tdivisions_s 3\n\tdivisions_t 4\n\tdivisions_u 5\n}\n"),
              0)
        << log.All();
    // Saving writes the current form, so the absent values appear as their defaults: 1 for each
    // size and 0 for intermediate_object.
    std::string saved = VRQTest::AsciiOf(model);
    EXPECT_NE(saved.find("\tid 1\n\tx_size 1\n\ty_size 1\n\tz_size 1\n}\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\tintermediate_object 0\n\tdivisions_s 3\n\tdivisions_t 4\n\tdivisions_u 5\n"),
              std::string::npos)
        << saved;
    XModel back;
    ASSERT_EQ(VRQTest::BinaryRoundTrip(model, TempPath("old.vrq"), back), 0) << log.All();
    EXPECT_EQ(VRQTest::ChunksOf(back), VRQTest::ChunksOf(model));
    EXPECT_TRUE(VRQTest::SizesMatchBytes(back));

    // A version-3 binary base lattice has no sizes after its base part.
    auto* base = NodeCast<XBaseLattice>(model.FindNode("b"));
    ASSERT_NE(base, nullptr);
    // The default is 1, so a size of 7 shows afterwards whether the reader took the value from the
    // bytes or left the default alone.
    base->SetXSize(7);
    std::string bytes = VRQTest::BinaryBodyOf(*base);
    ASSERT_GT(bytes.size(), 12u);
    XModel old;
    // The layout to expect depends on the file version held by the node's model, so it has to be
    // set before the body is read.
    old.SetFileVersion(3);
    XBaseLattice read(&old);
    // The sizes are the last three 4-byte values, so dropping 12 bytes leaves what a version-3
    // file would contain. Reading has to stop there and keep the default of 1.
    EXPECT_TRUE(VRQTest::ReadBinaryBody(read, bytes.substr(0, bytes.size() - 12))) << log.All();
    EXPECT_EQ(read.GetXSize(), 1);
    XBaseLattice current(&model);
    // The same bytes uncut need the current layout. Under version 3 the last 12 bytes would go
    // unread and the size would stay 1.
    model.SetFileVersion(4);
    EXPECT_TRUE(VRQTest::ReadBinaryBody(current, bytes));
    EXPECT_EQ(current.GetXSize(), 7);
}

TEST_F(LatticeTest, MisspeltKeysNameTheirSource) {
    struct Case {
        const char* chunk;
        const char* error;
    };
    // Keys are expected in a fixed order, so a misspelt key and two swapped keys fail in the same
    // way. In the second chunk divisions_u arrives where divisions_t is due, and the error names
    // both and the class that was reading.
    const Case cases[] = {
        {"BASE_LATTICE b\n{\n\tid 1\n\tx_size 1\n\tysize 1\n\tz_size 1\n}\n", "Expected y_size got ysize [BaseLattice:"},
        {"LATTICE l\n{\n\tid 1\n\tpoints 0\n\tdeformer_queue 0\n\tintermediate_object 0\n\tdivisions_s 1\n"
         "\tdivisions_u 1\n\tdivisions_t 1\n}\n",
         "Expected divisions_t got divisions_u [Lattice:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // The log outlives one pass of the loop, so an old message could otherwise satisfy the
        // check for the next case.
        log.messages.clear();
        XModel model;
        EXPECT_EQ(VRQTest::ReadText(model, kHeader + c.chunk), 4);
        EXPECT_TRUE(log.Has(kLogError, c.error)) << log.All();
    }
}

TEST_F(LatticeTest, CopiesTakeSizesAndDivisionsButNoFfdLink) {
    XModel model;
    auto* base = NodeCast<XBaseLattice>(model.CreateNode(48));
    auto* lattice = NodeCast<XLattice>(model.CreateNode(27));
    auto* ffd = NodeCast<XFFD>(model.CreateNode(118));
    ASSERT_TRUE(base && lattice && ffd);
    base->SetXSize(2);
    base->SetYSize(3);
    base->SetZSize(4);
    lattice->SetDivisions(2, 3, 4);
    // The source must be linked before it is cloned. Without this the null checks on the copy
    // would pass whatever Clone did.
    ASSERT_TRUE(ffd->SetBaseLattice(base) && ffd->SetDeformLattice(lattice));

    auto* baseCopy = NodeCast<XBaseLattice>(base->Clone());
    ASSERT_NE(baseCopy, nullptr);
    EXPECT_EQ(BodyOf(*baseCopy), BodyOf(*base));
    EXPECT_EQ(baseCopy->GetZSize(), 4);

    auto* latticeCopy = NodeCast<XLattice>(lattice->Clone());
    ASSERT_NE(latticeCopy, nullptr);
    EXPECT_EQ(BodyOf(*latticeCopy), BodyOf(*lattice));
    // The written body carries no FFD or base lattice id, so equal bodies cannot show whether the
    // link was copied. It has to be asked for directly.
    EXPECT_EQ(latticeCopy->GetFfd(), nullptr);
    EXPECT_EQ(latticeCopy->GetBaseLattice(), nullptr);
}

TEST_F(LatticeTest, LatticesLearnTheirFfdAfterLoading) {
    XModel model;
    auto* base = NodeCast<XBaseLattice>(model.CreateNode(48));
    auto* lattice = NodeCast<XLattice>(model.CreateNode(27));
    auto* other = NodeCast<XLattice>(model.CreateNode(27));
    auto* ffd = NodeCast<XFFD>(model.CreateNode(118));
    ASSERT_TRUE(base && lattice && other && ffd);

    // Each slot takes one kind: a lattice is refused as base, a base lattice is refused as the
    // deformed one, and a refusal leaves the slot empty.
    EXPECT_FALSE(ffd->SetBaseLattice(lattice));
    EXPECT_EQ(ffd->GetBaseLattice(), nullptr);
    EXPECT_FALSE(ffd->SetDeformLattice(base));
    ASSERT_TRUE(ffd->SetBaseLattice(base));
    ASSERT_TRUE(ffd->SetDeformLattice(lattice));
    EXPECT_EQ(ffd->GetDeformedLattice(), lattice);
    // Setting the deformed lattice also writes the link on the lattice's side, including the base
    // lattice that the FFD already had.
    EXPECT_EQ(lattice->GetFfd(), ffd);
    EXPECT_EQ(lattice->GetBaseLattice(), base);

    // The load step rebuilds the link from the FFDs alone.
    lattice->SetFfdId(0);
    // With both ids at 0 the lattice is in the state of one just read from a file, where no link
    // is stored.
    lattice->SetBaseLatticeId(0);
    model.FinishLoad();
    EXPECT_EQ(lattice->GetFfd(), ffd);
    EXPECT_EQ(lattice->GetBaseLattice(), base);
    // No FFD names this lattice, so the load step must leave it unlinked.
    EXPECT_EQ(other->GetFfdId(), 0u);
    EXPECT_EQ(other->GetBaseLatticeId(), 0u);

    // A new base lattice reaches the deformed lattice; ids naming other kinds resolve to nothing.
    auto* base2 = NodeCast<XBaseLattice>(model.CreateNode(48));
    ASSERT_TRUE(ffd->SetBaseLattice(base2));
    EXPECT_EQ(lattice->GetBaseLattice(), base2);
    // The id is stored unchecked and belongs to a lattice. The getter looks at the kind of node it
    // finds and answers null instead of returning a wrong type.
    other->SetFfdId(lattice->GetId());
    EXPECT_EQ(other->GetFfd(), nullptr);

    // The result is false for the two linked ids, the FFD and base2, and true for base, which
    // base2 has replaced. The call does not cut the link itself: the FFD is still there
    // afterwards.
    EXPECT_FALSE(lattice->NodeDeath(ffd->GetId()));
    EXPECT_FALSE(lattice->NodeDeath(base2->GetId()));
    EXPECT_TRUE(lattice->NodeDeath(base->GetId()));
    EXPECT_EQ(lattice->GetFfd(), ffd);

    // Null is accepted here and empties the slot, unlike a node of the wrong kind.
    ASSERT_TRUE(ffd->SetDeformLattice(nullptr));
    EXPECT_EQ(ffd->GetDeformedLattice(), nullptr);
}

// Of two FFDs on one lattice the first by name links it, after a load (one pass over the
// FFDs) and when the lattice is asked on its own alike.
TEST_F(LatticeTest, OfTwoFfdsTheFirstByNameLinksTheLattice) {
    XModel model;
    auto* base = NodeCast<XBaseLattice>(model.CreateNode(48));
    auto* lattice = NodeCast<XLattice>(model.CreateNode(27));
    // ffd_b is created before ffd_a, so creation order and name order disagree and a choice by
    // creation order would fail the test.
    auto* later = NodeCast<XFFD>(model.CreateNamedNode(118, "ffd_b"));
    auto* first = NodeCast<XFFD>(model.CreateNamedNode(118, "ffd_a"));
    ASSERT_TRUE(base && lattice && later && first);
    ASSERT_TRUE(first->SetBaseLattice(base));
    ASSERT_TRUE(first->SetDeformLattice(lattice));
    ASSERT_TRUE(later->SetDeformLattice(lattice));
    // With direct calls the last FFD set wins, whatever its name. The name rule applies when the
    // link is rebuilt below.
    ASSERT_EQ(lattice->GetFfd(), later);
    for (bool alone : {false, true}) {
        // The ids are cleared in each pass, otherwise the second route could pass on the link left
        // by the first.
        lattice->SetFfdId(0);
        lattice->SetBaseLatticeId(0);
        if (alone)
            lattice->PostLoad();
        else
            model.FinishLoad();
        EXPECT_EQ(lattice->GetFfd(), first) << alone;
        // The FFD named ffd_b was never given a base lattice, so picking it would leave this null.
        EXPECT_EQ(lattice->GetBaseLattice(), base) << alone;
    }
}
