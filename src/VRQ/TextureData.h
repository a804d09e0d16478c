#pragma once
// One texture image record, as kept in the binary file's texture block and in
// the texture side file.
#include <cstdint>
#include <string>
#include <vector>

#include "FileIO.h"

namespace VRQ {

// The exponent of a power of two from 2 to 32768 (taken as 16 bits); 0 otherwise.
uint8_t Log2OfPowerOfTwo(uint32_t value);

class XTextureData {
public:
    bool Write(FILE* file) const;
    bool Read(FILE* file);
    bool Write(XFileIO& io) const;
    // False when the record's head, texts or pixels are not all there.
    bool Read(XFileIO& io);

    std::string name;
    std::string path;
    int32_t id = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t bytesPerPixel = 0;
    std::vector<uint8_t> pixels; // width * height * bytesPerPixel bytes, or empty

    // Whether a record with these fields carries pixels in a file.
    bool CarriesPixels() const;
    uint64_t PixelBytes() const;
};

} // namespace VRQ
