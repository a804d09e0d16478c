#include "TexPlacement3D.h"

namespace VRQ {

XTexPlacement3D::XTexPlacement3D(XModel* model) : XNode(model) {}

void XTexPlacement3D::DoCopy(XBase* source) {
    if (NodeCast<XTexPlacement3D>(source)) XBone::DoCopy(source);
}

} // namespace VRQ
