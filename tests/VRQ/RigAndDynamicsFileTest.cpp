// A scene file laid out as the exporter writes IK chains, constraints,
// particles, fields and emitters: it loads, converts to binary and back, and
// the links between particles, fields and emitters are rebuilt in both forms.
#include "TestSupport.h"

#include "VRQ/Emitter.h"
#include "VRQ/Field.h"
#include "VRQ/IkChain.h"
#include "VRQ/ParticleShape.h"
#include "VRQ/PoleVectorConstraint.h"

using namespace VRQ;
using VRQTest::LibraryTest;

// Loads one exported scene, saves it as binary, loads that into a second model and puts both
// models through the same checks. The text of the two models is compared first, which catches any
// value lost on the way through binary. The loop then follows the pointers between nodes, which
// the text shows only as references.
class RigAndDynamicsFileTest : public LibraryTest {};

TEST_F(RigAndDynamicsFileTest, ExportedTextLoadsAndConverts) {
    XModel model, back;
    ASSERT_EQ(model.Load(VRQTest::DataPath("rig_and_dynamics.vrq")), 0) << log.All();
    EXPECT_FALSE(log.Has(kLogError, "")) << log.All();
    // Every reference of the exporter's text reaches a node of its kind.
    EXPECT_FALSE(log.Has(kLogWarning, "names")) << log.All();
    const std::string text = VRQTest::ChunksOf(model);
    // The steps before the loop use ASSERT because a model that did not load would make the checks
    // in it meaningless.
    ASSERT_EQ(VRQTest::BinaryRoundTrip(model, TempPath("rig.vrq"), back), 0) << log.All();
    EXPECT_EQ(VRQTest::ChunksOf(back), text);
    EXPECT_TRUE(VRQTest::SizesMatchBytes(model));
    EXPECT_TRUE(VRQTest::SizesMatchBytes(back));

    // Nodes are looked up in the model under test, so a link in the second model that led back
    // into the first would fail the pointer comparisons.
    for (XModel* loaded : {&model, &back}) {
        auto* chain = NodeCast<XIkChain>(loaded->FindNode("ikHandle1Chain"));
        ASSERT_NE(chain, nullptr);
        XArray<XBone*> joints;
        chain->GetChain(joints);
        // The size is checked before joints[2] is read. The order matters as well: joint3 has to
        // come last of the three.
        ASSERT_EQ(joints.Size(), 3u);
        EXPECT_EQ(joints[2], loaded->FindNode("joint3"));
        EXPECT_EQ(chain->GetStickiness(), 0.0f);
        EXPECT_EQ(chain->GetPoleConstraint(), loaded->FindNode("ikHandle1_poleVectorConstraint1"));
        auto* pole = NodeCast<XPoleVectorConstraint>(chain->GetPoleConstraint());
        ASSERT_NE(pole, nullptr);
        // The link is followed both ways: the chain gives its pole constraint, and that constraint
        // must act on the handle of the same chain.
        EXPECT_EQ(pole->GetConstrained(), chain->GetHandle());
        EXPECT_EQ(pole->GetTarget(0), loaded->FindNode("locator1"));

        auto* particles = NodeCast<XParticleShape>(loaded->FindNode("particleShape1"));
        ASSERT_NE(particles, nullptr);
        EXPECT_EQ(particles->GetParticleType(), uint32_t(kParticleMultiPoint));
        XArray<XBase*> emitters;
        particles->GetEmitters(emitters);
        ASSERT_EQ(emitters.Size(), 1u);
        EXPECT_EQ(emitters[0], loaded->FindNode("emitter1"));
        for (const char* name : {"airField1", "turbulenceField1"}) {
            auto* field = NodeCast<XField>(loaded->FindNode(name));
            ASSERT_NE(field, nullptr) << name;
            // Each field must list the particle shape once; a link rebuilt twice would show up in
            // the shape count.
            EXPECT_EQ(field->GetShape(0), particles) << name;
            EXPECT_EQ(field->GetNumShapes(), 1u) << name;
            EXPECT_EQ(field->GetVolumeType(), uint32_t(kFieldVolumeCube));
        }
        // The particle shape hands out its emitters as XBase pointers, so the emitter type can be
        // read only after a cast.
        EXPECT_EQ(NodeCast<XEmitter>(emitters[0])->GetEmitterType(), uint32_t(kEmitDirectional));
    }
}
