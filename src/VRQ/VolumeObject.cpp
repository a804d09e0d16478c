/*
 * Passes the model on; the class has no state to set up.
 */
#include "VolumeObject.h"

namespace VRQ {

XVolumeObject::XVolumeObject(XModel* model) : XNode(model) {}

} // namespace VRQ
