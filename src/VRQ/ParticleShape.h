#pragma once
// XParticleShape: type "particleShape", id 40, chunk keyword "PARTICLE".
#include "Geometry.h"

namespace VRQ {

class XParticleShape : public XNode<XGeometry, 40> {
public:
    explicit XParticleShape(XModel* model);
};

} // namespace VRQ
