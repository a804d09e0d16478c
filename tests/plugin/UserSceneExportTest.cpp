// A user's own scene script (tests/data/host/user_scene.mel), run in the host program with
// the exporter loaded and exported in both forms: what the file holds is what the script
// made: the placed props' channels and points, the arm's weights by height, the crate's
// texture placement and the ball's keyed values at given frames.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <MGlobal.h>
#include <vrqhost/Host.h>

#include "VRQ/AnimStream.h"
#include "VRQ/AnimationTake.h"
#include "VRQ/Bone.h"
#include "VRQ/Lambert.h"
#include "VRQ/PolygonMesh.h"
#include "VRQ/SkinCluster.h"
#include "VRQ/TexPlacement2D.h"
#include "VRQ/VRQ.h"

namespace {

class UserSceneExportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/vrq_userscene_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        const std::string scriptPath = std::string(VRQ_HOST_DATA) + "/user_scene.mel";
        // The host program runs the script and exports the whole scene in each form.
        std::string command = std::string(VRQ_HOST_RUN) + " -prefs " + folder_ + " -plugin " + VRQ_PLUGIN_MODULE +
                              " -command 'global string $userTexture = \"" + VRQ_SAMPLES + "/checker.png\";' -script " +
                              scriptPath;
        for (const char* ascii : {"1", "0"})
            command += std::string(" -command 'file -ea -typ \"VRQ Export\" -op \"-ascii=") + ascii +
                       ";-selective=0;-vrq_new_anims=1\" \"" + folder_ + "/user" + ascii + ".vrq\";'";
        command += " > " + folder_ + "/run.log 2>&1";
        ran_ = std::system(command.c_str()) == 0;
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    void SetUp() override {
        std::ifstream log(folder_ + "/run.log");
        std::stringstream text;
        text << log.rdbuf();
        ASSERT_TRUE(ran_) << text.str();
        VRQ::InitSdk();
    }
    void TearDown() override { VRQ::ReleaseSdk(); }

    // Each exported form loaded and handed to `check`.
    template <typename Check>
    void EachForm(Check check) {
        for (const char* ascii : {"1", "0"}) {
            SCOPED_TRACE(std::string("-ascii=") + ascii);
            VRQ::XModel model;
            ASSERT_EQ(model.Load(folder_ + "/user" + ascii + ".vrq"), VRQ::kFileOk);
            check(model);
        }
    }

    // The ball's sampled values of one attribute at a frame of the take (frames from 1).
    static std::vector<float> Sampled(VRQ::XModel& model, const char* attribute, int frame) {
        auto* take = dynamic_cast<VRQ::XAnimationTake*>(model.FindNode("user_scene"));
        VRQ::XBase* ball = model.FindNode("ball");
        if (!take || !ball) return {};
        for (const VRQ::XAnimNode* node : take->Nodes()) {
            if (model.FindNode(node->GetNodeId()) != ball) continue;
            for (const VRQ::XAnimAttr* attr : node->Attributes()) {
                if (attr->Name() != attribute) continue;
                for (VRQ::XAnimStream* stream : attr->Streams())
                    if (auto* sampled = dynamic_cast<VRQ::XSampledKeys*>(stream)) {
                        const uint32_t n = sampled->GetElementsPerSample();
                        const size_t at = static_cast<size_t>(frame - 1) * n;
                        if (at + n > sampled->Keys().Size()) return {};
                        return std::vector<float>(sampled->Keys().begin() + at, sampled->Keys().begin() + at + n);
                    }
            }
        }
        return {};
    }

    static std::string folder_;
    static bool ran_;
};
std::string UserSceneExportTest::folder_;
bool UserSceneExportTest::ran_ = false;

void ExpectVector(const VRQ::XVector3& v, float x, float y, float z, const char* what) {
    EXPECT_NEAR(v.x, x, 1e-5f) << what;
    EXPECT_NEAR(v.y, y, 1e-5f) << what;
    EXPECT_NEAR(v.z, z, 1e-5f) << what;
}

// move, rotate and xform placed the props; the group holds them and its own move.
TEST_F(UserSceneExportTest, ThePropsAreWhereTheScriptPlacedThem) {
    EachForm([](VRQ::XModel& model) {
        auto* crate = dynamic_cast<VRQ::XBone*>(model.FindNode("crate"));
        auto* ball = dynamic_cast<VRQ::XBone*>(model.FindNode("ball"));
        auto* post = dynamic_cast<VRQ::XBone*>(model.FindNode("post"));
        auto* props = dynamic_cast<VRQ::XBone*>(model.FindNode("props"));
        ASSERT_TRUE(crate && ball && post && props);
        EXPECT_EQ(crate->GetParent(), props);
        EXPECT_EQ(ball->GetParent(), props);
        ExpectVector(props->GetTranslate(false), 0, 0, -5, "props");
        ExpectVector(crate->GetTranslate(false), 3, 1, 0, "crate");
        const float half = static_cast<float>(std::sin(std::acos(-1.0) / 8));  // a quarter turn about Y halved
        const VRQ::XQuaternion& turn = crate->GetRotation(false);
        EXPECT_NEAR(std::fabs(turn.y), half, 1e-5f);
        EXPECT_NEAR(turn.x, 0, 1e-6f);
        EXPECT_NEAR(turn.z, 0, 1e-6f);
        ExpectVector(ball->GetTranslate(false), -2, 0.5f, 1, "ball");
        ExpectVector(post->GetTranslate(false), 0, 2, 0, "post");
        // The crate's points are the 2 x 2 x 2 box the script asked for, about its own origin.
        auto* shape = dynamic_cast<VRQ::XPolygonMesh*>(model.FindNode("crateShape"));
        ASSERT_NE(shape, nullptr);
        ASSERT_EQ(shape->GetNumPoints(), 8u);
        for (const VRQ::XVector3& p : shape->GetPoints()) {
            EXPECT_NEAR(std::fabs(p.x), 1, 1e-6f);
            EXPECT_NEAR(std::fabs(p.y), 1, 1e-6f);
            EXPECT_NEAR(std::fabs(p.z), 1, 1e-6f);
        }
        auto* post_shape = dynamic_cast<VRQ::XPolygonMesh*>(model.FindNode("postShape"));
        ASSERT_NE(post_shape, nullptr);
        EXPECT_EQ(post_shape->GetNumPoints(), 42u);
    });
}

// The loop gave every point of the arm joint2's share by its height: 0 at the foot, 1 on top.
TEST_F(UserSceneExportTest, TheArmWeighsOnTheChainByHeight) {
    EachForm([](VRQ::XModel& model) {
        auto* skin = dynamic_cast<VRQ::XSkinCluster*>(model.FindNode("armSkin"));
        auto* arm = dynamic_cast<VRQ::XPolygonMesh*>(model.FindNode("armShape"));
        ASSERT_TRUE(skin && arm);
        VRQ::XArray<VRQ::XBone*> bones;
        skin->GetInfluences(bones);
        ASSERT_EQ(bones.Size(), 2u);
        ASSERT_TRUE(bones[0] && bones[1]);
        EXPECT_EQ(bones[0]->Name(), "joint1");
        EXPECT_EQ(bones[1]->Name(), "joint2");
        ASSERT_EQ(skin->GetNumPoints(), arm->GetNumPoints());
        for (uint32_t i = 0; i < arm->GetNumPoints(); ++i) {
            // The arm stands 2 up: its points run from -2 to 2 about its origin, 0 to 4 in the world.
            const float wanted = (arm->GetPoints()[i].y + 2) / 4;
            float upper = 0, total = 0;
            for (const VRQ::XSkinWeight& pair : skin->Points()[i]) {
                total += pair.weight;
                if (pair.influence == 1) upper += pair.weight;
            }
            EXPECT_NEAR(upper, wanted, 1e-5f) << "point " << i;
            EXPECT_NEAR(total, 1, 1e-5f) << "point " << i;
        }
    });
}

// The ball was keyed at frames 1 and 24 after a relative move of 2 3 0 and a quarter turn.
TEST_F(UserSceneExportTest, TheBallsKeyedValuesAtGivenFrames) {
    EachForm([](VRQ::XModel& model) {
        struct Frame {
            int frame;
            float tx;
        } frames[] = {{1, -2}, {12, -2 + 2 * 11 / 23.0f}, {24, 0}};
        for (const Frame& f : frames) {
            const std::vector<float> t = Sampled(model, "translate", f.frame);
            ASSERT_EQ(t.size(), 3u) << "frame " << f.frame;
            EXPECT_NEAR(t[0], f.tx, 1e-4f) << "frame " << f.frame;
            EXPECT_NEAR(t[2], 1, 1e-5f) << "frame " << f.frame;
        }
        EXPECT_NEAR(Sampled(model, "translate", 24)[1], 3.5f, 1e-5f);
        // The quarter turn about Y, halfway through at frame 12.5: at frame 24 the whole of it.
        const std::vector<float> q = Sampled(model, "rotation", 24);
        ASSERT_EQ(q.size(), 4u);
        EXPECT_NEAR(std::fabs(q[1]), std::sqrt(0.5f), 1e-5f);
    });
}

TEST_F(UserSceneExportTest, KeyTangentsShapeTheExportedValues) {
    EachForm([](VRQ::XModel& model) {
        // The height steps: it holds its first key until the last.
        EXPECT_NEAR(Sampled(model, "translate", 12)[1], 0.5f, 1e-5f);
        EXPECT_NEAR(Sampled(model, "translate", 23)[1], 0.5f, 1e-5f);
    });
}

TEST_F(UserSceneExportTest, KeysWithoutAttributesKeyEveryChannel) {
    EachForm([](VRQ::XModel& model) {
        const std::vector<float> q = Sampled(model, "rotation", 12);
        ASSERT_EQ(q.size(), 4u) << "the rotation is keyed, so sampled";
        const float half = static_cast<float>(std::acos(-1.0) / 2 * 11 / 23 / 2);
        EXPECT_NEAR(std::fabs(q[1]), std::sin(half), 1e-4f);
    });
}

TEST_F(UserSceneExportTest, TheCratesTextureIsPlacedByItsPlace2dTexture) {
    EachForm([](VRQ::XModel& model) {
        auto* place = dynamic_cast<VRQ::XTexPlacement2D*>(model.FindNode("crateTexPlace"));
        ASSERT_NE(place, nullptr);
        EXPECT_FLOAT_EQ(place->GetRepeatU(), 2);
        EXPECT_FLOAT_EQ(place->GetRepeatV(), 2);
        // The file texture comes back as its placement's 2D texture, with the image it reads.
        EXPECT_NE(dynamic_cast<VRQ::XLambert*>(model.FindNode("crateMat")), nullptr);
        EXPECT_EQ(model.TextureRecords().Size(), 1u);
    });
}

TEST_F(UserSceneExportTest, TwoJointCallsMakeJointsNamedInTheScene) {
    EachForm([](VRQ::XModel& model) {
        auto* upper = dynamic_cast<VRQ::XBone*>(model.FindNode("joint2"));
        ASSERT_NE(upper, nullptr);
        ASSERT_NE(upper->GetParent(), nullptr);
        EXPECT_EQ(upper->GetParent()->Name(), "joint1");
        ExpectVector(upper->GetTranslate(false), 0, 4, 0, "joint2");
    });
}

}  // namespace
