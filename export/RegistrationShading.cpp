// Materials with their shading networks: the textures they use go to the image textures
// or the texture nodes, the nodes behind a hardware shader to the dependency nodes, and
// the 3D placement of a reflection map with its ancestors to the transforms.
#include <iostream>

#include <MFnDependencyNode.h>
#include <MGlobal.h>

#include "ExportOptions.h"
#include "NodeCollection.h"
#include "NodeRegistry.h"

namespace VRQ {

namespace {

enum : int {
    kBumpFn = 32,
    kLambertFn = 361,
    kLayeredShaderFn = 366,
    kPlacement3DType = 445,
    kSurfaceShaderFn = 475,
    kEnvironmentCubeType = 479,
    kEnvironmentSphereType = 482,
    kFileTextureType = 487,
    kUseBackgroundFn = 518,
    kLayeredTextureFn = 779,
    kHardwareMaterialFn = 864,
    kRampShaderFn = 869,
};

} // namespace

void NodeRegistry::RegisterShadingNetwork(const MObject& material) {
    if (!CurrentOptions || !CurrentOptions->material) return;
    // A layered shader reached again through its own layers is already registered.
    WalkGuard guard(walking, material);
    if (!guard) return;

    bool scanTextures = false;
    if (HasAnyFn(material, {kLambertFn, kRampShaderFn, kSurfaceShaderFn})) {
        RegisterMaterial(material);
        scanTextures = true;
    } else if (material.hasFn(Fn(kUseBackgroundFn))) {
        RegisterMaterial(material);
    } else if (material.hasFn(Fn(kLayeredShaderFn))) {
        RegisterMaterial(material);
        for (const MPlug& plug : ConnectedPlugs(material)) {
            for (const MPlug& source : Sources(plug)) {
                const MObject layer = source.node();
                if (HasAnyFn(layer, {kRampShaderFn, kLambertFn, kUseBackgroundFn, kSurfaceShaderFn, kLayeredShaderFn}))
                    RegisterShadingNetwork(layer);
                if (layer.hasFn(Fn(kFileTextureType))) RegisterImageTexture(layer);
                if (layer.hasFn(Fn(kLayeredTextureFn))) RegisterImageTexture(layer);
            }
        }
    } else if (material.hasFn(Fn(kHardwareMaterialFn))) {
        RegisterMaterial(material);
        scanTextures = true;
    } else {
        std::cerr << "Unsupported surface shader type : " << material.apiTypeStr() << std::endl;
        return;
    }

    if (scanTextures) {
        // One connection deep: deeper textures come in through the layered-texture walk
        // and the texture nodes' inputs.
        for (const MPlug& plug : ConnectedPlugs(material)) {
            for (const MPlug& other : Connections(plug)) {
                const MObject node = other.node();
                if (ExactType(node) == kFileTextureType) RegisterImageTexture(node);
                if (node.hasFn(Fn(kBumpFn))) RegisterTextureNode(node);
                if (node.hasFn(Fn(kLayeredTextureFn))) RegisterImageTexture(node);
            }
        }
    }

    for (const MPlug& source : Sources(FindPlug(material, "hardwareShader"))) RegisterUpstream(source.node());

    for (const MPlug& source : Sources(FindPlug(material, "rc"))) {
        const MObject map = source.node();
        if (ExactType(map) != kEnvironmentSphereType && ExactType(map) != kEnvironmentCubeType) continue;
        RegisterTextureNode(map);
        for (const MPlug& placement : Sources(FindPlug(map, "placementMatrix"))) {
            if (ExactType(placement.node()) == kPlacement3DType) {
                RegisterParents(placement.node());
                return;
            }
        }
    }
}

int NodeRegistry::RegisterImageTexture(const MObject& texture) {
    const std::string key = NodeName(texture);
    // The key goes in before the layers are walked, so a layer cycle back to this
    // texture ends at its entry.
    if (!imageTextures.count(key)) {
        imageTextures.emplace(key, texture);
        if (texture.hasFn(Fn(kLayeredTextureFn))) {
            MStatus status;
            const MPlug layers = MFnDependencyNode(texture).findPlug("cs", &status);
            if (status) {
                const unsigned count = layers.numElements();
                for (unsigned m = 0; m < count; ++m) {
                    const MPlug element = layers.elementByPhysicalIndex(m, &status);
                    MPlug colour;
                    if (status) colour = element.child(0, &status);
                    if (!status) {
                        MGlobal::displayError(status.errorString());
                        return 0;
                    }
                    for (const MPlug& source : Sources(colour)) {
                        const MObject node = source.node();
                        if (HasAnyFn(node, {kLambertFn, kLayeredShaderFn}))
                            RegisterShadingNetwork(node);
                        else
                            RegisterImageTexture(node);
                    }
                }
            }
        }
    }
    return static_cast<int>(AssignId(key.c_str()));
}

int NodeRegistry::RegisterTextureNode(const MObject& node) {
    const std::string key = NodeName(node);
    for (const char* input : {"left", "right", "top", "bottom", "back", "front", "image", "bumpValue"})
        RegisterPlugTexture(node, input);
    if (!textureNodes.count(key)) textureNodes.emplace(key, node);
    return static_cast<int>(AssignId(key.c_str()));
}

int NodeRegistry::RegisterPlugTexture(const MObject& node, const MString& plugName) {
    for (const MPlug& source : Sources(FindPlug(node, plugName.asChar()))) {
        const MObject texture = source.node();
        if (ExactType(texture) != kFileTextureType) continue;
        const std::string name = NodeName(texture);
        if (!imageTextures.count(name)) imageTextures.emplace(name, texture);
        return static_cast<int>(AssignId(name.c_str()));
    }
    return 0;
}

void NodeRegistry::RegisterUpstream(const MObject& node) {
    RegisterDependencyNode(node);
    for (const MPlug& plug : ConnectedPlugs(node)) {
        for (const MPlug& other : Connections(plug)) {
            const MObject upstream = other.node();
            if (ExactType(upstream) == kFileTextureType) RegisterImageTexture(upstream);
            if (ExactType(upstream) == kBumpFn) RegisterTextureNode(upstream);
        }
    }
}

} // namespace VRQ
