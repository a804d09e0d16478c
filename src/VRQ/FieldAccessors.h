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
class XFieldAccessor : public XTableAccessor<XBoneAccessor, XField, kFieldProperties> {};
inline const XFieldAccessor kFieldAccessor{};

inline constexpr PropertyDescriptor kAirProperties[] = {
    {kPropertyFloat, "speed", 67, kPropertyAnimatable, 0},
    {kPropertyFloat, "spread", 68, kPropertyAnimatable, 0},
    {kPropertyVector3, "direction", 69, kPropertyAnimatable, 0},
    {kPropertyBool, "enable_spread", 70, kPropertyAnimatable, 0},
    {kPropertyBool, "component_only", 71, kPropertyAnimatable, 0},
    {kPropertyBool, "inherit_rotation", 72, kPropertyAnimatable, 0},
    {kPropertyFloat, "inherit_velocity", 73, kPropertyAnimatable, 0},
};
class XAirAccessor : public XTableAccessor<XFieldAccessor, XAir, kAirProperties> {};
inline const XAirAccessor kAirAccessor{};

inline constexpr PropertyDescriptor kDragProperties[] = {
    {kPropertyVector3, "direction", 67, kPropertyAnimatable, 0},
    {kPropertyBool, "use_direction", 68, kPropertyAnimatable, 0},
};
class XDragAccessor : public XTableAccessor<XFieldAccessor, XDrag, kDragProperties> {};
inline const XDragAccessor kDragAccessor{};

inline constexpr PropertyDescriptor kGravityProperties[] = {
    {kPropertyVector3, "direction", 67, kPropertyAnimatable, 0},
};
class XGravityAccessor : public XTableAccessor<XFieldAccessor, XGravity, kGravityProperties> {};
inline const XGravityAccessor kGravityAccessor{};

inline constexpr PropertyDescriptor kNewtonProperties[] = {
    {kPropertyFloat, "min_distance", 67, kPropertyAnimatable, 0},
};
class XNewtonAccessor : public XTableAccessor<XFieldAccessor, XNewton, kNewtonProperties> {};
inline const XNewtonAccessor kNewtonAccessor{};

inline constexpr PropertyDescriptor kRadialProperties[] = {
    {kPropertyFloat, "radial_type", 67, kPropertyAnimatable, 0},
};
class XRadialAccessor : public XTableAccessor<XFieldAccessor, XRadial, kRadialProperties> {};
inline const XRadialAccessor kRadialAccessor{};

inline constexpr PropertyDescriptor kTurbulenceProperties[] = {
    {kPropertyFloat, "frequency", 67, kPropertyAnimatable, 0},
    {kPropertyVector3, "phase", 68, kPropertyAnimatable, 0},
};
class XTurbulenceAccessor : public XTableAccessor<XFieldAccessor, XTurbulence, kTurbulenceProperties> {};
inline const XTurbulenceAccessor kTurbulenceAccessor{};

inline constexpr PropertyDescriptor kUniformProperties[] = {
    {kPropertyVector3, "direction", 67, kPropertyAnimatable, 0},
};
class XUniformAccessor : public XTableAccessor<XFieldAccessor, XUniform, kUniformProperties> {};
inline const XUniformAccessor kUniformAccessor{};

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
class XVolumeAxisAccessor : public XTableAccessor<XFieldAccessor, XVolumeAxis, kVolumeAxisProperties> {};
inline const XVolumeAxisAccessor kVolumeAxisAccessor{};

inline constexpr PropertyDescriptor kVortexProperties[] = {
    {kPropertyVector3, "axis", 67, kPropertyAnimatable, 0},
};
class XVortexAccessor : public XTableAccessor<XFieldAccessor, XVortex, kVortexProperties> {};
inline const XVortexAccessor kVortexAccessor{};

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
class XEmitterAccessor : public XTableAccessor<XBoneAccessor, XEmitter, kEmitterProperties> {};
inline const XEmitterAccessor kEmitterAccessor{};

} // namespace VRQ
