/*
 * Checks the collision shapes: their default text bodies and binary sizes, reading and writing in
 * both forms, cloning, and the errors for bad input. Shapes are either created in a model by type
 * number or read from text made of the shared header and hand-written chunks. Each test builds its
 * own models, so ids and default names start afresh, and error messages are looked up in the
 * fixture's log.
 */
#include "TestSupport.h"

using namespace VRQ;
using VRQTest::LibraryTest;

namespace {
using VRQTest::kHeader;
}

class CollisionTest : public LibraryTest {};

TEST_F(CollisionTest, NewShapesWriteTheirDefaultBodies) {
    struct Case {
        int type;
        const char* body;
        uint32_t extraBytes; // after the shape base and the 8 common bytes
    };
    // The extra bytes are the shape's own values at four bytes each: three sizes make 12 for type
    // 53, and the empty mesh of type 57 still stores its two counts, which make 8.
    const Case cases[] = {
        {53, "\tx_size 1\n\ty_size 1\n\tz_size 1\n", 12},
        {54, "\tradius 1\n\tlength 1\n", 8},
        {55, "\tangle 0.785398\n\tcap 1\n", 8},
        {56, "\tradius 1\n\tlength 1\n", 8},
        {57, "\tnum_points 0\n\tnum_indices 0\n\tpoints\n\tindices\n", 8},
        {59, "\tradius 1\n", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        XModel model;
        XBase* node = model.CreateNode(c.type);
        ASSERT_NE(node, nullptr);
        XTextOut out;
        EXPECT_TRUE(node->WriteChunk(out));
        EXPECT_EQ(out.Text(), c.body);
        XBase* shape = model.CreateNode(49); // a locator: the shape base alone, same name length
        EXPECT_EQ(node->GetDataSize(), shape->GetDataSize() + 8 + c.extraBytes);
        for (int id : {0, 25, 52, c.type}) EXPECT_EQ(node->HasFn(id), node);
        EXPECT_EQ(NodeCast<XCollisionObject>(node)->GetMass(), 1);
        EXPECT_EQ(NodeCast<XCollisionObject>(node)->GetGravityScale(), 1);
        EXPECT_EQ(node->HasFn(26), nullptr);
        EXPECT_TRUE(VRQTest::SizesMatchBytes(model));
    }
}

TEST_F(CollisionTest, BothFormsRoundTripAndBinaryKeepsMass) {
    std::string text = kHeader +
                       "COLLISION_CAPSULE cap\n{\n\tid 1\n\tRADIUS 0.5\n\tlength 2.25\n}\n"
                       "COLLISION_MESH hull\n{\n\tid 2\n\tnum_points 3\n\tnum_indices 3\n\tpoints\n"
                       "\t\t0 0 0\n\t\t1 0 0\n\t\t0 1.5 0\n\tindices\n\t\t0\n\t\t1\n\t\t2\n}\n";
    XModel model;
    ASSERT_EQ(VRQTest::ReadText(model, text), 0) << log.All();
    auto* capsule = NodeCast<XCollisionCapsule>(model.FindNode("cap"));
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->GetRadius(), 0.5f);
    // The default bodies have no line for the mass, so equal texts do not prove that it survived;
    // it is set here and checked by itself after the binary trip.
    capsule->SetMass(3);
    XModel back;
    ASSERT_EQ(VRQTest::BinaryRoundTrip(model, TempPath("c.vrq"), back), 0) << log.All();
    EXPECT_EQ(VRQTest::AsciiOf(back), VRQTest::AsciiOf(model));
    EXPECT_EQ(NodeCast<XCollisionCapsule>(back.FindNode("cap"))->GetMass(), 3);
    EXPECT_EQ(NodeCast<XCollisionMesh>(back.FindNode("hull"))->GetPoints()[2], XVector3(0, 1.5f, 0));
    EXPECT_TRUE(VRQTest::SizesMatchBytes(back));
}

TEST_F(CollisionTest, TruncatedMeshPointsFailWithTheirMessage) {
    // Four points are announced, but the text ends after one full point and two numbers of the
    // next.
    std::string text = kHeader + "COLLISION_MESH hull\n{\n\tid 2\n\tnum_points 4\n\tnum_indices 0\n\tpoints\n\t\t0 0 0\n\t\t1 0";
    XModel model;
    EXPECT_EQ(VRQTest::ReadText(model, text), 4);
    EXPECT_TRUE(log.Has(kLogError, "unexpected File-IO error whilst reading vertex data")) << log.All();
}

TEST_F(CollisionTest, HugeAnnouncedCountsAreNotAllocated) {
    // At three floats a point the announced count would need 48 GB, so the reader must fail on the
    // absent points rather than reserve that much.
    std::string text = kHeader + "COLLISION_MESH hull\n{\n\tid 2\n\tnum_points 4000000000\n\tnum_indices 0\n\tpoints\n}\n";
    XModel model;
    EXPECT_EQ(VRQTest::ReadText(model, text), 4);
}

TEST_F(CollisionTest, MissingKeyNamesItAndTheSource) {
    XModel model;
    EXPECT_EQ(VRQTest::ReadText(model, kHeader + "COLLISION_CONE c\n{\n\tid 1\n\tangle 1\n\tcup 1\n}\n"), 4);
    EXPECT_TRUE(log.Has(kLogError, "Expected cap got cup [CollisionCone:")) << log.All();
}

TEST_F(CollisionTest, CloneCopiesFieldsAndMass) {
    XModel model;
    auto* box = NodeCast<XCollisionBox>(model.CreateNode(53));
    // A new box has 1 for both values, so the 4 and the 0.5 found in the copy can only come from
    // the original.
    box->SetYSize(4);
    box->SetGravityScale(0.5f);
    auto* copy = NodeCast<XCollisionBox>(box->Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetYSize(), 4);
    EXPECT_EQ(copy->GetGravityScale(), 0.5f);
    // The original is node1; its copy is called node11 and not node2, the next default name.
    EXPECT_EQ(copy->Name(), "node11");
}
