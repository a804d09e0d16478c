// SURFACE_SHADER, USE_BACKGROUND, LAYERED_SHADER and RAMP_SHADER chunks: the shaders
// outside the Lambert family, two of them with lists (layers, ramps).
#include <MFnNumericData.h>
#include <MIntArray.h>
#include <MPlugArray.h>

#include "ChunkFrame.h"
#include "ChunkWriter.h"
#include "HostStatus.h"
#include "NodeRegistry.h"
#include "converters/MaterialBody.h"

namespace VRQ {

namespace {

// One row of data per shader kind, so that a single routine, WriteSurfaceForm, can write the
// common part of four different chunks. BodyLines picks either the old pair of plugs or the
// current pair; the two pairs are never mixed within a chunk.
struct SurfaceForm {
    const char* keyword;
    // The host plugs of the old layout's colour and transparency lines.
    const char* oldColourPlug;
    const char* oldTransparencyPlug;
    // The current layout's lines: "hw_shader", "colour" from this plug, then
    // "transparency" from this plug unless null.
    const char* colourPlug;
    const char* transparencyPlug;
};

// kSurface and kLayered differ only in their keyword. kRamp changes plugs with the layout: the old
// one names color and transparency, while the current one takes outColor and outTransparency, and
// color and transparency are then written entry by entry through kRamps.
const SurfaceForm kSurface{"SURFACE_SHADER", "outColor", "outTransparency", "outColor", "outTransparency"};
const SurfaceForm kUseBackground{"USE_BACKGROUND", "color", "transparency", "color", nullptr};
const SurfaceForm kLayered{"LAYERED_SHADER", "outColor", "outTransparency", "outColor", "outTransparency"};
const SurfaceForm kRamp{"RAMP_SHADER", "color", "transparency", "outColor", "outTransparency"};

// Builds the body as data, and WriteMaterialLines then writes it. The old layout has the same
// eight lines for each form, with only the colour and transparency plugs varying. The current
// layout has three lines, or two for kUseBackground, whose transparency plug is null.
std::vector<MaterialLine> BodyLines(const SurfaceForm& form) {
    if (OldMaterialForm())
        return {ChannelLine("ambient_color", "ambientColor"), ChannelLine("color", form.oldColourPlug),
                ChannelLine("specular_color", "specularColor"), ChannelLine("incandescence", "incandescence"),
                ChannelLine("transparency", form.oldTransparencyPlug), kBumpMapLine, kEnvMapLine, kHwShaderLine};
    std::vector<MaterialLine> lines = {kHwShaderLine, ChannelLine("colour", form.colourPlug)};
    if (form.transparencyPlug) lines.push_back(ChannelLine("transparency", form.transparencyPlug));
    return lines;
}

// Writes the opening and the body lines, in that order; a failed opening skips the body.
// WriteLayeredShader and WriteRampShader add their lists after this, so it must run first.
bool WriteSurfaceForm(ChunkWriter& writer, const MObject& node, MStatus& status, const SurfaceForm& form) {
    const MFnDependencyNode fn(node, &status);
    return WriteChunkOpen(writer, node, form.keyword) && WriteMaterialLines(writer, fn, BodyLines(form));
}

// The id of the node on the other end of the plug's first connection, either way; 0
// without one.
bool ConnectedId(const MPlug& plug, unsigned& id) {
    MStatus status;
    MPlugArray others;
    plug.connectedTo(others, true, true, &status);
    if (Failed(status)) return false;
    // Set only once the query has succeeded: a host failure returns false and leaves the caller's
    // value alone, while a plug without connections is a success with id 0.
    id = 0;
    if (others.length() == 0) return true;
    const MObject other = others[0].node(&status);
    if (Failed(status)) return false;
    const NodeRegistry* registry = NodeRegistry::Instance();
    // Without a registry a connected plug gives 0 too, so 0 in the output does not prove that
    // nothing is connected.
    id = registry ? static_cast<unsigned>(registry->IdOfNode(other)) : 0u;
    return true;
}

// A colour compound's three numbers, read as one numeric data object.
bool ReadColour(const MPlug& plug, float rgb[3]) {
    // The compound plug hands over a data object rather than numbers, so the value takes two
    // steps: fetch the object, then unpack it as three floats. A failure in either step returns
    // false, and the callers then give up the chunk.
    MObject data;
    MStatus status = plug.getValue(data);
    if (Failed(status)) return false;
    const MFnNumericData numbers(data, &status);
    if (Failed(status)) return false;
    return !Failed(numbers.getData(rgb[0], rgb[1], rgb[2]));
}

// "key r g b 1 input id" at the current depth.
void WriteColourInput(ChunkWriter& writer, const char* key, const float rgb[3], unsigned id) {
    // The numbers are written even when a node is connected. A red channel fed by the node with id
    // 12 gives "colour 1 0 0 1 input 12"; unconnected, it ends in "input 0". The 1 after the
    // colour is fixed text, not a value read from the plug.
    writer.WriteIndent();
    writer << key << ' ' << rgb[0] << ' ' << rgb[1] << ' ' << rgb[2] << " 1 input " << id << '\n';
}

// Shared by both layouts, which place the line differently: after the id lists in the old one,
// before the layer count in the current one. A missing plug returns false before anything is
// written.
bool WriteCompositingFlag(ChunkWriter& writer, const MFnDependencyNode& fn) {
    MStatus status;
    const MPlug plug = fn.findPlug("compositingFlag", &status);
    if (Failed(status)) return false;
    int flag = 0;
    plug.getValue(flag);
    writer.WriteIntValue("compositing_flag", flag);
    return true;
}

// Indexed by the child number of a layer element, so the order must stay that of the host's
// compound. WriteOldLayers relies on the same order for its three lists.
const char* const kLayerKeys[3] = {"colour", "transparency", "glow"};

// Old layout: one id list per layer channel, then the compositing flag.
bool WriteOldLayers(ChunkWriter& writer, const MFnDependencyNode& fn) {
    MStatus status;
    const MPlug layers = fn.findPlug("cs", &status);
    if (Failed(status)) return false;
    MIntArray ids[3];
    // The host is walked layer by layer but the output runs channel by channel, so the ids are
    // gathered first and written after the loop. A failure on the way therefore leaves none of the
    // three lists half written.
    for (unsigned i = 0; i < layers.numElements(); ++i) {
        const MPlug layer = layers.elementByPhysicalIndex(i, &status);
        if (Failed(status)) return false;
        for (unsigned c = 0; c < 3; ++c) {
            const MPlug channel = layer.child(c, &status);
            if (Failed(status)) return false;
            unsigned id = 0;
            if (!ConnectedId(channel, id)) return false;
            // An unconnected channel still adds its 0, which keeps the lists equally long and
            // position i on the same layer in each. Two layers with only the first one's colour
            // fed by id 12 give 12 and 0 for colour, 0 and 0 for the others.
            ids[c].append(static_cast<int>(id));
        }
    }
    writer.WriteIntArrayValue("colour_inputs", ids[0]);
    writer.WriteIntArrayValue("transparency_inputs", ids[1]);
    writer.WriteIntArrayValue("glow_inputs", ids[2]);
    return WriteCompositingFlag(writer, fn);
}

// Current layout: the compositing flag, the layer count, then three colour inputs per
// layer, the layers apart by an empty line.
bool WriteLayers(ChunkWriter& writer, const MFnDependencyNode& fn) {
    if (!WriteCompositingFlag(writer, fn)) return false;
    MStatus status;
    const MPlug layers = fn.findPlug("cs", &status);
    if (Failed(status)) return false;
    const unsigned count = layers.numElements(&status);
    if (Failed(status)) return false;
    writer.WriteIntValue("inputs", static_cast<int>(count));
    writer.PushIndent();
    for (unsigned i = 0; i < count; ++i) {
        // Physical indices run without gaps from 0 to count - 1, whereas logical ones may be
        // sparse. Layers at logical 0 and 5 are read here as 0 and 1, and the logical numbers are
        // not written.
        const MPlug layer = layers.elementByPhysicalIndex(i, &status);
        if (Failed(status)) return false;
        for (unsigned c = 0; c < 3; ++c) {
            const MPlug channel = layer.child(c, &status);
            if (Failed(status)) return false;
            float rgb[3];
            unsigned id = 0;
            // Both reads come before the write, so a channel that fails leaves no partial line of
            // its own.
            if (!ReadColour(channel, rgb) || !ConnectedId(channel, id)) return false;
            WriteColourInput(writer, kLayerKeys[c], rgb, id);
        }
        // Separates layers only: three layers get two empty lines, and none follows the last.
        if (i + 1 < count) writer << '\n';
    }
    writer.PopIndent();
    return true;
}

// Ties an output key to a host plug and to the shape of its entries. With colourEntries true, an
// entry's value is three numbers and an input id; with false, it is a single float and no
// connection is looked up.
struct Ramp {
    const char* key;
    const char* plug;
    bool colourEntries;
};

// The table's order is the order of the ramps in the chunk.
const Ramp kRamps[] = {
    {"colour_ramp", "color", true},
    {"specular_ramp", "specularColor", true},
    {"transparency_ramp", "transparency", true},
    {"emission_ramp", "incandescence", true},
    {"environment_ramp", "environment", true},
    {"specular_roll_off_ramp", "specularRollOff", false},
    {"reflectivity_ramp", "reflectivity", false},
};

// A code without a word of its own is written as "kNone", which reads back as itself.
const char* InterpolationWord(int code) {
    static const char* const kWords[] = {"kNone", "kLinear", "kSmooth", "kSpline"};
    // The code is signed, so both bounds are needed before it serves as an index: 2 gives
    // "kSmooth", while -1 and 4 both fall back to "kNone".
    return code >= 0 && code < 4 ? kWords[code] : kWords[0];
}

// One ramp entry's value, position and interpolation lines.
bool WriteRampEntry(ChunkWriter& writer, const MPlug& entry, bool colourEntry) {
    MStatus status;
    // The children are position (0), value (1) and interpolation (2), but the value is written
    // first, so the reads below do not follow child order. WriteRampEntries has already checked
    // that there are exactly three.
    const MPlug value = entry.child(1, &status);
    if (Failed(status)) return false;
    if (colourEntry) {
        float rgb[3];
        unsigned id = 0;
        if (!ReadColour(value, rgb) || !ConnectedId(value, id)) return false;
        WriteColourInput(writer, "value", rgb, id);
    } else {
        float number = 0.0f;
        if (Failed(value.getValue(number))) return false;
        writer.WriteIndent();
        writer << "value " << number << '\n';
    }
    const MPlug positionPlug = entry.child(0, &status);
    if (Failed(status)) return false;
    float position = 0.0f;
    if (Failed(positionPlug.getValue(position))) return false;
    writer.WriteIndent();
    writer << "position " << position << '\n';
    const MPlug interpolationPlug = entry.child(2, &status);
    if (Failed(status)) return false;
    int interpolation = 0;
    if (Failed(interpolationPlug.getValue(interpolation))) return false;
    writer.WriteIndent();
    writer << "interp_type " << InterpolationWord(interpolation) << '\n';
    return true;
}

} // namespace

bool ChunkWriter::WriteSurfaceShader(const MObject& node, MStatus& status) {
    return WriteSurfaceForm(*this, node, status, kSurface);
}

bool ChunkWriter::WriteUseBackground(const MObject& node, MStatus& status) {
    return WriteSurfaceForm(*this, node, status, kUseBackground);
}

bool ChunkWriter::WriteLayeredShader(const MObject& node, MStatus& status) {
    if (!WriteSurfaceForm(*this, node, status, kLayered)) return false;
    const MFnDependencyNode fn(node);
    return OldMaterialForm() ? WriteOldLayers(*this, fn) : WriteLayers(*this, fn);
}

bool ChunkWriter::WriteRampShader(const MObject& node, MStatus& status) {
    if (!WriteSurfaceForm(*this, node, status, kRamp)) return false;
    // The old layout has no ramp lists; its chunk content ends with the body lines.
    if (OldMaterialForm()) return true;
    const MFnDependencyNode fn(node);
    const size_t count = sizeof(kRamps) / sizeof(kRamps[0]);
    for (size_t r = 0; r < count; ++r) {
        // Stops at the first ramp that fails, when the body and earlier ramps have already been
        // written; the false result is what tells the caller that the chunk is incomplete.
        if (!WriteRampEntries(fn, kRamps[r].plug, kRamps[r].key, kRamps[r].colourEntries)) return false;
        if (r + 1 < count) *this << '\n';
    }
    return true;
}

bool ChunkWriter::WriteRampEntries(MFnDependencyNode shader, const char* plug, const char* key, bool colourEntries) {
    MStatus status;
    const MPlug ramp = shader.findPlug(plug, &status);
    if (Failed(status)) return false;
    const bool isArray = ramp.isArray(&status);
    if (Failed(status)) return false;
    // A plug that exists but is not an array counts as a failure, not as an empty ramp. An array
    // without elements is accepted and gives the key with 0 and no entries.
    if (!isArray) return false;
    const unsigned count = ramp.numElements(&status);
    if (Failed(status)) return false;
    WriteIndent();
    *this << key << ' ' << count << '\n';
    PushIndent();
    for (unsigned i = 0; i < count; ++i) {
        const MPlug entry = ramp.elementByPhysicalIndex(i, &status);
        if (Failed(status)) return false;
        const bool compound = entry.isCompound(&status);
        if (Failed(status)) return false;
        // An entry that is not a compound gets 0 children without asking the host, and so fails
        // the test for three below. That test must come before WriteRampEntry, which takes
        // children 0 to 2 by number.
        const unsigned children = compound ? entry.numChildren(&status) : 0u;
        if (Failed(status)) return false;
        if (children != 3) return false;
        if (!WriteRampEntry(*this, entry, colourEntries)) return false;
        if (i + 1 < count) *this << '\n';
    }
    PopIndent();
    return true;
}

} // namespace VRQ
