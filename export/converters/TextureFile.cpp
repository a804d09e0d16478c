#include "TextureFile.h"

namespace VRQ {

// The texture export is not built yet and the registry collects no image textures, so
// there is no side file to write.
bool WriteTextureFile(const std::string&) {
    return true;
}

} // namespace VRQ
