#pragma once
// The lines of material chunk bodies as data: colour channels and the three reference
// lines, written in table order by one loop.
#include <vector>

#include <MFnDependencyNode.h>

namespace VRQ {

class ChunkWriter;

struct MaterialLine {
    enum Kind { kChannel, kBumpMap, kEnvMap, kHwShader };
    Kind kind;
    const char* key = nullptr;   // channel lines only
    const char* plug = nullptr;  // channel lines only
};

inline MaterialLine ChannelLine(const char* key, const char* plug) {
    return {MaterialLine::kChannel, key, plug};
}
constexpr MaterialLine kBumpMapLine{MaterialLine::kBumpMap};
constexpr MaterialLine kEnvMapLine{MaterialLine::kEnvMap};
constexpr MaterialLine kHwShaderLine{MaterialLine::kHwShader};

// The old text layout, read at each test: -vrq_version below 4.
bool OldMaterialForm();

// Each line in order; the first false ends the body with false, the lines before it stay.
bool WriteMaterialLines(ChunkWriter& writer, const MFnDependencyNode& fn, const std::vector<MaterialLine>& lines);

} // namespace VRQ
