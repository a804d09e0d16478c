/*
 * An environment map with a single texture slot, slot 0, which the constructor sizes and both the
 * field description and SetImage use.
 */
#include "SphereMap.h"

#include "TexPlacement2D.h"

namespace VRQ {

XSphereMap::XSphereMap(XModel* model) : XNode(model) { SizeTextureIds(1); }

bool XSphereMap::DescribeFields(XFields& f) {
    return XEnvMap::DescribeFields(f) &&
           (f.IsBinary() || (DescribeTextureId(f, "image", 0) && f.Line("placement", PlacementId())));
}

bool XSphereMap::SetImage(XBase* node) { return SetTexture2D(NodeCast<XTexPlacement2D>(node), 0); }

} // namespace VRQ
