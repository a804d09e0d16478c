/*
 * Checks how deformers treat linked objects, copying, text fields and size. Each test creates
 * nodes in its own XModel by numeric kind, casts them to the deformer class and drives the
 * setters. Results are then read from getters, from the text body, or from the messages in the
 * fixture's log.
 */
#include "TestSupport.h"

using namespace VRQ;
using VRQTest::LibraryTest;

class SculptDeformerTest : public LibraryTest {};

TEST_F(SculptDeformerTest, ObjectsOfTheWrongKindAreReportedAndKept) {
    XModel model;
    auto* sculpt = NodeCast<XSculptDeformer>(model.CreateNode(131));
    XBase* sphere = model.CreateNode(45);
    XBase* locator = model.CreateNode(49);
    EXPECT_TRUE(sculpt->SetSculptObject(sphere));
    // The setter returns true for the wrong kind as well, so only the logged error and the
    // unchanged getter show that the node was turned down.
    EXPECT_TRUE(sculpt->SetSculptObject(model.CreateNode(46)));
    EXPECT_TRUE(log.Has(kLogError, "Sculpt object for a sculpt deformer needs to be of type XVolumeSphere"));
    EXPECT_EQ(sculpt->GetSculptObject(), sphere);
    EXPECT_TRUE(sculpt->SetStartObject(model.CreateNode(28)));
    EXPECT_TRUE(log.Has(kLogError, "Locator for a start object needs to be of type XLocator"));
    EXPECT_EQ(sculpt->GetStartObject(), nullptr);
    EXPECT_TRUE(sculpt->SetStartObject(locator));
    EXPECT_EQ(sculpt->GetStartObject(), locator);

    XIdSet ids;
    model.GetDeleteFlags().Set(kDeleteOwnedNodes);
    sculpt->PreDelete(ids);
    EXPECT_EQ(ids, (XIdSet{sphere->GetId(), locator->GetId()}));
    // Null is a valid argument that removes the link, unlike a node of the wrong kind.
    EXPECT_TRUE(sculpt->SetStartObject(nullptr));
    EXPECT_EQ(sculpt->GetStartObject(), nullptr);

    sculpt->SetStartPosition(XVector3(1, 2, 3));
    sculpt->SetMode(2);
    auto* copy = NodeCast<XSculptDeformer>(sculpt->Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(VRQTest::BodyOf(*copy), VRQTest::BodyOf(*sculpt));
}

TEST_F(SculptDeformerTest, JiggleSwitchesAndIndices) {
    XModel model;
    auto* jiggle = NodeCast<XJiggleDeformer>(model.CreateNode(120));
    jiggle->SetEnable(true);
    jiggle->SetPointIndices(VRQTest::ArrayOf<uint32_t>({3, 8}));
    std::string body = VRQTest::BodyOf(*jiggle);
    EXPECT_NE(body.find("\tenable 1\n"), std::string::npos);
    EXPECT_NE(body.find("\tpoint_indices 2 3 8\n"), std::string::npos);
    uint32_t base = 0;
    VRQTest::BareBodyOf<XDeformer>(model, jiggle->Name(), &base);
    EXPECT_EQ(jiggle->GetDataSize(), base + 45);

    XJiggleDeformer read(&model);
    // Both texts must be refused: this one gives a switch the value 2, the next announces
    // 4000000000 indices, which still fits 32 bits, and lists none.
    EXPECT_FALSE(VRQTest::ReadBody(read, "\taffected 0 \n\tenvelope_weight 1\n\tenable 1\n\tignore_transform 2\n"));
    EXPECT_FALSE(VRQTest::ReadBody(read, "\taffected 0 \n\tenvelope_weight 1\n\tenable 1\n\tignore_transform 0\n"
                                         "\tforce_along_normal 1\n\tforce_on_tangent 1\n\tmotion_multiplier 1\n"
                                         "\tstiffness 0.5\n\tdamping 0.5\n\tjiggle_weight 1\n\tdirection_bias 0\n"
                                         "\tpoint_indices 4000000000\n"));
}
