#include "Material.h"

namespace VRQ {

XMaterial::XMaterial(XModel* model) : XNode(model) {}

} // namespace VRQ
