// Lights: the values every light has, then the groups of lines its kind adds (shadows
// and decay, then the kind's own values), chosen from one table by host type.
#include <MFnAmbientLight.h>
#include <MFnAreaLight.h>
#include <MFnDirectionalLight.h>
#include <MFnPointLight.h>
#include <MFnSpotLight.h>
#include <MFnVolumeLight.h>
#include <MRampAttribute.h>

#include "ChunkFrame.h"
#include "ChunkWriter.h"
#include "ExportOptions.h"
#include "HostStatus.h"

namespace VRQ {

namespace {

using LineGroup = bool (*)(ChunkWriter&, const MObject&);

// Lets a writer function return the state of the stream as its result, so an output error ends the
// light in the same way as a failed host read.
bool StreamGood(const ChunkWriter& w) { return !w.fail() && !w.bad() && !w.eof(); }

// Ambient lights write their own soft shadow and radius lines because their row in the table does
// not include WriteShadowLines; listing both groups would repeat those two keys.
bool WriteAmbientLines(ChunkWriter& w, const MObject& node) {
    MStatus status;
    MFnAmbientLight light(node, &status);
    if (Failed(status)) return false;
    w.WriteFloatValue("ambient_shade", light.ambientShade());
    w.WriteIntValue("cast_soft_shadows", light.castSoftShadows() ? 1 : 0);
    return w.WriteFloatValue("shadow_radius", light.shadowRadius());
}

// Depth-map shadows and decay, shared by every kind but the ambient one.
bool WriteShadowLines(ChunkWriter& w, const MObject& node) {
    MStatus status;
    // One function set serves every kind that lists this group, so the shared values come out with
    // the same keys and order for all of them. The kind's own group attaches its own type
    // afterwards.
    MFnNonExtendedLight light(node, &status);
    if (Failed(status)) return false;
    w.WriteIntValue("use_depth_map_shadows", light.useDepthMapShadows() ? 1 : 0);
    w.WriteIntValue("cast_soft_shadows", light.castSoftShadows() ? 1 : 0);
    w.WriteFloatValue("shadow_radius", light.shadowRadius());
    w.WriteFloatValue("decay_rate", light.decayRate());
    w.WriteFloatValue("depth_map_filter_size", light.depthMapFilterSize());
    w.WriteFloatValue("depth_map_resolution", light.depthMapResolution());
    return w.WriteFloatValue("depth_map_bias", light.depthMapBias());
}

bool WriteDirectionalLines(ChunkWriter& w, const MObject& node) {
    MStatus status;
    MFnDirectionalLight light(node, &status);
    if (Failed(status)) return false;
    return w.WriteFloatValue("shadow_angle", light.shadowAngle());
}

bool WriteSpotLines(ChunkWriter& w, const MObject& node) {
    MStatus status;
    MFnSpotLight light(node, &status);
    if (Failed(status)) return false;
    // The host returns these angles in radians as doubles. They are only narrowed to float, not
    // converted: a cone of 40 degrees is handed on as about 0.698.
    w.WriteFloatValue("cone_angle", static_cast<float>(light.coneAngle()));
    w.WriteFloatValue("penumbra_angle", static_cast<float>(light.penumbraAngle()));
    w.WriteFloatValue("drop_off", static_cast<float>(light.dropOff()));
    w.WriteIntValue("barn_doors", light.barnDoors() ? 1 : 0);
    static const struct {
        const char* key;
        MFnSpotLight::MBarnDoor door;
    } kDoors[] = {{"left_barn_door_angle", MFnSpotLight::kLeft},
                  {"right_barn_door_angle", MFnSpotLight::kRight},
                  {"top_barn_door_angle", MFnSpotLight::kTop},
                  {"bottom_barn_door_angle", MFnSpotLight::kBottom}};
    // Sets the four door angles one level below barn_doors. The indent is state of the writer, so
    // without the matching PopIndent every later line would stay shifted.
    w.PushIndent();
    // The angles are written whether or not barn doors are switched on, so a spot light has the
    // same set of lines either way.
    for (const auto& d : kDoors) w.WriteFloatValue(d.key, static_cast<float>(light.barnDoorAngle(d.door)));
    w.PopIndent();
    w.WriteIntValue("use_decay_regions", light.useDecayRegions() ? 1 : 0);
    static const struct {
        const char* key;
        MFnSpotLight::MDecayRegion region;
    } kRegions[] = {{"decay_1", MFnSpotLight::kFirst}, {"decay_2", MFnSpotLight::kSecond},
                    {"decay_3", MFnSpotLight::kThird}};
    bool ok = true;
    // One line per region, holding the start distance and then the end distance.
    for (const auto& r : kRegions) ok = w.WriteFloat2Value(r.key, light.startDistance(r.region), light.endDistance(r.region));
    return ok;
}

// Both ramps are fetched before either is written, so a failed fetch cannot leave one ramp in the
// chunk without the other. The arc and radius lines are already out by then.
bool WriteVolumeLines(ChunkWriter& w, const MObject& node) {
    MStatus status;
    MFnVolumeLight light(node, &status);
    if (Failed(status)) return false;
    w.WriteFloatValue("arc", light.arc());
    w.WriteFloatValue("cone_end_radius", light.coneEndRadius());
    MRampAttribute colours = light.colorRamp(&status);
    if (Failed(status)) return false;
    MRampAttribute penumbra = light.penumbraRamp(&status);
    if (Failed(status)) return false;
    return WriteRamp(w, colours, "color_ramp") && WriteRamp(w, penumbra, "penumbra_ramp");
}

// One row per light type. The groups run in array order and null slots are skipped, so a kind with
// a single group leaves the second slot null.
struct LightKind {
    MFn::Type hostType;
    const char* keyword;
    LineGroup groups[2];
};

const LightKind kLightKinds[] = {
    {MFn::kAmbientLight, "AMBIENT_LIGHT", {WriteAmbientLines, nullptr}},
    {MFn::kAreaLight, "AREA_LIGHT", {WriteShadowLines, nullptr}},
    {MFn::kDirectionalLight, "DIRECTIONAL_LIGHT", {WriteShadowLines, WriteDirectionalLines}},
    {MFn::kPointLight, "POINT_LIGHT", {WriteShadowLines, nullptr}},
    {MFn::kSpotLight, "SPOT_LIGHT", {WriteShadowLines, WriteSpotLines}},
    {MFn::kVolumeLight, "VOLUME_LIGHT", {WriteShadowLines, WriteVolumeLines}},
};
// A light of no listed kind: the common lines only.
const LightKind kPlainLight = {MFn::kInvalid, "LIGHT", {nullptr, nullptr}};

// Compares the exact host type, so a type derived from a listed one does not match its row and
// gets the plain LIGHT keyword. The result refers to a table that lives as long as the program, so
// the caller may keep the reference.
const LightKind& KindOf(const MObject& node) {
    for (const LightKind& k : kLightKinds)
        if (k.hostType == node.apiType()) return k;
    return kPlainLight;
}

// An emit line: the flag is read with a status that is tested once the line is written.
bool WriteEmitLine(ChunkWriter& w, const char* key, const MFnLight& light, bool (MFnLight::*read)(MStatus*) const) {
    MStatus status;
    // The getter arrives as a member pointer, which lets the three emit flags share this function.
    const bool on = (light.*read)(&status);
    w.WriteIndent();
    // The key must bring its own trailing space, as \"emit_ambient \" does; nothing is put between
    // it and the digit.
    w << key << (on ? '1' : '0') << '\n';
    return !Failed(status) && StreamGood(w);
}

} // namespace

// Turns a host interpolation code into its word. The array order follows the MRampAttribute codes,
// none 0 to spline 3, so it must not be rearranged. Code 2 gives smooth, while -1 or 7 falls
// outside the range and gives none.
const char* RampInterpolationName(int code) {
    static const char* const kNames[] = {"none", "linear", "smooth", "spline"};
    return code >= 0 && code < 4 ? kNames[code] : "none";
}

// Writes a ramp as a braced block with a type, a count and one line per entry. The tabs are
// literal and do not follow the writer's indent, so the block is laid out for a place directly
// inside a chunk.
bool WriteRamp(ChunkWriter& w, const MRampAttribute& ramp, const char* name) {
    w << '\t' << name << " {\n";
    MStatus status;
    const bool colour = ramp.isColorRamp(&status);
    if (Failed(status)) return false;
    w << "\t\ttype " << (colour ? "colour" : "curve") << '\n';
    MIntArray indices, interpolations;
    MFloatArray positions, values;
    MColorArray colours;
    // The array passed third selects the getEntries overload. The arrays it fills run in parallel,
    // so the length of indices serves for all of them, and only the one of values and colours that
    // matches the ramp type is filled.
    if (colour)
        ramp.getEntries(indices, positions, colours, interpolations, &status);
    else
        ramp.getEntries(indices, positions, values, interpolations, &status);
    if (Failed(status)) return false;
    const unsigned count = indices.length();
    w << "\t\tcount " << count << '\n';
    for (unsigned i = 0; i < count; ++i) {
        // The host's own entry index is written instead of i because ramp entries can have gaps in
        // their numbering. A curve entry reads like \"0 0.5 0.25 linear\": index, position, value,
        // interpolation; a colour entry has four numbers in place of the value.
        w << "\t\t" << indices[i] << ' ' << positions[i] << ' ';
        if (colour)
            w << colours[i].r << ' ' << colours[i].g << ' ' << colours[i].b << ' ' << colours[i].a;
        else
            w << values[i];
        w << ' ' << RampInterpolationName(interpolations[i]) << '\n';
    }
    w << "\t}\n";
    return StreamGood(w);
}

// Writes the common lines, then the groups of the light's kind, then the close. Intermediate
// lights are passed over as a success before anything is written.
bool ChunkWriter::WriteLight(const MObject& node) {
    MStatus status;
    MFnLight light(node, &status);
    if (Failed(status)) return false;
    if (light.isIntermediateObject()) return true;
    // Read before the chunk opens, so a light whose colour cannot be read leaves no header behind.
    const MColor colour = light.color(&status);
    if (Failed(status)) return false;
    const LightKind& kind = KindOf(node);
    if (!WriteChunkOpen(*this, node, kind.keyword)) return false;
    WriteColourValue("colour", colour);
    WriteFloatValue("intensity", light.intensity());
    const MColor shadow = light.shadowColor(&status);
    if (Failed(status)) return false;
    WriteColourValue("shadow_colour", shadow);
    if (CurrentOptions->vrq_version > 3) {
        // The || chain stops at the first flag that fails, so no later emit line is written after
        // a failed one.
        if (!WriteEmitLine(*this, "emit_ambient ", light, &MFnLight::lightAmbient) ||
            !WriteEmitLine(*this, "emit_diffuse ", light, &MFnLight::lightDiffuse) ||
            !WriteEmitLine(*this, "emit_specular ", light, &MFnLight::lightSpecular))
            return false;
    }
    // A spot light runs WriteShadowLines and then WriteSpotLines; a light of no listed kind has
    // two null slots and goes straight to the close.
    for (LineGroup group : kind.groups)
        if (group && !group(*this, node)) return false;
    return WriteChunkClose(*this, node);
}

} // namespace VRQ
