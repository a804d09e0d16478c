// IK chains: the five-line text layout, both forms, the chain and bone
// references, deleting and copying.
#include "TestSupport.h"

#include "VRQ/Bone.h"
#include "VRQ/IkChain.h"

using namespace VRQ;
using VRQTest::BodyOf;
using VRQTest::LibraryTest;
using VRQTest::ReadBody;
using VRQTest::ReadText;
using VRQTest::kHeader;

class IkChainTest : public LibraryTest {};

namespace {

// A root, its child and the child's child, then an IK chain.
struct Arm {
    // Builds the bone line joints[0] > joints[1] > joints[2] that SetChain asks for. The chain
    // node starts empty, so a test decides itself which joints go in.
    Arm() {
        for (XBone*& joint : joints) joint = NodeCast<XBone>(model.CreateNode(87));
        joints[0]->AddChild(joints[1]);
        joints[1]->AddChild(joints[2]);
        chain = NodeCast<XIkChain>(model.CreateNode(23));
    }
    XModel model;
    XBone* joints[3];
    XIkChain* chain;
};

} // namespace

TEST_F(IkChainTest, NewChainWritesItsDefaults) {
    XModel model;
    XBase* chain = model.CreateNode(23);
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(BodyOf(*chain),
              "\thandle 0\n\tpriority 1\n\tmax_iterations 2147483647\n"
              "\tweight 1\tpoweight 1\ttolerance 1e-05\tstickiness 0\tpole_vector 0 0 0\n"
              "\tpole_constraint 0\tchain 0\n\t\t\n");
    // A plain node of the same name has the same name bytes, so the difference is what the IK
    // fields alone take: ten 4-byte values before the chain (handle, priority, max_iterations,
    // weight, poweight, tolerance, stickiness and the three of pole_vector) make 40, and
    // pole_constraint and the chain count add 8, giving 48.
    XBase bare(&model);
    bare.SetName(chain->Name());
    EXPECT_EQ(chain->GetDataSize(), bare.GetDataSize() + 48);
    EXPECT_EQ(chain->HasFn(23), chain);
    EXPECT_EQ(chain->HasFn(86), nullptr);
}

TEST_F(IkChainTest, ThreeJointChainRoundTripsInBothForms) {
    // Ids 2 to 6 belong to no node in this text. The references must come back as read, which
    // shows that the chain keeps ids and does not need their nodes to load.
    const std::string chunks =
        "IK_CHAIN ik\n{\n\tid 1\n\thandle 5\n\tpriority -2\n\tmax_iterations 40\n"
        "\tweight 0.5\tpoweight 0.25\ttolerance 0.001\tstickiness 1\tpole_vector 0 1 0\n"
        "\tpole_constraint 6\tchain 3\n\t\t2 3 4 \n}\n";
    XModel model, back;
    ASSERT_TRUE(VRQTest::RoundTripsInBothForms(model, kHeader + chunks, chunks, TempPath("ik.vrq"), back))
        << log.All();
    auto* chain = NodeCast<XIkChain>(back.FindNode("ik"));
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->GetPriority(), -2);
    EXPECT_EQ(chain->GetStickiness(), 1.0f);
    EXPECT_EQ(chain->ChainIds().Size(), 3u);
    EXPECT_EQ(chain->GetDataSize(), back.FindNode("ik")->GetDataSize());
}

TEST_F(IkChainTest, LayoutDoesNotMatterToTheReader) {
    // The same keys, once one to a line in lower case and once in a single upper-case line. Key
    // order still counts, but case and line breaks do not. Stickiness 2 must arrive as 2, not cut
    // down to 1.
    const char* const texts[] = {
        "handle 5\npriority 1\nmax_iterations 9\nweight 1\npoweight 1\ntolerance 0.5\nstickiness 2\n"
        "pole_vector 0 1 0\npole_constraint 0\nchain 2\n7\n8\n",
        "HANDLE 5 PRIORITY 1 MAX_ITERATIONS 9 WEIGHT 1 POWEIGHT 1 TOLERANCE 0.5 STICKINESS 2 POLE_VECTOR 0 1 0 "
        "POLE_CONSTRAINT 0 CHAIN 2 7 8",
    };
    for (const char* text : texts) {
        XModel model;
        XIkChain chain(&model);
        ASSERT_TRUE(ReadBody(chain, text)) << text << log.All();
        EXPECT_EQ(chain.GetMaxIterations(), 9u);
        EXPECT_EQ(chain.GetStickiness(), 2.0f);
        EXPECT_EQ(chain.GetPoleVector(), XVector3(0, 1, 0));
        ASSERT_EQ(chain.ChainIds().Size(), 2u);
        EXPECT_EQ(chain.ChainIds()[1], 8u);
    }
}

TEST_F(IkChainTest, FailuresNameTheKeyAndStopCleanly) {
    struct Case {
        const char* text;
        const char* error;
    };
    // A null error means that just the refusal is checked. The third case promises 3000000000 ids
    // and gives two, so the count in the text cannot be taken at its word.
    const Case cases[] = {
        {"handle 1 priority 1 max_iterations 1 weight 1 tolerance 1", "Expected poweight got tolerance [IkChain:"},
        {"handle 1 priority 1 max_iterations 1 weight 1 poweight 1 tolerance 1 stickiness 0 pole_vector 0 0 0 "
         "chain 0",
         "Expected pole_constraint got chain [IkChain:"},
        {"handle 1 priority 1 max_iterations 1 weight 1 poweight 1 tolerance 1 stickiness 0 pole_vector 0 0 0 "
         "pole_constraint 0 chain 3000000000 1 2",
         nullptr},
        {"handle 1 priority 1 max_iterations -1", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        log.messages.clear();
        XModel model;
        XIkChain chain(&model);
        EXPECT_FALSE(ReadBody(chain, c.text));
        if (c.error) {
            EXPECT_TRUE(log.Has(kLogError, c.error)) << log.All();
        }
    }

    Arm arm;
    ASSERT_TRUE(arm.chain->SetChain(VRQTest::ArrayOf<XBone*>({arm.joints[0], arm.joints[1]})));
    const std::string bytes = VRQTest::BinaryBodyOf(*arm.chain);
    // The body lacks the 8-byte chunk header that GetDataSize counts.
    ASSERT_EQ(bytes.size() + 8, arm.chain->GetDataSize());
    // The last 56 bytes are the IK part: 48 fixed bytes and two ids of 4. The cuts start right
    // before it and move on a byte at a time, so a file ending inside any of its fields must fail
    // to read.
    for (size_t cut = bytes.size() - 56; cut < bytes.size(); ++cut) {
        XIkChain read(&arm.model);
        EXPECT_FALSE(VRQTest::ReadBinaryBody(read, bytes.substr(0, cut))) << cut;
    }
    std::string huge = bytes;
    // The last 12 bytes are the chain count and two ids. Setting the high byte of the
    // little-endian count turns 2 into 0x40000002. Times 4 bytes that is 2^32 + 8, which in 32
    // bits wraps to 8, just the size of the ids present, so a size check done in 32 bits would let
    // it through.
    huge[bytes.size() - 12 + 3] = '\x40';
    XIkChain read(&arm.model);
    EXPECT_FALSE(VRQTest::ReadBinaryBody(read, huge));
    EXPECT_TRUE(log.Has(kLogError, "XFileIO::DoData : expected to read/write"));
}

TEST_F(IkChainTest, ChainAndBoneReferences) {
    Arm arm;
    XIkChain& chain = *arm.chain;
    // Joints must run from parent to child without a gap: the reversed order is refused, and so is
    // going from joints[0] to joints[2] past the joint between them. A refused call leaves the
    // chain as it was, here empty.
    EXPECT_FALSE(chain.SetChain(VRQTest::ArrayOf<XBone*>({arm.joints[2], arm.joints[1], arm.joints[0]})));
    EXPECT_FALSE(chain.SetChain(VRQTest::ArrayOf<XBone*>({arm.joints[0], arm.joints[2]})));
    EXPECT_TRUE(chain.ChainIds().Empty());
    ASSERT_TRUE(chain.SetChain(VRQTest::ArrayOf<XBone*>({arm.joints[0], arm.joints[1], arm.joints[2]})));
    XArray<XBone*> read;
    chain.GetChain(read);
    ASSERT_EQ(read.Size(), 3u);
    EXPECT_EQ(read[2], arm.joints[2]);

    XModel other;
    // The handle must come from the chain's own model, and belonging to that model is not enough:
    // its node of type 28 is refused as well.
    EXPECT_FALSE(chain.SetHandle(other.CreateNode(86)));
    EXPECT_FALSE(chain.SetHandle(arm.model.CreateNode(28)));
    EXPECT_TRUE(chain.SetHandle(arm.joints[2]));
    EXPECT_TRUE(chain.SetPoleConstraint(arm.joints[1]));
    EXPECT_EQ(chain.GetHandle(), arm.joints[2]);

    // A dying joint leaves the chain; the handle and pole constraint clear.
    EXPECT_TRUE(chain.NodeDeath(arm.joints[1]->GetId()));
    EXPECT_EQ(chain.ChainIds().Size(), 2u);
    EXPECT_EQ(chain.GetPoleConstraint(), nullptr);
    EXPECT_TRUE(chain.NodeDeath(arm.joints[2]->GetId()));
    EXPECT_EQ(chain.GetHandle(), nullptr);
    EXPECT_EQ(chain.ChainIds().Size(), 1u);
    EXPECT_TRUE(chain.SetChain(XArray<XBone*>()));
    // An empty chain still writes its id line, holding just the two tabs.
    EXPECT_NE(BodyOf(chain).find("\tchain 0\n\t\t\n"), std::string::npos);
}

TEST_F(IkChainTest, CopiesTakeEveryValue) {
    Arm arm;
    XIkChain& chain = *arm.chain;
    chain.SetChain(VRQTest::ArrayOf<XBone*>({arm.joints[0], arm.joints[1]}));
    chain.SetHandle(arm.joints[1]);
    chain.SetTolerance(0.5f);
    chain.SetPriority(-3);
    chain.SetPoleVector(XVector3(1, 2, 3));
    auto* copy = NodeCast<XIkChain>(chain.Clone());
    ASSERT_NE(copy, nullptr);
    // The body text starts at the handle and leaves out name and id, so a copy can be compared by
    // it even where those differ. The handle and chain must name the same joints as in the source.
    EXPECT_EQ(BodyOf(*copy), BodyOf(chain));
}
