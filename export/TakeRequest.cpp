/*
 * Holds the shared list of requested takes and builds a default take from the options' range or
 * the playback range.
 */
#include "TakeRequest.h"

#include <utility>

#include <MAnimControl.h>
#include <MFileIO.h>

#include "ExportOptions.h"

namespace VRQ {

std::vector<TakeRequest> TakeRequests;

TakeRequest DefaultTake() {
    TakeRequest take;
    take.name = MFileIO::currentFile();
    if (CurrentOptions && !CurrentOptions->timeline) {
        take.start = MTime(CurrentOptions->start, MTime::uiUnit());
        take.end = MTime(CurrentOptions->end, MTime::uiUnit());
        // A reversed range such as 40 to 10 becomes 10 to 40.
        if (take.start > take.end) std::swap(take.start, take.end);
    } else {
        take.start = MAnimControl::minTime();
        take.end = MAnimControl::maxTime();
    }
    return take;
}

} // namespace VRQ
