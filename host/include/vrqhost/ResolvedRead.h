#pragma once
// What a plug's number read reaches, found once and kept while the scene's layout stands
// (Scene::layoutGeneration): the slot its value lives in, or the time curve that feeds it.
// Public only because MPlug and the function sets keep one beside a plug.
#include <cstdint>

namespace vrqhost {
struct Slot;
struct Node;

struct ResolvedRead {
    enum class Kind : std::uint8_t {
        General,    // read through the whole plug evaluation every time
        Stored,     // nothing feeds or computes it: its slot, or the default without one
        TimeCurve,  // a time curve fed by nothing feeds it, unless an override stands in its slot
    };
    std::uint64_t layoutAt = 0;   // the layout generation it holds for; 0 before the first read
    const Slot* slot = nullptr;   // the plug's own slot (null when it has none yet)
    const Node* curve = nullptr;  // TimeCurve: the curve
    double defaultNumber = 0;     // Stored: what it reads without a value set
    std::uint32_t segment = 0;    // TimeCurve: the key segment the last read fell in
    Kind kind = Kind::General;
};

}  // namespace vrqhost
