/*
 * Ties the numeric property ids of the deformer classes to their setters and getters, so that a
 * property can be reached without calling the class directly. A descriptor table gives a
 * property's type, name, id, flags and node kind; row tables, one per value type, give the
 * functions behind an id; an accessor class joins both to the accessor of the parent class. An id
 * must agree between descriptor and row, and the row must stand in the table of its value type.
 * Ids go on from the parent's: the deformer holds 1 and 2, its direct children start at 3, the
 * non-linear kinds at 4.
 */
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

// Ids 1 and 2 are shared with the accessors below. A third property here could not simply take id
// 3, because the child tables already use it, for example for the blend shape's weights.
inline constexpr PropertyDescriptor kDeformerProperties[] = {
    {kPropertyNodeList, "affected", 1, kPropertyNoFlags, XGeometry::kTypeId},
    {kPropertyFloat, "envelope_weight", 2, kPropertyAnimatable, 0},
};
// The setter is built on AddAffected rather than SetAffectedIds, so its tests hold here too: null,
// a node that is no geometry and one already listed are refused. The getter goes through
// GetAffected, which gives null when the deformer has no model.
inline constexpr XTypedRow<XDeformer, XArray<XBase*>> kDeformerNodeLists[] = {
    {1, &SetRemoveAllThenAdd<&XDeformer::GetNumAffected, &XDeformer::RemoveAffected, &XDeformer::AddAffected>,
     &GetEach<&XDeformer::GetNumAffected, &XDeformer::GetAffected>},
};
// A row's function types depend on its value type, so floats cannot share a table with the node
// lists. SetEnvelopeWeight stores what it is given, without limiting the range.
inline constexpr XTypedRow<XDeformer, float> kDeformerFloats[] = {
    {2, &SetBy<&XDeformer::SetEnvelopeWeight>, &GetBy<&XDeformer::GetEnvelopeWeight>},
};
// The root of the chain in this header: the other accessors name it as their parent, either
// directly or by way of the non-linear one. The parent of this one is the general
// XPropertyAccessor.
class XDeformerAccessor : public XTableAccessor<XPropertyAccessor, XDeformer, kDeformerProperties,
                                                XServes<kDeformerNodeLists>, XServes<kDeformerFloats>> {};
// Being an inline variable, it is one object shared by the source files that include this header,
// not a copy in each.
inline const XDeformerAccessor kDeformerAccessor{};

// The last column is 0 for the targets and the base shape, where other tables put the type id of
// the node kind expected.
inline constexpr PropertyDescriptor kBlendShapeProperties[] = {
    {kPropertyFloatArray, "weights", 3, kPropertyAnimatable, 0},
    {kPropertyNodeList, "targets", 4, kPropertyList, 0},
    {kPropertyNode, "base_shape", 5, kPropertyNoFlags, 0},
};
// The targets are read, never set through the list: setting answers true and
// changes nothing, as callers expect.
inline constexpr XTypedRow<XBlendShape, XArray<XBase*>> kBlendShapeNodeLists[] = {
    {4, &SetNothing, &GetResized<&XBlendShape::GetNumTargets, &XBlendShape::GetTarget>},
};
// The weights have no count of their own; both functions are given GetNumTargets for it. The
// targets must therefore be in place before their weights can be set.
inline constexpr XTypedRow<XBlendShape, XArray<float>> kBlendShapeFloatArrays[] = {
    {3, &SetEach<&XBlendShape::GetNumTargets, &XBlendShape::SetWeight>,
     &GetResized<&XBlendShape::GetNumTargets, &XBlendShape::GetWeight>},
};
// The only node that can be set through this accessor's own tables, since the target list ignores
// what it is given.
inline constexpr XTypedRow<XBlendShape, XBase*> kBlendShapeNodes[] = {
    {5, &SetBy<&XBlendShape::SetBaseShape>, &GetBy<&XBlendShape::GetBaseShape>},
};
// No table of single floats is served here and no XToNowhere closes that type, so envelope_weight
// is left to the deformer accessor.
class XBlendShapeAccessor
    : public XTableAccessor<XDeformerAccessor, XBlendShape, kBlendShapeProperties, XServes<kBlendShapeNodeLists>,
                            XServes<kBlendShapeNodes>, XServes<kBlendShapeFloatArrays>> {};
inline const XBlendShapeAccessor kBlendShapeAccessor{};

// Weights and indices carry kPropertyList here. The joint cluster uses the same ids and types
// without that flag, so the two tables are not interchangeable.
inline constexpr PropertyDescriptor kClusterProperties[] = {
    {kPropertyFloatArray, "weights", 3, kPropertyList, 0},
    {kPropertyIntArray, "indices", 4, kPropertyList, 0},
    {kPropertyNode, "influence", 5, kPropertyNoFlags, XBone::kTypeId},
};
// The row trades in plain XBase pointers; the bone kind appears only in the descriptor.
// kAnswerClass is passed here and for the FFD, joint cluster and handle rows, but not for the
// blend shape's base shape, so mind the difference when copying a row.
inline constexpr XTypedRow<XCluster, XBase*> kClusterNodes[] = {
    {5, &SetBy<&XCluster::SetInfluence, kAnswerClass>, &GetBy<&XCluster::GetInfluence>},
};
// The property's type is an array of int32_t, which is why the converting pair stands here, while
// the weights below pass through SetBy and GetBy.
inline constexpr XTypedRow<XCluster, XArray<int32_t>> kClusterIntArrays[] = {
    {4, &SetConverted<&XCluster::SetIndices>, &GetConverted<&XCluster::Indices>},
};
// Weights and indices arrive through separate calls, so their lengths may differ between the two.
// These rows do not compare them.
inline constexpr XTypedRow<XCluster, XArray<float>> kClusterFloatArrays[] = {
    {3, &SetBy<&XCluster::SetWeights>, &GetBy<&XCluster::GetWeights>},
};
// A row table takes effect only by being listed here. Leaving one out would keep its descriptors
// but give their ids no setter or getter at this level.
class XClusterAccessor : public XTableAccessor<XDeformerAccessor, XCluster, kClusterProperties, XServes<kClusterNodes>,
                                               XServes<kClusterIntArrays>, XServes<kClusterFloatArrays>> {};
inline const XClusterAccessor kClusterAccessor{};

// The two lattices are of different kinds, so ids 3 and 4 cannot be exchanged without exchanging
// the type ids as well.
inline constexpr PropertyDescriptor kFFDProperties[] = {
    {kPropertyNode, "base_lattice", 3, kPropertyNoFlags, XBaseLattice::kTypeId},
    {kPropertyNode, "deform_lattice", 4, kPropertyNoFlags, XLattice::kTypeId},
};
// The function names for id 4 are not a matching pair: SetDeformLattice writes what
// GetDeformedLattice reads.
inline constexpr XTypedRow<XFFD, XBase*> kFFDNodes[] = {
    {3, &SetBy<&XFFD::SetBaseLattice, kAnswerClass>, &GetBy<&XFFD::GetBaseLattice>},
    {4, &SetBy<&XFFD::SetDeformLattice, kAnswerClass>, &GetBy<&XFFD::GetDeformedLattice>},
};
// Single nodes are the one value type served at this level; the affected list and the envelope
// weight stay with the parent.
class XFFDAccessor : public XTableAccessor<XDeformerAccessor, XFFD, kFFDProperties, XServes<kFFDNodes>> {};
inline const XFFDAccessor kFFDAccessor{};

// The types change at fixed ids: 3 to 9 are floats, 10 is an integer array, 11 and 12 are
// switches. The three row tables below split at the same places.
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
// Rows say nothing about animation. That these floats may be animated is stated only by the flag
// in the descriptors, so a new float needs an entry in both tables.
inline constexpr XTypedRow<XJiggleDeformer, float> kJiggleDeformerFloats[] = {
    {3, &SetBy<&XJiggleDeformer::SetMotionMultiplier>, &GetBy<&XJiggleDeformer::GetMotionMultiplier>},
    {4, &SetBy<&XJiggleDeformer::SetForceAlongNormal>, &GetBy<&XJiggleDeformer::GetForceAlongNormal>},
    {5, &SetBy<&XJiggleDeformer::SetForceOnTangent>, &GetBy<&XJiggleDeformer::GetForceOnTangent>},
    {6, &SetBy<&XJiggleDeformer::SetStiffness>, &GetBy<&XJiggleDeformer::GetStiffness>},
    {7, &SetBy<&XJiggleDeformer::SetDamping>, &GetBy<&XJiggleDeformer::GetDamping>},
    {8, &SetBy<&XJiggleDeformer::SetJiggleWeight>, &GetBy<&XJiggleDeformer::GetJiggleWeight>},
    {9, &SetBy<&XJiggleDeformer::SetDirectionBias>, &GetBy<&XJiggleDeformer::GetDirectionBias>},
};
// Only the points are listed, with no array of weights beside them as in the clusters:
// jiggle_weight, id 8, is a single float for the whole deformer.
inline constexpr XTypedRow<XJiggleDeformer, XArray<int32_t>> kJiggleDeformerIntArrays[] = {
    {10, &SetConverted<&XJiggleDeformer::SetPointIndices>, &GetConverted<&XJiggleDeformer::GetPointIndices>},
};
// The switches are a value type of their own and would not be found among the integer or float
// rows.
inline constexpr XTypedRow<XJiggleDeformer, bool> kJiggleDeformerBools[] = {
    {11, &SetBy<&XJiggleDeformer::SetIgnoreTransform>, &GetBy<&XJiggleDeformer::GetIgnoreTransform>},
    {12, &SetBy<&XJiggleDeformer::SetEnable>, &GetBy<&XJiggleDeformer::GetEnable>},
};
// The envelope weight is not reachable on a jiggle deformer.
class XJiggleDeformerAccessor
    : public XTableAccessor<XDeformerAccessor, XJiggleDeformer, kJiggleDeformerProperties,
                            XServes<kJiggleDeformerFloats, XToNowhere>, XServes<kJiggleDeformerIntArrays>,
                            XServes<kJiggleDeformerBools>> {};
inline const XJiggleDeformerAccessor kJiggleDeformerAccessor{};

// Ids 3 to 5 mean much the same as on a cluster, but id 5 is named influence_joint instead of
// influence. Code that looks it up by name must know which of the two classes it has.
inline constexpr PropertyDescriptor kJointClusterProperties[] = {
    {kPropertyFloatArray, "weights", 3, kPropertyNoFlags, 0},
    {kPropertyIntArray, "indices", 4, kPropertyNoFlags, 0},
    {kPropertyNode, "influence_joint", 5, kPropertyNoFlags, XBone::kTypeId},
};
// Rows are typed by class, so the cluster's tables cannot be reused here although the ids are
// equal.
inline constexpr XTypedRow<XJointCluster, XBase*> kJointClusterNodes[] = {
    {5, &SetBy<&XJointCluster::SetInfluenceJoint, kAnswerClass>, &GetBy<&XJointCluster::GetInfluenceJoint>},
};
inline constexpr XTypedRow<XJointCluster, XArray<int32_t>> kJointClusterIntArrays[] = {
    {4, &SetConverted<&XJointCluster::SetIndices>, &GetConverted<&XJointCluster::Indices>},
};
// As on the cluster, this array is set apart from the indices, and no row matches one length to
// the other.
inline constexpr XTypedRow<XJointCluster, XArray<float>> kJointClusterFloatArrays[] = {
    {3, &SetBy<&XJointCluster::SetWeights>, &GetBy<&XJointCluster::GetWeights>},
};
// The parent is the deformer accessor and not the cluster's, which would bring in a second meaning
// for ids 3 to 5.
class XJointClusterAccessor
    : public XTableAccessor<XDeformerAccessor, XJointCluster, kJointClusterProperties, XServes<kJointClusterNodes>,
                            XServes<kJointClusterIntArrays>, XServes<kJointClusterFloatArrays>> {};
inline const XJointClusterAccessor kJointClusterAccessor{};

// The handle takes id 3 for all the non-linear kinds, so the tables of bend, flare, sine, squash,
// twist and wave begin at 4.
inline constexpr PropertyDescriptor kNonLinearDeformerProperties[] = {
    {kPropertyNode, "handle", 3, kPropertyNoFlags, XBone::kTypeId},
};
// Written once against the common class; the derived kinds have no node table of their own and
// reach the handle through this one.
inline constexpr XTypedRow<XNonLinearDeformer, XBase*> kNonLinearDeformerNodes[] = {
    {3, &SetBy<&XNonLinearDeformer::SetHandle, kAnswerClass>, &GetBy<&XNonLinearDeformer::GetHandle>},
};
// Serves no floats and does not close that type. The envelope weight is cut off one level further
// down, in the accessor of each kind.
class XNonLinearDeformerAccessor
    : public XTableAccessor<XDeformerAccessor, XNonLinearDeformer, kNonLinearDeformerProperties,
                            XServes<kNonLinearDeformerNodes>> {};
inline const XNonLinearDeformerAccessor kNonLinearDeformerAccessor{};

// Ids 4 and 5 are the bounds here and on flare, sine, squash and twist, but the radii on wave. An
// id has a meaning only together with the class.
inline constexpr PropertyDescriptor kNonLinearBendProperties[] = {
    {kPropertyFloat, "low_bound", 4, kPropertyAnimatable, 0},
    {kPropertyFloat, "high_bound", 5, kPropertyAnimatable, 0},
    {kPropertyFloat, "curvature", 6, kPropertyAnimatable, 0},
};
// Each bound has its own setter, so a change of both takes two calls: going from -1 and 1 to 2 and
// 3, low first, passes through 2 and 1.
inline constexpr XTypedRow<XNonLinearBend, float> kNonLinearBendFloats[] = {
    {4, &SetBy<&XNonLinearBend::SetLowBound>, &GetBy<&XNonLinearBend::GetLowBound>},
    {5, &SetBy<&XNonLinearBend::SetHighBound>, &GetBy<&XNonLinearBend::GetHighBound>},
    {6, &SetBy<&XNonLinearBend::SetCurvature>, &GetBy<&XNonLinearBend::GetCurvature>},
};
// The envelope weight is not reachable on the non-linear kinds.
class XNonLinearBendAccessor
    : public XTableAccessor<XNonLinearDeformerAccessor, XNonLinearBend, kNonLinearBendProperties,
                            XServes<kNonLinearBendFloats, XToNowhere>> {};
inline const XNonLinearBendAccessor kNonLinearBendAccessor{};

// The flare has separate x and z values at its start and its end, which take ids 6 to 9 in the
// order start x, start z, end x, end z.
inline constexpr PropertyDescriptor kNonLinearFlareProperties[] = {
    {kPropertyFloat, "low_bound", 4, kPropertyAnimatable, 0},
    {kPropertyFloat, "high_bound", 5, kPropertyAnimatable, 0},
    {kPropertyFloat, "start_flare_x", 6, kPropertyAnimatable, 0},
    {kPropertyFloat, "start_flare_z", 7, kPropertyAnimatable, 0},
    {kPropertyFloat, "end_flare_x", 8, kPropertyAnimatable, 0},
    {kPropertyFloat, "end_flare_z", 9, kPropertyAnimatable, 0},
    {kPropertyFloat, "curve", 10, kPropertyAnimatable, 0},
};
// These functions all have the same shape, so a row with x and z or start and end crossed would
// still compile. Check each id against the descriptor by hand.
inline constexpr XTypedRow<XNonLinearFlare, float> kNonLinearFlareFloats[] = {
    {4, &SetBy<&XNonLinearFlare::SetLowBound>, &GetBy<&XNonLinearFlare::GetLowBound>},
    {5, &SetBy<&XNonLinearFlare::SetHighBound>, &GetBy<&XNonLinearFlare::GetHighBound>},
    {6, &SetBy<&XNonLinearFlare::SetStartFlareX>, &GetBy<&XNonLinearFlare::GetStartFlareX>},
    {7, &SetBy<&XNonLinearFlare::SetStartFlareZ>, &GetBy<&XNonLinearFlare::GetStartFlareZ>},
    {8, &SetBy<&XNonLinearFlare::SetEndFlareX>, &GetBy<&XNonLinearFlare::GetEndFlareX>},
    {9, &SetBy<&XNonLinearFlare::SetEndFlareZ>, &GetBy<&XNonLinearFlare::GetEndFlareZ>},
    {10, &SetBy<&XNonLinearFlare::SetCurve>, &GetBy<&XNonLinearFlare::GetCurve>},
};
// XToNowhere ends the search for floats at this table: ids 4 to 10 are found, id 2 is not. The
// handle is a node, a type not closed here, and still comes from the parent.
class XNonLinearFlareAccessor
    : public XTableAccessor<XNonLinearDeformerAccessor, XNonLinearFlare, kNonLinearFlareProperties,
                            XServes<kNonLinearFlareFloats, XToNowhere>> {};
inline const XNonLinearFlareAccessor kNonLinearFlareAccessor{};

// Amplitude, wavelength and dropoff have the same ids, 6 to 8, on sine and wave. Offset does not:
// it is 9 here and 10 on wave, where dropoff_position comes before it.
inline constexpr PropertyDescriptor kNonLinearSineProperties[] = {
    {kPropertyFloat, "low_bound", 4, kPropertyAnimatable, 0},
    {kPropertyFloat, "high_bound", 5, kPropertyAnimatable, 0},
    {kPropertyFloat, "amplitude", 6, kPropertyAnimatable, 0},
    {kPropertyFloat, "wavelength", 7, kPropertyAnimatable, 0},
    {kPropertyFloat, "dropoff", 8, kPropertyAnimatable, 0},
    {kPropertyFloat, "offset", 9, kPropertyAnimatable, 0},
};
// Id 9 must lead to the offset functions here; the row with id 9 in the wave table leads to the
// dropoff position.
inline constexpr XTypedRow<XNonLinearSine, float> kNonLinearSineFloats[] = {
    {4, &SetBy<&XNonLinearSine::SetLowBound>, &GetBy<&XNonLinearSine::GetLowBound>},
    {5, &SetBy<&XNonLinearSine::SetHighBound>, &GetBy<&XNonLinearSine::GetHighBound>},
    {6, &SetBy<&XNonLinearSine::SetAmplitude>, &GetBy<&XNonLinearSine::GetAmplitude>},
    {7, &SetBy<&XNonLinearSine::SetWavelength>, &GetBy<&XNonLinearSine::GetWavelength>},
    {8, &SetBy<&XNonLinearSine::SetDropoff>, &GetBy<&XNonLinearSine::GetDropoff>},
    {9, &SetBy<&XNonLinearSine::SetOffset>, &GetBy<&XNonLinearSine::GetOffset>},
};
class XNonLinearSineAccessor
    : public XTableAccessor<XNonLinearDeformerAccessor, XNonLinearSine, kNonLinearSineProperties,
                            XServes<kNonLinearSineFloats, XToNowhere>> {};
inline const XNonLinearSineAccessor kNonLinearSineAccessor{};

// From id 6 on the numbering is the squash's own: 8 is expand, where sine and wave have their
// dropoff.
inline constexpr PropertyDescriptor kNonLinearSquashProperties[] = {
    {kPropertyFloat, "low_bound", 4, kPropertyAnimatable, 0},
    {kPropertyFloat, "high_bound", 5, kPropertyAnimatable, 0},
    {kPropertyFloat, "start_smoothness", 6, kPropertyAnimatable, 0},
    {kPropertyFloat, "end_smoothness", 7, kPropertyAnimatable, 0},
    {kPropertyFloat, "expand", 8, kPropertyAnimatable, 0},
    {kPropertyFloat, "factor", 9, kPropertyAnimatable, 0},
    {kPropertyFloat, "max_expand_position", 10, kPropertyAnimatable, 0},
};
// Setter and getter of a row have to name the same property. Both sides are plain floats, so a
// mismatched pair would not be caught by the compiler.
inline constexpr XTypedRow<XNonLinearSquash, float> kNonLinearSquashFloats[] = {
    {4, &SetBy<&XNonLinearSquash::SetLowBound>, &GetBy<&XNonLinearSquash::GetLowBound>},
    {5, &SetBy<&XNonLinearSquash::SetHighBound>, &GetBy<&XNonLinearSquash::GetHighBound>},
    {6, &SetBy<&XNonLinearSquash::SetStartSmoothness>, &GetBy<&XNonLinearSquash::GetStartSmoothness>},
    {7, &SetBy<&XNonLinearSquash::SetEndSmoothness>, &GetBy<&XNonLinearSquash::GetEndSmoothness>},
    {8, &SetBy<&XNonLinearSquash::SetExpand>, &GetBy<&XNonLinearSquash::GetExpand>},
    {9, &SetBy<&XNonLinearSquash::SetFactor>, &GetBy<&XNonLinearSquash::GetFactor>},
    {10, &SetBy<&XNonLinearSquash::SetMaxExpandPosition>, &GetBy<&XNonLinearSquash::GetMaxExpandPosition>},
};
class XNonLinearSquashAccessor
    : public XTableAccessor<XNonLinearDeformerAccessor, XNonLinearSquash, kNonLinearSquashProperties,
                            XServes<kNonLinearSquashFloats, XToNowhere>> {};
inline const XNonLinearSquashAccessor kNonLinearSquashAccessor{};

// The shortest of the tables with bounds after bend's: ids 6 and 7 hold the two angles, and
// nothing beyond 7 is defined.
inline constexpr PropertyDescriptor kNonLinearTwistProperties[] = {
    {kPropertyFloat, "low_bound", 4, kPropertyAnimatable, 0},
    {kPropertyFloat, "high_bound", 5, kPropertyAnimatable, 0},
    {kPropertyFloat, "start_angle", 6, kPropertyAnimatable, 0},
    {kPropertyFloat, "end_angle", 7, kPropertyAnimatable, 0},
};
// The angles are handed over without a change of unit in the row, so the caller must use the unit
// the class works in.
inline constexpr XTypedRow<XNonLinearTwist, float> kNonLinearTwistFloats[] = {
    {4, &SetBy<&XNonLinearTwist::SetLowBound>, &GetBy<&XNonLinearTwist::GetLowBound>},
    {5, &SetBy<&XNonLinearTwist::SetHighBound>, &GetBy<&XNonLinearTwist::GetHighBound>},
    {6, &SetBy<&XNonLinearTwist::SetStartAngle>, &GetBy<&XNonLinearTwist::GetStartAngle>},
    {7, &SetBy<&XNonLinearTwist::SetEndAngle>, &GetBy<&XNonLinearTwist::GetEndAngle>},
};
class XNonLinearTwistAccessor
    : public XTableAccessor<XNonLinearDeformerAccessor, XNonLinearTwist, kNonLinearTwistProperties,
                            XServes<kNonLinearTwistFloats, XToNowhere>> {};
inline const XNonLinearTwistAccessor kNonLinearTwistAccessor{};

// The radii stand where the other non-linear kinds have their bounds, and dropoff_position at 9
// pushes offset to 10.
inline constexpr PropertyDescriptor kNonLinearWaveProperties[] = {
    {kPropertyFloat, "min_radius", 4, kPropertyAnimatable, 0},
    {kPropertyFloat, "max_radius", 5, kPropertyAnimatable, 0},
    {kPropertyFloat, "amplitude", 6, kPropertyAnimatable, 0},
    {kPropertyFloat, "wavelength", 7, kPropertyAnimatable, 0},
    {kPropertyFloat, "dropoff", 8, kPropertyAnimatable, 0},
    {kPropertyFloat, "dropoff_position", 9, kPropertyAnimatable, 0},
    {kPropertyFloat, "offset", 10, kPropertyAnimatable, 0},
};
// Follows the wave's own numbering; rows copied from the sine table would be right up to id 8 and
// wrong from 9 on.
inline constexpr XTypedRow<XNonLinearWave, float> kNonLinearWaveFloats[] = {
    {4, &SetBy<&XNonLinearWave::SetMinRadius>, &GetBy<&XNonLinearWave::GetMinRadius>},
    {5, &SetBy<&XNonLinearWave::SetMaxRadius>, &GetBy<&XNonLinearWave::GetMaxRadius>},
    {6, &SetBy<&XNonLinearWave::SetAmplitude>, &GetBy<&XNonLinearWave::GetAmplitude>},
    {7, &SetBy<&XNonLinearWave::SetWavelength>, &GetBy<&XNonLinearWave::GetWavelength>},
    {8, &SetBy<&XNonLinearWave::SetDropoff>, &GetBy<&XNonLinearWave::GetDropoff>},
    {9, &SetBy<&XNonLinearWave::SetDropoffPosition>, &GetBy<&XNonLinearWave::GetDropoffPosition>},
    {10, &SetBy<&XNonLinearWave::SetOffset>, &GetBy<&XNonLinearWave::GetOffset>},
};
class XNonLinearWaveAccessor
    : public XTableAccessor<XNonLinearDeformerAccessor, XNonLinearWave, kNonLinearWaveProperties,
                            XServes<kNonLinearWaveFloats, XToNowhere>> {};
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
// The skin's one geometry shadows the deformer's list, which is not reachable
// here. Its point indices and weights live in the pairs of each point: the
// index rows answer true and touch nothing, as callers expect.
inline constexpr XTypedRow<XSkinCluster, XArray<XBase*>> kSkinClusterNodeLists[] = {
    {3, &SetFiltered<&XSkinCluster::SetInfluences>, &GetCollected<&XSkinCluster::GetInfluences>},
};
// The written-out type selects the const function without arguments that returns the one geometry,
// as distinct from XDeformer's GetAffected, which takes an index. GetBy is thus handed one
// definite function.
inline constexpr XGeometry* (XSkinCluster::*kSkinAffected)() const = &XSkinCluster::GetAffected;
// The setter is told the kind, XGeometry, which agrees with the type id given for id 4 in the
// descriptors. The getter's XGeometry pointer is handed out as an XBase pointer.
inline constexpr XTypedRow<XSkinCluster, XBase*> kSkinClusterNodes[] = {
    {4, &SetKindOnly<&XSkinCluster::SetAffected, XGeometry>, &GetBy<kSkinAffected>},
};
inline constexpr XTypedRow<XSkinCluster, XArray<int32_t>> kSkinClusterIntArrays[] = {
    {5, &SetNothing, &GetNothing},
    {7, &SetNothing, &GetNothing},
};
inline constexpr XTypedRow<XSkinCluster, XArray<float>> kSkinClusterFloatArrays[] = {
    {5, &SetNothing, &GetNothing},
    {7, &SetNothing, &GetNothing},
};
// XToNowhere closes the node lists, so id 1 still has its descriptor but its value cannot be
// reached from here. Single floats are not closed, which leaves the envelope weight to the parent,
// unlike on the non-linear kinds.
class XSkinClusterAccessor
    : public XTableAccessor<XDeformerAccessor, XSkinCluster, kSkinClusterProperties,
                            XServes<kSkinClusterNodeLists, XToNowhere>, XServes<kSkinClusterNodes>,
                            XServes<kSkinClusterIntArrays>, XServes<kSkinClusterFloatArrays>> {};
inline const XSkinClusterAccessor kSkinClusterAccessor{};

// Value types are mixed along the ids: the vector at 4 lies between the floats at 3 and 5. A
// position in a row table therefore says nothing about the id.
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
// Only the two distances are floats, and as this type is closed in the accessor below, they are
// the only floats that can be reached.
inline constexpr XTypedRow<XSculptDeformer, float> kSculptDeformerFloats[] = {
    {3, &SetBy<&XSculptDeformer::SetMaxDisplacement>, &GetBy<&XSculptDeformer::GetMaxDisplacement>},
    {5, &SetBy<&XSculptDeformer::SetDropoffDistance>, &GetBy<&XSculptDeformer::GetDropoffDistance>},
};
inline constexpr XTypedRow<XSculptDeformer, XVector3> kSculptDeformerVectors[] = {
    {4, &SetBy<&XSculptDeformer::SetStartPosition>, &GetBy<&XSculptDeformer::GetStartPosition>},
};
// The three choices travel as bare unsigned numbers. The rows do not test the range, so any limit
// has to come from the class.
inline constexpr XTypedRow<XSculptDeformer, uint32_t> kSculptDeformerUnsigneds[] = {
    {6, &SetBy<&XSculptDeformer::SetMode>, &GetBy<&XSculptDeformer::GetMode>},
    {7, &SetBy<&XSculptDeformer::SetInsideMode>, &GetBy<&XSculptDeformer::GetInsideMode>},
    {8, &SetBy<&XSculptDeformer::SetDropoffType>, &GetBy<&XSculptDeformer::GetDropoffType>},
};
// Both objects are described as shapes, yet the rows pass XBase pointers, the common type for
// single nodes throughout these tables.
inline constexpr XTypedRow<XSculptDeformer, XBase*> kSculptDeformerNodes[] = {
    {9, &SetBy<&XSculptDeformer::SetSculptObject>, &GetBy<&XSculptDeformer::GetSculptObject>},
    {10, &SetBy<&XSculptDeformer::SetStartObject>, &GetBy<&XSculptDeformer::GetStartObject>},
};
// The envelope weight is not reachable on a sculpt deformer.
class XSculptDeformerAccessor
    : public XTableAccessor<XDeformerAccessor, XSculptDeformer, kSculptDeformerProperties,
                            XServes<kSculptDeformerNodes>, XServes<kSculptDeformerUnsigneds>,
                            XServes<kSculptDeformerFloats, XToNowhere>, XServes<kSculptDeformerVectors>> {};
inline const XSculptDeformerAccessor kSculptDeformerAccessor{};

// Ids 3 and 4 hold one float per wire and depend on the list at 7, so set the wires first and
// these arrays after them. Of the three single floats only crossing_effect is not animatable.
inline constexpr PropertyDescriptor kWireDeformerProperties[] = {
    {kPropertyFloatArray, "wire_scale", 3, kPropertyAnimatable, 0},
    {kPropertyFloatArray, "wire_dropoff_distance", 4, kPropertyAnimatable, 0},
    {kPropertyFloat, "local_intensity", 5, kPropertyAnimatable, 0},
    {kPropertyFloat, "rotation", 6, kPropertyAnimatable, 0},
    {kPropertyNodeList, "wires", 7, kPropertyList, 0},
    {kPropertyFloat, "crossing_effect", 8, kPropertyNoFlags, 0},
    {kPropertyNodeList, "base_wires", 9, kPropertyList, 0},
};
// A named array with linkage, because a string literal cannot be passed as a template argument.
inline constexpr char kWireScaleMismatch[] =
    "cannot set the %s.wireScale attr because the array provided does not match the number of wires";
inline constexpr char kWireDropoffMismatch[] =
    "cannot set the %s.wireDropoffDistanc attr because the array provided does not match the number of wires";
// Both properties are measured against GetNumWires, and a different length is a mismatch: with
// three wires, an array of two floats does not fit. The message is passed along so that each
// property reports under its own name.
inline constexpr XTypedRow<XWireDeformer, XArray<float>> kWireDeformerFloatArrays[] = {
    {3, &SetEach<&XWireDeformer::GetNumWires, &XWireDeformer::SetWireScale, kWireScaleMismatch>,
     &GetResized<&XWireDeformer::GetNumWires, &XWireDeformer::GetWireScale>},
    {4, &SetEach<&XWireDeformer::GetNumWires, &XWireDeformer::SetWireDropoffDistance, kWireDropoffMismatch>,
     &GetResized<&XWireDeformer::GetNumWires, &XWireDeformer::GetWireDropoffDistance>},
};
// Id 7 is absent because it is the node list of wires, which has its own table further down.
inline constexpr XTypedRow<XWireDeformer, float> kWireDeformerFloats[] = {
    {5, &SetBy<&XWireDeformer::SetLocalIntensity>, &GetBy<&XWireDeformer::GetLocalIntensity>},
    {6, &SetBy<&XWireDeformer::SetRotation>, &GetBy<&XWireDeformer::GetRotation>},
    {8, &SetBy<&XWireDeformer::SetCrossingEffect>, &GetBy<&XWireDeformer::GetCrossingEffect>},
};
// The class sets wires and base wires together. A list as long as the other
// replaces its own side only; any other length becomes both lists.
template <bool BaseWires>
bool SetWireList(XWireDeformer& deformer, const XArray<XBase*>& value) {
    // SetWires takes both lists at once, so the present ones are fetched first; otherwise the side
    // that is not being set could not be handed back unchanged.
    XArray<XBase*> wires;
    XArray<XBase*> baseWires;
    deformer.GetWires(wires);
    deformer.GetBaseWires(baseWires);
    // With three base wires stored, a value of three nodes replaces one side and keeps the other.
    // A value of two nodes is passed as both lists, so neither side is left with the old length.
    // An empty value against a stored list likewise empties both.
    if (baseWires.Size() != value.Size())
        deformer.SetWires(value, value);
    else if (BaseWires)
        deformer.SetWires(wires, value);
    else
        deformer.SetWires(value, baseWires);
    // A length that does not fit is settled above by replacing both lists, not refused, so there
    // is no failing answer here as there is a mismatch for the float arrays.
    return true;
}
// One template serves both ids. The flag says which argument of SetWires receives the value: false
// for the wires, true for the base wires.
inline constexpr XTypedRow<XWireDeformer, XArray<XBase*>> kWireDeformerNodeLists[] = {
    {7, &SetWireList<false>, &GetThrough<&XWireDeformer::GetWires>},
    {9, &SetWireList<true>, &GetThrough<&XWireDeformer::GetBaseWires>},
};
// The envelope weight is not reachable on a wire deformer.
class XWireDeformerAccessor
    : public XTableAccessor<XDeformerAccessor, XWireDeformer, kWireDeformerProperties, XServes<kWireDeformerNodeLists>,
                            XServes<kWireDeformerFloatArrays>, XServes<kWireDeformerFloats, XToNowhere>> {};
inline const XWireDeformerAccessor kWireDeformerAccessor{};

// The driver is a single geometry with its own id, 9, kept apart from the affected geometries,
// which are still served under id 1 by the parent.
inline constexpr PropertyDescriptor kWrapDeformerProperties[] = {
    {kPropertyFloat, "dropoff", 3, kPropertyAnimatable, 0},
    {kPropertyFloat, "smoothness", 4, kPropertyAnimatable, 0},
    {kPropertyFloat, "weight_threshold", 5, kPropertyAnimatable, 0},
    {kPropertyFloat, "max_distance", 6, kPropertyAnimatable, 0},
    {kPropertyUnsigned, "influence_type", 7, kPropertyNoFlags, 0},
    {kPropertyUnsigned, "nurbs_samples", 8, kPropertyNoFlags, 0},
    {kPropertyNode, "driver_geometry", 9, kPropertyNoFlags, XGeometry::kTypeId},
};
// These four are the floats that can be reached on a wrap deformer, because the accessor closes
// the type after this table.
inline constexpr XTypedRow<XWrapDeformer, float> kWrapDeformerFloats[] = {
    {3, &SetBy<&XWrapDeformer::SetDropoff>, &GetBy<&XWrapDeformer::GetDropoff>},
    {4, &SetBy<&XWrapDeformer::SetSmoothness>, &GetBy<&XWrapDeformer::GetSmoothness>},
    {5, &SetBy<&XWrapDeformer::SetWeightThreshold>, &GetBy<&XWrapDeformer::GetWeightThreshold>},
    {6, &SetBy<&XWrapDeformer::SetMaxDistance>, &GetBy<&XWrapDeformer::GetMaxDistance>},
};
// Kept apart from the floats because the value type differs; a sample count or type number passed
// as a float would not find these rows.
inline constexpr XTypedRow<XWrapDeformer, uint32_t> kWrapDeformerUnsigneds[] = {
    {7, &SetBy<&XWrapDeformer::SetInfluenceType>, &GetBy<&XWrapDeformer::GetInfluenceType>},
    {8, &SetBy<&XWrapDeformer::SetNurbsSamples>, &GetBy<&XWrapDeformer::GetNurbsSamples>},
};
// Uses the plain SetBy without naming a kind, unlike the skin cluster's geometry row, although
// both descriptors ask for a geometry.
inline constexpr XTypedRow<XWrapDeformer, XBase*> kWrapDeformerNodes[] = {
    {9, &SetBy<&XWrapDeformer::SetDriverGeometry>, &GetBy<&XWrapDeformer::GetDriverGeometry>},
};
// The envelope weight is not reachable on a wrap deformer.
class XWrapDeformerAccessor
    : public XTableAccessor<XDeformerAccessor, XWrapDeformer, kWrapDeformerProperties, XServes<kWrapDeformerNodes>,
                            XServes<kWrapDeformerUnsigneds>, XServes<kWrapDeformerFloats, XToNowhere>> {};
inline const XWrapDeformerAccessor kWrapDeformerAccessor{};

} // namespace VRQ
