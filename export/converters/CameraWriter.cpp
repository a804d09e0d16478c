// Perspective cameras: aspect, clipping planes under the z export scale, and the two
// fields of view. Orthographic cameras have no chunk.
#include <MFnCamera.h>

#include "ChunkFrame.h"
#include "ChunkWriter.h"
#include "HostStatus.h"

namespace VRQ {

bool ChunkWriter::WriteCamera(const MObject& node) {
    MStatus status;
    MFnCamera camera(node, &status);
    if (Failed(status)) return false;
    MDagPath path;
    camera.getPath(path);
    const MFloatVector scale = WorldScale(path);
    const bool ortho = camera.isOrtho(&status);
    if (Failed(status)) return false;
    if (ortho) return true;
    if (!WriteChunkOpen(*this, node, "CAMERA")) return false;
    using Query = double (MFnCamera::*)(MStatus*) const;
    const struct {
        const char* key;
        Query query;
        float multiplier;
    } kLines[] = {{"aspect", &MFnCamera::aspectRatio, 1.0f},
                  {"near", &MFnCamera::nearClippingPlane, scale.z},
                  {"far", &MFnCamera::farClippingPlane, scale.z},
                  // The keys say "aspect"; the values are the angles of view in radians.
                  {"horiz_aspect", &MFnCamera::horizontalFieldOfView, 1.0f},
                  {"vert_aspect", &MFnCamera::verticalFieldOfView, 1.0f}};
    for (const auto& line : kLines) {
        const double value = (camera.*line.query)(&status);
        if (Failed(status)) return false;
        WriteFloatValue(line.key, static_cast<float>(value) * line.multiplier);
    }
    return WriteChunkClose(*this, node);
}

} // namespace VRQ
