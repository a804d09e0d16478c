// The transform pass: which writer each kind gets under its option, a failing writer
// ending the pass, and exports of the rig that load in the format library in both forms.
#include <algorithm>

#include <MFnDependencyNode.h>
#include <vrqhost/Host.h>
#include <vrqhost/WorkCounts.h>

#include "TransformFixture.h"
#include "VRQ/VRQ.h"
#include "converters/CustomNodeTypes.h"

namespace {

class TransformPassTest : public TransformFixture {};

// One node kind and the chunk it should be written as. When the flag is off the expected keyword
// is BONE, except for the kinds the test treats as declared.
struct Dispatch {
    // Also gives the node its name: airField is created as airFieldNode.
    const char* type;
    const char* option;  // the flag that gates the kind's own writer
    const char* whenSet;  // the chunk keyword with the flag set
};

// The look-at, pole vector and plain constraint kinds are bones whatever the flag.
const Dispatch kDispatch[] = {
    {"aimConstraint", "-constraints", "AIM_CONSTRAINT"},
    {"geometryConstraint", "-constraints", "GEOMETRY_CONSTRAINT"},
    {"normalConstraint", "-constraints", "NORMAL_CONSTRAINT"},
    {"orientConstraint", "-constraints", "ORIENT_CONSTRAINT"},
    {"pointConstraint", "-constraints", "POINT_CONSTRAINT"},
    {"parentConstraint", "-constraints", "PARENT_CONSTRAINT"},
    {"scaleConstraint", "-constraints", "SCALE_CONSTRAINT"},
    {"tangentConstraint", "-constraints", "TANGENT_CONSTRAINT"},
    {"lookAt", "-constraints", "BONE"},
    {"poleVectorConstraint", "-constraints", "BONE"},
    {"constraint", "-constraints", "BONE"},
    {"emitter", "-particles", "EMITTER"},
    {"airField", "-particles", "AIR_FIELD"},
    {"dragField", "-particles", "DRAG_FIELD"},
    {"gravityField", "-particles", "GRAVITY_FIELD"},
    {"newtonField", "-particles", "NEWTON_FIELD"},
    {"radialField", "-particles", "RADIAL_FIELD"},
    {"turbulenceField", "-particles", "TURBULENCE_FIELD"},
    {"uniformField", "-particles", "UNIFORM_FIELD"},
    {"vortexField", "-particles", "VORTEX_FIELD"},
    {"volumeAxisField", "-particles", "VOLUME_AXIS_FIELD"},
    {"placement3d", "-textures", "TEXTURE_PLACEMENT_3D"},
    {"ikHandle", "-textures", "MY_HANDLE"},
    {"joint", "-textures", "JOINT"},
};

TEST_F(TransformPassTest, EachKindGetsTheWriterOfItsTypeAndOption) {
    // Script declarations: a transform-based type under its own keyword; a declared
    // joint of another base stays a JOINT.
    DeclareNewType("ikHandle", "MY_HANDLE", VRQ::NewNodeDesc::kTransform);
    // The base decides whether a declaration takes effect in this pass: kTransform gives ikHandle
    // its own keyword, while kMaterial leaves joint with the built-in one.
    DeclareNewType("joint", "MY_JOINT", VRQ::NewNodeDesc::kMaterial);
    for (const Dispatch& d : kDispatch) {
        mel(std::string("createNode ") + d.type + " -n " + d.type + "Node;");
        // An id of 0 stands for no transform, as in the parent line of a root, so a registered
        // node must get another value.
        ASSERT_NE(core->Registry().RegisterTransform(Node(std::string(d.type) + "Node")), 0) << d.type;
    }
    // An emitter's writer needs the particle shape it feeds.
    mel("createNode particle -n dustShape; connectAttr emitterNode.output[0] dustShape.newParticles[0];");
    // The three flags are switched together, so each kind is tried once with its own flag set and
    // once without.
    for (bool set : {true, false}) {
        UseOptions(std::string("-constraints=") + (set ? "1" : "0") + ";-particles=" + (set ? "1" : "0") +
                   ";-textures=" + (set ? "1" : "0"));
        const std::string text = Pass();
        for (const Dispatch& d : kDispatch) {
            SCOPED_TRACE(std::string(d.type) + (set ? " set" : " unset"));
            const std::string name = std::string(d.type) + "Node";
            // For these two kinds the flag in the table makes no difference: the keyword is the
            // same in both rounds.
            const bool declared = std::string(d.whenSet) == "MY_HANDLE" || std::string(d.whenSet) == "JOINT";
            const std::string keyword = set || declared ? d.whenSet : "BONE";
            const std::string chunk = ChunkOf(text, keyword + " " + name);
            // This covers the keyword and the body together: with a wrong keyword ChunkOf returns
            // an empty string, and the search fails.
            EXPECT_NE(chunk.find("\tINSTANCE_LIST\n"), std::string::npos) << text;
        }
    }
}

TEST_F(TransformPassTest, AnEmptyCategoryWritesNothing) {
    // Nothing has been registered, and the pass must still report success, which Pass checks by
    // default.
    EXPECT_EQ(Pass(), "");
}

// b's rotation is driven by a connection, so folding its changed orientation into it
// fails: the chunk stays open and c is not written.
TEST_F(TransformPassTest, AFailingWriterEndsThePass) {
    mel("createNode joint -n a; createNode joint -n b; createNode joint -n c; connectAttr a.translate b.rotate;");
    // Registered in this order and before b is changed, so the pass reaches a first, fails at b
    // and has c still to come.
    for (const char* name : {"a", "b", "c"}) core->Registry().RegisterTransform(Node(name));
    // Moves b away from its recorded orientation, so the pass tries to fold it; a and c keep
    // theirs.
    mel("setAttr b.jointOrient 0 0 30;");
    // The argument is the expected result: WriteTransforms must return false here.
    const std::string text = Pass(false);
    EXPECT_NE(ChunkOf(text, "JOINT a").find("\tsegment_scale_compensate 1\n}\n"), std::string::npos);
    // Searched in the raw text because b's chunk has no closing brace for ChunkOf to find.
    const size_t b = text.find("JOINT b\n{\n\tid " + std::to_string(Id("|b")) + "\n");
    ASSERT_NE(b, std::string::npos);
    // visible is the first line after the id in a complete chunk, so its absence shows that the
    // fold is tried before any of the body is written.
    EXPECT_EQ(text.find("\tvisible", b), std::string::npos);
    EXPECT_EQ(text.find("JOINT c"), std::string::npos);
    EXPECT_FALSE(Errors().empty());
}

// Copies the library's array into a vector, so that it can be compared with a literal list and
// printed on failure.
std::vector<uint32_t> FacesOf(const VRQ::XMaterialGroup& group) {
    return std::vector<uint32_t>(group.faces.begin(), group.faces.end());
}

// T cannot be deduced from the arguments, so callers name the node class they expect.
template <typename T>
T* Named(VRQ::XModel& model, const char* name) {
    return VRQ::NodeCast<T>(model.FindNode(std::string(name)));
}

TEST_F(TransformPassTest, ExportsLoadWithParentsChildrenLimitsOrdersInstancesAndGroups) {
    // Set through LoadRig so that the rotate order is in place before the rig is collected.
    LoadRig("setAttr knee.rotateOrder 2;");
    UseOptions(std::string(VRQ::kDefaultOptionString) + ";-ascii=1");
    const std::string ascii = Path("rig.vrq");
    ASSERT_TRUE(core->ExportFile(ascii));
    // The shape pass writes the two meshes the instances bind to.
    const std::string text = ReadFile(ascii);
    EXPECT_NE(text.find("POLYGON_MESH bodyShape\n"), std::string::npos);
    EXPECT_NE(text.find("POLYGON_MESH boxA|cube\n"), std::string::npos);

    // The library is started before the first model is created and released after the last one is
    // gone; the nested scopes below enforce that order.
    VRQ::InitSdk();
    {
        const std::string binary = Path("rig.vlq");
        {
            VRQ::XModel model;
            ASSERT_EQ(model.Load(ascii), VRQ::kFileOk);
            // The model was loaded from ASCII; clearing this flag makes Save write the binary
            // form.
            model.GetSaveFlags().Clear(VRQ::kSaveAscii);
            ASSERT_EQ(model.Save(binary), VRQ::kFileOk);
        }
        // A new model, so every check below sees only what came through both the ASCII export and
        // the binary form.
        VRQ::XModel model;
        ASSERT_EQ(model.Load(binary), VRQ::kFileOk);
        VRQ::XBone* kid = Named<VRQ::XBone>(model, "kid");
        VRQ::XBone* big = Named<VRQ::XBone>(model, "big");
        ASSERT_TRUE(kid && big);
        EXPECT_EQ(kid->GetParent(), big);
        // The ids in the file are the registry's own, and the children keep the order in which the
        // exporter listed them.
        EXPECT_EQ(std::vector<uint32_t>(big->ChildIds().begin(), big->ChildIds().end()),
                  (std::vector<uint32_t>{static_cast<uint32_t>(Id("|big|kid")), static_cast<uint32_t>(Id("|big|loose"))}));
        EXPECT_TRUE(kid->HasLimit(14));  // translate y maximum
        EXPECT_FLOAT_EQ(kid->GetLimit(14), 5.0f);
        EXPECT_FALSE(kid->HasLimit(15));
        EXPECT_FALSE(Named<VRQ::XBone>(model, "loose")->GetInheritsTransform());
        // The library numbers the orders differently from the host: 2, set above, is zxy there and
        // comes back as 4.
        EXPECT_EQ(Named<VRQ::XBone>(model, "knee")->GetRotateOrder(), 4u);  // zxy
        EXPECT_EQ(Named<VRQ::XBone>(model, "hip")->GetRotateOrder(), 0u);

        // One array serves all the bones. GetInstances replaces its contents, as the size is 1
        // again after each call.
        VRQ::XArray<VRQ::XInstance*> instances;
        ASSERT_TRUE(Named<VRQ::XBone>(model, "kid")->GetInstances(instances));
        EXPECT_EQ(instances.Size(), 1u);
        ASSERT_TRUE(Named<VRQ::XBone>(model, "body")->GetInstances(instances));
        ASSERT_EQ(instances.Size(), 1u);
        ASSERT_EQ(instances[0]->GetNumMaterialGroups(), 3u);
        // The three groups split body's four faces without overlap: 0 and 2, then 1, then 3.
        EXPECT_EQ(FacesOf(*instances[0]->GetGroup(0)), (std::vector<uint32_t>{0, 2}));
        EXPECT_EQ(FacesOf(*instances[0]->GetGroup(1)), (std::vector<uint32_t>{1}));
        EXPECT_EQ(FacesOf(*instances[0]->GetGroup(2)), (std::vector<uint32_t>{3}));
        for (const char* box : {"boxA", "boxB"}) {
            ASSERT_TRUE(Named<VRQ::XBone>(model, box)->GetInstances(instances)) << box;
            EXPECT_EQ(instances.Size(), 1u);
            // The two boxes share one shape, so both instances must carry the id of boxA|cube
            // rather than one each.
            EXPECT_EQ(instances[0]->GetShapeId(), static_cast<uint32_t>(Id("boxA|cube")));
        }
    }
    VRQ::ReleaseSdk();
}

TEST_F(TransformPassTest, ExportsConvertToBinaryAtBothLayoutVersions) {
    LoadRig();
    for (const char* version : {"3", "4"}) {
        SCOPED_TRACE(version);
        // The rig is loaded once and only the layout version changes between rounds.
        UseOptions(std::string(VRQ::kDefaultOptionString) + ";-vrq_version=" + version);
        const std::string path = Path(std::string("rig") + version + ".vrq");
        ASSERT_TRUE(core->ExportFile(path));
        VRQ::InitSdk();
        {
            VRQ::XModel model;
            EXPECT_EQ(model.Load(path), VRQ::kFileOk);
            ASSERT_NE(Named<VRQ::XBone>(model, "ankle"), nullptr);
            // The parent link has to survive in both layouts, since version 3 drops other lines of
            // the transform body.
            EXPECT_EQ(Named<VRQ::XBone>(model, "ankle")->GetParent(), Named<VRQ::XBone>(model, "knee"));
        }
        VRQ::ReleaseSdk();
    }
}

// The pass's host work for a flat scene of n transforms with a locator each, per transform.
struct PassWork {
    // Averages over the n transforms: 200 local matrices read for 200 transforms count as 1.
    double localMatrices = 0, plugReads = 0, nameLookups = 0;
};

TEST_F(TransformPassTest, EachTransformCostsTheSameHostWorkAtAnySceneSize) {
    const auto workOf = [&](int n) {
        // The old core is destroyed before the scene is reset and a new one is made afterwards, so
        // no registry outlives the nodes it recorded.
        core.reset();
        vrqhost::resetScene();
        core = std::make_unique<VRQ::ExporterCore>();
        // A single transform gets a limit, so the pass also has one limit value to read and write.
        mel("for ($i = 0; $i < " + std::to_string(n) + "; $i++) createNode locator -p `createNode transform`;"
            "setAttr transform1.minTransYLimitEnable 1; setAttr transform1.minTransYLimit -2;");
        core->Registry().CollectScene();
        // The counters keep running, so they are read after collection and subtracted later; only
        // the pass itself is measured.
        const vrqhost::DagWork dagBefore = vrqhost::dagWork();
        const vrqhost::WorkCounts before = vrqhost::workCounts();
        const std::string text = Pass();
        EXPECT_NE(text.find("\ttranslate_limit_y -2 +INF\n"), std::string::npos);
        const double per = 1.0 / n;
        return PassWork{per * static_cast<double>(vrqhost::dagWork().localMatrices - dagBefore.localMatrices),
                        per * static_cast<double>(vrqhost::workCounts().plugReads - before.plugReads),
                        per * static_cast<double>(vrqhost::workCounts().nameLookups - before.nameLookups)};
    };
    // If any step walked the whole scene for each transform, four times the nodes would give about
    // four times the work per transform, far beyond the 5 percent allowed below.
    const PassWork small = workOf(50), large = workOf(200);
    // The local matrix comes from the host's channels once; world matrices only feed poses
    // that take their values from them (-compact, or a transform that does not inherit).
    EXPECT_EQ(small.localMatrices, 1.0);
    EXPECT_EQ(large.localMatrices, 1.0);
    // Guards the comparison that follows, which would hold trivially if no plug reads were
    // counted.
    EXPECT_GT(small.plugReads, 0.0);
    EXPECT_LE(large.plugReads, 1.05 * small.plugReads) << small.plugReads << " plug reads a transform at 50, "
                                                         << large.plugReads << " at 200";
    EXPECT_LE(large.nameLookups, 1.05 * small.nameLookups) << small.nameLookups << " name lookups a transform at 50, "
                                                             << large.nameLookups << " at 200";
}

}  // namespace
