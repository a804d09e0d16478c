// The chunks of texture nodes that are not plain image textures: BUMP_MAP, CUBE_MAP,
// SPHERE_MAP and LAYERED_TEXTURE, each naming the chunks that feed it by their ids.
#include <iterator>
#include <vector>

#include <MFnDependencyNode.h>
#include <MPlug.h>
#include <MPlugArray.h>

#include "ChunkFrame.h"
#include "ChunkWriter.h"
#include "HostStatus.h"
#include "NodeRegistry.h"

namespace VRQ {

namespace {

// Indexed by the mode value, so the order is fixed: 0 is none, 4 is add and 12, the last, is
// illuminate.
const char* const kBlendModes[] = {"none",     "over",    "in",      "out",        "add",
                                   "subtract", "multiply", "difference", "lighten", "darken",
                                   "saturate", "desaturate", "illuminate"};

// A value outside the table is written as "none", which readers take as 0 anyway.
const char* BlendModeName(int mode) {
    return mode >= 0 && mode < static_cast<int>(std::size(kBlendModes)) ? kBlendModes[mode] : kBlendModes[0];
}

int IdOfName(const MString& name) {
    const NodeRegistry* registry = NodeRegistry::Instance();
    return registry ? registry->IdOfName(name.asChar()) : 0;
}

// A null node gives 0, which lets callers pass on the result of FirstSourceOfType without testing
// it.
int IdOfNode(const MObject& node) {
    const NodeRegistry* registry = NodeRegistry::Instance();
    return registry && !node.isNull() ? registry->IdOfNode(node) : 0;
}

// The plugs feeding the named plug of a node; false (error shown) on a host failure.
bool SourcesOf(const MObject& node, const char* attribute, MPlugArray& sources) {
    MStatus status;
    MFnDependencyNode fn(node, &status);
    if (Failed(status)) return false;
    const MPlug plug = fn.findPlug(attribute, &status);
    if (Failed(status)) return false;
    // The flags true, false ask for the plugs that feed this one, not those it feeds. An
    // unconnected plug gives an empty array and still counts as success.
    plug.connectedTo(sources, true, false, &status);
    return !Failed(status);
}

// The first source node of that exact type, or a null object.
MObject FirstSourceOfType(const MPlugArray& sources, MFn::Type type) {
    for (const MPlug& source : sources.items()) {
        const MObject node = source.node();
        if (node.apiType() == type) return node;
    }
    return MObject();
}

// The name of the file texture among the sources; false (error shown) on a host failure.
bool FileTextureName(const MPlugArray& sources, MString& name) {
    const MObject texture = FirstSourceOfType(sources, MFn::kFileTexture);
    // Leaves name as it was, so callers pass in an empty string and take an empty one afterwards
    // to mean no file texture.
    if (texture.isNull()) return true;
    MStatus status;
    MFnDependencyNode fn(texture, &status);
    if (Failed(status)) return false;
    name = fn.name();
    return true;
}

struct LayerInput {
    float red, green, blue, alpha;
    int id;
    int mode;
};

bool ReadChild(const MPlug& parent, unsigned index, MPlug& child) {
    MStatus status;
    child = parent.child(index, &status);
    return !Failed(status);
}

template <typename T>
bool ReadValue(const MPlug& plug, T& value) {
    return !Failed(plug.getValue(value));
}

// Reads one element of the cs array. The children are taken by position, 0 colour, 1 alpha, 2
// mode, so this depends on the order in which the node type declares them.
bool ReadLayerInput(const MPlug& element, LayerInput& input) {
    MPlug colour, alpha, mode, red, green, blue;
    if (!ReadChild(element, 0, colour) || !ReadChild(element, 1, alpha) || !ReadChild(element, 2, mode) ||
        !ReadChild(colour, 0, red) || !ReadChild(colour, 1, green) || !ReadChild(colour, 2, blue))
        return false;
    if (!ReadValue(red, input.red) || !ReadValue(green, input.green) || !ReadValue(blue, input.blue) ||
        !ReadValue(alpha, input.alpha) || !ReadValue(mode, input.mode))
        return false;
    MPlugArray sources;
    MStatus status;
    colour.connectedTo(sources, true, false, &status);
    if (Failed(status)) return false;
    // Any kind of source node counts here, not just a file texture, and only the first one; a
    // connection to alpha alone leaves the id 0.
    input.id = sources.length() ? IdOfNode(sources[0].node()) : 0;
    return true;
}

} // namespace

// A host failure and an input without a file texture both come back as 0, so callers write 0 in
// either case. The id is looked up by the texture's name, not by its node.
int TextureIdOfInput(const MObject& node, const char* attribute) {
    MPlugArray sources;
    MString name;
    if (!SourcesOf(node, attribute, sources) || !FileTextureName(sources, name) || name.length() == 0) return 0;
    return IdOfName(name);
}

bool ChunkWriter::WriteBumpMap(const MObject& node) {
    if (!WriteChunkOpen(*this, node, "BUMP_MAP")) return false;
    MStatus status;
    MFnDependencyNode fn(node, &status);
    if (Failed(status)) return false;
    const MPlug depthPlug = fn.findPlug("bumpDepth", &status);
    if (Failed(status)) return false;
    float depth = 0;
    if (!ReadValue(depthPlug, depth)) return false;
    MPlugArray sources;
    MString texture;
    if (!SourcesOf(node, "bumpValue", sources) || !FileTextureName(sources, texture)) return false;
    // Without a file texture the depth means nothing to a reader: both are 0.
    if (texture.length() == 0)
        *this << "\tbump_depth 0\n\ttexture_id 0\n";
    else
        *this << "\tbump_depth " << NanAsZero(depth) << "\n\ttexture_id " << IdOfName(texture) << "\n";
    return WriteChunkClose(*this, node);
}

// Takes one of two forms. With a 3D placement and dynamic set, the chunk ends after the placement;
// otherwise six face lines follow. A cube with dynamic set but no placement is written as dynamic
// 0, placement 0 and its faces.
bool ChunkWriter::WriteCubeMap(const MObject& node) {
    if (!WriteChunkOpen(*this, node, "CUBE_MAP")) return false;
    MPlugArray sources;
    if (!SourcesOf(node, "placementMatrix", sources)) return false;
    const MObject placement = FirstSourceOfType(sources, MFn::kPlacement3D);
    if (!placement.isNull()) {
        MStatus status;
        MFnDependencyNode fn(node, &status);
        if (Failed(status)) return false;
        const MPlug dynamicPlug = fn.findPlug("dynamic", &status);
        bool dynamic = false;
        // A node without a dynamic attribute is treated as a static cube, but one whose attribute
        // cannot be read fails the chunk.
        if (status && !ReadValue(dynamicPlug, dynamic)) return false;
        if (dynamic) {
            // A dynamic cube is rendered from its placement: it has no faces.
            *this << "\tdynamic 1\n\tplacement " << IdOfNode(placement) << "\n";
            return WriteChunkClose(*this, node);
        }
    }
    *this << "\tdynamic 0\n\tplacement " << IdOfNode(placement) << "\n";
    // Each string is both the attribute looked up and the key written. A face without a texture
    // still gets its line, with id 0.
    for (const char* face : {"left", "right", "top", "bottom", "front", "back"})
        *this << '\t' << face << ' ' << TextureIdOfInput(node, face) << "\n";
    return WriteChunkClose(*this, node);
}

bool ChunkWriter::WriteSphereMap(const MObject& node) {
    if (!WriteChunkOpen(*this, node, "SPHERE_MAP")) return false;
    // A failed lookup of the image becomes id 0, whereas one of the placement fails the chunk.
    const int image = TextureIdOfInput(node, "image");
    MPlugArray sources;
    if (!SourcesOf(node, "placementMatrix", sources)) return false;
    *this << "\timage " << image << "\n\tplacement " << IdOfNode(FirstSourceOfType(sources, MFn::kPlacement3D))
          << "\n";
    return WriteChunkClose(*this, node);
}

// Collects all layers before opening the chunk, unlike the other writers here: the number of
// inputs is written ahead of the rows, and a failed read leaves nothing of the chunk behind. A
// node without cs gets inputs 0.
bool ChunkWriter::WriteLayeredTexture(const MObject& node) {
    MStatus status;
    MFnDependencyNode fn(node, &status);
    if (Failed(status)) return false;
    std::vector<LayerInput> inputs;
    const MPlug array = fn.findPlug("cs", &status);
    if (status) {
        const unsigned count = array.numElements(&status);
        if (Failed(status)) return false;
        inputs.reserve(count);
        for (unsigned i = 0; i < count; ++i) {
            // Goes by physical index because the array can be sparse: elements at logical indices
            // 0, 3 and 7 are the physical ones 0 to 2.
            const MPlug element = array.elementByPhysicalIndex(i, &status);
            if (Failed(status)) return false;
            LayerInput input{};
            if (!ReadLayerInput(element, input)) return false;
            inputs.push_back(input);
        }
    }
    if (!WriteChunkOpen(*this, node, "LAYERED_TEXTURE")) return false;
    *this << "\tinputs " << inputs.size() << "\n";
    // Rows keep the array's order; a layer with id 7 and mode 1 ends in "input 7 mode over".
    for (const LayerInput& in : inputs)
        *this << "\t\ttexture " << NanAsZero(in.red) << ' ' << NanAsZero(in.green) << ' ' << NanAsZero(in.blue) << ' '
              << NanAsZero(in.alpha) << "  input " << in.id << " mode " << BlendModeName(in.mode) << "\n";
    return WriteChunkClose(*this, node);
}

} // namespace VRQ
