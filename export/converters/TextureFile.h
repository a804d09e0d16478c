#pragma once
// The texture side file: one record per file texture of the registry's image textures,
// in their order, with its id, sizes, path, name and pixels. Little-endian throughout.
#include <cstdio>
#include <string>

#include <MImage.h>

#include "VRQ/ReplacingFile.h"

namespace VRQ {

// Whether an export writes a side file: the registry holds image textures.
bool HasTextureFile();
// Writes the side file's records into file, opened by the caller beside path and renamed
// by it with the rest of its export. False, with an error naming path and the reason
// shown, when a write fails or a field cannot hold its value.
bool WriteTextureFile(XReplacingFile& file, const std::string& path);
// Writes the side file at path; true when there is nothing to write (no file is made).
bool WriteTextureFile(const std::string& path);

// The image part of one record whose id is written already: size byte, pixel code,
// path, name and pixels, resized to power-of-two sides when needed. False when a write
// failed (errno says why).
bool WriteTextureImage(FILE* file, MImage& image, const std::string& path, const std::string& name);

// The largest power of two not above size, held to 2..4096.
unsigned FloorPowerOfTwo(unsigned size);

} // namespace VRQ
