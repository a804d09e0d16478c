#pragma once
// Property tables and accessors of the lights. Lights are shapes: the shape
// declares no property, so the light numbers its own from 1.
#include "ShapeAccessors.h"
#include "AmbientLight.h"
#include "DirectionalLight.h"
#include "ExtendedLight.h"
#include "Light.h"
#include "SpotLight.h"
#include "VolumeLight.h"

namespace VRQ {

inline constexpr PropertyDescriptor kLightProperties[] = {
    {kPropertyFloat, "intensity", 1, kPropertyAnimatable, 0},
    {kPropertyColour, "colour", 2, kPropertyAnimatable, 0},
    {kPropertyColour, "shadow_colour", 3, kPropertyAnimatable, 0},
    {kPropertyBool, "emit_ambient", 4, kPropertyNoFlags, 0},
    {kPropertyBool, "emit_diffuse", 5, kPropertyNoFlags, 0},
    {kPropertyBool, "emit_specular", 6, kPropertyNoFlags, 0},
};
class XLightAccessor : public XTableAccessor<XShapeAccessor, XLight, kLightProperties> {};
inline const XLightAccessor kLightAccessor{};

inline constexpr PropertyDescriptor kAmbientLightProperties[] = {
    {kPropertyFloat, "ambient_shade", 7, kPropertyAnimatable, 0},
    {kPropertyFloat, "shadow_radius", 8, kPropertyAnimatable, 0},
    {kPropertyBool, "casts_soft_shadows", 9, kPropertyNoFlags, 0},
};
class XAmbientLightAccessor : public XTableAccessor<XLightAccessor, XAmbientLight, kAmbientLightProperties> {};
inline const XAmbientLightAccessor kAmbientLightAccessor{};

inline constexpr PropertyDescriptor kExtendedLightProperties[] = {
    {kPropertyFloat, "shadow_radius", 7, kPropertyAnimatable, 0},
    {kPropertyFloat, "decay_rate", 8, kPropertyAnimatable, 0},
    {kPropertyFloat, "depth_map_filter_size", 9, kPropertyAnimatable, 0},
    {kPropertyFloat, "depth_map_resolution", 10, kPropertyAnimatable, 0},
    {kPropertyFloat, "depth_map_bias", 11, kPropertyAnimatable, 0},
    {kPropertyBool, "use_depth_map_shadows", 12, kPropertyNoFlags, 0},
    {kPropertyBool, "casts_soft_shadows", 13, kPropertyNoFlags, 0},
};
class XExtendedLightAccessor : public XTableAccessor<XLightAccessor, XExtendedLight, kExtendedLightProperties> {};
inline const XExtendedLightAccessor kExtendedLightAccessor{};

inline constexpr PropertyDescriptor kDirectionalLightProperties[] = {
    {kPropertyFloat, "shadow_angle", 14, kPropertyAnimatable, 0},
};
class XDirectionalLightAccessor
    : public XTableAccessor<XExtendedLightAccessor, XDirectionalLight, kDirectionalLightProperties> {};
inline const XDirectionalLightAccessor kDirectionalLightAccessor{};

inline constexpr PropertyDescriptor kSpotLightProperties[] = {
    {kPropertyFloat, "cone_angle", 14, kPropertyAnimatable, 0},
    {kPropertyFloat, "penumbra_angle", 15, kPropertyAnimatable, 0},
    {kPropertyFloat, "drop_off", 16, kPropertyAnimatable, 0},
    {kPropertyFloat, "left_barn_door_angle", 17, kPropertyAnimatable, 0},
    {kPropertyFloat, "right_barn_door_angle", 18, kPropertyAnimatable, 0},
    {kPropertyFloat, "top_barn_door_angle", 19, kPropertyAnimatable, 0},
    {kPropertyFloat, "bottom_barn_door_angle", 20, kPropertyAnimatable, 0},
    {kPropertyBool, "has_barn_doors", 21, kPropertyNoFlags, 0},
    {kPropertyBool, "use_decay_regions", 22, kPropertyNoFlags, 0},
    {kPropertyFloat, "first_decay_region_start", 23, kPropertyNoFlags, 0},
    {kPropertyFloat, "first_decay_region_end", 24, kPropertyNoFlags, 0},
    {kPropertyFloat, "second_decay_region_start", 25, kPropertyNoFlags, 0},
    {kPropertyFloat, "second_decay_region_end", 26, kPropertyNoFlags, 0},
    {kPropertyFloat, "third_decay_region_start", 27, kPropertyNoFlags, 0},
    {kPropertyFloat, "third_decay_region_end", 28, kPropertyNoFlags, 0},
};
class XSpotLightAccessor : public XTableAccessor<XExtendedLightAccessor, XSpotLight, kSpotLightProperties> {};
inline const XSpotLightAccessor kSpotLightAccessor{};

inline constexpr PropertyDescriptor kVolumeLightProperties[] = {
    {kPropertyFloat, "arc", 14, kPropertyAnimatable, 0},
    {kPropertyFloat, "cone_end_radius", 15, kPropertyAnimatable, 0},
};
class XVolumeLightAccessor : public XTableAccessor<XExtendedLightAccessor, XVolumeLight, kVolumeLightProperties> {};
inline const XVolumeLightAccessor kVolumeLightAccessor{};

} // namespace VRQ
