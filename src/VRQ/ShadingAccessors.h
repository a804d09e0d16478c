/*
 * Ties properties of the shading classes to their setters and getters through constant tables. A
 * descriptor gives a property's value kind, name, id, flags and, for some node properties, the
 * type id of the node expected; a typed row repeats the id beside the functions that move a value
 * of one C++ type. An accessor class joins a descriptor table with its row tables and names the
 * accessor it builds on as its first argument. Ids do not repeat along one such chain, but sibling
 * accessors use the same numbers for different properties, so an id means something only together
 * with its accessor.
 */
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

// Ids 1 and 2 are taken for the accessors built on this one, whose own ids start at 3. The last
// column is 0 for hardwareShader, so its descriptor names no node type.
inline constexpr PropertyDescriptor kMaterialProperties[] = {
    {kPropertyNode, "hardwareShader", 1, kPropertyNoFlags, 0},
    {kPropertyColour, "diffuse", 2, kPropertyAnimatable, 0},
};
// An XTypedRow array holds one C++ value type, so a class with node and colour properties needs
// two arrays. The id is the link to the descriptor: 1 here is hardwareShader above, and the two
// must change together.
inline constexpr XTypedRow<XMaterial, XBase*> kMaterialNodes[] = {
    {1, &SetBy<&XMaterial::SetHardwareShader>, &GetBy<&XMaterial::GetHardwareShader>},
};
inline constexpr XTypedRow<XMaterial, XColour> kMaterialColours[] = {
    {2, &SetBy<&XMaterial::SetDiffuse>, &GetBy<&XMaterial::GetDiffuse>},
};
// The descriptor and row tables are template arguments, so they have to be declared before the
// class. A new row array takes effect only once it is listed here in an XServes of its own.
class XMaterialAccessor : public XTableAccessor<XPropertyAccessor, XMaterial, kMaterialProperties,
                                                XServes<kMaterialNodes>, XServes<kMaterialColours>> {};
// As an inline variable this is one object shared by the translation units that include the
// header, not a copy in each; the other accessor objects work the same way.
inline const XMaterialAccessor kMaterialAccessor{};

// Counts on from the material's last id, 2. Lambert and the layered shader also start at 3, which
// does not clash because neither builds on this accessor.
inline constexpr PropertyDescriptor kSurfaceShaderProperties[] = {
    {kPropertyColour, "transparency", 3, kPropertyAnimatable, 0},
};
inline constexpr XTypedRow<XSurfaceShader, XColour> kSurfaceShaderColours[] = {
    {3, &SetBy<&XSurfaceShader::SetTransparency>, &GetBy<&XSurfaceShader::GetTransparency>},
};
class XSurfaceShaderAccessor : public XTableAccessor<XMaterialAccessor, XSurfaceShader, kSurfaceShaderProperties,
                                                     XServes<kSurfaceShaderColours>> {};
inline const XSurfaceShaderAccessor kSurfaceShaderAccessor{};

// Counts on from the material, not from the surface shader, so 3 is ambient here and transparency
// is 5. The two map properties name the node type they expect in the last column.
inline constexpr PropertyDescriptor kLambertProperties[] = {
    {kPropertyColour, "ambient", 3, kPropertyAnimatable, 0},
    {kPropertyColour, "emission", 4, kPropertyAnimatable, 0},
    {kPropertyColour, "transparency", 5, kPropertyAnimatable, 0},
    {kPropertyNode, "bump_map", 6, kPropertyNoFlags, XBumpMap::kTypeId},
    {kPropertyNode, "env_map", 7, kPropertyNoFlags, XEnvMap::kTypeId},
};
// Ids 3 to 5 share one array because their values are colours; 6 and 7 take nodes and so stand in
// the array below.
inline constexpr XTypedRow<XLambert, XColour> kLambertColours[] = {
    {3, &SetBy<&XLambert::SetAmbient>, &GetBy<&XLambert::GetAmbient>},
    {4, &SetBy<&XLambert::SetEmission>, &GetBy<&XLambert::GetEmission>},
    {5, &SetBy<&XLambert::SetTransparency>, &GetBy<&XLambert::GetTransparency>},
};
// A map of another kind goes on as null, so the link is cleared.
inline constexpr XTypedRow<XLambert, XBase*> kLambertNodes[] = {
    {6, &SetKind<&XLambert::SetBumpMap, XBumpMap>, &GetBy<&XLambert::GetBumpMap>},
    {7, &SetKind<&XLambert::SetEnvMap, XEnvMap>, &GetBy<&XLambert::GetEnvMap>},
};
// Built on the material accessor, which brings in ids 1 and 2; building it on the surface shader's
// would put two properties under id 3.
class XLambertAccessor : public XTableAccessor<XMaterialAccessor, XLambert, kLambertProperties, XServes<kLambertNodes>,
                                               XServes<kLambertColours>> {};
inline const XLambertAccessor kLambertAccessor{};

// Follows Lambert's last id, 7. The numbers on both sides are taken, so a property added to
// Lambert cannot be 8, nor one added here 10, without clashing further along the chain.
inline constexpr PropertyDescriptor kSpecularProperties[] = {
    {kPropertyColour, "specular", 8, kPropertyAnimatable, 0},
    {kPropertyFloat, "shininess", 9, kPropertyAnimatable, 0},
};
inline constexpr XTypedRow<XSpecular, XColour> kSpecularColours[] = {
    {8, &SetBy<&XSpecular::SetSpecular>, &GetBy<&XSpecular::GetSpecular>},
};
inline constexpr XTypedRow<XSpecular, float> kSpecularFloats[] = {
    {9, &SetBy<&XSpecular::SetShininess>, &GetBy<&XSpecular::GetShininess>},
};
// Three accessors build on this one: anisotropic, Blinn and PhongE. Each of them therefore also
// carries the material and Lambert properties, ids 1 to 7, besides 8 and 9.
class XSpecularAccessor : public XTableAccessor<XLambertAccessor, XSpecular, kSpecularProperties,
                                                XServes<kSpecularColours>, XServes<kSpecularFloats>> {};
inline const XSpecularAccessor kSpecularAccessor{};

// Ids from 10 are shared with the Blinn and PhongE tables, which are siblings of this one. For
// example 11 is tangentv here, specular_roll_off for Blinn and roughness for PhongE.
inline constexpr PropertyDescriptor kAnisotropicProperties[] = {
    {kPropertyColour, "tangentu", 10, kPropertyAnimatable, 0},
    {kPropertyColour, "tangentv", 11, kPropertyAnimatable, 0},
    {kPropertyFloat, "correlation_x", 12, kPropertyAnimatable, 0},
    {kPropertyFloat, "correlation_y", 13, kPropertyAnimatable, 0},
    {kPropertyFloat, "roughness", 14, kPropertyAnimatable, 0},
    {kPropertyFloat, "rotate_angle", 15, kPropertyAnimatable, 0},
    {kPropertyFloat, "refractive_index", 16, kPropertyAnimatable, 0},
};
inline constexpr XTypedRow<XAnisotropic, XColour> kAnisotropicColours[] = {
    {10, &SetBy<&XAnisotropic::SetTangentu>, &GetBy<&XAnisotropic::GetTangentu>},
    {11, &SetBy<&XAnisotropic::SetTangentv>, &GetBy<&XAnisotropic::GetTangentv>},
};
// Starts at 12 because 10 and 11 are colours. Changing a property's value type means moving its
// row to another array and changing the kind in its descriptor.
inline constexpr XTypedRow<XAnisotropic, float> kAnisotropicFloats[] = {
    {12, &SetBy<&XAnisotropic::SetCorrelationX>, &GetBy<&XAnisotropic::GetCorrelationX>},
    {13, &SetBy<&XAnisotropic::SetCorrelationY>, &GetBy<&XAnisotropic::GetCorrelationY>},
    {14, &SetBy<&XAnisotropic::SetRoughness>, &GetBy<&XAnisotropic::GetRoughness>},
    {15, &SetBy<&XAnisotropic::SetRotateAngle>, &GetBy<&XAnisotropic::GetRotateAngle>},
    {16, &SetBy<&XAnisotropic::SetRefractiveIndex>, &GetBy<&XAnisotropic::GetRefractiveIndex>},
};
class XAnisotropicAccessor : public XTableAccessor<XSpecularAccessor, XAnisotropic, kAnisotropicProperties,
                                                   XServes<kAnisotropicColours>, XServes<kAnisotropicFloats>> {};
inline const XAnisotropicAccessor kAnisotropicAccessor{};

// Starts again at 10, since the chain below it is the specular one and not the anisotropic one.
inline constexpr PropertyDescriptor kBlinnProperties[] = {
    {kPropertyFloat, "eccentricity", 10, kPropertyAnimatable, 0},
    {kPropertyFloat, "specular_roll_off", 11, kPropertyAnimatable, 0},
};
inline constexpr XTypedRow<XBlinn, float> kBlinnFloats[] = {
    {10, &SetBy<&XBlinn::SetEccentricity>, &GetBy<&XBlinn::GetEccentricity>},
    {11, &SetBy<&XBlinn::SetSpecularRollOff>, &GetBy<&XBlinn::GetSpecularRollOff>},
};
class XBlinnAccessor : public XTableAccessor<XSpecularAccessor, XBlinn, kBlinnProperties, XServes<kBlinnFloats>> {};
inline const XBlinnAccessor kBlinnAccessor{};

// Roughness is 11 here but 14 in the anisotropic table: an equal name in two sibling tables does
// not mean an equal id.
inline constexpr PropertyDescriptor kPhongEProperties[] = {
    {kPropertyFloat, "highlight_size", 10, kPropertyAnimatable, 0},
    {kPropertyFloat, "roughness", 11, kPropertyAnimatable, 0},
};
inline constexpr XTypedRow<XPhongE, float> kPhongEFloats[] = {
    {10, &SetBy<&XPhongE::SetHighlightSize>, &GetBy<&XPhongE::GetHighlightSize>},
    {11, &SetBy<&XPhongE::SetRoughness>, &GetBy<&XPhongE::GetRoughness>},
};
class XPhongEAccessor : public XTableAccessor<XSpecularAccessor, XPhongE, kPhongEProperties, XServes<kPhongEFloats>> {};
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
// One list of the three per-layer materials: the value must hold one node per
// layer; each layer's other two materials are read and set again with it.
// A node that is no material goes on as null.
template <size_t Slot>
bool SetLayerSlot(XLayeredShader& shader, const XArray<XBase*>& value) {
    // The shader's own count rules, not the size of the value. A list of three nodes for a shader
    // with two layers is refused until num_layers has been set to 3.
    const uint32_t layers = shader.GetNumLayers();
    // Tested before the loop, so a refused list leaves the layers as they were. An empty list for
    // a shader with no layers passes and changes nothing.
    if (value.Size() != layers) return false;
    for (uint32_t i = 0; i < layers; ++i) {
        // SetLayer takes a layer's three materials in one call, so the two that stay have to be
        // fetched first or they would be lost. The order colour, transparency, glow is what gives
        // Slot its meaning: 0, 1 and 2.
        XBase* materials[3] = {shader.GetColourLayer(i), shader.GetTransparencyLayer(i), shader.GetGlowLayer(i)};
        materials[Slot] = NodeCast<XMaterial>(value[i]);
        // With Slot 1 and the value {A, B}, layer 0 is set to its old colour, A and its old glow,
        // and layer 1 to its old colour, B and its old glow. The array order must match the order
        // of these arguments.
        shader.SetLayer(i, materials[0], materials[1], materials[2]);
    }
    return true;
}
// The slot numbers run against the ids: glow is id 4 but slot 2, colour is id 6 but slot 0. Each
// slot must agree with the getter beside it, or a list would be read from one set of layers and
// written to another.
inline constexpr XTypedRow<XLayeredShader, XArray<XBase*>> kLayeredShaderNodeLists[] = {
    {4, &SetLayerSlot<2>, &GetEach<&XLayeredShader::GetNumLayers, &XLayeredShader::GetGlowLayer>},
    {5, &SetLayerSlot<1>, &GetEach<&XLayeredShader::GetNumLayers, &XLayeredShader::GetTransparencyLayer>},
    {6, &SetLayerSlot<0>, &GetEach<&XLayeredShader::GetNumLayers, &XLayeredShader::GetColourLayer>},
};
// Set this property before the three lists when the count changes, as SetLayerSlot compares their
// size with it.
inline constexpr XTypedRow<XLayeredShader, uint32_t> kLayeredShaderUnsigneds[] = {
    {3, &SetBy<&XLayeredShader::SetNumLayers>, &GetBy<&XLayeredShader::GetNumLayers>},
};
inline constexpr XTypedRow<XLayeredShader, bool> kLayeredShaderBools[] = {
    {7, &SetBy<&XLayeredShader::SetIsTexture>, &GetBy<&XLayeredShader::GetIsTexture>},
};
// Builds on the material accessor, so the surface shader's transparency, also id 3, is not in this
// chain and cannot collide with num_layers.
class XLayeredShaderAccessor : public XTableAccessor<XMaterialAccessor, XLayeredShader, kLayeredShaderProperties,
                                                     XServes<kLayeredShaderNodeLists>, XServes<kLayeredShaderUnsigneds>,
                                                     XServes<kLayeredShaderBools>> {};
inline const XLayeredShaderAccessor kLayeredShaderAccessor{};

// Ids 1 to 10 are animatable and 11 to 20 are not, filter_amount and pre_filter_radius included
// although they are floats too. The ids run without a gap here, but their rows are spread over
// four arrays by value type.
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
// The ids jump from 10 to 13 and then to 15 because 11 is a string, 12 an unsigned number and 14 a
// bool; those have their rows in the arrays below.
inline constexpr XTypedRow<XTexPlacement2D, float> kTexPlacement2DFloats[] = {
    {1, &SetBy<&XTexPlacement2D::SetTranslateFrameU>, &GetBy<&XTexPlacement2D::GetTranslateFrameU>},
    {2, &SetBy<&XTexPlacement2D::SetTranslateFrameV>, &GetBy<&XTexPlacement2D::GetTranslateFrameV>},
    {3, &SetBy<&XTexPlacement2D::SetRotateFrame>, &GetBy<&XTexPlacement2D::GetRotateFrame>},
    {4, &SetBy<&XTexPlacement2D::SetRepeatU>, &GetBy<&XTexPlacement2D::GetRepeatU>},
    {5, &SetBy<&XTexPlacement2D::SetRepeatV>, &GetBy<&XTexPlacement2D::GetRepeatV>},
    {6, &SetBy<&XTexPlacement2D::SetOffsetU>, &GetBy<&XTexPlacement2D::GetOffsetU>},
    {7, &SetBy<&XTexPlacement2D::SetOffsetV>, &GetBy<&XTexPlacement2D::GetOffsetV>},
    {8, &SetBy<&XTexPlacement2D::SetRotateUV>, &GetBy<&XTexPlacement2D::GetRotateUV>},
    {9, &SetBy<&XTexPlacement2D::SetNoiseU>, &GetBy<&XTexPlacement2D::GetNoiseU>},
    {10, &SetBy<&XTexPlacement2D::SetNoiseV>, &GetBy<&XTexPlacement2D::GetNoiseV>},
    {13, &SetBy<&XTexPlacement2D::SetFilterAmount>, &GetBy<&XTexPlacement2D::GetFilterAmount>},
    {15, &SetBy<&XTexPlacement2D::SetPreFilterRadius>, &GetBy<&XTexPlacement2D::GetPreFilterRadius>},
};
inline constexpr XTypedRow<XTexPlacement2D, std::string> kTexPlacement2DStrings[] = {
    {11, &SetBy<&XTexPlacement2D::SetFileTextureName>, &GetBy<&XTexPlacement2D::GetFileTextureName>},
};
inline constexpr XTypedRow<XTexPlacement2D, uint32_t> kTexPlacement2DUnsigneds[] = {
    {12, &SetBy<&XTexPlacement2D::SetFilterType>, &GetBy<&XTexPlacement2D::GetFilterType>},
};
// Id 14 stands apart from 16 to 20 because the float pre_filter_radius, 15, lies between them.
inline constexpr XTypedRow<XTexPlacement2D, bool> kTexPlacement2DBools[] = {
    {14, &SetBy<&XTexPlacement2D::SetPreFilter>, &GetBy<&XTexPlacement2D::GetPreFilter>},
    {16, &SetBy<&XTexPlacement2D::SetIsMirroredU>, &GetBy<&XTexPlacement2D::GetIsMirroredU>},
    {17, &SetBy<&XTexPlacement2D::SetIsMirroredV>, &GetBy<&XTexPlacement2D::GetIsMirroredV>},
    {18, &SetBy<&XTexPlacement2D::SetIsStaggered>, &GetBy<&XTexPlacement2D::GetIsStaggered>},
    {19, &SetBy<&XTexPlacement2D::SetIsWrappedU>, &GetBy<&XTexPlacement2D::GetIsWrappedU>},
    {20, &SetBy<&XTexPlacement2D::SetIsWrappedV>, &GetBy<&XTexPlacement2D::GetIsWrappedV>},
};
// Starts a chain of its own on XPropertyAccessor, so its ids begin at 1 and have nothing to do
// with the material's.
class XTexPlacement2DAccessor
    : public XTableAccessor<XPropertyAccessor, XTexPlacement2D, kTexPlacement2DProperties,
                            XServes<kTexPlacement2DUnsigneds>, XServes<kTexPlacement2DStrings>,
                            XServes<kTexPlacement2DFloats>, XServes<kTexPlacement2DBools>> {};
inline const XTexPlacement2DAccessor kTexPlacement2DAccessor{};

// Adds no property, but gives the bump map and the environment map a common base; both can
// therefore start their own ids at 1.
class XTextureAccessor : public XTableAccessor<XPropertyAccessor, XTexture, kNoProperties> {};
inline const XTextureAccessor kTextureAccessor{};

// The placement's last column is 0, so no node type is named for it, unlike the environment map's
// property of the same name. The ids differ as well: 2 here, 1 there.
inline constexpr PropertyDescriptor kBumpMapProperties[] = {
    {kPropertyFloat, "bump_depth", 1, kPropertyAnimatable, 0},
    {kPropertyNode, "placement", 2, kPropertyNoFlags, 0},
};
inline constexpr XTypedRow<XBumpMap, XBase*> kBumpMapNodes[] = {
    {2, &SetBy<&XBumpMap::SetPlacement>, &GetBy<&XBumpMap::GetPlacement>},
};
inline constexpr XTypedRow<XBumpMap, float> kBumpMapFloats[] = {
    {1, &SetBy<&XBumpMap::SetBumpDepth>, &GetBy<&XBumpMap::GetBumpDepth>},
};
class XBumpMapAccessor : public XTableAccessor<XTextureAccessor, XBumpMap, kBumpMapProperties, XServes<kBumpMapNodes>,
                                               XServes<kBumpMapFloats>> {};
inline const XBumpMapAccessor kBumpMapAccessor{};

// Only id 1 is used, and the cube map and the sphere map both count on from it with 2.
inline constexpr PropertyDescriptor kEnvMapProperties[] = {
    {kPropertyNode, "placement", 1, kPropertyNoFlags, XTexPlacement3D::kTypeId},
};
// Uses SetBy, so the row itself names no node type; the type stands only in the descriptor above.
// Lambert's map rows name it in both places.
inline constexpr XTypedRow<XEnvMap, XBase*> kEnvMapNodes[] = {
    {1, &SetBy<&XEnvMap::SetPlacement>, &GetBy<&XEnvMap::GetPlacement>},
};
class XEnvMapAccessor : public XTableAccessor<XTextureAccessor, XEnvMap, kEnvMapProperties, XServes<kEnvMapNodes>> {};
inline const XEnvMapAccessor kEnvMapAccessor{};

// The six faces expect 2D placements, while the placement inherited from the environment map, id
// 1, expects a 3D one.
inline constexpr PropertyDescriptor kCubeMapProperties[] = {
    {kPropertyBool, "dynamic", 2, kPropertyNoFlags, 0},
    {kPropertyNode, "left", 3, kPropertyNoFlags, XTexPlacement2D::kTypeId},
    {kPropertyNode, "right", 4, kPropertyNoFlags, XTexPlacement2D::kTypeId},
    {kPropertyNode, "top", 5, kPropertyNoFlags, XTexPlacement2D::kTypeId},
    {kPropertyNode, "bottom", 6, kPropertyNoFlags, XTexPlacement2D::kTypeId},
    {kPropertyNode, "front", 7, kPropertyNoFlags, XTexPlacement2D::kTypeId},
    {kPropertyNode, "back", 8, kPropertyNoFlags, XTexPlacement2D::kTypeId},
};
// A face of another kind goes on as null, so the face is cleared.
inline constexpr XTypedRow<XCubeMap, XBase*> kCubeMapNodes[] = {
    {3, &SetKind<&XCubeMap::SetLeft, XTexPlacement2D>, &GetBy<&XCubeMap::GetLeft>},
    {4, &SetKind<&XCubeMap::SetRight, XTexPlacement2D>, &GetBy<&XCubeMap::GetRight>},
    {5, &SetKind<&XCubeMap::SetTop, XTexPlacement2D>, &GetBy<&XCubeMap::GetTop>},
    {6, &SetKind<&XCubeMap::SetBottom, XTexPlacement2D>, &GetBy<&XCubeMap::GetBottom>},
    {7, &SetKind<&XCubeMap::SetFront, XTexPlacement2D>, &GetBy<&XCubeMap::GetFront>},
    {8, &SetKind<&XCubeMap::SetBack, XTexPlacement2D>, &GetBy<&XCubeMap::GetBack>},
};
// The only property of the cube map that is no node, so id 2 is missing from the face rows above.
inline constexpr XTypedRow<XCubeMap, bool> kCubeMapBools[] = {
    {2, &SetBy<&XCubeMap::SetDynamic>, &GetBy<&XCubeMap::GetDynamic>},
};
class XCubeMapAccessor : public XTableAccessor<XEnvMapAccessor, XCubeMap, kCubeMapProperties, XServes<kCubeMapNodes>,
                                               XServes<kCubeMapBools>> {};
inline const XCubeMapAccessor kCubeMapAccessor{};

// Id 2 is the image here and "dynamic" in the cube map: both build on the environment map's
// accessor, but neither on the other.
inline constexpr PropertyDescriptor kSphereMapProperties[] = {
    {kPropertyNode, "image", 2, kPropertyNoFlags, XTexPlacement2D::kTypeId},
};
// The one row in these tables that hands SetBy a second argument, kAnswerClass; keep it when the
// row is edited or used as a pattern.
inline constexpr XTypedRow<XSphereMap, XBase*> kSphereMapNodes[] = {
    {2, &SetBy<&XSphereMap::SetImage, kAnswerClass>, &GetBy<&XSphereMap::GetImage>},
};
// Serves the image itself and gets the placement, id 1, through the environment map's accessor.
class XSphereMapAccessor
    : public XTableAccessor<XEnvMapAccessor, XSphereMap, kSphereMapProperties, XServes<kSphereMapNodes>> {};
inline const XSphereMapAccessor kSphereMapAccessor{};

} // namespace VRQ
