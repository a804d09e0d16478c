// The node-kind table: exact kinds, inherited function sets, and kinds a node must not have.
#include "HostFixture.h"

namespace {

struct KindCase {
    const char* type;
    MFn::Type exact;
    std::vector<MFn::Type> has;
    std::vector<MFn::Type> lacks;
};

class KindTable : public HostTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(KindTable, ExactTypeAndInheritedFunctionSets) {
    const KindCase& c = GetParam();
    MString made;
    ASSERT_TRUE(MGlobal::executeCommand(MString("createNode ") + c.type + " -n probe", made)) << lastError();
    MObject o = node("probe");
    ASSERT_FALSE(o.isNull());
    EXPECT_EQ(o.apiType(), c.exact);
    EXPECT_TRUE(o.hasFn(c.exact));
    for (MFn::Type t : c.has) EXPECT_TRUE(o.hasFn(t)) << c.type << " should have " << t;
    for (MFn::Type t : c.lacks) EXPECT_FALSE(o.hasFn(t)) << c.type << " should not have " << t;
    EXPECT_STREQ(MFnDependencyNode(o).typeName().asChar(), c.type);
}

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
        KindCase{"shadingGroup", MFn::kShadingGroup, {MFn::kObjectSet}, {MFn::kDagNode}},
        KindCase{"gravityField", MFn::kGravityField, {MFn::kField, MFn::kTransform}, {MFn::kEmitter}},
        KindCase{"animCurveTA", MFn::kAnimCurveTimeToAngular, {MFn::kAnimCurve}, {MFn::kAnimCurveTimeToDistance}},
        KindCase{"displayLayer", MFn::kDisplayLayer, {MFn::kDependencyNode}, {MFn::kRenderLayer}}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.type); });

TEST_F(HostTest, WorldIsItsOwnKindAndNullObjectsHaveNone) {
    MObject world = MFnDagNode(node("transform1")).parent(0);  // no transform1 yet: null
    EXPECT_TRUE(world.isNull());
    mel("createNode transform -n top");
    world = MFnDagNode(node("top")).parent(0);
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
    for (MItDependencyNodes it(MFn::kTransform); !it.isDone(); it.next()) transforms.push_back(MFnDependencyNode(it.item()).name().asChar());
    for (MItDependencyNodes it(MFn::kJoint); !it.isDone(); it.next()) joints.push_back(MFnDependencyNode(it.item()).name().asChar());
    for (MItDependencyNodes it; !it.isDone(); it.next()) all.push_back(MFnDependencyNode(it.item()).name().asChar());
    EXPECT_EQ(transforms, (std::vector<std::string>{"a", "j1", "j2"}));
    EXPECT_EQ(joints, (std::vector<std::string>{"j1", "j2"}));
    EXPECT_EQ(all, (std::vector<std::string>{"time1", "a", "j1", "l1", "j2"}));
}

}  // namespace
