#pragma once
// Work the stand-in has done since the scene was made, for tests that guard how often an
// export makes it resolve the same data; they say nothing of time.
#include <cstdint>

namespace vrqhost {

struct WorkCounts {
    std::uint64_t pointResolutions = 0;  // a shape's points gathered from its attributes
    std::uint64_t meshResolutions = 0;   // a mesh's polygons and sets gathered and checked
    std::uint64_t nameLookups = 0;       // an attribute found by its name, a plug by its path text
};

}  // namespace vrqhost
