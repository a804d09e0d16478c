#pragma once
// A shape's construction history in the stand-in: the geometry filters feeding its
// inGeometry (primitives make no history nodes). `delete -ch` bakes what they show into the
// shape's own points and deletes them with their sets.
#include <vector>

#include "../core/Core.h"

namespace vrqhost {
namespace mel {

// Checks every shape first, then bakes and deletes; fails naming a filter that also deforms
// another shape.
MStatus deleteHistory(const char* command, const std::vector<NodePtr>& objects);

}  // namespace mel
}  // namespace vrqhost
