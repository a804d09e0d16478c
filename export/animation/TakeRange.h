#pragma once
// What takes and cycles share: the frames they sample and the name they carry.
#include <string>

namespace VRQ {

struct FrameRange {
    float start = 0;
    float end = 0;
    bool resampled = false;  // the requested end lay between frames and was moved up
    // The frames sampled: the whole parts of start and end, both included.
    int First() const { return static_cast<int>(start); }
    int Last() const { return static_cast<int>(end); }
    long long Frames() const { return static_cast<long long>(Last()) - First() + 1; }
};

// The host's playback range under -timeline, otherwise -start to -end in order; an end
// more than a thousandth past a whole frame goes up to the next one. False, after showing
// an error, when a bound is no number or lies beyond the frames an int can count.
bool AnimationRange(FrameRange& range);
// The notice for a range whose end was moved up.
void WarnResampled();

// The take's or cycle's name from a scene path: the file name without its last
// extension, each whitespace character as '_'; "untitled" when that leaves nothing.
std::string TakeName(const std::string& path);

} // namespace VRQ
