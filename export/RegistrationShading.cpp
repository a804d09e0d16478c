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

// Sorts the material by function set, records it, then collects what feeds it: layers by
// recursion, direct textures by a single step. The hardware shader and reflection inputs come last
// and are tried for every supported kind.
void NodeRegistry::RegisterShadingNetwork(const MObject& material) {
    // With no options set or material export off, the whole network is skipped, its textures
    // included.
    if (!CurrentOptions || !CurrentOptions->material) return;
    // A layered shader reached again through its own layers is already registered.
    WalkGuard guard(walking, material);
    if (!guard) return;

    // Stays false for a use-background shader, which is recorded without its textures, and for a
    // layered shader, whose loop collects textures itself.
    bool scanTextures = false;
    if (HasAnyFn(material, {MFn::kLambert, MFn::kRampShader, MFn::kSurfaceShader})) {
        RegisterMaterial(material);
        scanTextures = true;
    } else if (material.hasFn(MFn::kUseBackground)) {
        RegisterMaterial(material);
    } else if (material.hasFn(MFn::kLayeredShader)) {
        RegisterMaterial(material);
        for (const MPlug& plug : ConnectedPlugs(material)) {
            for (const MPlug& source : Sources(plug)) {
                const MObject layer = source.node();
                // Layered shaders are in the list, so nested layers are followed to the bottom. A
                // source of another kind is passed over here and never reaches the
                // unsupported-type message.
                if (HasAnyFn(layer, {MFn::kRampShader, MFn::kLambert, MFn::kUseBackground, MFn::kSurfaceShader, MFn::kLayeredShader}))
                    RegisterShadingNetwork(layer);
                if (layer.hasFn(MFn::kFileTexture)) RegisterImageTexture(layer);
                if (layer.hasFn(MFn::kLayeredTexture)) RegisterImageTexture(layer);
            }
        }
    } else if (material.hasFn(MFn::kHardwareMaterial)) {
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
                if (ExactType(node) == MFn::kFileTexture) RegisterImageTexture(node);
                if (node.hasFn(MFn::kBump)) RegisterTextureNode(node);
                if (node.hasFn(MFn::kLayeredTexture)) RegisterImageTexture(node);
            }
        }
    }

    // Not limited to hardware materials: a Lambert with a node on this plug has that node walked
    // too.
    for (const MPlug& source : Sources(FindPlug(material, "hardwareShader"))) RegisterUpstream(source.node());

    for (const MPlug& source : Sources(FindPlug(material, "rc"))) {
        const MObject map = source.node();
        if (ExactType(map) != MFn::kEnvironmentSphere && ExactType(map) != MFn::kEnvironmentCube) continue;
        RegisterTextureNode(map);
        for (const MPlug& placement : Sources(FindPlug(map, "placementMatrix"))) {
            // The first 3D placement found ends the method, so later sources of "rc" are not
            // looked at. A map without one lets the outer loop go on to the next source.
            if (ExactType(placement.node()) == MFn::kPlacement3D) {
                RegisterParents(placement.node());
                return;
            }
        }
    }
}

// Records the texture under its node name, follows its layers on the first visit only, and returns
// the id. A layer that cannot be read stops the walk and gives 0 instead.
int NodeRegistry::RegisterImageTexture(const MObject& texture) {
    const std::string key = NodeName(texture);
    // The key goes in before the layers are walked, so a layer cycle back to this
    // texture ends at its entry.
    if (!imageTextures.count(key)) {
        imageTextures.emplace(key, texture);
        if (texture.hasFn(MFn::kLayeredTexture)) {
            MStatus status;
            const MPlug layers = MFnDependencyNode(texture).findPlug("cs", &status);
            if (status) {
                const unsigned count = layers.numElements();
                // Physical indices run without gaps, so elements at logical 0, 3 and 7 are visited
                // as 0, 1 and 2.
                for (unsigned m = 0; m < count; ++m) {
                    const MPlug element = layers.elementByPhysicalIndex(m, &status);
                    MPlug colour;
                    if (status) colour = element.child(0, &status);
                    // One test covers both calls: when the element fails, child() is not tried and
                    // status still holds that failure.
                    if (!status) {
                        MGlobal::displayError(status.errorString());
                        return 0;
                    }
                    for (const MPlug& source : Sources(colour)) {
                        const MObject node = source.node();
                        // A shader used as a layer gets its full network registered. Anything else
                        // is taken as an image texture without a type test, and a layered one
                        // recurses.
                        if (HasAnyFn(node, {MFn::kLambert, MFn::kLayeredShader}))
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

// The inputs are searched on each call, before the node's own entry and id; an input without a
// file texture is no error.
int NodeRegistry::RegisterTextureNode(const MObject& node) {
    const std::string key = NodeName(node);
    // One list serves the node kinds sent here: six faces for a cube map, image for a sphere,
    // bumpValue for a bump.
    for (const char* input : {"left", "right", "top", "bottom", "back", "front", "image", "bumpValue"})
        RegisterPlugTexture(node, input);
    if (!textureNodes.count(key)) textureNodes.emplace(key, node);
    return static_cast<int>(AssignId(key.c_str()));
}

// Takes the first source that is exactly a file texture and returns its id, or 0 when there is
// none. Such a texture has no layers, so its entry is made directly, without the walk in
// RegisterImageTexture.
int NodeRegistry::RegisterPlugTexture(const MObject& node, const MString& plugName) {
    for (const MPlug& source : Sources(FindPlug(node, plugName.asChar()))) {
        const MObject texture = source.node();
        if (ExactType(texture) != MFn::kFileTexture) continue;
        const std::string name = NodeName(texture);
        if (!imageTextures.count(name)) imageTextures.emplace(name, texture);
        return static_cast<int>(AssignId(name.c_str()));
    }
    return 0;
}

// Goes one connection deep and does not recurse: neighbours other than file textures and bumps are
// ignored.
void NodeRegistry::RegisterUpstream(const MObject& node) {
    RegisterDependencyNode(node);
    for (const MPlug& plug : ConnectedPlugs(node)) {
        for (const MPlug& other : Connections(plug)) {
            const MObject upstream = other.node();
            if (ExactType(upstream) == MFn::kFileTexture) RegisterImageTexture(upstream);
            if (ExactType(upstream) == MFn::kBump) RegisterTextureNode(upstream);
        }
    }
}

} // namespace VRQ
