#pragma once
// The texture side file: one record per file texture of the registry's image textures,
// in their order, with its id, sizes, path, name and pixels. Little-endian throughout.
#include <ostream>
#include <string>

#include <MImage.h>

namespace VRQ {

// Writes the side file; true when there is nothing to write (no file is made). False,
// with an error shown, when the file cannot be made or a field cannot hold its value.
bool WriteTextureFile(const std::string& path);

// The image part of one record whose id is written already: size byte, pixel code,
// path, name and pixels, resized to power-of-two sides when needed.
void WriteTextureImage(std::ostream& file, MImage& image, const std::string& path, const std::string& name);

// The largest power of two not above size, held to 2..4096.
unsigned FloorPowerOfTwo(unsigned size);

} // namespace VRQ
