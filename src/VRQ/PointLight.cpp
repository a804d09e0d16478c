/*
 * Hands the model to the extended light base and adds no fields.
 */
#include "PointLight.h"

namespace VRQ {

XPointLight::XPointLight(XModel* model) : XNode(model) {}

} // namespace VRQ
