// The accessor interface: the base accessor knows nothing and touches
// nothing, the typed operations answer false until classes serve them, the
// custom node kinds answer with their built-in base's accessor, and the
// accessors work from static initialisers.
#include "TestSupport.h"
#include "TypedAccessSupport.h"

#include <climits>

using namespace VRQ;
using VRQTest::ArrayOf;
using VRQTest::ExpectNoTypedAccess;

namespace {

// Read while this file's statics are initialised, in no set order with the
// library's: the accessors must already answer.
const std::string kNameAtStart = kJointAccessor.GetPropertyName(56);
const int32_t kCountAtStart = kEmitterAccessor.GetNumProperties();

} // namespace

TEST(PropertyAccessor, TheBaseAccessorKnowsNoProperty) {
    const XPropertyAccessor& base = BasePropertyAccessor();
    EXPECT_EQ(0, base.GetNumProperties());
    for (int32_t id : {INT_MIN, -1, 0, 1, 55, INT_MAX}) {
        EXPECT_EQ("", base.GetPropertyName(id));
        EXPECT_EQ(0, base.GetPropertyType(id));
        EXPECT_EQ(0, base.GetPropertyFlags(id));
        EXPECT_EQ(0, base.GetPropertyNodeType(id));
    }
    EXPECT_EQ(0, base.GetPropertyId("rotation"));
    EXPECT_EQ(0, base.GetPropertyId(""));
}

TEST(PropertyAccessor, TypedOperationsAnswerFalseAndTouchNothing) {
    XModel model;
    XBone bone(&model);
    XMesh mesh(&model);
    for (int32_t id : {-1, 0, 1, 3, 4, 15, 16, 55, 56}) {
        SCOPED_TRACE(id);
        ExpectNoTypedAccess(BasePropertyAccessor(), &bone, id);
        ExpectNoTypedAccess(bone.GetPropertyAccessor(), &mesh, id);
    }
    // Ids outside the bone's 55 reach nothing on a bone.
    for (int32_t id : {INT_MIN, -1, 0, 56, INT_MAX}) ExpectNoTypedAccess(bone.GetPropertyAccessor(), &bone, id);
    ExpectNoTypedAccess(kBlendShapeAccessor, &mesh, 3);
    ExpectNoTypedAccess(kBoneAccessor, nullptr, 3);
}

class PropertyAccessorInModel : public VRQTest::LibraryTest {};

TEST_F(PropertyAccessorInModel, TheFloatArrayWrapperLeavesItsOutAloneWhereNothingServesTheId) {
    XModel model;
    XBase* blendShape = model.CreateNode(XBlendShape::kTypeId);
    ASSERT_NE(nullptr, blendShape);
    // The weights (3) are the blend shape's one float array; its targets (4) are a node list.
    ASSERT_EQ(kPropertyFloatArray, blendShape->GetPropertyType(3));
    for (uint32_t id : {0u, 1u, 4u, 6u, UINT32_MAX}) {
        XArray<float> out = ArrayOf<float>({1, 2});
        EXPECT_FALSE(blendShape->GetFloatArrayProperty(id, out)) << id;
        ASSERT_EQ(2u, out.Size());
        EXPECT_EQ(2.0f, out[1]);
    }
    XBlendShape outside(nullptr);
    XArray<float> out = ArrayOf<float>({3});
    EXPECT_FALSE(outside.GetFloatArrayProperty(4, out));
    EXPECT_EQ(1u, out.Size());
    // Outside a model the node serves itself: no targets, no weights.
    EXPECT_TRUE(outside.GetFloatArrayProperty(3, out));
    EXPECT_EQ(0u, out.Size());
}

// A custom node answers with the accessor of the built-in class it derives
// from; the hardware-shader kind and the kinds on the base node with none.
TEST(PropertyAccessor, CustomNodesAnswerWithTheirBuiltInBasesAccessor) {
    XModel model;
    struct Kind {
        const char* name;
        std::unique_ptr<XBase> node;
        const XPropertyAccessor* expected;
    };
    Kind kinds[] = {
        {"transform", std::make_unique<XCustomTransform>(&model, nullptr), &kBoneAccessor},
        {"object", std::make_unique<XCustomObject>(&model, nullptr), &kShapeAccessor},
        {"light", std::make_unique<XCustomLight>(&model, nullptr), &kLightAccessor},
        {"material", std::make_unique<XCustomMaterial>(&model, nullptr), &kMaterialAccessor},
        {"emitter", std::make_unique<XCustomEmitter>(&model, nullptr), &kEmitterAccessor},
        {"field", std::make_unique<XCustomField>(&model, nullptr), &kFieldAccessor},
        {"deformer", std::make_unique<XCustomDeformer>(&model, nullptr), &kDeformerAccessor},
        {"hardware shader", std::make_unique<XCustomHwShader>(&model, nullptr), &BasePropertyAccessor()},
        {"base", std::make_unique<XCustomBaseNode>(&model, nullptr), &BasePropertyAccessor()},
        {"anim", std::make_unique<XCustomAnim>(&model, nullptr), &BasePropertyAccessor()},
    };
    for (const Kind& kind : kinds) {
        EXPECT_EQ(kind.expected, &kind.node->GetPropertyAccessor()) << kind.name;
    }
    // The node-side lookups follow.
    EXPECT_EQ(1u, kinds[0].node->GetPropertyId("rotation"));
    EXPECT_EQ(56u, kinds[5].node->GetPropertyId("magnitude"));
    EXPECT_EQ("intensity", kinds[2].node->GetPropertyName(1));
    EXPECT_EQ("", kinds[7].node->GetPropertyName(1));
}

TEST(PropertyAccessor, OnlyTypeIdsOfClassesWithATableHaveAnAccessor) {
    EXPECT_EQ(&kBoneAccessor, OwnPropertyAccessor(XBone::kTypeId));
    EXPECT_EQ(&kLayeredShaderAccessor, OwnPropertyAccessor(XLayeredShader::kTypeId));
    for (int id : {INT_MIN, -1, 0, XBase::kTypeId, XTexPlacement3D::kTypeId, XMesh::kTypeId, XShadingNode::kTypeId,
                   XAnimationTake::kTypeId, XCustomTransform::kTypeId, int(kTypeInheritedNodeBase), INT_MAX})
        EXPECT_EQ(nullptr, OwnPropertyAccessor(id)) << id;
}

TEST(PropertyAccessor, AnswersFromStaticInitialisers) {
    EXPECT_EQ("segment_scale_compensate", kNameAtStart);
    EXPECT_EQ(79, kCountAtStart);
}
