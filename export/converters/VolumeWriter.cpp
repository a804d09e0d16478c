// Volume primitives: one pattern over a table of keyword and sized attributes, each size
// taken through the node's export scale.
#include <MFnDagNode.h>

#include "ChunkFrame.h"
#include "ChunkWriter.h"
#include "HostStatus.h"

namespace VRQ {

namespace {

// How a size follows the export scale.
enum class Axis { kNone, kX, kY, kZ, kMean };

struct VolumeLine {
    const char* key;
    const char* attribute;
    Axis axis;
};

float Multiplier(Axis axis, const MFloatVector& s) {
    switch (axis) {
        case Axis::kX: return s.x;
        case Axis::kY: return s.y;
        case Axis::kZ: return s.z;
        case Axis::kMean: return (s.x + s.y + s.z) / 3.0f;
        case Axis::kNone: break;
    }
    return 1.0f;
}

template <size_t N>
bool WriteVolume(ChunkWriter& w, const MObject& node, const char* keyword, const VolumeLine (&lines)[N]) {
    MStatus status;
    MFnDagNode dag(node, &status);
    if (Failed(status)) return false;
    MDagPath path;
    dag.getPath(path);
    const MFloatVector scale = WorldScale(path);
    dag.name(&status);
    if (Failed(status)) return false;
    if (!WriteChunkOpen(w, node, keyword)) return false;
    // A missing size leaves its line out and the rest goes on.
    for (const VolumeLine& line : lines) w.WritePlugFloat(line.key, node, line.attribute, Multiplier(line.axis, scale));
    return WriteChunkClose(w, node);
}

const VolumeLine kSphere[] = {{"radius", "rd", Axis::kMean}};
const VolumeLine kBox[] = {{"x_size", "szx", Axis::kX}, {"y_size", "szy", Axis::kY}, {"z_size", "szz", Axis::kZ}};
const VolumeLine kCone[] = {{"angle", "ca", Axis::kNone}, {"cap", "cap", Axis::kY}};

} // namespace

bool ChunkWriter::WriteVolumeSphere(const MObject& node) { return WriteVolume(*this, node, "VOLUME_SPHERE", kSphere); }
bool ChunkWriter::WriteVolumeBox(const MObject& node) { return WriteVolume(*this, node, "VOLUME_BOX", kBox); }
bool ChunkWriter::WriteVolumeCone(const MObject& node) { return WriteVolume(*this, node, "VOLUME_CONE", kCone); }

} // namespace VRQ
