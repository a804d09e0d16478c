#pragma once
// Everything a user can choose about an export, parsed from one option string.
#include <string>
#include <utility>
#include <vector>

class MStringArray;

namespace VRQ {

// The option string the translator is registered with.
extern const char* const kDefaultOptionString;
// Name of the host option variable that vrqInit reads.
extern const char* const kOptionVarName;

class ExportOptions {
public:
    enum State { kUnlistedFlag = 0, kParseError = 1, kValid = 3 };

    // From an option string; check state.
    explicit ExportOptions(const char* text);
    // From the host option variable "VRQ ExportOptions".
    ExportOptions();
    ~ExportOptions();
    ExportOptions(const ExportOptions&) = delete;
    ExportOptions& operator=(const ExportOptions&) = delete;

    void SetDefaultOptions();
    bool ParseOptionString(const std::string& text);
    bool ApplyOptionPairs();
    void OptionsToStringArray(MStringArray& out) const;

    int state = kValid;
    bool ascii, shaders, anim, blendshape, camera, constraints, layers, field, ik, jointcluster, lattice, light,
        locator, material, mesh, nurbscurve, nurbssurface, particles, rlayers, skinning, textures, tangents, vtxuvs,
        vtxcolours, vtxnormals, volumes, sounds, compact, selective, sets, clusters, jiggle, wire, wrap, sculpt,
        nonlinear, remove_scale;
    float scaling_factor;
    bool texture_filtering, vrq_new_anims, vrq_new_mesh, dynamic_attrs;
    int animTakeOptions;
    bool timeline;
    int vrq_version;
    float start, end;
    std::string flagfile, luaext, animlist;
    bool fbxskinfix, stripNamespaces;
    std::vector<std::pair<std::string, std::string>> pairs;

private:
    void Build(const std::string& text);
};

// The current options; null when there are none.
extern ExportOptions* CurrentOptions;

bool ParseBoolWord(const char* text);
// A decimal number with an optional sign and exponent ("-5", "+2.5", "1e3"); anything
// else, infinities and values a float cannot hold give 0.
float ParseFloatWord(const std::string& value);
// Digits only; anything else, and values that overflow an int, give 0.
int ParseIntWord(const std::string& value);

} // namespace VRQ
