/*
 * Makes the settings of the dynamics fields and the particle emitter reachable by property id. For
 * each kind a descriptor table gives value type, name, id and flags, and row tables, one per value
 * type, pair an id with its setter and getter; an accessor class joins them on top of its parent's
 * accessor. The field continues the bone's ids from 56 to 66 and the field kinds continue from 67,
 * while the emitter sits directly on the bone and starts at 56 again. An id therefore has a
 * meaning only together with the kind of node. A new property needs a descriptor and a row with
 * the same id in the table of its value type.
 */
#pragma once
// Property tables and accessors of the dynamics fields and the particle
// emitter. Both are transforms: their ids count on from the bone's 55.
#include "TransformAccessors.h"
#include "Air.h"
#include "Drag.h"
#include "Emitter.h"
#include "Field.h"
#include "Gravity.h"
#include "Newton.h"
#include "ParticleShape.h"
#include "Radial.h"
#include "Turbulence.h"
#include "Uniform.h"
#include "VolumeAxis.h"
#include "Vortex.h"

namespace VRQ {

// The five general settings are animatable, the volume settings from 62 on are not. Two names
// differ from those in the file: section_radius is written there as inner_radius, and sweep_angle
// as volume_sweep. The shapes entry names the particle shape type, although XField::AddShape takes
// any geometry.
inline constexpr PropertyDescriptor kFieldProperties[] = {
    {kPropertyFloat, "magnitude", 56, kPropertyAnimatable, 0},
    {kPropertyFloat, "attenuation", 57, kPropertyAnimatable, 0},
    {kPropertyFloat, "max_distance", 58, kPropertyAnimatable, 0},
    {kPropertyBool, "use_max_distance", 59, kPropertyAnimatable, 0},
    {kPropertyBool, "per_vertex", 60, kPropertyAnimatable, 0},
    {kPropertyNodeList, "shapes", 61, kPropertyList, XParticleShape::kTypeId},
    {kPropertyBool, "volume_exclusion", 62, kPropertyNoFlags, 0},
    {kPropertyVector3, "volume_offset", 63, kPropertyNoFlags, 0},
    {kPropertyFloat, "section_radius", 64, kPropertyNoFlags, 0},
    {kPropertyFloat, "sweep_angle", 65, kPropertyNoFlags, 0},
    {kPropertyUnsigned, "volume_type", 66, kPropertyNoFlags, 0},
};
// Setting the list replaces it: the old shapes go through RemoveShape, then the new nodes through
// AddShape, which refuses a node that is no geometry. Reading uses GetShape, which answers null
// for an id that no longer leads to a geometry.
inline constexpr XTypedRow<XField, XArray<XBase*>> kFieldNodeLists[] = {
    {61, &SetRemoveAllThenAdd<&XField::GetNumShapes, &XField::RemoveShape, &XField::AddShape>,
     &GetEach<&XField::GetNumShapes, &XField::GetShape>},
};
// The ids jump from 58 to 64 because those between belong to other value types. The sweep goes
// through SetSweepAngle and so is limited to the range from 0 to a full turn.
inline constexpr XTypedRow<XField, float> kFieldFloats[] = {
    {56, &SetBy<&XField::SetMagnitude>, &GetBy<&XField::GetMagnitude>},
    {57, &SetBy<&XField::SetAttenuation>, &GetBy<&XField::GetAttenuation>},
    {58, &SetBy<&XField::SetMaxDistance>, &GetBy<&XField::GetMaxDistance>},
    {64, &SetBy<&XField::SetSectionRadius>, &GetBy<&XField::GetSectionRadius>},
    {65, &SetBy<&XField::SetSweepAngle>, &GetBy<&XField::GetSweepAngle>},
};
// Rows are grouped by value type alone, so the volume exclusion, which is not animatable, stands
// beside two switches that are.
inline constexpr XTypedRow<XField, bool> kFieldBools[] = {
    {59, &SetBy<&XField::SetUseMaxDistance>, &GetBy<&XField::GetUseMaxDistance>},
    {60, &SetBy<&XField::SetPerVertex>, &GetBy<&XField::GetPerVertex>},
    {62, &SetBy<&XField::SetVolumeExclusion>, &GetBy<&XField::GetVolumeExclusion>},
};
// The only vector a field adds. The volume axis and vortex accessors route their vectors around
// this table.
inline constexpr XTypedRow<XField, XVector3> kFieldVectors[] = {
    {63, &SetBy<&XField::SetVolumeOffset>, &GetBy<&XField::GetVolumeOffset>},
};
// SetVolumeType stores the code as given; the named codes run from 0 for no volume to 5 for a
// torus.
inline constexpr XTypedRow<XField, uint32_t> kFieldUnsigneds[] = {
    {66, &SetBy<&XField::SetVolumeType>, &GetBy<&XField::GetVolumeType>},
};
// On a field the bone's children and limit values are not reachable.
class XFieldAccessor : public XTableAccessor<XBoneAccessor, XField, kFieldProperties,
                                             XServes<kFieldNodeLists, XToNowhere>, XServes<kFieldFloats, XToNowhere>,
                                             XServes<kFieldBools>, XServes<kFieldVectors>, XServes<kFieldUnsigneds>> {};
// Being inline, this is one object shared by all source files that include the header, so its
// address is the same everywhere. The same holds for the other accessor objects below.
inline const XFieldAccessor kFieldAccessor{};

// Air takes 67 to 73 and all of them are animatable. Its direction has id 69, whereas drag,
// gravity, uniform and volume axis keep theirs at 67.
inline constexpr PropertyDescriptor kAirProperties[] = {
    {kPropertyFloat, "speed", 67, kPropertyAnimatable, 0},
    {kPropertyFloat, "spread", 68, kPropertyAnimatable, 0},
    {kPropertyVector3, "direction", 69, kPropertyAnimatable, 0},
    {kPropertyBool, "enable_spread", 70, kPropertyAnimatable, 0},
    {kPropertyBool, "component_only", 71, kPropertyAnimatable, 0},
    {kPropertyBool, "inherit_rotation", 72, kPropertyAnimatable, 0},
    {kPropertyFloat, "inherit_velocity", 73, kPropertyAnimatable, 0},
};
// inherit_velocity is an amount and belongs here, while its neighbour inherit_rotation is a switch
// and is found among the bools.
inline constexpr XTypedRow<XAir, float> kAirFloats[] = {
    {67, &SetBy<&XAir::SetSpeed>, &GetBy<&XAir::GetSpeed>},
    {68, &SetBy<&XAir::SetSpread>, &GetBy<&XAir::GetSpread>},
    {73, &SetBy<&XAir::SetInheritVelocity>, &GetBy<&XAir::GetInheritVelocity>},
};
// These three ids are consecutive, unlike the floats, which lie on both sides of them.
inline constexpr XTypedRow<XAir, bool> kAirBools[] = {
    {70, &SetBy<&XAir::SetEnableSpread>, &GetBy<&XAir::GetEnableSpread>},
    {71, &SetBy<&XAir::SetComponentOnly>, &GetBy<&XAir::GetComponentOnly>},
    {72, &SetBy<&XAir::SetInheritRotation>, &GetBy<&XAir::GetInheritRotation>},
};
// The row's id must stay equal to the descriptor's 69: the descriptor announces a vector there,
// and this is the table that supplies it.
inline constexpr XTypedRow<XAir, XVector3> kAirVectors[] = {
    {69, &SetBy<&XAir::SetDirection>, &GetBy<&XAir::GetDirection>},
};
// The vectors name no other route, so the field's volume offset at 63 stays within reach here,
// which is not so on the volume axis and vortex fields.
class XAirAccessor : public XTableAccessor<XFieldAccessor, XAir, kAirProperties, XServes<kAirFloats>,
                                           XServes<kAirBools>, XServes<kAirVectors>> {};
inline const XAirAccessor kAirAccessor{};

// Id 67 is a vector on drag but the float speed on air, so an id must not be carried from one
// field kind to another.
inline constexpr PropertyDescriptor kDragProperties[] = {
    {kPropertyVector3, "direction", 67, kPropertyAnimatable, 0},
    {kPropertyBool, "use_direction", 68, kPropertyAnimatable, 0},
};
// Only the switch is handled here; turning it does not touch the direction, which has its own
// setter.
inline constexpr XTypedRow<XDrag, bool> kDragBools[] = {
    {68, &SetBy<&XDrag::SetUseDirection>, &GetBy<&XDrag::GetUseDirection>},
};
inline constexpr XTypedRow<XDrag, XVector3> kDragVectors[] = {
    {67, &SetBy<&XDrag::SetDirection>, &GetBy<&XDrag::GetDirection>},
};
// Drag adds no floats and so names no float table; magnitude, attenuation and max_distance come
// from the field's accessor.
class XDragAccessor
    : public XTableAccessor<XFieldAccessor, XDrag, kDragProperties, XServes<kDragBools>, XServes<kDragVectors>> {};
inline const XDragAccessor kDragAccessor{};

// Gravity adds its direction alone; its strength is the field's magnitude at 56.
inline constexpr PropertyDescriptor kGravityProperties[] = {
    {kPropertyVector3, "direction", 67, kPropertyAnimatable, 0},
};
inline constexpr XTypedRow<XGravity, XVector3> kGravityVectors[] = {
    {67, &SetBy<&XGravity::SetDirection>, &GetBy<&XGravity::GetDirection>},
};
// One XServes is enough, because the descriptor table holds a single vector.
class XGravityAccessor : public XTableAccessor<XFieldAccessor, XGravity, kGravityProperties, XServes<kGravityVectors>> {
};
inline const XGravityAccessor kGravityAccessor{};

// The counterpart of this lower distance, max_distance, is not repeated here: it belongs to the
// field under id 58.
inline constexpr PropertyDescriptor kNewtonProperties[] = {
    {kPropertyFloat, "min_distance", 67, kPropertyAnimatable, 0},
};
inline constexpr XTypedRow<XNewton, float> kNewtonFloats[] = {
    {67, &SetBy<&XNewton::SetMinDistance>, &GetBy<&XNewton::GetMinDistance>},
};
class XNewtonAccessor : public XTableAccessor<XFieldAccessor, XNewton, kNewtonProperties, XServes<kNewtonFloats>> {};
inline const XNewtonAccessor kNewtonAccessor{};

// Despite its name radial_type is a float and not a code, so it is announced as a float and may
// take values between whole numbers.
inline constexpr PropertyDescriptor kRadialProperties[] = {
    {kPropertyFloat, "radial_type", 67, kPropertyAnimatable, 0},
};
// Since the value is a float, its row goes here and not into an unsigned table like that of the
// field's volume_type.
inline constexpr XTypedRow<XRadial, float> kRadialFloats[] = {
    {67, &SetBy<&XRadial::SetRadialType>, &GetBy<&XRadial::GetRadialType>},
};
class XRadialAccessor : public XTableAccessor<XFieldAccessor, XRadial, kRadialProperties, XServes<kRadialFloats>> {};
inline const XRadialAccessor kRadialAccessor{};

// The frequency is a single float on this kind; the volume axis field has a vector for its
// turbulence_frequency.
inline constexpr PropertyDescriptor kTurbulenceProperties[] = {
    {kPropertyFloat, "frequency", 67, kPropertyAnimatable, 0},
    {kPropertyVector3, "phase", 68, kPropertyAnimatable, 0},
};
inline constexpr XTypedRow<XTurbulence, float> kTurbulenceFloats[] = {
    {67, &SetBy<&XTurbulence::SetFrequency>, &GetBy<&XTurbulence::GetFrequency>},
};
inline constexpr XTypedRow<XTurbulence, XVector3> kTurbulenceVectors[] = {
    {68, &SetBy<&XTurbulence::SetPhase>, &GetBy<&XTurbulence::GetPhase>},
};
// Two value types are added, so two tables are served; a descriptor whose type had no table here
// would have no setter or getter on this level.
class XTurbulenceAccessor : public XTableAccessor<XFieldAccessor, XTurbulence, kTurbulenceProperties,
                                                  XServes<kTurbulenceFloats>, XServes<kTurbulenceVectors>> {};
inline const XTurbulenceAccessor kTurbulenceAccessor{};

// Same name, type and id as on gravity, but the rows are separate because each is bound to the
// methods of its own class.
inline constexpr PropertyDescriptor kUniformProperties[] = {
    {kPropertyVector3, "direction", 67, kPropertyAnimatable, 0},
};
inline constexpr XTypedRow<XUniform, XVector3> kUniformVectors[] = {
    {67, &SetBy<&XUniform::SetDirection>, &GetBy<&XUniform::GetDirection>},
};
class XUniformAccessor : public XTableAccessor<XFieldAccessor, XUniform, kUniformProperties, XServes<kUniformVectors>> {
};
inline const XUniformAccessor kUniformAccessor{};

// The longest of the field tables, 67 to 78. The turbulence settings mix types: frequency and
// offset at 74 and 75 are vectors, while strength, speed and detail from 76 on are floats.
inline constexpr PropertyDescriptor kVolumeAxisProperties[] = {
    {kPropertyVector3, "direction", 67, kPropertyAnimatable, 0},
    {kPropertyFloat, "directional_speed", 68, kPropertyAnimatable, 0},
    {kPropertyBool, "invert_attenuation", 69, kPropertyAnimatable, 0},
    {kPropertyFloat, "speed_along_axis", 70, kPropertyAnimatable, 0},
    {kPropertyFloat, "speed_around_axis", 71, kPropertyAnimatable, 0},
    {kPropertyFloat, "speed_away_from_axis", 72, kPropertyAnimatable, 0},
    {kPropertyFloat, "speed_away_from_center", 73, kPropertyAnimatable, 0},
    {kPropertyVector3, "turbulence_frequency", 74, kPropertyAnimatable, 0},
    {kPropertyVector3, "turbulence_offset", 75, kPropertyAnimatable, 0},
    {kPropertyFloat, "turbulence", 76, kPropertyAnimatable, 0},
    {kPropertyFloat, "turbulence_speed", 77, kPropertyAnimatable, 0},
    {kPropertyFloat, "detail_turbulence", 78, kPropertyAnimatable, 0},
};
// The gaps at 69, 74 and 75 are the bool and the two vectors, which are served from the tables
// below.
inline constexpr XTypedRow<XVolumeAxis, float> kVolumeAxisFloats[] = {
    {68, &SetBy<&XVolumeAxis::SetDirectionalSpeed>, &GetBy<&XVolumeAxis::GetDirectionalSpeed>},
    {70, &SetBy<&XVolumeAxis::SetSpeedAlongAxis>, &GetBy<&XVolumeAxis::GetSpeedAlongAxis>},
    {71, &SetBy<&XVolumeAxis::SetSpeedAroundAxis>, &GetBy<&XVolumeAxis::GetSpeedAroundAxis>},
    {72, &SetBy<&XVolumeAxis::SetSpeedAwayFromAxis>, &GetBy<&XVolumeAxis::GetSpeedAwayFromAxis>},
    {73, &SetBy<&XVolumeAxis::SetSpeedAwayFromCenter>, &GetBy<&XVolumeAxis::GetSpeedAwayFromCenter>},
    {76, &SetBy<&XVolumeAxis::SetTurbulence>, &GetBy<&XVolumeAxis::GetTurbulence>},
    {77, &SetBy<&XVolumeAxis::SetTurbulenceSpeed>, &GetBy<&XVolumeAxis::GetTurbulenceSpeed>},
    {78, &SetBy<&XVolumeAxis::SetDetailTurbulence>, &GetBy<&XVolumeAxis::GetDetailTurbulence>},
};
inline constexpr XTypedRow<XVolumeAxis, bool> kVolumeAxisBools[] = {
    {69, &SetBy<&XVolumeAxis::SetInvertAttenuation>, &GetBy<&XVolumeAxis::GetInvertAttenuation>},
};
// These three are the complete set of vectors the kind adds. Any other vector id goes on to the
// bone, so 63 finds no row on the way.
inline constexpr XTypedRow<XVolumeAxis, XVector3> kVolumeAxisVectors[] = {
    {67, &SetBy<&XVolumeAxis::SetDirection>, &GetBy<&XVolumeAxis::GetDirection>},
    {74, &SetBy<&XVolumeAxis::SetTurbulenceFrequency>, &GetBy<&XVolumeAxis::GetTurbulenceFrequency>},
    {75, &SetBy<&XVolumeAxis::SetTurbulenceOffset>, &GetBy<&XVolumeAxis::GetTurbulenceOffset>},
};
// The vector operations pass over the field: its volume offset is not
// reachable on this kind, the bone's vectors are.
class XVolumeAxisAccessor
    : public XTableAccessor<XFieldAccessor, XVolumeAxis, kVolumeAxisProperties, XServes<kVolumeAxisFloats>,
                            XServes<kVolumeAxisBools>, XServes<kVolumeAxisVectors, XToAncestor<XBoneAccessor>>> {};
inline const XVolumeAxisAccessor kVolumeAxisAccessor{};

// The vector is named axis here, but it takes the same id 67 that other kinds use for their
// direction.
inline constexpr PropertyDescriptor kVortexProperties[] = {
    {kPropertyVector3, "axis", 67, kPropertyAnimatable, 0},
};
inline constexpr XTypedRow<XVortex, XVector3> kVortexVectors[] = {
    {67, &SetBy<&XVortex::SetAxis>, &GetBy<&XVortex::GetAxis>},
};
// As on the volume axis field, the vectors pass over the field to the bone.
class XVortexAccessor : public XTableAccessor<XFieldAccessor, XVortex, kVortexProperties,
                                              XServes<kVortexVectors, XToAncestor<XBoneAccessor>>> {};
inline const XVortexAccessor kVortexAccessor{};

// The ids overlap with the field's: 56 is the rate here and the magnitude there, and max_distance
// is 57 instead of 58. The rate is the only entry without the animatable flag. Distances are
// listed with the maximum first, so 57 is the upper and 58 the lower one.
inline constexpr PropertyDescriptor kEmitterProperties[] = {
    {kPropertyFloat, "rate", 56, kPropertyNoFlags, 0},
    {kPropertyFloat, "max_distance", 57, kPropertyAnimatable, 0},
    {kPropertyFloat, "min_distance", 58, kPropertyAnimatable, 0},
    {kPropertyVector3, "direction", 59, kPropertyAnimatable, 0},
    {kPropertyFloat, "spread", 60, kPropertyAnimatable, 0},
    {kPropertyColour, "particle_colour", 61, kPropertyAnimatable, 0},
    {kPropertyUnsigned, "emitter_type", 62, kPropertyAnimatable, 0},
    {kPropertyNode, "emitter_object", 63, kPropertyAnimatable, 0},
    {kPropertyNode, "emitter_transform", 64, kPropertyAnimatable, 0},
    {kPropertyUnsigned, "volume_shape", 65, kPropertyAnimatable, 0},
    {kPropertyVector3, "volume_offset", 66, kPropertyAnimatable, 0},
    {kPropertyFloat, "volume_sweep", 67, kPropertyAnimatable, 0},
    {kPropertyFloat, "inner_radius", 68, kPropertyAnimatable, 0},
    {kPropertyFloat, "speed", 69, kPropertyAnimatable, 0},
    {kPropertyFloat, "speed_random", 70, kPropertyAnimatable, 0},
    {kPropertyFloat, "size", 71, kPropertyAnimatable, 0},
    {kPropertyFloat, "size_random", 72, kPropertyAnimatable, 0},
    {kPropertyFloat, "mass", 73, kPropertyAnimatable, 0},
    {kPropertyFloat, "mass_random", 74, kPropertyAnimatable, 0},
    {kPropertyFloat, "alpha", 75, kPropertyAnimatable, 0},
    {kPropertyFloat, "alpha_random", 76, kPropertyAnimatable, 0},
    {kPropertyFloat, "hue_offset", 77, kPropertyAnimatable, 0},
    {kPropertyFloat, "saturation_offset", 78, kPropertyAnimatable, 0},
    {kPropertyFloat, "luminance_offset", 79, kPropertyAnimatable, 0},
};
// The object emitted from and its transform are set together: setting one
// keeps the other, and a node of the wrong kind goes on as null.
inline constexpr XTypedRow<XEmitter, XBase*> kEmitterNodes[] = {
    {63,
     &SetPart<&XEmitter::SetEmitterObjectAndTransform, 0, &XEmitter::GetEmitterObject, &XEmitter::GetEmitterTransform>,
     &GetBy<&XEmitter::GetEmitterObject>},
    {64,
     &SetPart<&XEmitter::SetEmitterObjectAndTransform, 1, &XEmitter::GetEmitterObject, &XEmitter::GetEmitterTransform>,
     &GetBy<&XEmitter::GetEmitterTransform>},
};
// Both codes are set with an upper bound, the last argument. If a code is added after kEmitVolume
// or kEmitterGrid, the bound has to move with it.
inline constexpr XTypedRow<XEmitter, uint32_t> kEmitterUnsigneds[] = {
    {62, &SetAtMost<&XEmitter::SetEmitterType, kEmitVolume>, &GetBy<&XEmitter::GetEmitterType>},
    {65, &SetAtMost<&XEmitter::SetVolumeShape, kEmitterGrid>, &GetBy<&XEmitter::GetVolumeShape>},
};
// The ids missing between 58 and 67, apart from 60, belong to the node, unsigned, colour and
// vector tables. From 69 to 76 each base value is followed by its random part, for example speed
// at 69 and speed_random at 70.
inline constexpr XTypedRow<XEmitter, float> kEmitterFloats[] = {
    {56, &SetBy<&XEmitter::SetRate>, &GetBy<&XEmitter::GetRate>},
    {57, &SetBy<&XEmitter::SetMaxDistance>, &GetBy<&XEmitter::GetMaxDistance>},
    {58, &SetBy<&XEmitter::SetMinDistance>, &GetBy<&XEmitter::GetMinDistance>},
    {60, &SetBy<&XEmitter::SetSpread>, &GetBy<&XEmitter::GetSpread>},
    {67, &SetBy<&XEmitter::SetVolumeSweep>, &GetBy<&XEmitter::GetVolumeSweep>},
    {68, &SetBy<&XEmitter::SetInnerRadius>, &GetBy<&XEmitter::GetInnerRadius>},
    {69, &SetBy<&XEmitter::SetSpeed>, &GetBy<&XEmitter::GetSpeed>},
    {70, &SetBy<&XEmitter::SetSpeedRandom>, &GetBy<&XEmitter::GetSpeedRandom>},
    {71, &SetBy<&XEmitter::SetSize>, &GetBy<&XEmitter::GetSize>},
    {72, &SetBy<&XEmitter::SetSizeRandom>, &GetBy<&XEmitter::GetSizeRandom>},
    {73, &SetBy<&XEmitter::SetMass>, &GetBy<&XEmitter::GetMass>},
    {74, &SetBy<&XEmitter::SetMassRandom>, &GetBy<&XEmitter::GetMassRandom>},
    {75, &SetBy<&XEmitter::SetAlpha>, &GetBy<&XEmitter::GetAlpha>},
    {76, &SetBy<&XEmitter::SetAlphaRandom>, &GetBy<&XEmitter::GetAlphaRandom>},
    {77, &SetBy<&XEmitter::SetHueOffset>, &GetBy<&XEmitter::GetHueOffset>},
    {78, &SetBy<&XEmitter::SetSaturationOffset>, &GetBy<&XEmitter::GetSaturationOffset>},
    {79, &SetBy<&XEmitter::SetLuminanceOffset>, &GetBy<&XEmitter::GetLuminanceOffset>},
};
// The particle colour is one value under id 61; the hue, saturation and luminance offsets are
// separate floats at 77 to 79.
inline constexpr XTypedRow<XEmitter, XColour> kEmitterColours[] = {
    {61, &SetBy<&XEmitter::SetParticleColour>, &GetBy<&XEmitter::GetParticleColour>},
};
// Direction and volume offset are 59 and 66 here, where a field has per-type ids from 67 on for
// its direction and 63 for its offset.
inline constexpr XTypedRow<XEmitter, XVector3> kEmitterVectors[] = {
    {59, &SetBy<&XEmitter::SetDirection>, &GetBy<&XEmitter::GetDirection>},
    {66, &SetBy<&XEmitter::SetVolumeOffset>, &GetBy<&XEmitter::GetVolumeOffset>},
};
// On an emitter the bone's parent, rotate order and limit values are not reachable.
class XEmitterAccessor
    : public XTableAccessor<XBoneAccessor, XEmitter, kEmitterProperties, XServes<kEmitterNodes, XToNowhere>,
                            XServes<kEmitterUnsigneds, XToNowhere>, XServes<kEmitterFloats, XToNowhere>,
                            XServes<kEmitterColours>, XServes<kEmitterVectors>> {};
// Serves emitters only. A field must go through the accessor of its own kind, since the two number
// ranges overlap from 56 on.
inline const XEmitterAccessor kEmitterAccessor{};

} // namespace VRQ
