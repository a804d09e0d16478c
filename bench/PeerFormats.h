#pragma once
// The benchmark mesh in the formats other libraries read: OBJ text, binary PLY
// and binary glTF (triangulated, since glTF holds no quads).
#include <string>

#include "MeshScene.h"

namespace VRQBench {

bool WriteObj(const GridMesh& grid, const std::string& path);
bool WritePly(const GridMesh& grid, const std::string& path);
bool WriteGlb(const GridMesh& grid, const std::string& path);

} // namespace VRQBench
