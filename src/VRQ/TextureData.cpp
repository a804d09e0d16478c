/*
 * Converts one texture record between memory and a binary file. Both directions share a four-byte
 * head that packs width and height as exponents of two and the pixel depth as a code; the path,
 * the name and, when the head allows them, the pixel bytes follow in that order. The FILE
 * overloads wrap the handle in an XFileIO and run the same code, so the layout is defined once.
 */
#include "TextureData.h"

#include "Logger.h"

namespace VRQ {

uint8_t Log2OfPowerOfTwo(uint32_t value) {
    uint16_t v = static_cast<uint16_t>(value);
    if (v < 2 || (v & (v - 1)) != 0) return 0;
    uint8_t exponent = 0;
    while (v > 1) {
        v >>= 1;
        ++exponent;
    }
    return exponent;
}

namespace {
struct RecordHead {
    uint16_t id;
    uint8_t size;
    uint8_t pixelCode;
};
static_assert(sizeof(RecordHead) == 4, "texture record head");

RecordHead HeadOf(const XTextureData& t) {
    RecordHead head;
    head.id = static_cast<uint16_t>(t.id);
    // A 256 by 128 image has exponents 8 and 7, so size becomes 0x78.
    head.size = static_cast<uint8_t>(Log2OfPowerOfTwo(static_cast<uint32_t>(t.width)) |
                                     (Log2OfPowerOfTwo(static_cast<uint32_t>(t.height)) << 4));
    head.pixelCode = static_cast<uint8_t>((t.bytesPerPixel - 1) & 3);
    return head;
}

bool HasPixels(const RecordHead& head) {
    // A pixelCode of 0 stands for one byte per pixel, and such a record carries no pixels.
    return (head.size & 0x0F) != 0 && (head.size & 0xF0) != 0 && (head.pixelCode & 3) != 0;
}
} // namespace

uint64_t XTextureData::PixelBytes() const {
    // Widened before multiplying: 32768 by 32768 at 4 bytes is 2^32, one more than 32 bits can
    // hold.
    return static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * static_cast<uint64_t>(bytesPerPixel);
}

bool XTextureData::CarriesPixels() const { return HasPixels(HeadOf(*this)); }

bool XTextureData::Write(XFileIO& io) const {
    RecordHead head = HeadOf(*this);
    io.DoData(&head);
    std::string p = path, n = name;
    io.DoData(p);
    io.DoData(n);
    if (HasPixels(head)) {
        uint64_t bytes = PixelBytes();
        // A record whose buffer is short of its size writes zeros for the rest.
        std::vector<uint8_t> out(pixels);
        out.resize(static_cast<size_t>(bytes), 0);
        io.TransferBytes(out.data(), bytes);
    }
    return true;
}

bool XTextureData::Read(XFileIO& io) {
    RecordHead head;
    if (io.Remaining() < 4 || !io.DoData(&head)) return false;
    id = head.id;
    if (!io.DoData(path) || !io.DoData(name)) return false;
    width = 1 << (head.size & 0x0F);
    height = 1 << ((head.size >> 4) & 0x0F);
    bytesPerPixel = (head.pixelCode & 3) + 1;
    pixels.clear();
    if (HasPixels(head)) {
        uint64_t bytes = PixelBytes();
        // Checked before the resize, so a damaged head cannot ask for gigabytes that the file does
        // not hold.
        if (!io.Holds(bytes, 1)) return false;
        pixels.resize(static_cast<size_t>(bytes));
        if (!io.TransferBytes(pixels.data(), bytes)) return false;
    }
    return true;
}

bool XTextureData::Write(FILE* file) const {
    XFileIO io(file, false);
    return Write(io);
}

bool XTextureData::Read(FILE* file) {
    XFileIO io(file, true);
    return Read(io);
}

} // namespace VRQ
