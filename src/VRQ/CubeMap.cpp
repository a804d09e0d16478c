/*
 * Beyond the base class's part, binary carries just the dynamic flag, while text carries the flag,
 * the placement id and, unless dynamic, one texture id per face.
 */
#include "CubeMap.h"

namespace VRQ {

XCubeMap::XCubeMap(XModel* model) : XNode(model) { SizeTextureIds(kFaces); }

bool XCubeMap::DescribeFields(XFields& f) {
    // Indexed by Face, so the keys must keep the enum's order.
    static const char* const kFaceKeys[kFaces] = {"left", "right", "top", "bottom", "front", "back"};
    if (!XEnvMap::DescribeFields(f)) return false;
    if (f.IsBinary()) return f.Value(m_dynamic);
    if (!(f.Line("dynamic", m_dynamic) && f.Line("placement", PlacementId()))) return false;
    if (m_dynamic) return true;
    for (uint32_t face = 0; face < kFaces; ++face)
        if (!DescribeTextureId(f, kFaceKeys[face], face)) return false;
    return true;
}

} // namespace VRQ
