#pragma once
#include <MObject.h>

namespace VRQ {

// The data id of the material feeding a shading group's surfaceShader, or 0.
int MaterialIdOfShadingGroup(const MObject& shadingGroup);
// The data id of the material of the first shading group a shape feeds that has one, or 0.
int MaterialIdOfShape(const MObject& shape);

} // namespace VRQ
