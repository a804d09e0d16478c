#pragma once
// Requested animation takes.
#include <vector>

#include <MSelectionList.h>
#include <MString.h>
#include <MTime.h>

namespace VRQ {

struct TakeRequest {
    MString name;
    MTime start;
    MTime end;
    MSelectionList nodes;
};

extern std::vector<TakeRequest> TakeRequests;

// The take an export adds under -anim: the open scene's path over the playback range,
// or over -start to -end when -timeline is not set.
TakeRequest DefaultTake();

} // namespace VRQ
