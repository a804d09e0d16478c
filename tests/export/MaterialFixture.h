#pragma once
// Materials built in the host by MEL, registered with the exporter core, and what the
// material writers and the material pass write for them at top-level depth.
#include <string>

#include "ChunkWriter.h"
#include "ExportFixture.h"
#include "ExporterCore.h"
#include "NodeRegistry.h"

// Layers at logical indices 0 and 5: a textured colour, then a glow driven by a blinn.
inline const char* const kTwoLayers =
    "createNode layeredShader -n layers; setAttr layers.compositingFlag 1;"
    "createNode file -n image; connectAttr image.outColor layers.inputs[0].color;"
    "setAttr layers.inputs[0].transparency 0.5 0.5 0.5;"
    "createNode blinn -n coat; connectAttr coat.outColor layers.inputs[5].glowColor;"
    "setAttr layers.inputs[5].color 0 0 1;";

// A colour ramp of three entries (the first blending smoothly, the second with a code
// that has no word), a reflectivity ramp of one entry.
inline const char* const kRamps =
    "createNode rampShader -n ramps; setAttr ramps.outColor 0.5 0.25 0;"
    "setAttr ramps.color[0].color_Color 1 0 0; setAttr ramps.color[0].color_Interp 2;"
    "setAttr ramps.color[1].color_Position 0.5; setAttr ramps.color[1].color_Interp 7;"
    "createNode file -n image; connectAttr image.outColor ramps.color[4].color_Color;"
    "setAttr ramps.color[4].color_Position 1; setAttr ramps.color[4].color_Interp 3;"
    "setAttr ramps.reflectivity[2].reflectivity_FloatValue 0.75; setAttr ramps.reflectivity[2].reflectivity_Interp 0;";

class MaterialTest : public CoreTest {
protected:
    // The default options with that text layout version.
    void Version(int version) {
        UseOptions(std::string(VRQ::kDefaultOptionString) + "-vrq_version=" + std::to_string(version) + ";");
    }
    // What the writer wrote; expected is its result.
    template <typename Write>
    std::string Written(Write write, bool expected = true) {
        const std::string path = Path("written.txt");
        {
            VRQ::ChunkWriter writer(path);
            EXPECT_EQ(write(writer), expected);
        }
        return ReadFile(path);
    }
    std::string Pass(bool expected = true) {
        return Written([](VRQ::ChunkWriter& writer) { return writer.WriteMaterials(); }, expected);
    }
    int Material(const char* name) { return core->Registry().RegisterMaterial(Node(name)); }
    int Exported(const char* name) { return static_cast<int>(core->Registry().AssignId(name)); }
    static std::string Num(int id) { return std::to_string(id); }
};
