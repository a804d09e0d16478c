#pragma once
// What a plug's number read reaches, found once and kept while the scene's layout stands
// (Scene::layoutGeneration): the slot its value lives in, or the time curve that feeds it;
// and what the slot or the curve's keys held, while nothing is written (Scene::storedGeneration).
// Public only because MPlug and the function sets keep one beside a plug.
#include <cstdint>

namespace vrqhost {
struct Slot;
struct Node;
struct CurveKey;
enum class Infinity : std::uint8_t;

// A curve's keys and infinities as its evaluation reads them, apart from the curve's node.
struct CurveKeys {
    const CurveKey* keys = nullptr;
    std::uint32_t size = 0;
    Infinity pre{}, post{};
    // Slope (value per second) leaving or entering key i.
    double slope(std::uint32_t i, bool in) const;
    // The value at the time (seconds), the search for its key segment starting at `segment`
    // (successive frames mostly fall in the same segment or the next), left at the one found.
    double evaluate(double time, std::uint32_t& segment) const;
};

struct ResolvedRead {
    enum class Kind : std::uint8_t {
        General,    // read through the whole plug evaluation every time
        Stored,     // nothing feeds or computes it: its slot, or the default without one
        TimeCurve,  // a time curve fed by nothing feeds it, unless an override stands in its slot
    };
    std::uint64_t layoutAt = 0;   // the layout generation it holds for; 0 before the first read
    std::uint64_t storedAt = 0;   // the stored generation `stored` and `overridden` were taken at
    const Slot* slot = nullptr;   // the plug's own slot (null when it has none yet)
    const Node* curve = nullptr;  // TimeCurve: the curve
    CurveKeys keys;               // TimeCurve: its keys when `stored` was taken
    double defaultNumber = 0;     // Stored: what it reads without a value set
    double stored = 0;            // Stored: the number it read
    std::uint32_t segment = 0;    // TimeCurve: the key segment the last read fell in
    Kind kind = Kind::General;
    bool overridden = false;      // TimeCurve: an override stood in the slot
};

}  // namespace vrqhost
