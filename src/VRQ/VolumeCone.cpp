#include "VolumeCone.h"

namespace VRQ {

XVolumeCone::XVolumeCone(XModel* model) : XNode(model) {}

} // namespace VRQ
