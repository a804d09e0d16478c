// The colour channel and reference lines every material chunk is made of.
#include <MFnDependencyNode.h>
#include <MPlugArray.h>

#include "ChunkWriter.h"
#include "ExportOptions.h"
#include "HostStatus.h"
#include "NodeRegistry.h"
#include "converters/MaterialBody.h"

namespace VRQ {

namespace {

// The word between the colour and the id.
const char* ChannelWord() {
    // Has to follow the same version test as the rest of the body, so that a chunk never mixes the
    // two layouts.
    return OldMaterialForm() ? "tex" : "input";
}

// Old layouts count only image file textures as connected.
bool TakesSource(const MObject& source) {
    // A source that is refused does not end the search: the caller moves on to the next one, and
    // the channel gets no named source if none is accepted.
    return !OldMaterialForm() || source.apiType() == MFn::kFileTexture;
}

// Describes a line that names another node by its id: the plug to look at on the material, the
// keyword to print and the source types that count.
struct ReferenceLine {
    const char* plug;
    const char* key;
    // The kinds the line refers to; none listed takes any source.
    std::vector<MFn::Type> accepted;
};

const ReferenceLine kBumpMap{"normalCamera", "bump_map", {MFn::kBump}};
const ReferenceLine kHwShader{"hardwareShader", "hw_shader", {}};
const ReferenceLine kEnvMap{"rc", "env_map", {MFn::kEnvironmentSphere, MFn::kEnvironmentCube}};

// Types are compared exactly, so a node of a type derived from a listed one is not accepted.
bool Accepts(const ReferenceLine& line, const MObject& source) {
    if (line.accepted.empty()) return true;
    for (MFn::Type type : line.accepted)
        if (source.apiType() == type) return true;
    return false;
}

// Writes one line holding the id of the first accepted source, or 0 when there is none. A material
// without the plug still gets its line, for example \"bump_map 0\", so the body keeps the same
// lines for every material.
bool WriteReference(ChunkWriter& writer, const MObject& node, const ReferenceLine& line) {
    MStatus status;
    MFnDependencyNode fn(node, &status);
    if (Failed(status)) return false;
    unsigned id = 0;
    const MPlug plug = fn.findPlug(line.plug, &status);
    // The status is tested directly and not through Failed, since a missing plug is an ordinary
    // case here and not an error.
    if (status && !plug.isNull()) {
        MPlugArray sources;
        // The flags ask for the plugs that feed this one, not for those it drives.
        plug.connectedTo(sources, true, false, &status);
        if (Failed(status)) return false;
        for (const MPlug& source : sources.items()) {
            const MObject sourceNode = source.node(&status);
            if (Failed(status)) return false;
            if (!Accepts(line, sourceNode)) continue;
            const NodeRegistry* registry = NodeRegistry::Instance();
            id = registry ? static_cast<unsigned>(registry->IdOfNode(sourceNode)) : 0u;
            // The first accepted source settles the line, even if the registry gives it the id 0.
            break;
        }
    }
    writer << '\t' << line.key << ' ' << id << '\n';
    return true;
}

} // namespace

// Version 3 is the last old layout and 4 the first new one, the same boundary as the vrq_version >
// 3 tests in the other converters.
bool OldMaterialForm() {
    return CurrentOptions->vrq_version < 4;
}

// Writes one line with the key, the colour, a fourth number, the channel word and the source id.
// The colour is read from three component plugs named after the parent: \"color\" gives colorR,
// colorG and colorB.
bool ChunkWriter::WriteColourChannel(const MFnDependencyNode& node, const char* plug, const char* key) {
    const std::string name = plug;
    float rgb[3] = {0.0f, 0.0f, 0.0f};
    const char* const components[3] = {"R", "G", "B"};
    for (int i = 0; i < 3; ++i) {
        MStatus status;
        const MPlug component = node.findPlug(MString((name + components[i]).c_str()), &status);
        // If any component plug is missing, the line is written with zeros and id 0 and counts as
        // success, so the channel still has its place in the body. Its fourth number is 0, where a
        // channel that was read has 1.
        if (!status || component.isNull()) {
            *this << '\t' << key << " 0 0 0 0 " << ChannelWord() << " 0\n";
            return true;
        }
        component.getValue(rgb[i]);
    }

    MStatus status;
    // Connections are looked up on the parent plug, so a texture that drives only one component,
    // such as colorR, is not found.
    const MPlug colour = node.findPlug(plug, &status);
    if (Failed(status)) return false;
    MPlugArray sources;
    colour.connectedTo(sources, true, false, &status);
    if (Failed(status)) return false;
    MString sourceName;
    for (const MPlug& source : sources.items()) {
        const MObject sourceNode = source.node(&status);
        if (Failed(status)) return false;
        if (!TakesSource(sourceNode)) continue;
        MFnDependencyNode sourceFn(sourceNode, &status);
        if (Failed(status)) return false;
        sourceName = sourceFn.name(&status);
        if (Failed(status)) return false;
        break;
    }

    // An unset base colour reads black; it is exported as the host's neutral grey, even
    // when a texture drives it.
    if (name == "color" && rgb[0] < 0.01f && rgb[1] < 0.01f && rgb[2] < 0.01f) rgb[0] = rgb[1] = rgb[2] = 0.6f;

    const NodeRegistry* registry = NodeRegistry::Instance();
    const unsigned id = registry ? static_cast<unsigned>(registry->IdOfName(sourceName.asChar())) : 0u;
    *this << '\t' << key << ' ' << rgb[0] << ' ' << rgb[1] << ' ' << rgb[2] << ' ' << 1 << ' ' << ChannelWord() << ' '
          << id << '\n';
    return true;
}

bool ChunkWriter::WriteBumpMapRef(const MObject& node) {
    return WriteReference(*this, node, kBumpMap);
}

bool ChunkWriter::WriteHwShaderRef(const MObject& node) {
    return WriteReference(*this, node, kHwShader);
}

bool ChunkWriter::WriteEnvMapRef(const MObject& node) {
    return WriteReference(*this, node, kEnvMap);
}

// Channel lines need the function set and reference lines the bare object, so the object is taken
// from fn once, before the loop.
bool WriteMaterialLines(ChunkWriter& writer, const MFnDependencyNode& fn, const std::vector<MaterialLine>& lines) {
    const MObject node = fn.object();
    for (const MaterialLine& line : lines) {
        // Starts as false so that a kind without a case ends the body as a failure and does not
        // pass as written.
        bool ok = false;
        switch (line.kind) {
            case MaterialLine::kChannel: ok = writer.WriteColourChannel(fn, line.plug, line.key); break;
            case MaterialLine::kBumpMap: ok = writer.WriteBumpMapRef(node); break;
            case MaterialLine::kEnvMap: ok = writer.WriteEnvMapRef(node); break;
            case MaterialLine::kHwShader: ok = writer.WriteHwShaderRef(node); break;
        }
        if (!ok) return false;
    }
    return true;
}

} // namespace VRQ
