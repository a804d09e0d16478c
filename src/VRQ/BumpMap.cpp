/*
 * Reserves one texture slot and adds the bump depth to the texture's fields; the non-binary form
 * then adds slot 0's id.
 */
#include "BumpMap.h"

namespace VRQ {

XBumpMap::XBumpMap(XModel* model) : XNode(model) { SizeTextureIds(1); }

bool XBumpMap::DescribeFields(XFields& f) {
    if (!XTexture::DescribeFields(f)) return false;
    if (f.IsBinary()) return f.Value(m_bumpDepth);
    return f.Line("bump_depth", m_bumpDepth) && DescribeTextureId(f, "texture_id", 0);
}

} // namespace VRQ
