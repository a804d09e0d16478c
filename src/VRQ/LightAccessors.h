/*
 * Binds property numbers to the setters and getters of the lights, so that generic code can reach
 * a light's values by number. Each light has a descriptor table (type, name, number, flags), row
 * tables that pair those numbers with functions, and an accessor class joining both to a base
 * accessor. Numbers run on along the accessor chain: the light has 1 to 6, the ambient and
 * extended lights both go on from 7, and the directional, spot and volume lights each go on from
 * 14. A number therefore means something only together with its accessor.
 */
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

// The third value is the property's number. The rows below repeat it, so a number changed here
// must change there too. The intensity and the colours are animatable, the emit switches are not.
inline constexpr PropertyDescriptor kLightProperties[] = {
    {kPropertyFloat, "intensity", 1, kPropertyAnimatable, 0},
    {kPropertyColour, "colour", 2, kPropertyAnimatable, 0},
    {kPropertyColour, "shadow_colour", 3, kPropertyAnimatable, 0},
    {kPropertyBool, "emit_ambient", 4, kPropertyNoFlags, 0},
    {kPropertyBool, "emit_diffuse", 5, kPropertyNoFlags, 0},
    {kPropertyBool, "emit_specular", 6, kPropertyNoFlags, 0},
};
// Rows are split by value type because their function pointers are typed: a property declared as a
// float above needs its row here, not among the bools.
inline constexpr XTypedRow<XLight, float> kLightFloats[] = {
    {1, &SetBy<&XLight::SetIntensity>, &GetBy<&XLight::GetIntensity>},
};
// The colour getters fill a reference parameter where GetIntensity returns its value; GetBy is
// used for both forms.
inline constexpr XTypedRow<XLight, XColour> kLightColours[] = {
    {2, &SetBy<&XLight::SetColour>, &GetBy<&XLight::GetColour>},
    {3, &SetBy<&XLight::SetShadowColour>, &GetBy<&XLight::GetShadowColour>},
};
inline constexpr XTypedRow<XLight, bool> kLightBools[] = {
    {4, &SetBy<&XLight::SetEmitAmbient>, &GetBy<&XLight::GetEmitAmbient>},
    {5, &SetBy<&XLight::SetEmitDiffuse>, &GetBy<&XLight::GetEmitDiffuse>},
    {6, &SetBy<&XLight::SetEmitSpecular>, &GetBy<&XLight::GetEmitSpecular>},
};
// The tables are template arguments and are inline for that reason: every source file then names
// the same arrays and so gets the same accessor type. A new row table must also be listed here in
// an XServes.
class XLightAccessor
    : public XTableAccessor<XShapeAccessor, XLight, kLightProperties, XServes<kLightFloats>, XServes<kLightColours>,
                            XServes<kLightBools>> {};
// Inline makes this one object for the whole program. A plain const at namespace scope would give
// each source file its own copy at its own address.
inline const XLightAccessor kLightAccessor{};

// Goes on from the light's 6. The extended light also starts at 7, without a clash, since neither
// accessor derives from the other.
inline constexpr PropertyDescriptor kAmbientLightProperties[] = {
    {kPropertyFloat, "ambient_shade", 7, kPropertyAnimatable, 0},
    {kPropertyFloat, "shadow_radius", 8, kPropertyAnimatable, 0},
    {kPropertyBool, "casts_soft_shadows", 9, kPropertyNoFlags, 0},
};
// The shadow radius is 8 here but 7 for an extended light, so a number must not be carried from
// one kind of light to the other.
inline constexpr XTypedRow<XAmbientLight, float> kAmbientLightFloats[] = {
    {7, &SetBy<&XAmbientLight::SetAmbientShade>, &GetBy<&XAmbientLight::GetAmbientShade>},
    {8, &SetBy<&XAmbientLight::SetShadowRadius>, &GetBy<&XAmbientLight::GetShadowRadius>},
};
// The same holds for soft shadows: 9 here, 13 for an extended light.
inline constexpr XTypedRow<XAmbientLight, bool> kAmbientLightBools[] = {
    {9, &SetBy<&XAmbientLight::SetCastsSoftShadows>, &GetBy<&XAmbientLight::GetCastsSoftShadows>},
};
// With XLightAccessor as base, an ambient light has nine properties: 1 to 6 from the light and 7
// to 9 from here.
class XAmbientLightAccessor
    : public XTableAccessor<XLightAccessor, XAmbientLight, kAmbientLightProperties, XServes<kAmbientLightFloats>,
                            XServes<kAmbientLightBools>> {};
inline const XAmbientLightAccessor kAmbientLightAccessor{};

// Ends at 13, and three derived tables start at 14. A property appended here would take 14 and
// force the directional, spot and volume tables to be renumbered, rows included.
inline constexpr PropertyDescriptor kExtendedLightProperties[] = {
    {kPropertyFloat, "shadow_radius", 7, kPropertyAnimatable, 0},
    {kPropertyFloat, "decay_rate", 8, kPropertyAnimatable, 0},
    {kPropertyFloat, "depth_map_filter_size", 9, kPropertyAnimatable, 0},
    {kPropertyFloat, "depth_map_resolution", 10, kPropertyAnimatable, 0},
    {kPropertyFloat, "depth_map_bias", 11, kPropertyAnimatable, 0},
    {kPropertyBool, "use_depth_map_shadows", 12, kPropertyNoFlags, 0},
    {kPropertyBool, "casts_soft_shadows", 13, kPropertyNoFlags, 0},
};
// Point and area lights are served as extended lights.
inline constexpr XTypedRow<XExtendedLight, float> kExtendedLightFloats[] = {
    {7, &SetBy<&XExtendedLight::SetShadowRadius>, &GetBy<&XExtendedLight::GetShadowRadius>},
    {8, &SetBy<&XExtendedLight::SetDecayRate>, &GetBy<&XExtendedLight::GetDecayRate>},
    {9, &SetBy<&XExtendedLight::SetDepthMapFilterSize>, &GetBy<&XExtendedLight::GetDepthMapFilterSize>},
    {10, &SetBy<&XExtendedLight::SetDepthMapResolution>, &GetBy<&XExtendedLight::GetDepthMapResolution>},
    {11, &SetBy<&XExtendedLight::SetDepthMapBias>, &GetBy<&XExtendedLight::GetDepthMapBias>},
};
// The bools stand last in the descriptors, so the float rows run from 7 to 11 without a gap and
// these go on with 12 and 13.
inline constexpr XTypedRow<XExtendedLight, bool> kExtendedLightBools[] = {
    {12, &SetBy<&XExtendedLight::SetUseDepthMapShadows>, &GetBy<&XExtendedLight::GetUseDepthMapShadows>},
    {13, &SetBy<&XExtendedLight::SetCastsSoftShadows>, &GetBy<&XExtendedLight::GetCastsSoftShadows>},
};
// Also the base of the directional, spot and volume accessors, so a change to its tables reaches
// those lights too.
class XExtendedLightAccessor
    : public XTableAccessor<XLightAccessor, XExtendedLight, kExtendedLightProperties, XServes<kExtendedLightFloats>,
                            XServes<kExtendedLightBools>> {};
inline const XExtendedLightAccessor kExtendedLightAccessor{};

inline constexpr PropertyDescriptor kDirectionalLightProperties[] = {
    {kPropertyFloat, "shadow_angle", 14, kPropertyAnimatable, 0},
};
// Number 14 is the shadow angle only here: for a spot light it is the cone angle, for a volume
// light the arc.
inline constexpr XTypedRow<XDirectionalLight, float> kDirectionalLightFloats[] = {
    {14, &SetBy<&XDirectionalLight::SetShadowAngle>, &GetBy<&XDirectionalLight::GetShadowAngle>},
};
// Serves floats only, because this light adds no bool; the bools 4 to 6, 12 and 13 belong to the
// base accessors.
class XDirectionalLightAccessor
    : public XTableAccessor<XExtendedLightAccessor, XDirectionalLight, kDirectionalLightProperties,
                            XServes<kDirectionalLightFloats>> {};
inline const XDirectionalLightAccessor kDirectionalLightAccessor{};

// Two bools, 21 and 22, stand between the floats. The angles and the drop-off are animatable, the
// bounds of the decay regions are not.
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
// Skips 21 and 22, which are bools. From 23 on, two numbers share one setter, and the template
// index picks the part: 0 is the start, 1 the end. With a first region of 2 to 5, setting number
// 24 to 8 gives 2 to 8. A wrong index still compiles but reaches the other bound.
inline constexpr XTypedRow<XSpotLight, float> kSpotLightFloats[] = {
    {14, &SetBy<&XSpotLight::SetConeAngle>, &GetBy<&XSpotLight::GetConeAngle>},
    {15, &SetBy<&XSpotLight::SetPenumbraAngle>, &GetBy<&XSpotLight::GetPenumbraAngle>},
    {16, &SetBy<&XSpotLight::SetDropOff>, &GetBy<&XSpotLight::GetDropOff>},
    {17, &SetBy<&XSpotLight::SetLeftBarnDoorAngle>, &GetBy<&XSpotLight::GetLeftBarnDoorAngle>},
    {18, &SetBy<&XSpotLight::SetRightBarnDoorAngle>, &GetBy<&XSpotLight::GetRightBarnDoorAngle>},
    {19, &SetBy<&XSpotLight::SetTopBarnDoorAngle>, &GetBy<&XSpotLight::GetTopBarnDoorAngle>},
    {20, &SetBy<&XSpotLight::SetBottomBarnDoorAngle>, &GetBy<&XSpotLight::GetBottomBarnDoorAngle>},
    // A decay region's start and end are set together: a set keeps the other.
    {23, &SetPart<&XSpotLight::SetFirstDecayRegion, 0, &XSpotLight::GetFirstDecayRegion>,
     &GetPart<&XSpotLight::SetFirstDecayRegion, 0, &XSpotLight::GetFirstDecayRegion>},
    {24, &SetPart<&XSpotLight::SetFirstDecayRegion, 1, &XSpotLight::GetFirstDecayRegion>,
     &GetPart<&XSpotLight::SetFirstDecayRegion, 1, &XSpotLight::GetFirstDecayRegion>},
    {25, &SetPart<&XSpotLight::SetSecondDecayRegion, 0, &XSpotLight::GetSecondDecayRegion>,
     &GetPart<&XSpotLight::SetSecondDecayRegion, 0, &XSpotLight::GetSecondDecayRegion>},
    {26, &SetPart<&XSpotLight::SetSecondDecayRegion, 1, &XSpotLight::GetSecondDecayRegion>,
     &GetPart<&XSpotLight::SetSecondDecayRegion, 1, &XSpotLight::GetSecondDecayRegion>},
    {27, &SetPart<&XSpotLight::SetThirdDecayRegion, 0, &XSpotLight::GetThirdDecayRegion>,
     &GetPart<&XSpotLight::SetThirdDecayRegion, 0, &XSpotLight::GetThirdDecayRegion>},
    {28, &SetPart<&XSpotLight::SetThirdDecayRegion, 1, &XSpotLight::GetThirdDecayRegion>,
     &GetPart<&XSpotLight::SetThirdDecayRegion, 1, &XSpotLight::GetThirdDecayRegion>},
};
// Fills the gap the float rows leave between 20 and 23.
inline constexpr XTypedRow<XSpotLight, bool> kSpotLightBools[] = {
    {21, &SetBy<&XSpotLight::SetHasBarnDoors>, &GetBy<&XSpotLight::GetHasBarnDoors>},
    {22, &SetBy<&XSpotLight::SetUseDecayRegions>, &GetBy<&XSpotLight::GetUseDecayRegions>},
};
class XSpotLightAccessor
    : public XTableAccessor<XExtendedLightAccessor, XSpotLight, kSpotLightProperties, XServes<kSpotLightFloats>,
                            XServes<kSpotLightBools>> {};
inline const XSpotLightAccessor kSpotLightAccessor{};

// Starts at 14 again, as a sibling of the spot and directional lights.
inline constexpr PropertyDescriptor kVolumeLightProperties[] = {
    {kPropertyFloat, "arc", 14, kPropertyAnimatable, 0},
    {kPropertyFloat, "cone_end_radius", 15, kPropertyAnimatable, 0},
};
inline constexpr XTypedRow<XVolumeLight, float> kVolumeLightFloats[] = {
    {14, &SetBy<&XVolumeLight::SetArc>, &GetBy<&XVolumeLight::GetArc>},
    {15, &SetBy<&XVolumeLight::SetConeEndRadius>, &GetBy<&XVolumeLight::GetConeEndRadius>},
};
class XVolumeLightAccessor
    : public XTableAccessor<XExtendedLightAccessor, XVolumeLight, kVolumeLightProperties,
                            XServes<kVolumeLightFloats>> {};
inline const XVolumeLightAccessor kVolumeLightAccessor{};

} // namespace VRQ
