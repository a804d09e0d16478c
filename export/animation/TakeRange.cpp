/*
 * Settles which frames a take or cycle samples and what name it carries. AnimationRange takes its
 * bounds from the host's timeline or the export options, moves a fractional end up and turns down
 * what an int cannot hold. After a true result callers read First() and Last(), and call
 * WarnResampled themselves when resampled is set.
 */
#include "TakeRange.h"

#include <cmath>
#include <utility>

#include <MAnimControl.h>
#include <MGlobal.h>

#include "ExportOptions.h"
#include "Text.h"

namespace VRQ {

namespace {

// Truncating toward zero is defined only for values an int holds.
bool CountsAsFrame(float value) {
    return std::isfinite(value) && value > -2147483649.0 && value < 2147483648.0;
}

} // namespace

bool AnimationRange(FrameRange& range) {
    const ExportOptions& options = *CurrentOptions;
    if (options.timeline) {
        range.start = static_cast<float>(MAnimControl::minTime().value());
        range.end = static_cast<float>(MAnimControl::maxTime().value());
    } else {
        range.start = options.start;
        range.end = options.end;
        if (range.start > range.end) std::swap(range.start, range.end);
    }
    // fmod keeps the sign of the end: 10.25 leaves 0.25 and goes up to 11, while -2.5 leaves -0.5,
    // stays as it is and later truncates to -2.
    const float fraction = std::fmod(range.end, 1.0f);
    range.resampled = fraction > 0.001;
    if (range.resampled) range.end = range.end - fraction + 1.0f;
    if (CountsAsFrame(range.start) && CountsAsFrame(range.end)) return true;
    MGlobal::displayError(Format("The animation range %g to %g lies outside the frames that can be sampled; "
                                 "no animation is written",
                                 range.start, range.end)
                              .c_str());
    return false;
}

void WarnResampled() {
    MGlobal::displayWarning("The animation range and fps requested do not match the data. Re-sampling is a lossy "
                            "process, so this may introduce minor errors in the VRQ data.");
}

std::string TakeName(const std::string& path) {
    const size_t separator = path.find_last_of("/\\");
    std::string name = separator == std::string::npos ? path : path.substr(separator + 1);
    // The folders are cut off first, so a dot in a folder name does no harm:
    // "scenes.old/shot.v2.ma" gives "shot.v2".
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return name.empty() ? "untitled" : UnderscoreName(name);
}

} // namespace VRQ
