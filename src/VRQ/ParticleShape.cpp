#include "ParticleShape.h"

namespace VRQ {

XParticleShape::XParticleShape(XModel* model) : XNode(model) {}

} // namespace VRQ
