#pragma once
// Property tables and accessors of the transforms and the classes built on
// them (joints, constraints), of IK chains and of animation cycles.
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
class XBoneAccessor : public XTableAccessor<XPropertyAccessor, XBone, kBoneProperties> {};
inline const XBoneAccessor kBoneAccessor{};

inline constexpr PropertyDescriptor kJointProperties[] = {
    {kPropertyBool, "segment_scale_compensate", 56, kPropertyNoFlags, 0},
};
class XJointAccessor : public XTableAccessor<XBoneAccessor, XJoint, kJointProperties> {};
inline const XJointAccessor kJointAccessor{};

inline constexpr PropertyDescriptor kConstraintProperties[] = {
    {kPropertyFloatArray, "weights", 56, kPropertyAnimatable, 0},
    {kPropertyNodeList, "targets", 57, kPropertyList, XBone::kTypeId},
    {kPropertyNode, "constrained", 58, kPropertyNoFlags, XBone::kTypeId},
};
class XConstraintAccessor : public XTableAccessor<XBoneAccessor, XConstraint, kConstraintProperties> {};
inline const XConstraintAccessor kConstraintAccessor{};

inline constexpr PropertyDescriptor kAimConstraintProperties[] = {
    {kPropertyVector3, "offset", 59, kPropertyAnimatable, 0},
    {kPropertyVector3, "aim_vector", 60, kPropertyNoFlags, 0},
    {kPropertyVector3, "up_vector", 61, kPropertyNoFlags, 0},
};
class XAimConstraintAccessor
    : public XTableAccessor<XConstraintAccessor, XAimConstraint, kAimConstraintProperties> {};
inline const XAimConstraintAccessor kAimConstraintAccessor{};

inline constexpr PropertyDescriptor kLookAtConstraintProperties[] = {
    {kPropertyFloat, "distance_between", 62, kPropertyAnimatable, 0},
    {kPropertyFloat, "twist", 63, kPropertyAnimatable, 0},
};
class XLookAtConstraintAccessor
    : public XTableAccessor<XAimConstraintAccessor, XLookAtConstraint, kLookAtConstraintProperties> {};
inline const XLookAtConstraintAccessor kLookAtConstraintAccessor{};

inline constexpr PropertyDescriptor kNormalConstraintProperties[] = {
    {kPropertyVector3, "aim_vector", 59, kPropertyNoFlags, 0},
    {kPropertyVector3, "up_vector", 60, kPropertyNoFlags, 0},
};
class XNormalConstraintAccessor
    : public XTableAccessor<XConstraintAccessor, XNormalConstraint, kNormalConstraintProperties> {};
inline const XNormalConstraintAccessor kNormalConstraintAccessor{};

inline constexpr PropertyDescriptor kOrientConstraintProperties[] = {
    {kPropertyVector3, "offset", 59, kPropertyAnimatable, 0},
};
class XOrientConstraintAccessor
    : public XTableAccessor<XConstraintAccessor, XOrientConstraint, kOrientConstraintProperties> {};
inline const XOrientConstraintAccessor kOrientConstraintAccessor{};

inline constexpr PropertyDescriptor kPointConstraintProperties[] = {
    {kPropertyVector3, "offset", 59, kPropertyAnimatable, 0},
};
class XPointConstraintAccessor
    : public XTableAccessor<XConstraintAccessor, XPointConstraint, kPointConstraintProperties> {};
inline const XPointConstraintAccessor kPointConstraintAccessor{};

inline constexpr PropertyDescriptor kPoleVectorConstraintProperties[] = {
    {kPropertyMatrix, "pivot_space", 60, kPropertyNoFlags, 0},
};
class XPoleVectorConstraintAccessor
    : public XTableAccessor<XPointConstraintAccessor, XPoleVectorConstraint, kPoleVectorConstraintProperties> {};
inline const XPoleVectorConstraintAccessor kPoleVectorConstraintAccessor{};

inline constexpr PropertyDescriptor kScaleConstraintProperties[] = {
    {kPropertyVector3, "offset", 59, kPropertyAnimatable, 0},
};
class XScaleConstraintAccessor
    : public XTableAccessor<XConstraintAccessor, XScaleConstraint, kScaleConstraintProperties> {};
inline const XScaleConstraintAccessor kScaleConstraintAccessor{};

inline constexpr PropertyDescriptor kTangentConstraintProperties[] = {
    {kPropertyVector3, "aim_vector", 59, kPropertyNoFlags, 0},
    {kPropertyVector3, "up_vector", 60, kPropertyNoFlags, 0},
};
class XTangentConstraintAccessor
    : public XTableAccessor<XConstraintAccessor, XTangentConstraint, kTangentConstraintProperties> {};
inline const XTangentConstraintAccessor kTangentConstraintAccessor{};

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
class XIkChainAccessor : public XTableAccessor<XPropertyAccessor, XIkChain, kIkChainProperties> {};
inline const XIkChainAccessor kIkChainAccessor{};

inline constexpr PropertyDescriptor kAnimCycleProperties[] = {
    {kPropertyFloat, "start_frame", 1, kPropertyNoFlags, 0},
    {kPropertyFloat, "end_frame", 2, kPropertyNoFlags, 0},
    {kPropertyFloat, "frames_per_second", 3, kPropertyNoFlags, 0},
    {kPropertyUnsigned, "num_frames", 4, kPropertyNoFlags, 0},
};
class XAnimCycleAccessor : public XTableAccessor<XPropertyAccessor, XAnimCycle, kAnimCycleProperties> {};
inline const XAnimCycleAccessor kAnimCycleAccessor{};

} // namespace VRQ
