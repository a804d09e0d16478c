// Scenes built with the host's creation commands export, load in the format library and
// convert to binary.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include <MGlobal.h>
#include <vrqhost/Host.h>

#include "VRQ/AnimStream.h"
#include "VRQ/AnimationTake.h"
#include "VRQ/Bone.h"
#include "VRQ/Cluster.h"
#include "VRQ/IkChain.h"
#include "VRQ/PolygonMesh.h"
#include "VRQ/SkinCluster.h"
#include "VRQ/VRQ.h"

namespace {

class MelFixtureExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        vrqhost::resetScene();
        char pattern[] = "/tmp/vrq_melfix_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        vrqhost::setPreferencesFolder(folder);
        ASSERT_TRUE(vrqhost::loadPlugin(VRQ_PLUGIN_MODULE));
        VRQ::InitSdk();
    }
    void TearDown() override {
        VRQ::ReleaseSdk();
        MGlobal::executeCommand("vrqTerminate");
        vrqhost::unloadPlugin(VRQ_PLUGIN_MODULE);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    // Exports the scene to `name` in the form `ascii` ("1" text, "0" binary) and loads it.
    void ExportAndLoad(const std::string& name, const char* ascii, VRQ::XModel& model, const char* options = "") {
        const std::string path = folder + "/" + name + ascii + ".vrq";
        const std::string command = "file -ea -typ \"VRQ Export\" -op \"-ascii=" + std::string(ascii) + options + "\" \"" + path + "\"";
        ASSERT_TRUE(MGlobal::executeCommand(MString(command.c_str())));
        ASSERT_EQ(model.Load(path), VRQ::kFileOk);
    }
    // Exports the scene in the text form, then in the binary form the exporter converts it
    // to, and hands each loaded model to `check`; stops at an export or load that fails.
    void ExportEachForm(const std::string& name, const std::function<void(VRQ::XModel&)>& check, const char* options = "") {
        for (const char* ascii : {"1", "0"}) {
            SCOPED_TRACE(std::string("-ascii=") + ascii);
            VRQ::XModel model;
            ExportAndLoad(name, ascii, model, options);
            if (HasFatalFailure()) return;
            check(model);
        }
    }
    std::string folder;
};

// Each fixture with the nodes its export must hold (the light transforms stand for the
// lights until the exporter writes light shapes).
struct Fixture {
    const char* file;
    std::vector<const char*> nodes;
    const char* options = "";                 // export options besides -ascii
    const char* mesh = nullptr;               // a mesh whose vertex sets are checked
    std::vector<const char*> indexSetNames{};  // the sets its texture and colour data name
};
const Fixture kFixtures[] = {
    {"poly_primitives.mel", {"box", "boxShape", "pPlaneShape1", "ballShape"}},
    {"shading_sets.mel", {"crateShape", "floorShape"}},
    {"lights_joints.mel", {"sun", "bulb", "spot"}},
    {"mesh_sets.mel", {"globeShape", "tileShape"}, ";-vtxuvs=1;-vtxcolours=1", "globeShape", {"map1", "decal", "paint"}},
    {"nurbs.mel", {"pathShape", "hoopShape", "sheetShape", "domeShape"}},
    {"animated_transform.mel", {"bouncer", "bouncerShape"}},
    {"instances.mel", {"crate", "crateTwin", "crateCopy", "crate|crateShape", "crateShape1"}},
    {"materials.mel",
     {"lambertMat", "blinnMat", "phongMat", "phongEMat", "anisotropicMat", "layeredShaderMat", "surfaceShaderMat",
      "useBackgroundMat", "rampShaderMat", "ballBump", "woodLayers", "skyCube", "skyBall", "skyPlace", "fogBox",
      "fogCone", "fogBall"}},
};

TEST_F(MelFixtureExportTest, ExportsLoadAndConvertToBinary) {
    for (auto& f : kFixtures) {
        SCOPED_TRACE(f.file);
        vrqhost::resetScene();
        ASSERT_TRUE(vrqhost::runScript(std::string(VRQ_HOST_DATA) + "/" + f.file));
        ExportEachForm("scene", [&](VRQ::XModel& model) {
            for (auto* name : f.nodes) EXPECT_NE(model.FindNode(name), nullptr) << name;
            if (!f.mesh) return;
            auto* mesh = dynamic_cast<VRQ::XPolygonMesh*>(model.FindNode(f.mesh));
            ASSERT_NE(mesh, nullptr);
            std::vector<std::string> named;
            for (auto* set : mesh->GetVertexSets())
                if (set->GetUsage() == uint32_t(VRQ::XVertexSetUsage::kTexCoord) || set->GetUsage() == uint32_t(VRQ::XVertexSetUsage::kColour))
                    named.push_back(set->IndexSetName());
            EXPECT_EQ(named, std::vector<std::string>(f.indexSetNames.begin(), f.indexSetNames.end()));
        }, f.options);
        if (HasFatalFailure()) return;
    }
}

}  // namespace

// The leg the rig commands build: the chain names its three joints and the pole vector
// constraint's target, in the text form and in the binary form converted from it.
TEST_F(MelFixtureExportTest, AnIkLegNamesItsJointsAndPoleTarget) {
    ASSERT_TRUE(vrqhost::runScript(std::string(VRQ_HOST_DATA) + "/rig.mel"));
    ExportEachForm("leg", [](VRQ::XModel& model) {
        auto* chain = dynamic_cast<VRQ::XIkChain*>(model.FindNode("legIkChain"));
        ASSERT_NE(chain, nullptr);
        VRQ::XArray<VRQ::XBone*> joints;
        chain->GetChain(joints);
        std::vector<std::string> names;
        for (unsigned i = 0; i < joints.Size(); ++i) names.push_back(joints[i] ? joints[i]->Name() : "");
        EXPECT_EQ(names, (std::vector<std::string>{"hip", "knee", "ankle"}));
        ASSERT_NE(chain->GetPoleConstraint(), nullptr);
        EXPECT_EQ(chain->GetPoleConstraint()->Name(), "kneeGoal");
    });
}

// The host fixture of an instanced shape under a cluster: the cluster comes back driven by
// its handle, on the shape's first placement, with the points its set lists.
TEST_F(MelFixtureExportTest, TheInstancedSceneExportsItsClusterWithItsHandle) {
    ASSERT_TRUE(vrqhost::runScript(std::string(VRQ_HOST_DATA) + "/instanced_scene.mel"));
    ExportEachForm("instanced", [](VRQ::XModel& model) {
        auto* cluster = dynamic_cast<VRQ::XCluster*>(model.FindNode("cluster1"));
        ASSERT_NE(cluster, nullptr);
        ASSERT_NE(cluster->GetInfluence(), nullptr);
        EXPECT_EQ(cluster->GetInfluence()->Name(), "cluster1Handle");
        ASSERT_EQ(cluster->GetNumAffected(), 1u);
        ASSERT_NE(cluster->GetAffected(0), nullptr);
        EXPECT_EQ(cluster->GetAffected(0)->Name(), "grpA|pCubeShape1");
        VRQ::XArray<uint32_t> points;
        cluster->GetIndices(points);
        EXPECT_EQ(std::vector<uint32_t>(points.begin(), points.end()), (std::vector<uint32_t>{0, 1, 3}));
    });
}

namespace {

// Fixtures of the rig, dynamics, light and camera commands with the chunk each named node
// must come back as, by its format type.
struct ChunkFixture {
    const char* file;
    std::vector<std::pair<const char*, int>> chunks;
};
const ChunkFixture kChunkFixtures[] = {
    {"deformers.mel",
     {{"bodySkin", VRQ::XSkinCluster::kTypeId},
      {"sheetCluster", VRQ::XCluster::kTypeId},
      {"sheetClusterSet", VRQ::XObjectSet::kTypeId},
      {"ballBlend", VRQ::XBlendShape::kTypeId},
      {"crateFfd", VRQ::XFFD::kTypeId},
      {"crateFfdLatticeShape", VRQ::XLattice::kTypeId},
      {"crateFfdBaseShape", VRQ::XBaseLattice::kTypeId},
      {"clothWire", VRQ::XWireDeformer::kTypeId},
      {"ropeBaseWireShape", VRQ::XNurbsCurve::kTypeId},
      {"tailJiggle", VRQ::XJiggleDeformer::kTypeId},
      {"boxWrap", VRQ::XWrapDeformer::kTypeId},
      {"dent", VRQ::XSculptDeformer::kTypeId},
      {"bend1HandleShape", VRQ::XNonLinearBend::kTypeId},
      {"flare1HandleShape", VRQ::XNonLinearFlare::kTypeId},
      {"sine1HandleShape", VRQ::XNonLinearSine::kTypeId},
      {"squash1HandleShape", VRQ::XNonLinearSquash::kTypeId},
      {"twist1HandleShape", VRQ::XNonLinearTwist::kTypeId},
      {"wave1HandleShape", VRQ::XNonLinearWave::kTypeId}}},
    {"rig.mel",
     {{"legIkChain", VRQ::XIkChain::kTypeId},
      {"pointFollower_pointConstraint1", VRQ::XPointConstraint::kTypeId},
      {"orientFollower_orientConstraint1", VRQ::XOrientConstraint::kTypeId},
      {"aimFollower_aimConstraint1", VRQ::XAimConstraint::kTypeId},
      {"scaleFollower_scaleConstraint1", VRQ::XScaleConstraint::kTypeId},
      {"parentFollower_parentConstraint1", VRQ::XParentConstraint::kTypeId},
      {"rider_geometryConstraint1", VRQ::XGeometryConstraint::kTypeId},
      {"leaner_normalConstraint1", VRQ::XNormalConstraint::kTypeId},
      {"train_tangentConstraint1", VRQ::XTangentConstraint::kTypeId}}},
    {"dynamics.mel",
     {{"dustShape", VRQ::XParticleShape::kTypeId},
      {"spout", VRQ::XEmitter::kTypeId},
      {"floorEmitter", VRQ::XEmitter::kTypeId},
      {"wind", VRQ::XAir::kTypeId},
      {"brake", VRQ::XDrag::kTypeId},
      {"fall", VRQ::XGravity::kTypeId},
      {"pull", VRQ::XNewton::kTypeId},
      {"push", VRQ::XRadial::kTypeId},
      {"shake", VRQ::XTurbulence::kTypeId},
      {"flow", VRQ::XUniform::kTypeId},
      {"swirl", VRQ::XVortex::kTypeId},
      {"column", VRQ::XVolumeAxis::kTypeId}}},
    {"lights_camera.mel",
     {{"panelShape", VRQ::XAreaLight::kTypeId},
      {"glowShape", VRQ::XVolumeLight::kTypeId},
      {"shotShape", VRQ::XCamera::kTypeId}}},
};

TEST_F(MelFixtureExportTest, RigsDynamicsLightsAndCamerasExportTheirChunksInBothForms) {
    for (auto& f : kChunkFixtures) {
        SCOPED_TRACE(f.file);
        vrqhost::resetScene();
        ASSERT_TRUE(vrqhost::runScript(std::string(VRQ_HOST_DATA) + "/" + f.file));
        ExportEachForm("chunks", [&](VRQ::XModel& model) {
            for (auto& [name, type] : f.chunks) {
                VRQ::XBase* node = model.FindNode(name);
                ASSERT_NE(node, nullptr) << name;
                EXPECT_EQ(node->ApiType(), type) << name;
            }
        });
        if (HasFatalFailure()) return;
    }
}

}  // namespace

// A user's scene script: the box's points, its skin weights on the two joints the two joint
// calls made, its material, and the keys set without naming attributes, at given frames.
TEST_F(MelFixtureExportTest, AUsersSceneExportsThePointsWeightsAndKeysItMade) {
    ASSERT_TRUE(vrqhost::runScript(std::string(VRQ_HOST_DATA) + "/crate_rig.mel"));
    ExportEachForm("user", [](VRQ::XModel& model) {
        auto* mesh = dynamic_cast<VRQ::XPolygonMesh*>(model.FindNode("crateShape"));
        ASSERT_NE(mesh, nullptr);
        const auto& points = mesh->GetPoints();
        ASSERT_EQ(points.Size(), 12u) << "two rows of four sides: 3 x 4 points";
        auto* skin = VRQ::NodeCast<VRQ::XSkinCluster>(model.FindNode("skinCluster1"));
        ASSERT_NE(skin, nullptr);
        VRQ::XArray<VRQ::XBone*> bones;
        skin->GetInfluences(bones);
        ASSERT_EQ(bones.Size(), 2u);
        EXPECT_EQ(bones[0]->Name(), "joint1");
        EXPECT_EQ(bones[1]->Name(), "joint2");
        ASSERT_EQ(skin->GetNumPoints(), 12u);
        for (uint32_t i = 0; i < 12; ++i) {
            // Local y -2, 0, 2 sits at world y 0, 2, 4: the top row is nearest the second joint
            // (the middle row is as near to both and takes the first).
            const float y = points[i].y;
            EXPECT_EQ(std::fabs(points[i].x), 1) << i;
            EXPECT_TRUE(y == -2 || y == 0 || y == 2) << y;
            ASSERT_EQ(skin->Points()[i].Size(), 1u) << i;
            EXPECT_EQ(skin->Points()[i][0].influence, y > 1 ? 1u : 0u) << i;
            EXPECT_FLOAT_EQ(skin->Points()[i][0].weight, 1) << i;
        }
        EXPECT_NE(model.FindNode("crateMat"), nullptr);
        // The group's translate, keyed at frames 1 and 10, the y keys flat: 0 and 5, and at
        // frame 4 a third of the way on a flat-ended curve.
        auto* take = dynamic_cast<VRQ::XAnimationTake*>(model.FindNode("crate_rig"));
        ASSERT_NE(take, nullptr);
        const VRQ::XSampledKeys* translate = nullptr;
        for (const VRQ::XAnimNode* node : take->Nodes()) {
            VRQ::XBase* animated = model.FindNode(node->GetNodeId());
            if (!animated || animated->Name() != "props") continue;
            for (const VRQ::XAnimAttr* attr : node->Attributes())
                if (attr->Name() == "translate")
                    for (VRQ::XAnimStream* stream : attr->Streams())
                        if (auto* sampled = dynamic_cast<VRQ::XSampledKeys*>(stream)) translate = sampled;
        }
        ASSERT_NE(translate, nullptr);
        ASSERT_EQ(translate->Keys().Size(), 30u);
        const float third = 1.0f / 3;
        const float flat = 5 * (3 * third * third - 2 * third * third * third);
        const struct {
            uint32_t frame;
            float x, y;
        } expected[] = {{1, 3, 0}, {4, 3, flat}, {10, 3, 5}};
        for (const auto& e : expected) {
            EXPECT_FLOAT_EQ(translate->Keys()[(e.frame - 1) * 3], e.x) << "frame " << e.frame;
            EXPECT_NEAR(translate->Keys()[(e.frame - 1) * 3 + 1], e.y, 1e-5) << "frame " << e.frame;
        }
    }, ";-vrq_new_anims=1;-timeline=0;-start=1;-end=10;-animTakeOptions=3");
}
