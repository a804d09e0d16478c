#pragma once
// One named index set of a polygon mesh: a value per polygon corner, in corner order,
// -1 where the corner has none.
#include <string>
#include <vector>

#include <MString.h>

namespace VRQ {

struct IndexSet {
    explicit IndexSet(const MString& setName) : name(setName.asChar()) {}
    std::string name;
    std::vector<int> indices;
};

} // namespace VRQ
