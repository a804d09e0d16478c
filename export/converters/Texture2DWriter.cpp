// TEXTURE_2D chunks: one per file texture of the image-texture category, naming its
// side-file record by the count of file textures before it; layered textures of the
// category are written in their place and take no record.
#include <iterator>

#include <MFnDependencyNode.h>
#include <MObjectArray.h>
#include <MPlug.h>
#include <MPlugArray.h>

#include "ChunkWriter.h"
#include "ExportOptions.h"
#include "HostStatus.h"
#include "NodeRegistry.h"

namespace VRQ {

namespace {

enum class ValueKind { Bool, Int, Float, Float2, String, FilterType };

struct PlugLine {
    const char* key;  // the literal before the value, tabs and type word included
    const char* attribute;
    const char* second;  // the second attribute of a pair, or null
    ValueKind kind;
};

// The placement's lines and the fixed values written without a placement.
const PlugLine kPlacementLines[] = {
    {"\ttranslate_frame ", "tfu", "tfv", ValueKind::Float2}, {"\trotate_frame ", "rf", nullptr, ValueKind::Float},
    {"\tmirror_u ", "mu", nullptr, ValueKind::Bool},         {"\tmirror_v ", "mv", nullptr, ValueKind::Bool},
    {"\tstagger ", "s", nullptr, ValueKind::Bool},           {"\twrap_u ", "wu", nullptr, ValueKind::Bool},
    {"\twrap_v ", "wv", nullptr, ValueKind::Bool},           {"\trepeat_uv ", "reu", "rev", ValueKind::Float2},
    {"\toffset_uv ", "ofu", "ofv", ValueKind::Float2},       {"\trotate_uv ", "r", nullptr, ValueKind::Float},
    {"\tnoise_uv ", "nu", "nv", ValueKind::Float2},
};
const char kNoPlacement[] =
    "\ttranslate_frame 0 0\n\trotate_frame 0\n\tmirror_u 0\n\tmirror_v 0\n\tstagger 0\n\twrap_u 1\n\twrap_v 1\n"
    "\trepeat_uv 1 1\n\toffset_uv 0 0\n\trotate_uv 0\n\tnoise_uv 0 0\n";

// The file texture's attributes under -texture_filtering.
const PlugLine kExtraLines[] = {
    {"\t\tdisable_file_load bool ", "dfl", nullptr, ValueKind::Bool},
    {"\t\tfile_texture_name string ", "ftn", nullptr, ValueKind::String},
    {"\t\tuse_frame_extension bool ", "ufe", nullptr, ValueKind::Bool},
    {"\t\tframe_extension int ", "fe", nullptr, ValueKind::Int},
    {"\t\tframe_offset int ", "io", nullptr, ValueKind::Int},
    {"\t\tuse_hardware_cycling bool ", "uhc", nullptr, ValueKind::Bool},
    {"\t\tstart_cycle_extension int ", "sce", nullptr, ValueKind::Int},
    {"\t\tend_cycle_extension int ", "ece", nullptr, ValueKind::Int},
    {"\t\tby_cycle_increment int ", "bci", nullptr, ValueKind::Int},
    {"\t\tfilter_type string ", "ft", nullptr, ValueKind::FilterType},
    {"\t\tfilter_width float ", "fw", nullptr, ValueKind::Float},
    {"\t\tpre_filter float ", "pf", nullptr, ValueKind::Float},
    {"\t\tpre_filter_radius float ", "pfr", nullptr, ValueKind::Float},
};

// Filter type words by value; any other value is "none".
const char* const kFilterTypes[] = {"none", "mipmap", "box", "quadratic", "quartic", "gaussian"};

template <typename T>
bool ReadPlugAs(const MFnDependencyNode& fn, const char* attribute, T& value) {
    MStatus status;
    const MPlug plug = fn.findPlug(attribute, &status);
    return !Failed(status) && !Failed(plug.getValue(value));
}

// One line: every plug found and read before anything is written.
bool WritePlugLine(ChunkWriter& out, const MFnDependencyNode& fn, const PlugLine& line) {
    switch (line.kind) {
        case ValueKind::Bool: {
            bool v = false;
            if (!ReadPlugAs(fn, line.attribute, v)) return false;
            out << line.key << (v ? 1 : 0) << '\n';
            break;
        }
        case ValueKind::Int: {
            int v = 0;
            if (!ReadPlugAs(fn, line.attribute, v)) return false;
            out << line.key << v << '\n';
            break;
        }
        case ValueKind::Float: {
            float v = 0;
            if (!ReadPlugAs(fn, line.attribute, v)) return false;
            out << line.key << NanAsZero(v) << '\n';
            break;
        }
        case ValueKind::Float2: {
            float a = 0, b = 0;
            if (!ReadPlugAs(fn, line.attribute, a) || !ReadPlugAs(fn, line.second, b)) return false;
            out << line.key << NanAsZero(a) << ' ' << NanAsZero(b) << '\n';
            break;
        }
        case ValueKind::String: {
            MString v;
            if (!ReadPlugAs(fn, line.attribute, v)) return false;
            out << line.key << '"' << QuotableText(v.asChar()) << "\"\n";
            break;
        }
        case ValueKind::FilterType: {
            int v = 0;
            if (!ReadPlugAs(fn, line.attribute, v)) return false;
            const bool known = v >= 0 && v < static_cast<int>(std::size(kFilterTypes));
            out << line.key << '"' << kFilterTypes[known ? v : 0] << "\"\n";
            break;
        }
    }
    return true;
}

// The first 2D placement feeding any connected plug of the texture; a null object
// without one, false on a host failure.
bool FindPlacement(const MFnDependencyNode& texture, MObject& placement) {
    MPlugArray plugs;
    // The host reports a node without connections as not found: no placement, no failure.
    const MStatus listed = texture.getConnections(plugs);
    if (listed == MStatus::kNotFound) return true;
    if (Failed(listed)) return false;
    for (const MPlug& plug : plugs.items()) {
        MPlugArray sources;
        MStatus status;
        plug.connectedTo(sources, true, false, &status);
        if (Failed(status)) return false;
        for (const MPlug& source : sources.items()) {
            const MObject node = source.node();
            if (node.apiType() == MFn::kPlacement2D) {
                placement = node;
                return true;
            }
        }
    }
    return true;
}

} // namespace

bool ChunkWriter::WriteTexture2DChunks() {
    const NodeRegistry* registry = NodeRegistry::Instance();
    MObjectArray textures;
    if (!registry || !registry->GetImageTextures(textures)) return true;
    const ExportOptions& options = *CurrentOptions;
    int image = 0;
    for (const MObject& node : textures.items()) {
        if (node.hasFn(MFn::kLayeredTexture)) {
            if (!WriteLayeredTexture(node)) return false;
            continue;
        }
        MStatus status;
        MFnDependencyNode texture(node, &status);
        if (Failed(status)) return false;
        MObject placementNode;
        if (!FindPlacement(texture, placementNode)) return false;
        MFnDependencyNode placement;
        if (!placementNode.isNull() && Failed(placement.setObject(placementNode))) return false;
        // Written here, not by the chunk frame: the name is the host's, namespaces kept.
        *this << "TEXTURE_2D " << (placementNode.isNull() ? texture.name() : placement.name()).asChar() << "\n{\n";
        PushIndent();
        *this << "\tid " << registry->IdOfNode(node) << "\n\timage " << image << '\n';
        if (placementNode.isNull()) {
            *this << kNoPlacement;
        } else {
            for (const PlugLine& line : kPlacementLines)
                if (!WritePlugLine(*this, placement, line)) return false;
        }
        if (options.vrq_version > 3) {
            // A missing or unreadable plug leaves its line out and the chunk goes on.
            WritePlugString("file_texture_name", node, "fileTextureName");
            WritePlugInt("filter_type", node, "filterType");
            WritePlugFloat("filter_amount", node, "filterWidth", 1.0f);
            WritePlugInt("pre_filter", node, "preFilter");
            WritePlugFloat("pre_filter_radius", node, "preFilterRadius", 1.0f);
        }
        if (options.texture_filtering) {
            *this << "\tEXTRA_ATTRIBUTES\n\t{\n";
            PushIndent();
            for (const PlugLine& line : kExtraLines)
                if (!WritePlugLine(*this, texture, line)) return false;
            PopIndent();
            *this << "\t}\n";
        }
        PopIndent();
        *this << "}\n";
        if (!Good()) return false;
        ++image;
    }
    return true;
}

} // namespace VRQ
