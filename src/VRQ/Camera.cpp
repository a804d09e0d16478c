#include "Camera.h"

namespace VRQ {

XCamera::XCamera(XModel* model) : XNode(model) {}

} // namespace VRQ
