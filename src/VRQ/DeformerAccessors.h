#pragma once
// Property tables and accessors of the deformers.
#include "PropertyTableAccessor.h"
#include "BaseLattice.h"
#include "BlendShape.h"
#include "Bone.h"
#include "Cluster.h"
#include "Deformer.h"
#include "FFD.h"
#include "Geometry.h"
#include "JiggleDeformer.h"
#include "JointCluster.h"
#include "Lattice.h"
#include "NonLinearBend.h"
#include "NonLinearDeformer.h"
#include "NonLinearFlare.h"
#include "NonLinearSine.h"
#include "NonLinearSquash.h"
#include "NonLinearTwist.h"
#include "NonLinearWave.h"
#include "SculptDeformer.h"
#include "Shape.h"
#include "SkinCluster.h"
#include "WireDeformer.h"
#include "WrapDeformer.h"

namespace VRQ {

inline constexpr PropertyDescriptor kDeformerProperties[] = {
    {kPropertyNodeList, "affected", 1, kPropertyNoFlags, XGeometry::kTypeId},
    {kPropertyFloat, "envelope_weight", 2, kPropertyAnimatable, 0},
};
class XDeformerAccessor : public XTableAccessor<XPropertyAccessor, XDeformer, kDeformerProperties> {};
inline const XDeformerAccessor kDeformerAccessor{};

inline constexpr PropertyDescriptor kBlendShapeProperties[] = {
    {kPropertyFloatArray, "weights", 3, kPropertyAnimatable, 0},
    {kPropertyNodeList, "targets", 4, kPropertyList, 0},
    {kPropertyNode, "base_shape", 5, kPropertyNoFlags, 0},
};
class XBlendShapeAccessor : public XTableAccessor<XDeformerAccessor, XBlendShape, kBlendShapeProperties> {};
inline const XBlendShapeAccessor kBlendShapeAccessor{};

inline constexpr PropertyDescriptor kClusterProperties[] = {
    {kPropertyFloatArray, "weights", 3, kPropertyList, 0},
    {kPropertyIntArray, "indices", 4, kPropertyList, 0},
    {kPropertyNode, "influence", 5, kPropertyNoFlags, XBone::kTypeId},
};
class XClusterAccessor : public XTableAccessor<XDeformerAccessor, XCluster, kClusterProperties> {};
inline const XClusterAccessor kClusterAccessor{};

inline constexpr PropertyDescriptor kFFDProperties[] = {
    {kPropertyNode, "base_lattice", 3, kPropertyNoFlags, XBaseLattice::kTypeId},
    {kPropertyNode, "deform_lattice", 4, kPropertyNoFlags, XLattice::kTypeId},
};
class XFFDAccessor : public XTableAccessor<XDeformerAccessor, XFFD, kFFDProperties> {};
inline const XFFDAccessor kFFDAccessor{};

inline constexpr PropertyDescriptor kJiggleDeformerProperties[] = {
    {kPropertyFloat, "motion_multiplier", 3, kPropertyAnimatable, 0},
    {kPropertyFloat, "force_along_normal", 4, kPropertyAnimatable, 0},
    {kPropertyFloat, "force_on_tangent", 5, kPropertyAnimatable, 0},
    {kPropertyFloat, "stiffness", 6, kPropertyAnimatable, 0},
    {kPropertyFloat, "damping", 7, kPropertyAnimatable, 0},
    {kPropertyFloat, "jiggle_weight", 8, kPropertyAnimatable, 0},
    {kPropertyFloat, "direction_bias", 9, kPropertyAnimatable, 0},
    {kPropertyIntArray, "point_indices", 10, kPropertyNoFlags, 0},
    {kPropertyBool, "ignore_transform", 11, kPropertyNoFlags, 0},
    {kPropertyBool, "enable", 12, kPropertyNoFlags, 0},
};
class XJiggleDeformerAccessor
    : public XTableAccessor<XDeformerAccessor, XJiggleDeformer, kJiggleDeformerProperties> {};
inline const XJiggleDeformerAccessor kJiggleDeformerAccessor{};

inline constexpr PropertyDescriptor kJointClusterProperties[] = {
    {kPropertyFloatArray, "weights", 3, kPropertyNoFlags, 0},
    {kPropertyIntArray, "indices", 4, kPropertyNoFlags, 0},
    {kPropertyNode, "influence_joint", 5, kPropertyNoFlags, XBone::kTypeId},
};
class XJointClusterAccessor : public XTableAccessor<XDeformerAccessor, XJointCluster, kJointClusterProperties> {};
inline const XJointClusterAccessor kJointClusterAccessor{};

inline constexpr PropertyDescriptor kNonLinearDeformerProperties[] = {
    {kPropertyNode, "handle", 3, kPropertyNoFlags, XBone::kTypeId},
};
class XNonLinearDeformerAccessor
    : public XTableAccessor<XDeformerAccessor, XNonLinearDeformer, kNonLinearDeformerProperties> {};
inline const XNonLinearDeformerAccessor kNonLinearDeformerAccessor{};

inline constexpr PropertyDescriptor kNonLinearBendProperties[] = {
    {kPropertyFloat, "low_bound", 4, kPropertyAnimatable, 0},
    {kPropertyFloat, "high_bound", 5, kPropertyAnimatable, 0},
    {kPropertyFloat, "curvature", 6, kPropertyAnimatable, 0},
};
class XNonLinearBendAccessor
    : public XTableAccessor<XNonLinearDeformerAccessor, XNonLinearBend, kNonLinearBendProperties> {};
inline const XNonLinearBendAccessor kNonLinearBendAccessor{};

inline constexpr PropertyDescriptor kNonLinearFlareProperties[] = {
    {kPropertyFloat, "low_bound", 4, kPropertyAnimatable, 0},
    {kPropertyFloat, "high_bound", 5, kPropertyAnimatable, 0},
    {kPropertyFloat, "start_flare_x", 6, kPropertyAnimatable, 0},
    {kPropertyFloat, "start_flare_z", 7, kPropertyAnimatable, 0},
    {kPropertyFloat, "end_flare_x", 8, kPropertyAnimatable, 0},
    {kPropertyFloat, "end_flare_z", 9, kPropertyAnimatable, 0},
    {kPropertyFloat, "curve", 10, kPropertyAnimatable, 0},
};
class XNonLinearFlareAccessor
    : public XTableAccessor<XNonLinearDeformerAccessor, XNonLinearFlare, kNonLinearFlareProperties> {};
inline const XNonLinearFlareAccessor kNonLinearFlareAccessor{};

inline constexpr PropertyDescriptor kNonLinearSineProperties[] = {
    {kPropertyFloat, "low_bound", 4, kPropertyAnimatable, 0},
    {kPropertyFloat, "high_bound", 5, kPropertyAnimatable, 0},
    {kPropertyFloat, "amplitude", 6, kPropertyAnimatable, 0},
    {kPropertyFloat, "wavelength", 7, kPropertyAnimatable, 0},
    {kPropertyFloat, "dropoff", 8, kPropertyAnimatable, 0},
    {kPropertyFloat, "offset", 9, kPropertyAnimatable, 0},
};
class XNonLinearSineAccessor
    : public XTableAccessor<XNonLinearDeformerAccessor, XNonLinearSine, kNonLinearSineProperties> {};
inline const XNonLinearSineAccessor kNonLinearSineAccessor{};

inline constexpr PropertyDescriptor kNonLinearSquashProperties[] = {
    {kPropertyFloat, "low_bound", 4, kPropertyAnimatable, 0},
    {kPropertyFloat, "high_bound", 5, kPropertyAnimatable, 0},
    {kPropertyFloat, "start_smoothness", 6, kPropertyAnimatable, 0},
    {kPropertyFloat, "end_smoothness", 7, kPropertyAnimatable, 0},
    {kPropertyFloat, "expand", 8, kPropertyAnimatable, 0},
    {kPropertyFloat, "factor", 9, kPropertyAnimatable, 0},
    {kPropertyFloat, "max_expand_position", 10, kPropertyAnimatable, 0},
};
class XNonLinearSquashAccessor
    : public XTableAccessor<XNonLinearDeformerAccessor, XNonLinearSquash, kNonLinearSquashProperties> {};
inline const XNonLinearSquashAccessor kNonLinearSquashAccessor{};

inline constexpr PropertyDescriptor kNonLinearTwistProperties[] = {
    {kPropertyFloat, "low_bound", 4, kPropertyAnimatable, 0},
    {kPropertyFloat, "high_bound", 5, kPropertyAnimatable, 0},
    {kPropertyFloat, "start_angle", 6, kPropertyAnimatable, 0},
    {kPropertyFloat, "end_angle", 7, kPropertyAnimatable, 0},
};
class XNonLinearTwistAccessor
    : public XTableAccessor<XNonLinearDeformerAccessor, XNonLinearTwist, kNonLinearTwistProperties> {};
inline const XNonLinearTwistAccessor kNonLinearTwistAccessor{};

inline constexpr PropertyDescriptor kNonLinearWaveProperties[] = {
    {kPropertyFloat, "min_radius", 4, kPropertyAnimatable, 0},
    {kPropertyFloat, "max_radius", 5, kPropertyAnimatable, 0},
    {kPropertyFloat, "amplitude", 6, kPropertyAnimatable, 0},
    {kPropertyFloat, "wavelength", 7, kPropertyAnimatable, 0},
    {kPropertyFloat, "dropoff", 8, kPropertyAnimatable, 0},
    {kPropertyFloat, "dropoff_position", 9, kPropertyAnimatable, 0},
    {kPropertyFloat, "offset", 10, kPropertyAnimatable, 0},
};
class XNonLinearWaveAccessor
    : public XTableAccessor<XNonLinearDeformerAccessor, XNonLinearWave, kNonLinearWaveProperties> {};
inline const XNonLinearWaveAccessor kNonLinearWaveAccessor{};

// The skin cluster's own "affected" (one geometry) shadows the deformer's list
// in a lookup by name; id 1 still names the deformer's.
inline constexpr PropertyDescriptor kSkinClusterProperties[] = {
    {kPropertyNodeList, "influences", 3, kPropertyNoFlags, XBone::kTypeId},
    {kPropertyNode, "affected", 4, kPropertyNoFlags, XGeometry::kTypeId},
    {kPropertyIntArray, "indices", 5, kPropertyNoFlags, 0},
    {kPropertyFloatArray, "weights", 6, kPropertyNoFlags, 0},
    {kPropertyIntArray, "joint_indices", 7, kPropertyNoFlags, 0},
};
class XSkinClusterAccessor : public XTableAccessor<XDeformerAccessor, XSkinCluster, kSkinClusterProperties> {};
inline const XSkinClusterAccessor kSkinClusterAccessor{};

inline constexpr PropertyDescriptor kSculptDeformerProperties[] = {
    {kPropertyFloat, "max_displacement", 3, kPropertyAnimatable, 0},
    {kPropertyVector3, "start_position", 4, kPropertyAnimatable, 0},
    {kPropertyFloat, "dropoff_distance", 5, kPropertyAnimatable, 0},
    {kPropertyUnsigned, "mode", 6, kPropertyNoFlags, 0},
    {kPropertyUnsigned, "inside_mode", 7, kPropertyNoFlags, 0},
    {kPropertyUnsigned, "dropoff_type", 8, kPropertyNoFlags, 0},
    {kPropertyNode, "sculpt_object", 9, kPropertyNoFlags, XShape::kTypeId},
    {kPropertyNode, "start_object", 10, kPropertyNoFlags, XShape::kTypeId},
};
class XSculptDeformerAccessor
    : public XTableAccessor<XDeformerAccessor, XSculptDeformer, kSculptDeformerProperties> {};
inline const XSculptDeformerAccessor kSculptDeformerAccessor{};

inline constexpr PropertyDescriptor kWireDeformerProperties[] = {
    {kPropertyFloatArray, "wire_scale", 3, kPropertyAnimatable, 0},
    {kPropertyFloatArray, "wire_dropoff_distance", 4, kPropertyAnimatable, 0},
    {kPropertyFloat, "local_intensity", 5, kPropertyAnimatable, 0},
    {kPropertyFloat, "rotation", 6, kPropertyAnimatable, 0},
    {kPropertyNodeList, "wires", 7, kPropertyList, 0},
    {kPropertyFloat, "crossing_effect", 8, kPropertyNoFlags, 0},
    {kPropertyNodeList, "base_wires", 9, kPropertyList, 0},
};
class XWireDeformerAccessor : public XTableAccessor<XDeformerAccessor, XWireDeformer, kWireDeformerProperties> {};
inline const XWireDeformerAccessor kWireDeformerAccessor{};

inline constexpr PropertyDescriptor kWrapDeformerProperties[] = {
    {kPropertyFloat, "dropoff", 3, kPropertyAnimatable, 0},
    {kPropertyFloat, "smoothness", 4, kPropertyAnimatable, 0},
    {kPropertyFloat, "weight_threshold", 5, kPropertyAnimatable, 0},
    {kPropertyFloat, "max_distance", 6, kPropertyAnimatable, 0},
    {kPropertyUnsigned, "influence_type", 7, kPropertyNoFlags, 0},
    {kPropertyUnsigned, "nurbs_samples", 8, kPropertyNoFlags, 0},
    {kPropertyNode, "driver_geometry", 9, kPropertyNoFlags, XGeometry::kTypeId},
};
class XWrapDeformerAccessor : public XTableAccessor<XDeformerAccessor, XWrapDeformer, kWrapDeformerProperties> {};
inline const XWrapDeformerAccessor kWrapDeformerAccessor{};

} // namespace VRQ
