// Typed access of transforms, joints, constraints, IK chains and animation
// cycles: which ids each operation serves, where the others go, the list and
// element-wise patterns and their refusals.
#include "TestSupport.h"
#include "TypedAccessSupport.h"

#include <climits>
#include <cstring>

using namespace VRQ;
using VRQTest::ArrayOf;
using VRQTest::ExpectNoTypedAccess;
using VRQTest::VectorOf;

namespace {

// GoogleTest builds a new fixture object for each test, so each one starts with its own model and
// the nodes a test creates there cannot disturb another. The tests pair an accessor with a node
// passed as an argument. That is why one accessor can be tried on several nodes, including ones of
// a kind it has to refuse.
class TypedAccessTransforms : public VRQTest::LibraryTest {
protected:
    // Creates the node by its type id and narrows it with NodeCast, so a node of another kind
    // would come back as null. The check is an EXPECT because a fatal ASSERT cannot be used in a
    // function that returns a value; after a failure null is still returned.
    template <class T>
    T* Make(const char* name = nullptr) {
        T* node = NodeCast<T>(model.CreateNode(T::kTypeId));
        EXPECT_NE(nullptr, node);
        if (node && name) model.SetNodeName(node, name);
        return node;
    }
    XModel model;
};

// Moving one end of the range drags the other along so that the count survives; setting the count
// moves the end and keeps the start.
TEST_F(TypedAccessTransforms, CycleRangeKeepsTheFrameCountUnlessTheCountIsSet) {
    XAnimCycle* cycle = Make<XAnimCycle>();
    cycle->SetFrameRange(10, 40, 30);
    const XPropertyAccessor& accessor = cycle->GetPropertyAccessor();
    // The steps build on each other, so their order matters. From 10..40 with 30 frames, start 0
    // gives 0..30, then end 100 gives 100 - 30 = 70 as the start, then count 5 gives 70 + 5 = 75
    // as the end.
    struct Step {
        int32_t id;
        float value; // as float or, for id 4, as the count
        float start, end;
        uint32_t count;
    } steps[] = {
        {1, 0, 0, 30, 30},
        {2, 100, 70, 100, 30},
        {4, 5, 70, 75, 5},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.id);
        // The argument's static type selects the overload, so the count has to be cast to unsigned
        // to reach the operation that serves id 4.
        if (step.id == 4)
            EXPECT_TRUE(accessor.SetProperty(cycle, step.id, static_cast<uint32_t>(step.value)));
        else
            EXPECT_TRUE(accessor.SetProperty(cycle, step.id, step.value));
        // These starting values match no expected result, so a getter that answers true without
        // writing is caught.
        float start = -1, end = -1;
        uint32_t count = 0;
        EXPECT_TRUE(accessor.GetProperty(cycle, 1, start));
        EXPECT_TRUE(accessor.GetProperty(cycle, 2, end));
        EXPECT_TRUE(accessor.GetProperty(cycle, 4, count));
        EXPECT_EQ(step.start, start);
        EXPECT_EQ(step.end, end);
        EXPECT_EQ(step.count, count);
    }
    // There is no conversion between number types: the count refuses a float and the start refuses
    // an unsigned, even where the value itself would fit.
    EXPECT_FALSE(accessor.SetProperty(cycle, 4, 5.0f));
    EXPECT_FALSE(accessor.SetProperty(cycle, 1, 5u));
}

// Each limit id names its own limit index, upper limits at even indices.
TEST_F(TypedAccessTransforms, BoneLimitIdsNameTheirOwnLimit) {
    XBone* bone = Make<XBone>();
    const XPropertyAccessor& accessor = bone->GetPropertyAccessor();
    // Position is the value id minus 38, content is the limit index. Ids 38 to 46 map to the odd
    // indices and 47 to 55 to the even ones; id 50, for example, is offset 12 and limit 0, with
    // its flag at id 32.
    const uint32_t indexOfValueId[] = {13, 15, 17, 1, 3, 5, 7, 9, 11, 12, 14, 16, 0, 2, 4, 6, 8, 10};
    for (int32_t offset = 0; offset < 18; ++offset) {
        // A new bone for each id, because the check that all other limits are off would fail on
        // one that kept the limits of earlier rounds.
        XBone fresh(&model);
        const int32_t valueId = 38 + offset, flagId = 20 + offset;
        SCOPED_TRACE(valueId);
        // Starts true so that the false expected next must have been written by the getter.
        bool has = true;
        EXPECT_TRUE(accessor.GetProperty(&fresh, flagId, has));
        EXPECT_FALSE(has);
        // Setting the value is also what switches the limit on, as the flag itself refuses to be
        // set. The values differ per id and are exact in binary, so plain equality is enough.
        EXPECT_TRUE(accessor.SetProperty(&fresh, valueId, 1.5f + float(offset)));
        EXPECT_EQ(1.5f + float(offset), fresh.GetLimit(indexOfValueId[offset]));
        EXPECT_TRUE(accessor.GetProperty(&fresh, flagId, has));
        EXPECT_TRUE(has);
        // Catches a value id that sets a second limit besides its own.
        for (uint32_t other = 0; other < kNumLimits; ++other) {
            if (other == indexOfValueId[offset]) continue;
            EXPECT_FALSE(fresh.HasLimit(other)) << other;
        }
        EXPECT_FALSE(accessor.SetProperty(&fresh, flagId, true)); // the flags are read only
    }
    // id 53 (max_rotateX_limit) against 50 (max_scaleX_limit)
    float before = 0;
    ASSERT_TRUE(accessor.GetProperty(bone, 50, before));
    EXPECT_TRUE(accessor.SetProperty(bone, 53, 1.5f));
    float value = 0, untouched = 0;
    EXPECT_TRUE(accessor.GetProperty(bone, 53, value));
    EXPECT_TRUE(accessor.GetProperty(bone, 50, untouched));
    EXPECT_EQ(1.5f, value);
    // Compares the bits rather than the numbers, so an unchanged value passes even if it is a NaN,
    // which does not equal itself.
    EXPECT_EQ(0, std::memcmp(&before, &untouched, sizeof before));
}

// The parent link changes through the child list, as with AddChild here; id 16 merely reports it.
TEST_F(TypedAccessTransforms, BoneParentIsReadNeverSet) {
    XBone* root = Make<XBone>();
    XBone* child = Make<XBone>();
    ASSERT_TRUE(root->AddChild(child));
    const XPropertyAccessor& accessor = kBoneAccessor;
    EXPECT_FALSE(accessor.SetProperty(child, 16, 1.0f));
    XBase* value = root;
    EXPECT_FALSE(accessor.SetProperty(child, 16, value));
    // Starts non-null because a root's missing parent is a successful answer of null, not a
    // refusal that leaves out alone.
    XBase* out = child;
    EXPECT_TRUE(accessor.GetProperty(root, 16, out));
    EXPECT_EQ(nullptr, out);
    EXPECT_TRUE(accessor.GetProperty(child, 16, out));
    EXPECT_EQ(root, out);
    // The right id through the wrong operation.
    EXPECT_FALSE(accessor.SetProperty(child, 4, 1.0f));
    XMatrix matrix;
    EXPECT_FALSE(accessor.SetProperty(child, 11, matrix));
}

TEST_F(TypedAccessTransforms, BoneChildrenTakeBonesOnlyAndReadIntoAnEmptiedArray) {
    XBone* parent = Make<XBone>();
    XBone* first = Make<XBone>();
    XBone* second = Make<XBone>();
    XBase* mesh = model.CreateNode(XMesh::kTypeId);
    // Unsuitable entries do not fail the call: the null and the mesh are dropped, the two bones
    // keep their order, and the setter still answers true.
    EXPECT_TRUE(kBoneAccessor.SetProperty(parent, 15, ArrayOf<XBase*>({first, nullptr, mesh, second})));
    // Filled beforehand so that a getter that appended would return five entries instead of two.
    XArray<XBase*> out = ArrayOf<XBase*>({mesh, mesh, mesh});
    EXPECT_TRUE(kBoneAccessor.GetProperty(parent, 15, out));
    EXPECT_EQ((std::vector<XBase*>{first, second}), VectorOf(out));
    // Setting the list also links each accepted bone back to its parent.
    EXPECT_EQ(parent, second->GetParent());
}

TEST_F(TypedAccessTransforms, BonePoseReadsTheCurrentPose) {
    XBone* bone = Make<XBone>();
    // A bind pose unlike the value set below shows that id 3 writes the current pose and leaves
    // this one as it was.
    bone->BindPose().translate = XVector3(9, 9, 9);
    EXPECT_TRUE(kBoneAccessor.SetProperty(bone, 3, XVector3(1, 2, 3)));
    XVector3 out;
    EXPECT_TRUE(kBoneAccessor.GetProperty(bone, 3, out));
    EXPECT_TRUE(out == XVector3(1, 2, 3));
    EXPECT_TRUE(bone->BindPose().translate == XVector3(9, 9, 9));
    EXPECT_TRUE(kBoneAccessor.SetProperty(bone, 1, XQuaternion(0, 1, 0, 0)));
    EXPECT_TRUE(bone->GetRotation(false) == XQuaternion(0, 1, 0, 0));
    // The world matrix is evaluated after the translation and rotation are set, and with the same
    // false argument that GetWorld gets below, so both sides of the comparison describe the same
    // pose.
    bone->EvaluateWorldMatrices(XMatrix(), false);
    XMatrix world;
    EXPECT_TRUE(kBoneAccessor.GetProperty(bone, 12, world));
    EXPECT_TRUE(world == bone->GetWorld(false));
    // Shearing has no typed access.
    EXPECT_FALSE(kBoneAccessor.SetProperty(bone, 17, XVector3(1, 1, 1)));
    EXPECT_FALSE(kBoneAccessor.GetProperty(bone, 17, out));
}

TEST_F(TypedAccessTransforms, TexPlacement3DIsServedAsABone) {
    XBase* placement = model.CreateNode(XTexPlacement3D::kTypeId);
    ASSERT_NE(nullptr, placement);
    const XPropertyAccessor& accessor = placement->GetPropertyAccessor();
    // Compares addresses: the placement shares the bone's accessor object itself, which therefore
    // has to accept nodes of this kind too.
    EXPECT_EQ(&kBoneAccessor, &accessor);
    EXPECT_TRUE(accessor.SetProperty(placement, 3, XVector3(4, 5, 6)));
    XVector3 out;
    EXPECT_TRUE(accessor.GetProperty(placement, 3, out));
    EXPECT_TRUE(out == XVector3(4, 5, 6));
}

// Bool access on a joint stops at id 56 and is not passed on to the bone's bools, while float and
// vector access do reach the bone's properties.
TEST_F(TypedAccessTransforms, JointReachesOnlyItsOwnFlagAmongTheBools) {
    XJoint* joint = Make<XJoint>();
    const XPropertyAccessor& accessor = joint->GetPropertyAccessor();
    bool flag = true;
    // Ids 20 and 37 are the first and last of the limit flags, which a bone's own accessor does
    // answer.
    for (int32_t id : {4, 18, 20, 37}) {
        EXPECT_FALSE(accessor.GetProperty(joint, id, flag)) << id;
        EXPECT_FALSE(accessor.SetProperty(joint, id, false)) << id;
    }
    EXPECT_TRUE(flag);
    EXPECT_TRUE(accessor.SetProperty(joint, 56, true));
    EXPECT_TRUE(joint->GetSegmentScaleCompensate());
    // Reset so that the true read back comes from the getter and not from the checks above.
    flag = false;
    EXPECT_TRUE(accessor.GetProperty(joint, 56, flag));
    EXPECT_TRUE(flag);
    float limit = 7;
    EXPECT_TRUE(accessor.GetProperty(joint, 38, limit));
    EXPECT_TRUE(accessor.SetProperty(joint, 3, XVector3(1, 0, 0)));
    // The joint's flag is not a bone's.
    XBone* bone = Make<XBone>();
    // This is still the joint's accessor, so the refusal comes from the kind of the node passed
    // in.
    EXPECT_FALSE(accessor.GetProperty(bone, 56, flag));
}

// Weights are taken as a whole or not at all: a list shorter or longer than the three targets is
// refused and the old weights stay.
TEST_F(TypedAccessTransforms, ConstraintWeightsMustMatchTheTargets) {
    // The node is named because the logged error quotes its name in front of the property's.
    XAimConstraint* aim = Make<XAimConstraint>("aim1");
    XBone* targets[] = {Make<XBone>(), Make<XBone>(), Make<XBone>()};
    ASSERT_TRUE(aim->SetTargets(ArrayOf<XBone*>({targets[0], targets[1], targets[2]})));
    const XPropertyAccessor& accessor = aim->GetPropertyAccessor();
    XArray<float> before;
    ASSERT_TRUE(accessor.GetProperty(aim, 56, before));

    EXPECT_FALSE(accessor.SetProperty(aim, 56, ArrayOf<float>({0.5f, 0.25f})));
    EXPECT_TRUE(log.Has(kLogError, "Number of target weights is not equal to the number of targets - aim1.weights"));
    XArray<float> out;
    EXPECT_TRUE(accessor.GetProperty(aim, 56, out));
    EXPECT_EQ(VectorOf(before), VectorOf(out));
    EXPECT_FALSE(accessor.SetProperty(aim, 56, ArrayOf<float>({1, 2, 3, 4})));

    EXPECT_TRUE(accessor.SetProperty(aim, 56, ArrayOf<float>({0.5f, 0.25f, 0.125f})));
    // One stale element, which must be gone after the read rather than precede the three weights.
    out = ArrayOf<float>({9});
    EXPECT_TRUE(accessor.GetProperty(aim, 56, out));
    EXPECT_EQ((std::vector<float>{0.5f, 0.25f, 0.125f}), VectorOf(out));
    // Through the node-side wrapper too.
    XArray<float> wrapped;
    EXPECT_TRUE(aim->GetFloatArrayProperty(56, wrapped));
    EXPECT_EQ(3u, wrapped.Size());
}

TEST_F(TypedAccessTransforms, ConstraintTargetsSkipNullAndOtherKinds) {
    XPointConstraint* point = Make<XPointConstraint>();
    XBone* first = Make<XBone>();
    XBone* second = Make<XBone>();
    XBase* mesh = model.CreateNode(XMesh::kTypeId);
    const XPropertyAccessor& accessor = point->GetPropertyAccessor();
    // As with a bone's children, null and non-bone entries are skipped without failing the call,
    // so four entries leave two targets.
    EXPECT_TRUE(accessor.SetProperty(point, 57, ArrayOf<XBase*>({first, nullptr, mesh, second})));
    XArray<XBase*> out = ArrayOf<XBase*>({mesh});
    EXPECT_TRUE(accessor.GetProperty(point, 57, out));
    EXPECT_EQ((std::vector<XBase*>{first, second}), VectorOf(out));
    // The bone's children and parent are not reachable on a constraint.
    EXPECT_FALSE(accessor.GetProperty(point, 15, out));
    EXPECT_EQ(2u, out.Size());
    XBase* parent = mesh;
    EXPECT_FALSE(accessor.GetProperty(point, 16, parent));
    EXPECT_EQ(mesh, parent);
}

// A single reference is stricter than the lists: null or a node of the wrong kind is refused
// outright instead of being skipped.
TEST_F(TypedAccessTransforms, ConstrainedTakesABoneOnly) {
    XOrientConstraint* orient = Make<XOrientConstraint>();
    XBone* bone = Make<XBone>();
    XBase* mesh = model.CreateNode(XMesh::kTypeId);
    const XPropertyAccessor& accessor = orient->GetPropertyAccessor();
    XBase* value = mesh;
    EXPECT_FALSE(accessor.SetProperty(orient, 58, value));
    value = nullptr;
    EXPECT_FALSE(accessor.SetProperty(orient, 58, value));
    value = bone;
    EXPECT_TRUE(accessor.SetProperty(orient, 58, value));
    XBase* out = nullptr;
    EXPECT_TRUE(accessor.GetProperty(orient, 58, out));
    EXPECT_EQ(bone, out);
}

// An id has meaning only together with the class and the value type. Id 60 is a vector on the
// look-at constraint, served by its aim ancestor, but a matrix on the pole vector constraint,
// where a vector is refused.
TEST_F(TypedAccessTransforms, ConstraintKindsReachTheirAncestorsProperties) {
    XLookAtConstraint* lookAt = Make<XLookAtConstraint>();
    XPoleVectorConstraint* pole = Make<XPoleVectorConstraint>();
    const XPropertyAccessor& lookAtAccessor = lookAt->GetPropertyAccessor();
    const XPropertyAccessor& poleAccessor = pole->GetPropertyAccessor();
    EXPECT_TRUE(lookAtAccessor.SetProperty(lookAt, 63, 0.75f));
    EXPECT_EQ(0.75f, lookAt->GetTwist());
    EXPECT_TRUE(lookAtAccessor.SetProperty(lookAt, 60, XVector3(0, 0, 1))); // aim_vector of the aim constraint
    EXPECT_TRUE(lookAt->GetAimVector() == XVector3(0, 0, 1));
    EXPECT_TRUE(lookAtAccessor.SetProperty(lookAt, 3, XVector3(1, 2, 3))); // translate of the bone
    XMatrix space;
    space.m[3][1] = 4;
    EXPECT_TRUE(poleAccessor.SetProperty(pole, 60, space));
    XMatrix out;
    EXPECT_TRUE(poleAccessor.GetProperty(pole, 60, out));
    EXPECT_TRUE(out == space);
    EXPECT_TRUE(poleAccessor.SetProperty(pole, 59, XVector3(1, 1, 1))); // offset of the point constraint
    EXPECT_TRUE(pole->GetOffset() == XVector3(1, 1, 1));
    EXPECT_FALSE(poleAccessor.SetProperty(pole, 60, XVector3(1, 1, 1)));
    // An aim constraint is not a look-at constraint.
    XAimConstraint* aim = Make<XAimConstraint>();
    // Reach goes from a kind to its ancestors and not back, so the look-at accessor refuses a
    // plain aim constraint.
    EXPECT_FALSE(lookAtAccessor.SetProperty(aim, 63, 1.0f));
}

TEST_F(TypedAccessTransforms, IkPriorityIsTheSignedInteger) {
    XIkChain* chain = Make<XIkChain>();
    const XPropertyAccessor& accessor = chain->GetPropertyAccessor();
    // The explicit int32_t selects the signed overload. The unsigned one refuses the same id in
    // both directions, leaving the priority at -3 and the out value at 11.
    EXPECT_TRUE(accessor.SetProperty(chain, 3, int32_t{-3}));
    EXPECT_EQ(-3, chain->GetPriority());
    EXPECT_FALSE(accessor.SetProperty(chain, 3, 7u));
    EXPECT_EQ(-3, chain->GetPriority());
    int32_t priority = 0;
    EXPECT_TRUE(accessor.GetProperty(chain, 3, priority));
    EXPECT_EQ(-3, priority);
    uint32_t unsignedOut = 11;
    EXPECT_FALSE(accessor.GetProperty(chain, 3, unsignedOut));
    EXPECT_EQ(11u, unsignedOut);

    XBone* joints[] = {Make<XBone>(), Make<XBone>()};
    // The joints are linked first, so the list given below runs from parent to child once the mesh
    // and the null are dropped.
    ASSERT_TRUE(joints[0]->AddChild(joints[1]));
    XBase* mesh = model.CreateNode(XMesh::kTypeId);
    EXPECT_TRUE(accessor.SetProperty(chain, 1, ArrayOf<XBase*>({joints[0], mesh, nullptr, joints[1]})));
    XArray<XBase*> out = ArrayOf<XBase*>({mesh, mesh, mesh});
    EXPECT_TRUE(accessor.GetProperty(chain, 1, out));
    EXPECT_EQ((std::vector<XBase*>{joints[0], joints[1]}), VectorOf(out));
    XBase* handle = joints[1];
    EXPECT_TRUE(accessor.SetProperty(chain, 2, handle));
    XBase* handleOut = nullptr;
    EXPECT_TRUE(accessor.GetProperty(chain, 2, handleOut));
    EXPECT_EQ(joints[1], handleOut);
}

// Another class's node, and ids outside every class's table, reach nothing.
TEST_F(TypedAccessTransforms, OtherNodesAndOutsideIdsReachNothing) {
    // Serves as the foreign node for every accessor below, as none of the listed types is a mesh.
    XBase* mesh = model.CreateNode(XMesh::kTypeId);
    const int types[] = {XAnimCycle::kTypeId, XBone::kTypeId, XJoint::kTypeId, XAimConstraint::kTypeId,
                         XLookAtConstraint::kTypeId, XNormalConstraint::kTypeId, XOrientConstraint::kTypeId,
                         XPointConstraint::kTypeId, XPoleVectorConstraint::kTypeId, XScaleConstraint::kTypeId,
                         XTangentConstraint::kTypeId, XIkChain::kTypeId};
    for (int type : types) {
        XBase* node = model.CreateNode(type);
        ASSERT_NE(nullptr, node) << type;
        const XPropertyAccessor& accessor = node->GetPropertyAccessor();
        SCOPED_TRACE(type);
        // Valid ids run from 1 to the property count, so these are the neighbours on both sides
        // and the integer extremes. INT_MIN matters because computing id - 1 for an index would
        // overflow.
        for (int32_t id : {0, -1, accessor.GetNumProperties() + 1, INT_MAX, INT_MIN})
            ExpectNoTypedAccess(accessor, node, id);
        // Here the ids are good and the node is wrong, so each of the 28 typed calls per id has to
        // refuse because of the node's kind.
        for (int32_t id = 1; id <= accessor.GetNumProperties(); ++id) ExpectNoTypedAccess(accessor, mesh, id);
    }
}

} // namespace
