#pragma once
// Work the stand-in does, counted so that tests can tell a path linear in the scene from a
// super-linear one without a clock: on a loaded machine a time says nothing. The counts
// only grow; a test reads the difference over the steps it makes.
#include <cstdint>

namespace vrqhost {

struct WorkCounts {
    uint64_t plugReads = 0;     // plug values resolved, each connection followed included
    uint64_t elementsRead = 0;  // points, point numbers and weights a geometry or weight query hands out
    uint64_t listSteps = 0;     // items an ordered list passes over in a search, a walk or a move
};

inline WorkCounts& workCounts() {
    static WorkCounts counts;
    return counts;
}

}  // namespace vrqhost
