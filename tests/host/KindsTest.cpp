// The node-kind table: exact kinds, inherited function sets, and kinds a node must not have.
#include "HostFixture.h"

namespace {

// One row of the table: the name given to createNode, the exact kind of the new node, kinds it
// must also answer to, and kinds it must refuse. The last list is there because a hasFn that
// accepted everything would pass the other checks.
struct KindCase {
    const char* type;
    MFn::Type exact;
    std::vector<MFn::Type> has;
    std::vector<MFn::Type> lacks;
};
// GoogleTest finds this function by argument-dependent lookup and prints the type name for a
// parameter instead of its raw bytes.
void PrintTo(const KindCase& c, std::ostream* out) { *out << c.type; }

// HostTest supplies the scene reset and the node lookup, and WithParamInterface supplies GetParam.
// Each row runs as a separate test in its own fresh scene, so all of them can use the name probe.
class KindTable : public HostTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(KindTable, ExactTypeAndInheritedFunctionSets) {
    const KindCase& c = GetParam();
    MString made;
    // For shape types such as mesh, probe has to name the shape and not a transform above it,
    // since the exact kind is read from the node found under that name.
    ASSERT_TRUE(MGlobal::executeCommand(MString("createNode ") + c.type + " -n probe", made)) << lastError();
    MObject o = node("probe");
    ASSERT_FALSE(o.isNull());
    EXPECT_EQ(o.apiType(), c.exact);
    // A node's exact kind counts among its function sets too, so this can be asked without listing
    // it in the row.
    EXPECT_TRUE(o.hasFn(c.exact));
    for (MFn::Type t : c.has) EXPECT_TRUE(o.hasFn(t)) << c.type << " should have " << t;
    for (MFn::Type t : c.lacks) EXPECT_FALSE(o.hasFn(t)) << c.type << " should not have " << t;
    // The type name is kept apart from the kind. For example, lookAt has the kind
    // kLookAtConstraint but must still report lookAt.
    EXPECT_STREQ(MFnDependencyNode(o).typeName().asChar(), c.type);
}

// The refused kinds are mostly near relatives, where a wrong parent in the table would show.
// Inheritance runs one way: blinn answers to kLambert, but lambert must refuse kReflective. The
// lambda at the end builds test names from the type, so a type can have only one row and must be a
// plain alphanumeric word.
INSTANTIATE_TEST_SUITE_P(
    Kinds, KindTable,
    ::testing::Values(
        KindCase{"transform", MFn::kTransform, {MFn::kDagNode, MFn::kDependencyNode}, {MFn::kJoint, MFn::kShape}},
        KindCase{"joint", MFn::kJoint, {MFn::kTransform, MFn::kDagNode}, {MFn::kIkHandle, MFn::kShape}},
        KindCase{"ikHandle", MFn::kIkHandle, {MFn::kTransform}, {MFn::kJoint}},
        KindCase{"poleVectorConstraint", MFn::kPoleVectorConstraint,
                 {MFn::kPointConstraint, MFn::kConstraint, MFn::kTransform}, {MFn::kAimConstraint}},
        KindCase{"lookAt", MFn::kLookAtConstraint, {MFn::kAimConstraint, MFn::kConstraint}, {MFn::kPointConstraint}},
        KindCase{"mesh", MFn::kMesh, {MFn::kGeometry, MFn::kShape, MFn::kDagNode}, {MFn::kTransform, MFn::kNurbsCurve}},
        KindCase{"spotLight", MFn::kSpotLight, {MFn::kLight, MFn::kShape}, {MFn::kPointLight}},
        KindCase{"skinCluster", MFn::kSkinCluster, {MFn::kGeometryFilter}, {MFn::kDagNode, MFn::kWeightGeometryFilter}},
        KindCase{"cluster", MFn::kCluster, {MFn::kWeightGeometryFilter, MFn::kGeometryFilter}, {MFn::kJointCluster}},
        KindCase{"nonLinearDeformer", MFn::kNonLinearDeformer, {MFn::kGeometryFilter}, {MFn::kShape}},
        KindCase{"bendHandle", MFn::kBendHandle, {MFn::kShape}, {MFn::kGeometryFilter}},
        KindCase{"blinn", MFn::kBlinn, {MFn::kReflective, MFn::kLambert}, {MFn::kPhong, MFn::kTexture}},
        KindCase{"lambert", MFn::kLambert, {MFn::kShadingNode}, {MFn::kReflective}},
        KindCase{"file", MFn::kFileTexture, {MFn::kTexture}, {MFn::kLayeredTexture, MFn::kLambert}},
        KindCase{"shadingEngine", MFn::kShadingGroup, {MFn::kObjectSet}, {MFn::kDagNode}},
        KindCase{"gravityField", MFn::kGravityField, {MFn::kField, MFn::kTransform}, {MFn::kEmitter}},
        KindCase{"animCurveTA", MFn::kAnimCurveTimeToAngular, {MFn::kAnimCurve}, {MFn::kAnimCurveTimeToDistance}},
        KindCase{"displayLayer", MFn::kDisplayLayer, {MFn::kDependencyNode}, {MFn::kRenderLayer}}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.type); });

TEST_F(HostTest, ShadingGroupsAreOfTypeShadingEngine) {
    // A fresh scene has no initialShadingGroup, as the iterator test's full listing shows. The
    // cube brings it in, which is why it comes last in the ls result below.
    mel("createNode shadingEngine -n made; sets -renderable true -empty -n sg; polyCube -n box;");
    for (const char* name : {"made", "sg", "initialShadingGroup"}) {
        EXPECT_EQ(node(name).apiType(), MFn::kShadingGroup) << name;
        EXPECT_EQ(melString(std::string("nodeType ") + name), "shadingEngine") << name;
    }
    EXPECT_EQ(melStrings("ls -type shadingEngine"), (std::vector<std::string>{"made", "sg", "initialShadingGroup"}));
    // The function-set name is not a type name.
    vrqhost::clearMessages();
    // Calls executeCommand directly because mel would report the expected failure as an error. The
    // log was cleared just before, so lastError can only return what this command wrote.
    EXPECT_FALSE(MGlobal::executeCommand("createNode shadingGroup"));
    EXPECT_NE(lastError().find("Unknown node type"), std::string::npos) << lastError();
}

TEST_F(HostTest, WorldIsItsOwnKindAndNullObjectsHaveNone) {
    // The lookup gives a null object, and both the function set built on it and its parent call
    // must cope with that and give null again.
    MObject world = MFnDagNode(node("transform1")).parent(0);  // no transform1 yet: null
    EXPECT_TRUE(world.isNull());
    mel("createNode transform -n top");
    world = MFnDagNode(node("top")).parent(0);
    // A top-level transform has the world as its parent, not a null object. The world is a DAG
    // node but not a transform, so code that walks up the hierarchy can tell where to stop.
    EXPECT_EQ(world.apiType(), MFn::kWorld);
    EXPECT_TRUE(world.hasFn(MFn::kDagNode));
    EXPECT_FALSE(world.hasFn(MFn::kTransform));
    EXPECT_EQ(MObject().apiType(), MFn::kInvalid);
    EXPECT_FALSE(MObject().hasFn(MFn::kDependencyNode));
    EXPECT_STREQ(node("top").apiTypeStr(), "kTransform");
}

TEST_F(HostTest, IteratorFiltersByFunctionSetInCreationOrder) {
    mel("createNode transform -n a; createNode joint -n j1; createNode lambert -n l1; createNode joint -n j2;");
    std::vector<std::string> transforms, joints, all;
    // The filter works like hasFn and not by exact kind. Both joints are therefore found as
    // transforms, while the lambert is passed over.
    for (MItDependencyNodes it(MFn::kTransform); !it.isDone(); it.next()) transforms.push_back(MFnDependencyNode(it.item()).name().asChar());
    for (MItDependencyNodes it(MFn::kJoint); !it.isDone(); it.next()) joints.push_back(MFnDependencyNode(it.item()).name().asChar());
    for (MItDependencyNodes it; !it.isDone(); it.next()) all.push_back(MFnDependencyNode(it.item()).name().asChar());
    EXPECT_EQ(transforms, (std::vector<std::string>{"a", "j1", "j2"}));
    EXPECT_EQ(joints, (std::vector<std::string>{"j1", "j2"}));
    // Without a filter the iterator also reaches time1, which exists in a fresh scene before the
    // test makes anything.
    EXPECT_EQ(all, (std::vector<std::string>{"time1", "a", "j1", "l1", "j2"}));
}

}  // namespace

namespace {

class PluginKindsTest : public HostTest {};

TEST_F(PluginKindsTest, KindsAnswerTheirApiTypeTexts) {
    // These texts cannot be derived from the type name or the MFn constant. gravityField has the
    // kind kGravityField but the text kGravity, and latticeDeformer answers kFfd.
    const struct {
        const char* type;
        const char* text;
    } cases[] = {{"airField", "kAir"},           {"dragField", "kDrag"},        {"gravityField", "kGravity"},
                 {"newtonField", "kNewton"},     {"radialField", "kRadial"},    {"turbulenceField", "kTurbulence"},
                 {"uniformField", "kUniform"},   {"vortexField", "kVortex"},    {"volumeAxisField", "kVolumeAxis"},
                 {"environmentCube", "kEnvCube"}, {"environmentSphere", "kEnvSphere"},
                 {"latticeDeformer", "kFfd"},    {"particle", "kParticleShape"}, {"lambert", "kLambert"}};
    for (const auto& c : cases) {
        mel(std::string("createNode ") + c.type + " -n probe");
        EXPECT_STREQ(node("probe").apiTypeStr(), c.text) << c.type;
        // Frees the name probe for the next type. The first pass relies on the reset done by
        // SetUp.
        vrqhost::resetScene();
    }
}

TEST_F(PluginKindsTest, BuiltInTypesHaveTheirKindAsTypeId) {
    mel("createNode transform -n t; createNode network -n n;");
    EXPECT_EQ(MFnDependencyNode(node("t")).typeId(), MTypeId(MFn::kTransform));
    // A network node has no more specific kind here, so its id is that of the general dependency
    // node.
    EXPECT_EQ(MFnDependencyNode(node("n")).typeId(), MTypeId(MFn::kDependencyNode));
    MStatus status;
    // A function set with no node attached has no id to give, and the failure is reported through
    // the status.
    MFnDependencyNode().typeId(&status);
    EXPECT_FALSE(status);
}

TEST_F(PluginKindsTest, PluginTypesDeriveFunctionSetsAndAttributesFromTheirBase) {
    // Registered types stay for the process; each test name is new.
    ASSERT_TRUE(vrqhost::registerNodeType("glowShader", MTypeId(0x7001), MFn::kLambert));
    ASSERT_TRUE(vrqhost::registerNodeType("squashDeformer", MTypeId(0x7002), MFn::kGeometryFilter));
    ASSERT_TRUE(vrqhost::registerNodeType("blobShape", MTypeId(0x7003), MFn::kLocator));
    ASSERT_TRUE(vrqhost::registerNodeType("rigRoot", MTypeId(0x7008), MFn::kTransform));
    // These four registrations must be refused: a plug-in name already taken, a built-in name, a
    // base that is an attribute kind and not a node kind, and a base outside the known kinds. Each
    // uses an id not used elsewhere in the test, so a clash of ids cannot be the reason.
    EXPECT_FALSE(vrqhost::registerNodeType("glowShader", MTypeId(0x7004), MFn::kLambert));
    EXPECT_FALSE(vrqhost::registerNodeType("lambert", MTypeId(0x7005), MFn::kLambert));
    EXPECT_FALSE(vrqhost::registerNodeType("badBase", MTypeId(0x7006), MFn::kNumericAttribute));
    EXPECT_FALSE(vrqhost::registerNodeType("noBase", MTypeId(0x7007), static_cast<MFn::Type>(99999)));

    mel("createNode glowShader -n glow1; createNode squashDeformer -n sq1; createNode blobShape -n blob1;"
        "createNode lambert -n plain;");
    const MObject glow = node("glow1");
    // Plug-in nodes report this general kind as their exact one, even when based on kLambert. The
    // base shows up through hasFn, so code that tests apiType alone would miss it.
    EXPECT_EQ(glow.apiType(), MFn::kPluginDependNode);
    EXPECT_STREQ(glow.apiTypeStr(), "kPluginDependNode");
    for (MFn::Type t : {MFn::kLambert, MFn::kShadingNode, MFn::kDependencyNode, MFn::kPluginDependNode})
        EXPECT_TRUE(glow.hasFn(t)) << t;
    // Only the base and the kinds above it are inherited. kBlinn lies below kLambert and must stay
    // out.
    EXPECT_FALSE(glow.hasFn(MFn::kBlinn));
    EXPECT_STREQ(MFnDependencyNode(glow).typeName().asChar(), "glowShader");
    EXPECT_EQ(MFnDependencyNode(glow).typeId(), MTypeId(0x7001));
    // The attributes come from the base as well: color from the lambert kind here, and envelope
    // from the geometry filter kind below.
    EXPECT_TRUE(MFnDependencyNode(glow).hasAttribute("color"));
    EXPECT_TRUE(node("sq1").hasFn(MFn::kGeometryFilter));
    EXPECT_TRUE(MFnDependencyNode(node("sq1")).hasAttribute("envelope"));
    // A shape kind gets a transform above it, as built-in shapes do.
    MFnDagNode blob(node("blob1"));
    ASSERT_EQ(blob.parentCount(), 1u);
    EXPECT_TRUE(blob.parent(0).hasFn(MFn::kTransform));
    // A transform kind takes a parent and children.
    mel("createNode transform -n top; createNode rigRoot -n root1 -p top; createNode blobShape -n blob2 -p root1;");
    // With -p the shape sits directly under the given node, without the extra transform that blob1
    // received. The comparison also shows that a plug-in transform can serve as a parent.
    EXPECT_EQ(MFnDagNode(node("blob2")).parent(0), node("root1"));
    // ls -type: a plug-in type lists its own nodes; its base lists them too.
    EXPECT_EQ(melStrings("ls -type glowShader"), std::vector<std::string>{"glow1"});
    // glow1 was created before plain, and the list keeps that order.
    EXPECT_EQ(melStrings("ls -type lambert"), (std::vector<std::string>{"glow1", "plain"}));
}

} // namespace
