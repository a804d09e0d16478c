/*
 * Lets generic code read and set the properties of bones, joints, constraints, IK chains and
 * animation cycles by numeric id. For each class, descriptors give a property's type, name, id and
 * flags, while typed rows tie an id to a setter and a getter of the class. An accessor class joins
 * the two and names the accessor of the parent class as its base, so an id that a derived table
 * does not hold can be looked up further down. Ids therefore continue from parent to child, and a
 * row must agree with its descriptor in both id and value type.
 */
#pragma once
// Property tables and accessors of the transforms and the classes built on
// them (joints, constraints), of IK chains and of animation cycles.
#include <array>
#include <utility>

#include "PropertyTableAccessor.h"
#include "AimConstraint.h"
#include "AnimCycle.h"
#include "Bone.h"
#include "Constraint.h"
#include "IkChain.h"
#include "Joint.h"
#include "LookAtConstraint.h"
#include "NormalConstraint.h"
#include "OrientConstraint.h"
#include "PointConstraint.h"
#include "PoleVectorConstraint.h"
#include "ScaleConstraint.h"
#include "TangentConstraint.h"

namespace VRQ {

// Ids 1 to 55 belong to the bone, and classes built on it start at 56. The last column is
// XBone::kTypeId on the node and node list entries and 0 on the others. Entries marked
// kPropertyComputed have a null setter in the rows below. The limits form two runs of eighteen in
// the same order, presence flags at 20 to 37 and values at 38 to 55, so a flag and its value are
// 18 ids apart: 26 tells whether min_rotateX is present and 44 holds it.
inline constexpr PropertyDescriptor kBoneProperties[] = {
    {kPropertyQuaternion, "rotation", 1, kPropertyAnimatable, 0},
    {kPropertyVector3, "scale", 2, kPropertyAnimatable, 0},
    {kPropertyVector3, "translate", 3, kPropertyAnimatable, 0},
    {kPropertyBool, "visible", 4, kPropertyAnimatable, 0},
    {kPropertyQuaternion, "joint_orient", 5, kPropertyNoFlags, 0},
    {kPropertyQuaternion, "rotation_orient", 6, kPropertyNoFlags, 0},
    {kPropertyVector3, "rotate_pivot", 7, kPropertyNoFlags, 0},
    {kPropertyVector3, "scale_pivot", 8, kPropertyNoFlags, 0},
    {kPropertyVector3, "min_bound", 9, kPropertyComputed, 0},
    {kPropertyVector3, "max_bound", 10, kPropertyComputed, 0},
    {kPropertyMatrix, "local", 11, kPropertyComputed, 0},
    {kPropertyMatrix, "world", 12, kPropertyComputed, 0},
    {kPropertyMatrix, "inverse", 13, kPropertyComputed, 0},
    {kPropertyMatrix, "inverse_transpose", 14, kPropertyComputed, 0},
    {kPropertyNodeList, "children", 15, kPropertyList, XBone::kTypeId},
    {kPropertyNode, "parent", 16, kPropertyComputed, XBone::kTypeId},
    {kPropertyVector3, "shearing", 17, kPropertyAnimatable, 0},
    {kPropertyBool, "inherits_transform", 18, kPropertyNoFlags, 0},
    {kPropertyUnsigned, "rotate_order", 19, kPropertyNoFlags, 0},
    {kPropertyBool, "has_min_translateX_limit", 20, kPropertyComputed, 0},
    {kPropertyBool, "has_min_translateY_limit", 21, kPropertyComputed, 0},
    {kPropertyBool, "has_min_translateZ_limit", 22, kPropertyComputed, 0},
    {kPropertyBool, "has_min_scaleX_limit", 23, kPropertyComputed, 0},
    {kPropertyBool, "has_min_scaleY_limit", 24, kPropertyComputed, 0},
    {kPropertyBool, "has_min_scaleZ_limit", 25, kPropertyComputed, 0},
    {kPropertyBool, "has_min_rotateX_limit", 26, kPropertyComputed, 0},
    {kPropertyBool, "has_min_rotateY_limit", 27, kPropertyComputed, 0},
    {kPropertyBool, "has_min_rotateZ_limit", 28, kPropertyComputed, 0},
    {kPropertyBool, "has_max_translateX_limit", 29, kPropertyComputed, 0},
    {kPropertyBool, "has_max_translateY_limit", 30, kPropertyComputed, 0},
    {kPropertyBool, "has_max_translateZ_limit", 31, kPropertyComputed, 0},
    {kPropertyBool, "has_max_scaleX_limit", 32, kPropertyComputed, 0},
    {kPropertyBool, "has_max_scaleY_limit", 33, kPropertyComputed, 0},
    {kPropertyBool, "has_max_scaleZ_limit", 34, kPropertyComputed, 0},
    {kPropertyBool, "has_max_rotateX_limit", 35, kPropertyComputed, 0},
    {kPropertyBool, "has_max_rotateY_limit", 36, kPropertyComputed, 0},
    {kPropertyBool, "has_max_rotateZ_limit", 37, kPropertyComputed, 0},
    {kPropertyFloat, "min_translateX_limit", 38, kPropertyNoFlags, 0},
    {kPropertyFloat, "min_translateY_limit", 39, kPropertyNoFlags, 0},
    {kPropertyFloat, "min_translateZ_limit", 40, kPropertyNoFlags, 0},
    {kPropertyFloat, "min_scaleX_limit", 41, kPropertyNoFlags, 0},
    {kPropertyFloat, "min_scaleY_limit", 42, kPropertyNoFlags, 0},
    {kPropertyFloat, "min_scaleZ_limit", 43, kPropertyNoFlags, 0},
    {kPropertyFloat, "min_rotateX_limit", 44, kPropertyNoFlags, 0},
    {kPropertyFloat, "min_rotateY_limit", 45, kPropertyNoFlags, 0},
    {kPropertyFloat, "min_rotateZ_limit", 46, kPropertyNoFlags, 0},
    {kPropertyFloat, "max_translateX_limit", 47, kPropertyNoFlags, 0},
    {kPropertyFloat, "max_translateY_limit", 48, kPropertyNoFlags, 0},
    {kPropertyFloat, "max_translateZ_limit", 49, kPropertyNoFlags, 0},
    {kPropertyFloat, "max_scaleX_limit", 50, kPropertyNoFlags, 0},
    {kPropertyFloat, "max_scaleY_limit", 51, kPropertyNoFlags, 0},
    {kPropertyFloat, "max_scaleZ_limit", 52, kPropertyNoFlags, 0},
    {kPropertyFloat, "max_rotateX_limit", 53, kPropertyNoFlags, 0},
    {kPropertyFloat, "max_rotateY_limit", 54, kPropertyNoFlags, 0},
    {kPropertyFloat, "max_rotateZ_limit", 55, kPropertyNoFlags, 0},
};

// The bone keeps its limits under an index (XBone::HasLimit); the presence
// flags from id 20 and the values from id 38 name them in this order.
inline constexpr uint32_t kBoneLimitIndex[kNumLimits] = {13, 15, 17, 1, 3, 5, 7, 9, 11,
                                                         12, 14, 16, 0, 2, 4, 6, 8, 10};
constexpr int32_t kFirstLimitFlagId = 20;
constexpr int32_t kFirstLimitValueId = 38;

template <size_t... I>
constexpr auto BoneBoolRows(std::index_sequence<I...>) {
    // The 2 counts the rows for ids 4 and 18 written out below. Another plain row needs this
    // number raised, or the array has too few places and does not compile. Presence flags get no
    // setter, in line with their computed descriptors.
    return std::array<XTypedRow<XBone, bool>, 2 + sizeof...(I)>{{
        {4, &SetBy<&XBone::SetVisible>, &GetBy<&XBone::GetVisible>},
        {18, &SetBy<&XBone::SetInheritsTransform>, &GetBy<&XBone::GetInheritsTransform>},
        {kFirstLimitFlagId + int32_t(I), nullptr, &GetIndexed<&XBone::HasLimit, kBoneLimitIndex[I]>}...,
    }};
}
// Same expansion for the limit values, but with a setter as well, since these descriptors are not
// marked computed. Id 38 reads and sets bone limit 13, the index that flag id 20 asks about.
template <size_t... I>
constexpr auto BoneFloatRows(std::index_sequence<I...>) {
    // No plain float rows precede the limits, so the array has exactly one row per index.
    return std::array<XTypedRow<XBone, float>, sizeof...(I)>{{
        {kFirstLimitValueId + int32_t(I), &SetIndexed<&XBone::SetLimit, kBoneLimitIndex[I]>,
         &GetIndexed<&XBone::GetLimit, kBoneLimitIndex[I]>}...,
    }};
}
// The sequence 0 to kNumLimits - 1 supplies the pack, giving 20 bool rows and 18 float rows.
inline constexpr auto kBoneBools = BoneBoolRows(std::make_index_sequence<kNumLimits>());
inline constexpr auto kBoneFloats = BoneFloatRows(std::make_index_sequence<kNumLimits>());

// Pose and matrices read the current pose; the pose setters set it.
inline constexpr XTypedRow<XBone, XQuaternion> kBoneQuaternions[] = {
    {1, &SetBy<&XBone::SetRotation>, &GetCurrent<&XBone::GetRotation>},
    {5, &SetBy<&XBone::SetJointOrient>, &GetBy<&XBone::GetJointOrient>},
    {6, &SetBy<&XBone::SetRotationOrient>, &GetBy<&XBone::GetRotationOrient>},
};
// Scale and translate belong to the pose and go through GetCurrent, while the pivots and bounds
// are read directly with GetBy. The bounds have a null setter because their descriptors mark them
// computed.
inline constexpr XTypedRow<XBone, XVector3> kBoneVectors[] = {
    {2, &SetBy<&XBone::SetScale>, &GetCurrent<&XBone::GetScale>},
    {3, &SetBy<&XBone::SetTranslate>, &GetCurrent<&XBone::GetTranslate>},
    {7, &SetBy<&XBone::SetRotatePivot>, &GetBy<&XBone::GetRotatePivot>},
    {8, &SetBy<&XBone::SetScalePivot>, &GetBy<&XBone::GetScalePivot>},
    {9, nullptr, &GetBy<&XBone::GetMinBound>},
    {10, nullptr, &GetBy<&XBone::GetMaxBound>},
};
// Computed: no matrix is set.
inline constexpr XTypedRow<XBone, XMatrix> kBoneMatrices[] = {
    {11, nullptr, &GetCurrent<&XBone::GetLocal>},
    {12, nullptr, &GetCurrent<&XBone::GetWorld>},
    {13, nullptr, &GetCurrent<&XBone::GetInverse>},
    {14, nullptr, &GetCurrent<&XBone::GetInverseTranspose>},
};
// The list type holds XBase pointers although the children are bones, because node lists of
// different classes share one value type here. The setter is the filtering one for that reason,
// and the getter collects the bones into such a list.
inline constexpr XTypedRow<XBone, XArray<XBase*>> kBoneNodeLists[] = {
    {15, &SetFiltered<&XBone::SetChildren>, &GetCollected<&XBone::GetChildren>},
};
// The parent follows from the hierarchy: it is read, never set.
inline constexpr XTypedRow<XBone, XBase*> kBoneNodes[] = {
    {16, nullptr, &GetBy<&XBone::GetParent>},
};
// The rotate order is held here as a plain unsigned number, so its row belongs to the unsigned
// table and not to the int one.
inline constexpr XTypedRow<XBone, uint32_t> kBoneUnsigneds[] = {
    {19, &SetBy<&XBone::SetRotateOrder>, &GetBy<&XBone::GetRotateOrder>},
};
// Joins the bone descriptors with one row table per value type. Its base is the root accessor, so
// nothing is inherited from another node class. A new bone property needs a descriptor and a row
// in the table of its value type; a table for a further type also has to be listed here with
// XServes, or its rows are not used.
class XBoneAccessor
    : public XTableAccessor<XPropertyAccessor, XBone, kBoneProperties, XServes<kBoneNodeLists>, XServes<kBoneNodes>,
                            XServes<kBoneMatrices>, XServes<kBoneUnsigneds>, XServes<kBoneFloats>,
                            XServes<kBoneBools>, XServes<kBoneVectors>, XServes<kBoneQuaternions>> {};
// An inline object is one object for the whole program, whichever source files include this
// header. The tables are inline for a related reason: they are template arguments, and a separate
// copy per source file would make each accessor a different type.
inline const XBoneAccessor kBoneAccessor{};

// Continues after the bone's last id, 55. Constraints also use 56, for their weights, so an id has
// a meaning only together with the class of the object it is used on.
inline constexpr PropertyDescriptor kJointProperties[] = {
    {kPropertyBool, "segment_scale_compensate", 56, kPropertyNoFlags, 0},
};
// On a joint the bone's flags are not reachable: the bool operations serve the
// joint's own flag only.
inline constexpr XTypedRow<XJoint, bool> kJointBools[] = {
    {56, &SetBy<&XJoint::SetSegmentScaleCompensate>, &GetBy<&XJoint::GetSegmentScaleCompensate>},
};
// XToNowhere ends the bool lookup at the joint's own table, so id 4, visible, is not found through
// this accessor. The other value types have no table here and go on to the bone: id 3 still reads
// the joint's translation.
class XJointAccessor
    : public XTableAccessor<XBoneAccessor, XJoint, kJointProperties, XServes<kJointBools, XToNowhere>> {};
inline const XJointAccessor kJointAccessor{};

// These three ids are common to the constraint classes below, whose own properties start at 59.
// Adding a fourth one here as 59 would collide with the derived tables.
inline constexpr PropertyDescriptor kConstraintProperties[] = {
    {kPropertyFloatArray, "weights", 56, kPropertyAnimatable, 0},
    {kPropertyNodeList, "targets", 57, kPropertyList, XBone::kTypeId},
    {kPropertyNode, "constrained", 58, kPropertyNoFlags, XBone::kTypeId},
};
// Passed to SetEach below together with the target count. Weights and targets pair up by position,
// so three targets take three weights, and the targets should be set before the weights.
inline constexpr char kConstraintWeightsMismatch[] =
    "Number of target weights is not equal to the number of targets - %s.weights";
inline constexpr XTypedRow<XConstraint, XArray<float>> kConstraintFloatArrays[] = {
    {56, &SetEach<&XConstraint::GetNumTargets, &XConstraint::SetWeight, kConstraintWeightsMismatch>,
     &GetBy<&XConstraint::GetWeights>},
};
// A constraint hands out its targets one at a time, so the getter is built from the count and the
// indexed getter, where the bone's children come from a single call.
inline constexpr XTypedRow<XConstraint, XArray<XBase*>> kConstraintNodeLists[] = {
    {57, &SetFiltered<&XConstraint::SetTargets>, &GetEach<&XConstraint::GetNumTargets, &XConstraint::GetTarget>},
};
// The setter is tied to XBone, the class that the descriptor of id 58 names, because the incoming
// value is an XBase pointer that could point to a node of another class.
inline constexpr XTypedRow<XConstraint, XBase*> kConstraintNodes[] = {
    {58, &SetKindOnly<&XConstraint::SetConstrained, XBone, kAnswerClass>, &GetBy<&XConstraint::GetConstrained>},
};
// The bone's children and parent are not reachable on a constraint.
class XConstraintAccessor
    : public XTableAccessor<XBoneAccessor, XConstraint, kConstraintProperties,
                            XServes<kConstraintNodeLists, XToNowhere>, XServes<kConstraintNodes, XToNowhere>,
                            XServes<kConstraintFloatArrays>> {};
// Serves a plain constraint; the accessors of the derived constraints use its class as their base
// and not this object.
inline const XConstraintAccessor kConstraintAccessor{};

// Takes 59 to 61, so the look-at constraint, which is built on this class, has to start at 62.
inline constexpr PropertyDescriptor kAimConstraintProperties[] = {
    {kPropertyVector3, "offset", 59, kPropertyAnimatable, 0},
    {kPropertyVector3, "aim_vector", 60, kPropertyNoFlags, 0},
    {kPropertyVector3, "up_vector", 61, kPropertyNoFlags, 0},
};
// A vector id outside this table, such as 3, passes through the constraint accessor, which has no
// vector table, and reaches the bone's translate row.
inline constexpr XTypedRow<XAimConstraint, XVector3> kAimConstraintVectors[] = {
    {59, &SetBy<&XAimConstraint::SetOffset>, &GetBy<&XAimConstraint::GetOffset>},
    {60, &SetBy<&XAimConstraint::SetAimVector>, &GetBy<&XAimConstraint::GetAimVector>},
    {61, &SetBy<&XAimConstraint::SetUpVector>, &GetBy<&XAimConstraint::GetUpVector>},
};
class XAimConstraintAccessor
    : public XTableAccessor<XConstraintAccessor, XAimConstraint, kAimConstraintProperties,
                            XServes<kAimConstraintVectors>> {};
inline const XAimConstraintAccessor kAimConstraintAccessor{};

// Adds two floats to the properties of the aim constraint. Offset, aim vector and up vector keep
// ids 59 to 61 and are not repeated here.
inline constexpr PropertyDescriptor kLookAtConstraintProperties[] = {
    {kPropertyFloat, "distance_between", 62, kPropertyAnimatable, 0},
    {kPropertyFloat, "twist", 63, kPropertyAnimatable, 0},
};
inline constexpr XTypedRow<XLookAtConstraint, float> kLookAtConstraintFloats[] = {
    {62, &SetBy<&XLookAtConstraint::SetDistanceBetween>, &GetBy<&XLookAtConstraint::GetDistanceBetween>},
    {63, &SetBy<&XLookAtConstraint::SetTwist>, &GetBy<&XLookAtConstraint::GetTwist>},
};
// The base is the aim accessor and not the constraint accessor, which is what makes ids 59 to 61
// available. Floats 38 to 55 still lead to the bone's limits.
class XLookAtConstraintAccessor
    : public XTableAccessor<XAimConstraintAccessor, XLookAtConstraint, kLookAtConstraintProperties,
                            XServes<kLookAtConstraintFloats>> {};
inline const XLookAtConstraintAccessor kLookAtConstraintAccessor{};

// This class stands beside the aim constraint and not on top of it, so it uses 59 and 60 again.
// The same name has another id there: aim_vector is 59 here and 60 on an aim constraint, where 59
// is the offset. Code that keeps ids must not carry them from one class to the other.
inline constexpr PropertyDescriptor kNormalConstraintProperties[] = {
    {kPropertyVector3, "aim_vector", 59, kPropertyNoFlags, 0},
    {kPropertyVector3, "up_vector", 60, kPropertyNoFlags, 0},
};
inline constexpr XTypedRow<XNormalConstraint, XVector3> kNormalConstraintVectors[] = {
    {59, &SetBy<&XNormalConstraint::SetAimVector>, &GetBy<&XNormalConstraint::GetAimVector>},
    {60, &SetBy<&XNormalConstraint::SetUpVector>, &GetBy<&XNormalConstraint::GetUpVector>},
};
class XNormalConstraintAccessor
    : public XTableAccessor<XConstraintAccessor, XNormalConstraint, kNormalConstraintProperties,
                            XServes<kNormalConstraintVectors>> {};
inline const XNormalConstraintAccessor kNormalConstraintAccessor{};

// The orient, point and scale constraints each add a single animatable offset at 59, the first id
// free after the common constraint properties.
inline constexpr PropertyDescriptor kOrientConstraintProperties[] = {
    {kPropertyVector3, "offset", 59, kPropertyAnimatable, 0},
};
inline constexpr XTypedRow<XOrientConstraint, XVector3> kOrientConstraintVectors[] = {
    {59, &SetBy<&XOrientConstraint::SetOffset>, &GetBy<&XOrientConstraint::GetOffset>},
};
class XOrientConstraintAccessor
    : public XTableAccessor<XConstraintAccessor, XOrientConstraint, kOrientConstraintProperties,
                            XServes<kOrientConstraintVectors>> {};
inline const XOrientConstraintAccessor kOrientConstraintAccessor{};

// Id 60 is already taken by the pole vector constraint below, which inherits this table, so a
// second point constraint property would need that one renumbered.
inline constexpr PropertyDescriptor kPointConstraintProperties[] = {
    {kPropertyVector3, "offset", 59, kPropertyAnimatable, 0},
};
inline constexpr XTypedRow<XPointConstraint, XVector3> kPointConstraintVectors[] = {
    {59, &SetBy<&XPointConstraint::SetOffset>, &GetBy<&XPointConstraint::GetOffset>},
};
class XPointConstraintAccessor
    : public XTableAccessor<XConstraintAccessor, XPointConstraint, kPointConstraintProperties,
                            XServes<kPointConstraintVectors>> {};
inline const XPointConstraintAccessor kPointConstraintAccessor{};

// Starts at 60 because 59 is the offset inherited from the point constraint.
inline constexpr PropertyDescriptor kPoleVectorConstraintProperties[] = {
    {kPropertyMatrix, "pivot_space", 60, kPropertyNoFlags, 0},
};
// Unlike the bone's matrices, this one can be set. The table leaves the lookup open, so ids 11 to
// 14 still reach the bone's computed matrices.
inline constexpr XTypedRow<XPoleVectorConstraint, XMatrix> kPoleVectorConstraintMatrices[] = {
    {60, &SetBy<&XPoleVectorConstraint::SetPivotSpace>, &GetBy<&XPoleVectorConstraint::GetPivotSpace>},
};
// Built on the point accessor, so a lookup can pass through four levels: pole vector, point,
// constraint and bone.
class XPoleVectorConstraintAccessor
    : public XTableAccessor<XPointConstraintAccessor, XPoleVectorConstraint, kPoleVectorConstraintProperties,
                            XServes<kPoleVectorConstraintMatrices>> {};
inline const XPoleVectorConstraintAccessor kPoleVectorConstraintAccessor{};

// The offset is a vector of its own under id 59; the bone's scale stays at id 2 and remains
// reachable through the base.
inline constexpr PropertyDescriptor kScaleConstraintProperties[] = {
    {kPropertyVector3, "offset", 59, kPropertyAnimatable, 0},
};
inline constexpr XTypedRow<XScaleConstraint, XVector3> kScaleConstraintVectors[] = {
    {59, &SetBy<&XScaleConstraint::SetOffset>, &GetBy<&XScaleConstraint::GetOffset>},
};
class XScaleConstraintAccessor
    : public XTableAccessor<XConstraintAccessor, XScaleConstraint, kScaleConstraintProperties,
                            XServes<kScaleConstraintVectors>> {};
inline const XScaleConstraintAccessor kScaleConstraintAccessor{};

// Same names, ids and flags as the normal constraint. The rows cannot be shared, because each row
// is typed by the class whose methods it calls.
inline constexpr PropertyDescriptor kTangentConstraintProperties[] = {
    {kPropertyVector3, "aim_vector", 59, kPropertyNoFlags, 0},
    {kPropertyVector3, "up_vector", 60, kPropertyNoFlags, 0},
};
inline constexpr XTypedRow<XTangentConstraint, XVector3> kTangentConstraintVectors[] = {
    {59, &SetBy<&XTangentConstraint::SetAimVector>, &GetBy<&XTangentConstraint::GetAimVector>},
    {60, &SetBy<&XTangentConstraint::SetUpVector>, &GetBy<&XTangentConstraint::GetUpVector>},
};
class XTangentConstraintAccessor
    : public XTableAccessor<XConstraintAccessor, XTangentConstraint, kTangentConstraintProperties,
                            XServes<kTangentConstraintVectors>> {};
inline const XTangentConstraintAccessor kTangentConstraintAccessor{};

// An IK chain is not built on the bone here, so its ids start again at 1 and mean something else
// than on a bone: 3 is the priority, not a translation. None of these properties is marked
// animatable or computed, and each has both a setter and a getter below.
inline constexpr PropertyDescriptor kIkChainProperties[] = {
    {kPropertyNodeList, "chain", 1, kPropertyList, XBone::kTypeId},
    {kPropertyNode, "handle", 2, kPropertyNoFlags, XBone::kTypeId},
    {kPropertyInt, "priority", 3, kPropertyNoFlags, 0},
    {kPropertyUnsigned, "max_iterations", 4, kPropertyNoFlags, 0},
    {kPropertyFloat, "weight", 5, kPropertyNoFlags, 0},
    {kPropertyFloat, "poweight", 6, kPropertyNoFlags, 0},
    {kPropertyFloat, "tolerance", 7, kPropertyNoFlags, 0},
    {kPropertyFloat, "stickiness", 8, kPropertyNoFlags, 0},
    {kPropertyVector3, "pole_vector", 9, kPropertyNoFlags, 0},
    {kPropertyNode, "pole_constraint", 10, kPropertyNoFlags, XBone::kTypeId},
};
inline constexpr XTypedRow<XIkChain, XArray<XBase*>> kIkChainNodeLists[] = {
    {1, &SetFiltered<&XIkChain::SetChain>, &GetCollected<&XIkChain::GetChain>},
};
// These two nodes use the plain setter, without the class argument that the constrained node's row
// has, so the chain's own methods receive the node.
inline constexpr XTypedRow<XIkChain, XBase*> kIkChainNodes[] = {
    {2, &SetBy<&XIkChain::SetHandle>, &GetBy<&XIkChain::GetHandle>},
    {10, &SetBy<&XIkChain::SetPoleConstraint>, &GetBy<&XIkChain::GetPoleConstraint>},
};
// The priority is signed and the iteration limit is not, so they need separate tables even though
// both are whole numbers.
inline constexpr XTypedRow<XIkChain, int32_t> kIkChainInts[] = {
    {3, &SetBy<&XIkChain::SetPriority>, &GetBy<&XIkChain::GetPriority>},
};
inline constexpr XTypedRow<XIkChain, uint32_t> kIkChainUnsigneds[] = {
    {4, &SetBy<&XIkChain::SetMaxIterations>, &GetBy<&XIkChain::GetMaxIterations>},
};
inline constexpr XTypedRow<XIkChain, float> kIkChainFloats[] = {
    {5, &SetBy<&XIkChain::SetWeight>, &GetBy<&XIkChain::GetWeight>},
    {6, &SetBy<&XIkChain::SetPoweight>, &GetBy<&XIkChain::GetPoweight>},
    {7, &SetBy<&XIkChain::SetTolerance>, &GetBy<&XIkChain::GetTolerance>},
    {8, &SetBy<&XIkChain::SetStickiness>, &GetBy<&XIkChain::GetStickiness>},
};
inline constexpr XTypedRow<XIkChain, XVector3> kIkChainVectors[] = {
    {9, &SetBy<&XIkChain::SetPoleVector>, &GetBy<&XIkChain::GetPoleVector>},
};
// Derives from the root accessor, so an id outside 1 to 10 has no bone table to fall back on.
class XIkChainAccessor
    : public XTableAccessor<XPropertyAccessor, XIkChain, kIkChainProperties, XServes<kIkChainNodeLists>,
                            XServes<kIkChainNodes>, XServes<kIkChainInts>, XServes<kIkChainUnsigneds>,
                            XServes<kIkChainFloats>, XServes<kIkChainVectors>> {};
inline const XIkChainAccessor kIkChainAccessor{};

// The first, second and fourth properties depend on each other through the setters below;
// frames_per_second is set on its own and moves none of them.
inline constexpr PropertyDescriptor kAnimCycleProperties[] = {
    {kPropertyFloat, "start_frame", 1, kPropertyNoFlags, 0},
    {kPropertyFloat, "end_frame", 2, kPropertyNoFlags, 0},
    {kPropertyFloat, "frames_per_second", 3, kPropertyNoFlags, 0},
    {kPropertyUnsigned, "num_frames", 4, kPropertyNoFlags, 0},
};
// The cycle sets start, end and frame count together. A typed set keeps the
// frame count (the other end moves with the one set) unless it sets the count,
// which keeps the start; start and end then differ by the count.
inline bool SetCycleStart(XAnimCycle& cycle, const float& start) {
    // The count is read before the range is replaced, because it fixes the other end. With 30
    // frames, setting the start to 10 gives the range 10 to 40.
    const uint32_t count = cycle.GetNumFrames();
    cycle.SetFrameRange(start, start + static_cast<float>(count), count);
    return true;
}
inline bool SetCycleEnd(XAnimCycle& cycle, const float& end) {
    // The order of sets matters. With 30 frames, start 5 and then end 15 leaves the range at -15
    // to 15, since the second call moves the start again. To get 5 to 15, set the count to 10
    // first and then the start.
    const uint32_t count = cycle.GetNumFrames();
    // With 30 frames, an end of 100 puts the start at 70.
    cycle.SetFrameRange(end - static_cast<float>(count), end, count);
    return true;
}
inline bool SetCycleFrameCount(XAnimCycle& cycle, const uint32_t& count) {
    // The start is the fixed point here: a cycle starting at 10 that is given 20 frames ends at
    // 30, wherever it ended before.
    const float start = cycle.GetStartFrame();
    cycle.SetFrameRange(start, start + static_cast<float>(count), count);
    return true;
}
// Start and end use the functions above instead of SetBy, because the cycle takes its range in one
// call and a typed set brings a single value.
inline constexpr XTypedRow<XAnimCycle, float> kAnimCycleFloats[] = {
    {1, &SetCycleStart, &GetBy<&XAnimCycle::GetStartFrame>},
    {2, &SetCycleEnd, &GetBy<&XAnimCycle::GetEndFrame>},
    {3, &SetBy<&XAnimCycle::SetFramesPerSecond>, &GetBy<&XAnimCycle::GetFramesPerSecond>},
};
// The count is unsigned, so it cannot share the float table with the start and end that it moves.
inline constexpr XTypedRow<XAnimCycle, uint32_t> kAnimCycleUnsigneds[] = {
    {4, &SetCycleFrameCount, &GetBy<&XAnimCycle::GetNumFrames>},
};
// Two tables cover the four ids, and the root accessor is the base, so ids 1 to 4 are the whole
// range.
class XAnimCycleAccessor
    : public XTableAccessor<XPropertyAccessor, XAnimCycle, kAnimCycleProperties, XServes<kAnimCycleFloats>,
                            XServes<kAnimCycleUnsigneds>> {};
inline const XAnimCycleAccessor kAnimCycleAccessor{};

} // namespace VRQ
