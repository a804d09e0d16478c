#pragma once
// Property tables and accessors of the materials, the 2D texture placement
// and the textures. The shading node itself declares no property.
#include "PropertyTableAccessor.h"
#include "Anisotropic.h"
#include "Blinn.h"
#include "BumpMap.h"
#include "CubeMap.h"
#include "EnvMap.h"
#include "Lambert.h"
#include "LayeredShader.h"
#include "Material.h"
#include "PhongE.h"
#include "Specular.h"
#include "SphereMap.h"
#include "SurfaceShader.h"
#include "TexPlacement2D.h"
#include "TexPlacement3D.h"
#include "Texture.h"

namespace VRQ {

inline constexpr PropertyDescriptor kMaterialProperties[] = {
    {kPropertyNode, "hardwareShader", 1, kPropertyNoFlags, 0},
    {kPropertyColour, "diffuse", 2, kPropertyAnimatable, 0},
};
class XMaterialAccessor : public XTableAccessor<XPropertyAccessor, XMaterial, kMaterialProperties> {};
inline const XMaterialAccessor kMaterialAccessor{};

inline constexpr PropertyDescriptor kSurfaceShaderProperties[] = {
    {kPropertyColour, "transparency", 3, kPropertyAnimatable, 0},
};
class XSurfaceShaderAccessor
    : public XTableAccessor<XMaterialAccessor, XSurfaceShader, kSurfaceShaderProperties> {};
inline const XSurfaceShaderAccessor kSurfaceShaderAccessor{};

inline constexpr PropertyDescriptor kLambertProperties[] = {
    {kPropertyColour, "ambient", 3, kPropertyAnimatable, 0},
    {kPropertyColour, "emission", 4, kPropertyAnimatable, 0},
    {kPropertyColour, "transparency", 5, kPropertyAnimatable, 0},
    {kPropertyNode, "bump_map", 6, kPropertyNoFlags, XBumpMap::kTypeId},
    {kPropertyNode, "env_map", 7, kPropertyNoFlags, XEnvMap::kTypeId},
};
class XLambertAccessor : public XTableAccessor<XMaterialAccessor, XLambert, kLambertProperties> {};
inline const XLambertAccessor kLambertAccessor{};

inline constexpr PropertyDescriptor kSpecularProperties[] = {
    {kPropertyColour, "specular", 8, kPropertyAnimatable, 0},
    {kPropertyFloat, "shininess", 9, kPropertyAnimatable, 0},
};
class XSpecularAccessor : public XTableAccessor<XLambertAccessor, XSpecular, kSpecularProperties> {};
inline const XSpecularAccessor kSpecularAccessor{};

inline constexpr PropertyDescriptor kAnisotropicProperties[] = {
    {kPropertyColour, "tangentu", 10, kPropertyAnimatable, 0},
    {kPropertyColour, "tangentv", 11, kPropertyAnimatable, 0},
    {kPropertyFloat, "correlation_x", 12, kPropertyAnimatable, 0},
    {kPropertyFloat, "correlation_y", 13, kPropertyAnimatable, 0},
    {kPropertyFloat, "roughness", 14, kPropertyAnimatable, 0},
    {kPropertyFloat, "rotate_angle", 15, kPropertyAnimatable, 0},
    {kPropertyFloat, "refractive_index", 16, kPropertyAnimatable, 0},
};
class XAnisotropicAccessor : public XTableAccessor<XSpecularAccessor, XAnisotropic, kAnisotropicProperties> {};
inline const XAnisotropicAccessor kAnisotropicAccessor{};

inline constexpr PropertyDescriptor kBlinnProperties[] = {
    {kPropertyFloat, "eccentricity", 10, kPropertyAnimatable, 0},
    {kPropertyFloat, "specular_roll_off", 11, kPropertyAnimatable, 0},
};
class XBlinnAccessor : public XTableAccessor<XSpecularAccessor, XBlinn, kBlinnProperties> {};
inline const XBlinnAccessor kBlinnAccessor{};

inline constexpr PropertyDescriptor kPhongEProperties[] = {
    {kPropertyFloat, "highlight_size", 10, kPropertyAnimatable, 0},
    {kPropertyFloat, "roughness", 11, kPropertyAnimatable, 0},
};
class XPhongEAccessor : public XTableAccessor<XSpecularAccessor, XPhongE, kPhongEProperties> {};
inline const XPhongEAccessor kPhongEAccessor{};

// The layered shader derives from the surface shader, but its properties count
// on from the material's: ids 3 to 7, as stored files name them.
inline constexpr PropertyDescriptor kLayeredShaderProperties[] = {
    {kPropertyUnsigned, "num_layers", 3, kPropertyNoFlags, 0},
    {kPropertyNodeList, "glow_layers", 4, kPropertyNoFlags, XMaterial::kTypeId},
    {kPropertyNodeList, "transparency_layers", 5, kPropertyNoFlags, XMaterial::kTypeId},
    {kPropertyNodeList, "colour_layers", 6, kPropertyNoFlags, XMaterial::kTypeId},
    {kPropertyBool, "is_texture", 7, kPropertyNoFlags, 0},
};
class XLayeredShaderAccessor
    : public XTableAccessor<XMaterialAccessor, XLayeredShader, kLayeredShaderProperties> {};
inline const XLayeredShaderAccessor kLayeredShaderAccessor{};

inline constexpr PropertyDescriptor kTexPlacement2DProperties[] = {
    {kPropertyFloat, "translate_frame_u", 1, kPropertyAnimatable, 0},
    {kPropertyFloat, "translate_frame_v", 2, kPropertyAnimatable, 0},
    {kPropertyFloat, "rotate_frame", 3, kPropertyAnimatable, 0},
    {kPropertyFloat, "repeat_u", 4, kPropertyAnimatable, 0},
    {kPropertyFloat, "repeat_v", 5, kPropertyAnimatable, 0},
    {kPropertyFloat, "offset_u", 6, kPropertyAnimatable, 0},
    {kPropertyFloat, "offset_v", 7, kPropertyAnimatable, 0},
    {kPropertyFloat, "rotate_uv", 8, kPropertyAnimatable, 0},
    {kPropertyFloat, "noise_u", 9, kPropertyAnimatable, 0},
    {kPropertyFloat, "noise_v", 10, kPropertyAnimatable, 0},
    {kPropertyString, "file_texture_name", 11, kPropertyNoFlags, 0},
    {kPropertyUnsigned, "filter_type", 12, kPropertyNoFlags, 0},
    {kPropertyFloat, "filter_amount", 13, kPropertyNoFlags, 0},
    {kPropertyBool, "pre_filter", 14, kPropertyNoFlags, 0},
    {kPropertyFloat, "pre_filter_radius", 15, kPropertyNoFlags, 0},
    {kPropertyBool, "is_mirrored_u", 16, kPropertyNoFlags, 0},
    {kPropertyBool, "is_mirrored_v", 17, kPropertyNoFlags, 0},
    {kPropertyBool, "is_staggered", 18, kPropertyNoFlags, 0},
    {kPropertyBool, "is_wrapped_u", 19, kPropertyNoFlags, 0},
    {kPropertyBool, "is_wrapped_v", 20, kPropertyNoFlags, 0},
};
class XTexPlacement2DAccessor
    : public XTableAccessor<XPropertyAccessor, XTexPlacement2D, kTexPlacement2DProperties> {};
inline const XTexPlacement2DAccessor kTexPlacement2DAccessor{};

class XTextureAccessor : public XTableAccessor<XPropertyAccessor, XTexture, kNoProperties> {};
inline const XTextureAccessor kTextureAccessor{};

inline constexpr PropertyDescriptor kBumpMapProperties[] = {
    {kPropertyFloat, "bump_depth", 1, kPropertyAnimatable, 0},
    {kPropertyNode, "placement", 2, kPropertyNoFlags, 0},
};
class XBumpMapAccessor : public XTableAccessor<XTextureAccessor, XBumpMap, kBumpMapProperties> {};
inline const XBumpMapAccessor kBumpMapAccessor{};

inline constexpr PropertyDescriptor kEnvMapProperties[] = {
    {kPropertyNode, "placement", 1, kPropertyNoFlags, XTexPlacement3D::kTypeId},
};
class XEnvMapAccessor : public XTableAccessor<XTextureAccessor, XEnvMap, kEnvMapProperties> {};
inline const XEnvMapAccessor kEnvMapAccessor{};

inline constexpr PropertyDescriptor kCubeMapProperties[] = {
    {kPropertyBool, "dynamic", 2, kPropertyNoFlags, 0},
    {kPropertyNode, "left", 3, kPropertyNoFlags, XTexPlacement2D::kTypeId},
    {kPropertyNode, "right", 4, kPropertyNoFlags, XTexPlacement2D::kTypeId},
    {kPropertyNode, "top", 5, kPropertyNoFlags, XTexPlacement2D::kTypeId},
    {kPropertyNode, "bottom", 6, kPropertyNoFlags, XTexPlacement2D::kTypeId},
    {kPropertyNode, "front", 7, kPropertyNoFlags, XTexPlacement2D::kTypeId},
    {kPropertyNode, "back", 8, kPropertyNoFlags, XTexPlacement2D::kTypeId},
};
class XCubeMapAccessor : public XTableAccessor<XEnvMapAccessor, XCubeMap, kCubeMapProperties> {};
inline const XCubeMapAccessor kCubeMapAccessor{};

inline constexpr PropertyDescriptor kSphereMapProperties[] = {
    {kPropertyNode, "image", 2, kPropertyNoFlags, XTexPlacement2D::kTypeId},
};
class XSphereMapAccessor : public XTableAccessor<XEnvMapAccessor, XSphereMap, kSphereMapProperties> {};
inline const XSphereMapAccessor kSphereMapAccessor{};

} // namespace VRQ
