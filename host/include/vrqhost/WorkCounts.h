#pragma once
// Work the stand-in does, counted so that tests can tell a path linear in the scene from a
// super-linear one, and how often an export makes it resolve the same data, without a
// clock: on a loaded machine a time says nothing. resetScene starts the counts at 0; a test
// reads the difference over the steps it makes.
#include <cstdint>

namespace vrqhost {

struct WorkCounts {
    std::uint64_t plugReads = 0;         // plug values resolved, each connection followed included
    std::uint64_t elementsRead = 0;      // points, point numbers and weights a geometry or weight query hands out
    std::uint64_t listSteps = 0;         // items an ordered list passes over in a search, a walk or a move
    std::uint64_t pointResolutions = 0;  // a shape's points gathered from its attributes
    std::uint64_t meshResolutions = 0;   // a mesh's polygons and sets gathered and checked
    std::uint64_t nameLookups = 0;       // an attribute found by its name, a plug by its path text
    std::uint64_t inputLookups = 0;      // a search of a node's inputs by plug for what feeds a plug
    std::uint64_t slotsMade = 0;         // slots made to hold plug values (a compound's children each count)
    std::uint64_t slotLookups = 0;       // a plug's slot found from its path
};

inline WorkCounts& workCounts() {
    static WorkCounts counts;
    return counts;
}

}  // namespace vrqhost
