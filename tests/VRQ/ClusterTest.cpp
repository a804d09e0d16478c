/*
 * Checks the two weighted cluster kinds, which share a layout of joint id and index/weight pairs
 * but react differently when their driver goes away. Chunks are read from text and sent through
 * both file forms, then broken ones are read to check the result code and the source named in the
 * log. Other tests build clusters through setters and look at unequal lists, which drivers are
 * accepted, and what NodeDeath and PreDelete do with the driver's id.
 */
#include <cstring>

#include "TestSupport.h"

using namespace VRQ;
using VRQTest::LibraryTest;

namespace {
using VRQTest::kHeader;
} // namespace

class ClusterTest : public LibraryTest {};

TEST_F(ClusterTest, BothKindsShareOneLayoutAndNameTheirSource) {
    struct Case {
        const char* keyword;
        const char* source;
    };
    for (const Case& c : {Case{"CLUSTER", "[Cluster:"}, Case{"JOINT_CLUSTER", "[JointCluster:"}}) {
        SCOPED_TRACE(c.keyword);
        // The chunk defines only node 1 yet refers to 2 and 9, so ids without a matching node have
        // to survive the round trip too.
        std::string chunk = std::string(c.keyword) +
                            " c\n{\n\tid 1\n\taffected 1 2\n\tenvelope_weight 1\n\tjoint_id 9\n\t\tnum_weights 2\n"
                            "\t\t\t17 0.5\n\t\t\t3 1\n}\n";
        XModel model, back;
        EXPECT_TRUE(VRQTest::RoundTripsInBothForms(model, kHeader + chunk, chunk, TempPath("c.vrq"), back))
            << log.All();
        // Id, two counts, four values.
        XDeformer bare(&model);
        // The bare deformer gets the same name and affected list, so the size difference is the
        // cluster part alone: 4 for the id, 8 for the counts and 16 for two indices and two
        // weights, 28 in all.
        bare.SetName("c");
        ASSERT_TRUE(VRQTest::ReadBody(bare, "\taffected 1 2\n\tenvelope_weight 1\n"));
        EXPECT_EQ(model.FindNode(1u)->GetDataSize(), bare.GetDataSize() + 28);

        // Cleared before each logged failure so that a match can only come from the read that
        // follows.
        log.messages.clear();
        XModel bad;
        EXPECT_EQ(VRQTest::ReadText(bad, kHeader + c.keyword + " c\n{\n\tid 1\n\taffected 0 \n\tenvelope_weight 1\n"
                                                               "\tjoint 9\n\t\tnum_weights 0\n}\n"),
                  4);
        EXPECT_TRUE(log.Has(kLogError, std::string("Expected joint_id got joint ") + c.source)) << log.All();
        log.messages.clear();
        EXPECT_EQ(VRQTest::ReadText(bad, kHeader + c.keyword + " c\n{\n\tid 1\n\taffected 0 \n\tenvelope_weight 1\n"
                                                               "\tjoint_id 9\n\t\tnum_weight 0\n}\n"),
                  4);
        EXPECT_TRUE(log.Has(kLogError, std::string("Expected num_weights got num_weight ") + c.source)) << log.All();
        // The count fits in 32 unsigned bits but no pairs follow it, and the read has to end with
        // the same code 4 as a wrong key.
        EXPECT_EQ(VRQTest::ReadText(bad, kHeader + c.keyword + " c\n{\n\tid 1\n\taffected 0 \n\tenvelope_weight 1\n"
                                                               "\tjoint_id 9\n\t\tnum_weights 4000000000\n}\n"),
                  4);
    }
}

// The setters change one list each; text still gets one line per index.
TEST_F(ClusterTest, MissingWeightsAreWrittenAsZeroAndBinaryKeepsBothCounts) {
    XModel model;
    auto* cluster = NodeCast<XCluster>(model.CreateNode(117));
    cluster->SetIndices(VRQTest::ArrayOf<uint32_t>({4, 5, 6}));
    // One weight for three indices. The text count follows the indices and fills in 0 for 5 and 6,
    // while the binary body brings back three indices and a single weight.
    cluster->SetWeights(VRQTest::ArrayOf<float>({0.5f}));
    EXPECT_EQ(VRQTest::BodyOf(*cluster), "\taffected 0 \n\tenvelope_weight 1\n\tjoint_id 0\n\t\tnum_weights 3\n"
                                         "\t\t\t4 0.5\n\t\t\t5 0\n\t\t\t6 0\n");
    XCluster read(&model);
    ASSERT_TRUE(VRQTest::ReadBinaryBody(read, VRQTest::BinaryBodyOf(*cluster))) << log.All();
    XArray<uint32_t> indices;
    XArray<float> weights;
    read.GetIndices(indices);
    read.GetWeights(weights);
    EXPECT_EQ(indices.Size(), 3u);
    EXPECT_EQ(VRQTest::VectorOf(weights), std::vector<float>{0.5f});
    EXPECT_TRUE(VRQTest::SizesMatchBytes(model));
}

TEST_F(ClusterTest, DriversAreBonesOfTheSameModel) {
    XModel model, other;
    XBase* bone = model.CreateNode(86);
    XBase* mesh = model.CreateNode(28);
    auto* cluster = NodeCast<XCluster>(model.CreateNode(117));
    auto* joint = NodeCast<XJointCluster>(model.CreateNode(121));
    EXPECT_TRUE(cluster->SetInfluence(bone));
    EXPECT_EQ(cluster->GetInfluence(), bone);
    // This bone is the first node of its model, as the accepted one is of its own, so their ids
    // are equal and the id alone cannot tell them apart.
    EXPECT_FALSE(cluster->SetInfluence(other.CreateNode(86)));
    EXPECT_FALSE(joint->SetInfluenceJoint(mesh));
    EXPECT_TRUE(joint->SetInfluenceJoint(bone));
    EXPECT_EQ(joint->GetInfluenceJoint(), bone);
    // Null is accepted and clears the driver, leaving id 0.
    EXPECT_TRUE(cluster->SetInfluence(nullptr));
    EXPECT_EQ(cluster->GetInfluenceId(), 0u);
}

TEST_F(ClusterTest, OnlyTheClusterDependsOnItsDriver) {
    XModel model;
    XBase* bone = model.CreateNode(86);
    XBase* mesh = model.CreateNode(28);
    auto* cluster = NodeCast<XCluster>(model.CreateNode(117));
    auto* joint = NodeCast<XJointCluster>(model.CreateNode(121));
    // The casts give the braced list one element type; two different pointer types would not
    // compile here.
    for (XWeightedCluster* c : {static_cast<XWeightedCluster*>(cluster), static_cast<XWeightedCluster*>(joint)}) {
        c->AddAffected(mesh);
        c->AddAffected(model.CreateNode(28));
    }
    cluster->SetInfluence(bone);
    joint->SetInfluenceJoint(bone);
    // Both kinds keep the driver's id after its death and differ only in the result: false from
    // the cluster, true from the joint cluster.
    EXPECT_FALSE(cluster->NodeDeath(bone->GetId()));
    EXPECT_EQ(cluster->GetInfluenceId(), bone->GetId());
    EXPECT_TRUE(joint->NodeDeath(bone->GetId()));
    EXPECT_EQ(joint->GetInfluenceId(), bone->GetId());

    XIdSet ids;
    // Set explicitly both ways, so neither result depends on the model's default flags.
    model.GetDeleteFlags().Clear(kDeleteOwnedNodes);
    cluster->PreDelete(ids);
    joint->PreDelete(ids);
    EXPECT_TRUE(ids.empty());
    model.GetDeleteFlags().Set(kDeleteOwnedNodes);
    cluster->PreDelete(ids);
    joint->PreDelete(ids);
    // Only the driver is gathered, although both clusters also have affected meshes.
    EXPECT_EQ(ids, XIdSet{bone->GetId()});
    cluster->SetInfluence(nullptr);
    ids.clear();
    // The flag is still set, but a cluster without a driver has nothing to add.
    cluster->PreDelete(ids);
    EXPECT_TRUE(ids.empty());

    auto* copy = NodeCast<XJointCluster>(joint->Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetInfluenceId(), bone->GetId());
}
