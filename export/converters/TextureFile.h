#pragma once
#include <string>

namespace VRQ {

// Writes the texture side file of the registry's image textures.
bool WriteTextureFile(const std::string& path);

} // namespace VRQ
