#include "AnimationWriters.h"

#include "ChunkWriter.h"

namespace VRQ {

// The take writers are not built yet: takes write no chunk.
bool WriteAnimationTake(ChunkWriter&, const TakeRequest&) {
    return true;
}

bool ChunkWriter::WriteAnimCycle(const TakeRequest&) {
    return true;
}

} // namespace VRQ
