#pragma once
// Animation takes and the older animation cycles, written once per requested take.
#include <cstddef>
#include <ostream>

namespace VRQ {

class ChunkWriter;
struct TakeRequest;
struct TransformSample;

// Writes nothing when no transform is registered or the range cannot be sampled; always
// true.
bool WriteAnimationTake(ChunkWriter& writer, const TakeRequest& take);
// One BONE_ANIM frame line: rotation x y z w, translation, scale; `times` times over.
std::ostream& WriteBoneAnimSample(std::ostream& out, const TransformSample& sample, size_t times = 1);
// Frames per second of the host's current UI time unit; 0 for a unit without a rate.
int FramesPerSecond();

} // namespace VRQ
