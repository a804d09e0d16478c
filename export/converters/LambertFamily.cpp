// LAMBERT, BLINN, PHONG, PHONGE and ANISOTROPIC chunks: one body over a table of the
// five forms, each with its keyword, function set, specular plug per layout and tail.
#include <utility>

#include <MFnAnisotropyShader.h>
#include <MFnBlinnShader.h>
#include <MFnLambertShader.h>
#include <MFnPhongEShader.h>
#include <MFnPhongShader.h>

#include "ChunkFrame.h"
#include "ChunkWriter.h"
#include "HostStatus.h"
#include "converters/MaterialBody.h"

namespace VRQ {

namespace {

using Attach = void (*)(const MObject& node, MStatus& status);
using Tail = bool (*)(ChunkWriter& writer, const MObject& node, MStatus& status);

// Builds a function set of the given type only to learn, through status, whether it accepts the
// node; the object itself is dropped at once. One instance per shader type lets the form table
// hold this test as a plain function pointer.
template <typename FunctionSet>
void AttachAs(const MObject& node, MStatus& status) {
    FunctionSet fn(node, &status);
}

// One row of a float tail: the keyword to print and the getter that supplies its number. The
// getter is typed on the function set, so a row can only name something that class can read.
template <typename FunctionSet>
struct FloatLine {
    const char* key;
    float (FunctionSet::*get)(MStatus*) const;
};

// Each value is written as soon as it is read; a failed read ends the tail after its line.
template <typename FunctionSet, size_t N>
bool WriteFloatTail(ChunkWriter& writer, const MObject& node, MStatus& status, const FloatLine<FunctionSet> (&lines)[N]) {
    // The attach is not tested here because WriteLambertForm has already attached the same
    // function set to this node and returned early if that failed.
    const FunctionSet fn(node);
    for (const FloatLine<FunctionSet>& line : lines) {
        // The getter reports through the caller's status, so after a false return that status
        // still describes the read that failed.
        const float value = (fn.*line.get)(&status);
        writer << '\t' << line.key << ' ' << value << '\n';
        if (Failed(status)) return false;
    }
    return true;
}

// The row order is the line order in the file. If eccentricity cannot be read, its line is still
// written, but no specular_roll_off line follows and the whole material fails.
bool BlinnTail(ChunkWriter& writer, const MObject& node, MStatus& status) {
    static const FloatLine<MFnBlinnShader> lines[] = {{"eccentricity", &MFnBlinnShader::eccentricity},
                                                      {"specular_roll_off", &MFnBlinnShader::specularRollOff}};
    return WriteFloatTail(writer, node, status, lines);
}

bool PhongTail(ChunkWriter& writer, const MObject& node, MStatus& status) {
    static const FloatLine<MFnPhongShader> lines[] = {{"shininess", &MFnPhongShader::cosPower}};
    return WriteFloatTail(writer, node, status, lines);
}

bool PhongETail(ChunkWriter& writer, const MObject& node, MStatus& status) {
    static const FloatLine<MFnPhongEShader> lines[] = {{"highlight_size", &MFnPhongEShader::highlightSize},
                                                       {"roughness", &MFnPhongEShader::roughness}};
    return WriteFloatTail(writer, node, status, lines);
}

// A value read with the status; false (the error shown) when the read failed.
template <typename T>
bool Keep(T& into, T value, const MStatus& status) {
    // The status comes in by reference, so it is looked at only after the getter in the argument
    // list has run and set it, whatever order the arguments are evaluated in. The value is stored
    // even on failure, which does no harm as the caller then leaves without writing.
    into = value;
    return !Failed(status);
}

// Every value is read before any line is written.
bool AnisotropicTail(ChunkWriter& writer, const MObject& node, MStatus& status) {
    const MFnAnisotropyShader fn(node);
    MColor tangentU, tangentV;
    float correlationX = 0, correlationY = 0, roughness = 0, rotateAngle = 0, refractiveIndex = 0;
    bool reflectivity = false;
    // The && chain stops at the first failed read, so a later successful read cannot overwrite the
    // status with success. A false here leaves the chunk with its common body and none of the tail
    // lines.
    if (!(Keep(tangentU, fn.tangentUCamera(&status), status) && Keep(tangentV, fn.tangentVCamera(&status), status) &&
          Keep(correlationX, fn.correlationX(&status), status) && Keep(correlationY, fn.correlationY(&status), status) &&
          Keep(roughness, fn.roughness(&status), status) && Keep(rotateAngle, fn.rotateAngle(&status), status) &&
          Keep(refractiveIndex, fn.refractiveIndex(&status), status) &&
          Keep(reflectivity, fn.anisotropicReflectivity(&status), status)))
        return false;

    // make_pair turns both keys into const char*, which gives the two items one type and lets the
    // braced list be looped over. Each tangent goes out as four numbers, alpha included.
    for (const auto& [key, colour] : {std::make_pair("tangentu", tangentU), std::make_pair("tangentv", tangentV)})
        writer << '\t' << key << ' ' << colour.r << ' ' << colour.g << ' ' << colour.b << ' ' << colour.a << '\n';
    // The rows are printed in this order, between the two tangents and the reflectivity flag;
    // moving a row moves its line in the file.
    const std::pair<const char*, float> values[] = {{"correlation_x", correlationX}, {"correlation_y", correlationY},
                                                     {"roughness", roughness},         {"rotate_angle", rotateAngle},
                                                     {"refractive_index", refractiveIndex}};
    for (const auto& [key, value] : values) writer << '\t' << key << ' ' << value << '\n';
    writer << "\tanisotropic_reflectivity " << (reflectivity ? 1 : 0) << '\n';
    return true;
}

// Everything that differs between the five shaders. There are two specular plugs because the
// layouts may read the value from different attributes; the rest of the body is the same for all
// forms and comes from BodyLines.
struct LambertForm {
    const char* keyword;
    Attach attach;
    const char* oldSpecularPlug;  // null: no specular line
    // Used from version 4 on; null leaves out the specular line there too.
    const char* specularPlug;
    Tail tail;  // null: none
};

// With both plugs and the tail null, a Lambert consists of the common lines alone.
const LambertForm kLambert{"LAMBERT", AttachAs<MFnLambertShader>, nullptr, nullptr, nullptr};
const LambertForm kBlinn{"BLINN", AttachAs<MFnBlinnShader>, "specularColor", "specularColor", BlinnTail};
const LambertForm kPhong{"PHONG", AttachAs<MFnPhongShader>, "specularColor", "specularColor", PhongTail};
// The one form whose layouts read different attributes: the specular line comes from whiteness
// below version 4 and from specularColor from version 4 on.
const LambertForm kPhongE{"PHONGE", AttachAs<MFnPhongEShader>, "whiteness", "specularColor", PhongETail};
const LambertForm kAnisotropic{"ANISOTROPIC", AttachAs<MFnAnisotropyShader>, "specularColor", "specularColor",
                               AnisotropicTail};

// Builds the line list for the layout in force. Both layouts read the same host plugs for the
// common channels but differ in spelling (color against colour) and in order, so a change to one
// branch does not carry over to the other.
std::vector<MaterialLine> BodyLines(const LambertForm& form) {
    std::vector<MaterialLine> lines;
    if (OldMaterialForm()) {
        lines = {ChannelLine("ambient_color", "ambientColor"), ChannelLine("color", "color")};
        // The specular line belongs third, before incandescence, which is why the remaining lines
        // are appended in a second step.
        if (form.oldSpecularPlug) lines.push_back(ChannelLine("specular_color", form.oldSpecularPlug));
        lines.insert(lines.end(), {ChannelLine("incandescence", "incandescence"),
                                   ChannelLine("transparency", "transparency"), kBumpMapLine, kEnvMapLine,
                                   kHwShaderLine});
    } else {
        lines = {kHwShaderLine,
                 ChannelLine("colour", "color"),
                 ChannelLine("ambient_colour", "ambientColor"),
                 ChannelLine("incandescence", "incandescence"),
                 ChannelLine("transparency", "transparency"),
                 kBumpMapLine,
                 kEnvMapLine};
        // In this layout the specular line comes last, right before the tail.
        if (form.specularPlug) lines.push_back(ChannelLine("specular_colour", form.specularPlug));
    }
    return lines;
}

// Writes header, body and tail but does not close the chunk: WriteMaterials does that once this
// returns true. After a false return, the lines written so far stay in the output.
bool WriteLambertForm(ChunkWriter& writer, const MObject& node, MStatus& status, const LambertForm& form) {
    // The attach comes before the header so that a node the function set refuses leaves nothing in
    // the file.
    form.attach(node, status);
    if (Failed(status)) return false;
    if (!WriteChunkOpen(writer, node, form.keyword)) return false;
    // The body keeps its own statuses, so when it fails the caller's status still holds the
    // successful attach. Callers have to go by the returned bool.
    if (!WriteMaterialLines(writer, MFnDependencyNode(node), BodyLines(form))) return false;
    return !form.tail || form.tail(writer, node, status);
}

} // namespace

// Also the fallback of WriteMaterials for nodes that match neither a route nor a declared material
// type, so the attach test may meet any kind of node here.
bool ChunkWriter::WriteLambert(const MObject& node, MStatus& status) {
    return WriteLambertForm(*this, node, status, kLambert);
}

bool ChunkWriter::WriteBlinn(const MObject& node, MStatus& status) {
    return WriteLambertForm(*this, node, status, kBlinn);
}

bool ChunkWriter::WritePhong(const MObject& node, MStatus& status) {
    return WriteLambertForm(*this, node, status, kPhong);
}

bool ChunkWriter::WritePhongE(const MObject& node, MStatus& status) {
    return WriteLambertForm(*this, node, status, kPhongE);
}

bool ChunkWriter::WriteAnisotropic(const MObject& node, MStatus& status) {
    return WriteLambertForm(*this, node, status, kAnisotropic);
}

} // namespace VRQ
