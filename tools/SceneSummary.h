#pragma once
// One line per kind of node a loaded scene holds.
#include <cstdio>

#include "VRQ/VRQ.h"

namespace VRQTools {

void PrintSummary(const char* path, VRQ::XModel& model, FILE* out);

} // namespace VRQTools
