/*
 * Sets up a leg of three joints with an IK handle, runs the exporter's chain pass and checks the
 * chunks, the messages and the state of the IK solvers. The usual path is to make the scene, call
 * Collect for the ids and then ExportChains, with LegChunk giving the expected text. The chains
 * live in the global list VRQ::IkChains, which is emptied when a core is destroyed. The last three
 * tests run whole exports and look at the file, the loaded model or the scene left behind.
 */
#include <string>

#include "ExportDriver.h"
#include "VRQ/IkChain.h"
#include "WriterFixture.h"
#include "converters/SceneFreeze.h"

namespace {

// A leg: hip, knee and ankle joints, the effector under the knee (kDriveEffector: driven
// by the ankle's translation), and a handle with a pole vector constraint aimed at
// poleTarget (kDrivePole: driving the handle). The constraint's first connections lead
// to the handle and the hip, which are no pole targets.
const char* const kLeg =
    "createNode joint -n hip; createNode joint -n knee -p hip; createNode joint -n ankle -p knee;"
    "createNode ikEffector -n effector1 -p knee;"
    "createNode ikRPsolver -n solver; setAttr solver.maxIterations 10; setAttr solver.tolerance 0.001;"
    "createNode ikHandle -n ikHandle1; connectAttr hip.message ikHandle1.startJoint;"
    "connectAttr effector1.message ikHandle1.endEffector; connectAttr solver.message ikHandle1.ikSolver;"
    "setAttr ikHandle1.priority 2; setAttr ikHandle1.weight 0.5; setAttr ikHandle1.poWeight 0.25;"
    "setAttr ikHandle1.stickiness 1; setAttr ikHandle1.poleVectorY 1; setAttr ikHandle1.poleVectorZ 0.5;"
    "createNode transform -n poleTarget; createNode poleVectorConstraint -n pole1 -p ikHandle1;"
    "connectAttr ikHandle1.parentMatrix[0] pole1.constraintParentInverseMatrix;"
    "connectAttr hip.translate pole1.constraintRotatePivot;"
    "connectAttr poleTarget.translate pole1.target[0].targetTranslate;"
    "connectAttr poleTarget.parentMatrix[0] pole1.target[0].targetParentMatrix;";
const char* const kDriveEffector = "connectAttr ankle.tx effector1.tx;";
const char* const kDrivePole = "connectAttr pole1.constraintTranslateX ikHandle1.poleVectorX;";

class IkChainWriterTest : public WriterTest {
protected:
    std::string ExportChains(bool expected = true) {
        return Written([](VRQ::ChunkWriter& w) { return w.ExportIkChains(); }, expected);
    }

    // The chunk of ikHandle1 with the settings of kLeg and the chain's ids.
    std::string LegChunk(const std::string& chain, int count) {
        // Each id is followed by a space, so `chain` must end in one too, as in "4 0 6 " with a
        // count of 3. An empty chain keeps the blank line and the two tabs.
        return "IK_CHAIN ikHandle1Chain\n{\n\tid " + std::to_string(R().IdOfName("ikHandle1Chain")) +
               "\n\thandle " + IdText("ikHandle1") +
               "\n\tpriority 2\n\tmax_iterations 10\n\tweight 0.5\n\tpoweight 0.25\n\ttolerance 0.001\n"
               "\tstickiness 1\n\tpole_vector 0 1 0.5\n\tpole_constraint " +
               IdText("poleTarget") + "\n\tchain " + std::to_string(count) + "\n\n\t\t" + chain + "\n}\n";
    }
};

TEST_F(IkChainWriterTest, AChainListsItsJointsUnexportedOnesAsZero) {
    mel(std::string(kLeg) + kDriveEffector + kDrivePole);
    // The collection exports every joint of a chain, so the registry is built by hand
    // here, as a selection that leaves the knee out would.
    Collect("-selective=1;-ik=0");
    // The chain has no node of its own, so its id is given by name: the handle's name with "Chain"
    // added. The loop below leaves out the knee, which therefore has no id.
    R().AssignId("ikHandle1Chain");
    for (const char* name : {"ikHandle1", "hip", "ankle", "poleTarget"}) R().RegisterTransform(Node(name));
    ASSERT_EQ(Id("knee"), 0);
    ASSERT_NE(R().IdOfName("ikHandle1Chain"), 0);
    // The solvers are put off here so that the check after the pass can see it turn them back on.
    mel("ikSystem -e -sol 0;");
    // The knee keeps its place as a 0, and the count stays 3 rather than 2.
    EXPECT_EQ(ExportChains(), LegChunk(IdText("hip") + " 0 " + IdText("ankle") + " ", 3));
    EXPECT_EQ(melInt("ikSystem -q -sol"), 1);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// With no joint driving effector1, the last entry is the effector itself, after its parent the
// knee: three entries again, but without the ankle.
TEST_F(IkChainWriterTest, TheEffectorEndsTheChainWhenNoTransformDrivesIt) {
    mel(std::string(kLeg) + kDrivePole);
    Collect("");
    EXPECT_EQ(ExportChains(), LegChunk(IdText("hip") + " " + IdText("knee") + " " + IdText("effector1") + " ", 3));
}

TEST_F(IkChainWriterTest, AnEndNotBelowTheStartGivesAnEmptyChain) {
    // The -f moves the startJoint connection from hip to spare, which is not among the parents of
    // the ankle. The pass still succeeds and writes the settings, with a count of 0 and no ids.
    mel(std::string(kLeg) + kDriveEffector + kDrivePole + "createNode joint -n spare; connectAttr -f spare.message ikHandle1.startJoint;");
    Collect("");
    EXPECT_EQ(ExportChains(), LegChunk("", 0));
}

TEST_F(IkChainWriterTest, WithoutPoleVectorConstraintThePoleVectorIsStillWritten) {
    // The constraint pole1 is in the scene but does not drive the handle, which is why
    // pole_constraint is 0. With poleVectorX unconnected, the 2 set by hand is the value written.
    mel(std::string(kLeg) + kDriveEffector + "setAttr ikHandle1.poleVectorX 2;");
    Collect("");
    const std::string text = ExportChains();
    EXPECT_NE(text.find("\tpole_vector 2 1 0.5\n\tpole_constraint 0\n"), std::string::npos) << text;
}

// The solvers go from 0 to 1 without a single chain, so the switch must not depend on finding a
// handle.
TEST_F(IkChainWriterTest, ASceneWithoutHandlesWritesNothingAndSwitchesTheSolversOn) {
    mel("createNode joint -n hip; ikSystem -e -sol 0;");
    Collect("");
    EXPECT_EQ(ExportChains(), "");
    EXPECT_EQ(melInt("ikSystem -q -sol"), 1);
}

// The list is global, so a second pass that added to what the first left there would write the
// chain twice. The list must still hold one record after both passes.
TEST_F(IkChainWriterTest, EachPassWritesEveryChainOnce) {
    mel(std::string(kLeg) + kDriveEffector + kDrivePole);
    Collect("");
    const std::string first = ExportChains();
    EXPECT_EQ(ExportChains(), first);
    EXPECT_EQ(VRQ::IkChains.size(), 1u);
    core.reset();
    EXPECT_TRUE(VRQ::IkChains.empty());
    core = std::make_unique<VRQ::ExporterCore>();
}

// The loose handle's error does not stop the pass, which still returns true. Its chunk comes out
// complete, with the settings at 0 and a chain of no entries.
TEST_F(IkChainWriterTest, AHandleThatCannotBeReadIsStillWrittenAndThePassGoesOn) {
    mel(std::string(kLeg) + kDriveEffector + kDrivePole + "createNode ikHandle -n loose;");
    Collect("");
    const std::string text = ExportChains();
    EXPECT_EQ(Errors(), std::vector<std::string>{"The handle has no start joint"});
    EXPECT_NE(text.find("IK_CHAIN looseChain\n{\n\tid " + std::to_string(R().IdOfName("looseChain")) + "\n\thandle " +
                        IdText("loose") +
                        "\n\tpriority 0\n\tmax_iterations 0\n\tweight 0\n\tpoweight 0\n\ttolerance 0\n\tstickiness 0\n"
                        "\tpole_vector 0 0 0\n\tpole_constraint 0\n\tchain 0\n\n\t\t\n}\n"),
              std::string::npos)
        << text;
}

// The chunk is named by the handle's partial path, namespace and all, with the id the
// collection gave that name.
TEST_F(IkChainWriterTest, ChunkNamesAreTheHandlesPartialPathsWithTheirNamespaces) {
    // Two handles share the name ikHandle1, so the path has to carry the parent to tell them
    // apart: armL|ikHandle1Chain and armR|ikHandle1Chain. The namespace rig: stays although
    // -stripNamespaces=1 is set.
    mel("createNode transform -n armL; createNode ikHandle -n ikHandle1 -p armL;"
        "createNode transform -n armR; createNode ikHandle -n ikHandle1 -p armR;"
        "createNode ikHandle -n \"rig:legHandle\";");
    Collect("-stripNamespaces=1");
    const std::string text = ExportChains();
    for (const char* name : {"armL|ikHandle1Chain", "armR|ikHandle1Chain", "rig:legHandleChain"}) {
        ASSERT_NE(R().IdOfName(name), 0) << name;
        EXPECT_NE(text.find(std::string("IK_CHAIN ") + name + "\n{\n\tid " + std::to_string(R().IdOfName(name)) + "\n"),
                  std::string::npos)
            << name << "\n"
            << text;
    }
}

// A record with no handle has an empty name, so the keyword is followed by "Chain" alone. The
// failure comes after the opening brace, which leaves the chunk without its lines and its closing
// brace.
TEST_F(IkChainWriterTest, ANullHandleFailsTheChunkWithTheHostsError) {
    const VRQ::IkChainRecord empty;
    const std::string text = Written([&](VRQ::ChunkWriter& w) { return w.WriteIkChain(empty); }, false);
    EXPECT_EQ(text, "IK_CHAIN Chain\n{\n");
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(IkChainWriterTest, ExportedChainsLoadWithTheirJointsAndPoleTarget) {
    mel(std::string(kLeg) + kDriveEffector + kDrivePole);
    ExportAndLoad("", [](VRQ::XModel& model) {
        auto* chain = Find<VRQ::XIkChain>(model, "ikHandle1Chain");
        ASSERT_NE(chain, nullptr);
        VRQ::XArray<VRQ::XBone*> joints;
        chain->GetChain(joints);
        ASSERT_EQ(joints.Size(), 3u);
        EXPECT_EQ(joints[0], model.FindNode("hip"));
        EXPECT_EQ(joints[2], model.FindNode("ankle"));
        EXPECT_EQ(chain->GetHandle(), model.FindNode("ikHandle1"));
        EXPECT_EQ(chain->GetPoleConstraint(), model.FindNode("poleTarget"));
        EXPECT_EQ(chain->GetMaxIterations(), 10u);
        EXPECT_EQ(chain->GetStickiness(), 1.0f);
    });
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// A selective export registers only what was chosen; the chain written anyway gets an
// id of its own instead of 0.
TEST_F(IkChainWriterTest, ASelectiveExportGivesTheChainAnId) {
    mel(std::string(kLeg) + kDriveEffector + kDrivePole);
    UseOptions(std::string(VRQ::kDefaultOptionString) + "-selective=1;-ascii=1");
    core->AddNode(Node("hip"));
    // Just the hip was chosen, so the chain has no id yet; the non-zero one read below must have
    // come from the export.
    ASSERT_EQ(R().IdOfName("ikHandle1Chain"), 0);
    const std::string path = Path("chosen.vrq");
    ASSERT_TRUE(core->ExportSelection(path));
    const int id = R().IdOfName("ikHandle1Chain");
    ASSERT_NE(id, 0);
    EXPECT_NE(ReadFile(path).find("IK_CHAIN ikHandle1Chain\n{\n\tid " + std::to_string(id) + "\n"), std::string::npos);
    VRQ::InitSdk();
    {
        VRQ::XModel model;
        ASSERT_EQ(model.Load(path), VRQ::kFileOk);
        auto* chain = Find<VRQ::XIkChain>(model, "ikHandle1Chain");
        ASSERT_NE(chain, nullptr);
        EXPECT_EQ(chain->GetId(), static_cast<uint32_t>(id));
    }
    VRQ::ReleaseSdk();
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// The driver freezes the scene for the shape and transform passes only: joints go to
// their bind pose unless -fbxskinfix, and the IK chains follow the transforms.
TEST_F(IkChainWriterTest, TheExportFreezesTheSceneAroundTheGeometryPassesOnly) {
    for (const char* fix : {"0", "1"}) {
        SCOPED_TRACE(fix);
        core.reset();
        vrqhost::resetScene();
        mel(std::string(kLeg) + kDriveEffector + kDrivePole + "setAttr knee.bindTranslate 1 2 3; setAttr knee.translate 5 5 5; ikSystem -e -sol 1;");
        UseOptions(std::string(VRQ::kDefaultOptionString) + "-fbxskinfix=" + fix);
        const std::string path = Path("leg.vrq");
        {
            // The exporter has its own block so that it is gone before the scene is read; the
            // checks below see the state it leaves behind.
            VRQ::ExporterCore exporter;
            ASSERT_TRUE(exporter.ExportAll(path));
        }
        // The knee stands at 5 and its bind pose at 1. With 0 the export moves it to the bind
        // pose, where it still is afterwards; with 1 it stays at 5.
        EXPECT_EQ(melString("getAttr knee.translateX"), fix[0] == '0' ? "1" : "5");
        EXPECT_EQ(melInt("ikSystem -q -sol"), 1);
        EXPECT_EQ(melInt("setState -q \"rigidbody\""), 1);
        const std::string text = ReadFile(path);
        const size_t chain = text.find("IK_CHAIN ikHandle1Chain");
        ASSERT_NE(chain, std::string::npos);
        // rfind gives the last match, so the chain must come after both chunks. A missing chunk
        // fails too, because npos is the largest value and no position is greater.
        EXPECT_GT(chain, text.rfind("JOINT ankle"));
        EXPECT_GT(chain, text.rfind("BONE poleTarget"));
    }
    core = std::make_unique<VRQ::ExporterCore>();
}

} // namespace
