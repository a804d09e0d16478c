/*
 * Only hands the model on; the rest is inherited through XBone.
 */
#include "TexPlacement3D.h"

namespace VRQ {

XTexPlacement3D::XTexPlacement3D(XModel* model) : XNode(model) {}

} // namespace VRQ
