#pragma once
// Animation takes and the older animation cycles, written once per requested take.
namespace VRQ {

class ChunkWriter;
struct TakeRequest;

bool WriteAnimationTake(ChunkWriter& writer, const TakeRequest& take);
// Frames per second of the host's current UI time unit; 0 for a unit without a rate.
int FramesPerSecond();

} // namespace VRQ
