/*
 * Writes the binary side file of an export's image textures: a 16-bit record count, then one
 * record per texture that is not layered. The overload taking a path checks the registry, opens
 * the replacing file, lets the other overload fill it and commits only if that succeeds. All
 * fields go through one ByteWriter, which remembers the first failed write, so the record code
 * need not test each call; Finish then flushes and gives the verdict. An image that cannot be read
 * or resized still gets a record, without pixels, while a failed node lookup or an oversized field
 * ends the whole file.
 */
#include "TextureFile.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <vector>

#include <MFnDependencyNode.h>
#include <MObjectArray.h>
#include <MPlug.h>

#include "HostStatus.h"
#include "NodeRegistry.h"
#include "OutputFailure.h"
#include "Text.h"
#include "VRQ/TextureData.h"

namespace VRQ {

namespace {

// Both limits are powers of two, which FloorPowerOfTwo relies on. The upper one has the exponent
// 12, so either side's exponent fits the four bits it gets in the size byte.
constexpr unsigned kSmallestSide = 2;
constexpr unsigned kLargestSide = 4096;
constexpr size_t kLargestField = 0xFFFF;

// Every field of the side file goes through here: little-endian, no per-byte writes
// for pixel data. The first failed write is kept with its reason; later ones are skipped.
class ByteWriter {
public:
    explicit ByteWriter(FILE* out) : out(out) {}
    void U8(uint8_t v) { Bytes(&v, 1); }
    void U16(uint16_t v) {
        const unsigned char bytes[2] = {static_cast<unsigned char>(v & 0xFF), static_cast<unsigned char>(v >> 8)};
        Bytes(bytes, 2);
    }
    void Bytes(const unsigned char* data, size_t size) {
        if (failed || size == 0) return;
        if (std::fwrite(data, 1, size, out) != size) Fail();
    }
    // A 16-bit length and the text; the caller has checked that the length fits.
    void Text(const std::string& text) {
        U16(static_cast<uint16_t>(text.size()));
        Bytes(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    }
    // The tail of a record without pixels: 0 in place of size byte and pixel code.
    void NoImage(const std::string& path, const std::string& name) {
        U16(0);
        Text(path);
        Text(name);
    }
    // Everything written reached the file; errno is restored to the first failure's.
    bool Finish() {
        // fwrite may only have filled the stream's buffer, so a full disk can show up as late as
        // this flush.
        if (!failed && std::fflush(out) != 0) Fail();
        if (failed) errno = error;
        return !failed;
    }
    bool Good() const { return !failed; }

private:
    void Fail() {
        failed = true;
        // Taken at once, because a later library call may change errno before Finish is reached.
        error = errno;
    }
    FILE* out;
    bool failed = false;
    int error = 0;
};

bool UnwritableFile(const std::string& path, const std::string& reason) {
    MGlobal::displayError(MString("Unable to write texture file ") + path.c_str() + ": " + reason.c_str());
    return false;
}

// A texture the record is written for without pixels: why, with the node and the path.
void WarnUnusableImage(const std::string& name, const std::string& path, const MStatus& status) {
    MGlobal::displayWarning(MString("Texture ") + name.c_str() + ": image \"" + path.c_str() + "\" cannot be used (" +
                            status.errorString() + "); its record has no pixels");
}

bool IsPowerOfTwoSide(unsigned v) {
    // A power of two has a single bit set, which v & (v - 1) clears: 256 & 255 is 0, but 300 & 299
    // is 296.
    return v >= kSmallestSide && v <= kLargestSide && (v & (v - 1)) == 0;
}

bool IsOpaque(const unsigned char* pixels, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (pixels[i * 4 + 3] != 255) return false;
    return true;
}

// The fields that hold a 16-bit value: an error names the one that does not fit.
bool FitsField(size_t value, const char* what, const std::string& name) {
    if (value <= kLargestField) return true;
    MGlobal::displayError(MString("Texture file cannot hold the ") + what + " of " + name.c_str() +
                          " (more than 65535)");
    return false;
}

bool IsLayered(const MObject& node) {
    return node.hasFn(MFn::kLayeredTexture);
}

} // namespace

unsigned FloorPowerOfTwo(unsigned size) {
    // Capping first also keeps the doubling below from overflowing. 300 gives 256, while 0 and 1
    // give 2, the one case where the result is above size.
    if (size >= kLargestSide) return kLargestSide;
    unsigned power = kSmallestSide;
    while (power * 2 <= size) power *= 2;
    return power;
}

namespace {

// Writes everything after the id. Nothing is put out before the size byte, so a failed size query,
// a failed resize or missing pixels can still fall back to NoImage and leave a complete record.
void WriteImageRecord(ByteWriter& out, MImage& image, const std::string& path, const std::string& name) {
    unsigned width = 0, height = 0;
    if (Failed(image.getSize(width, height))) return out.NoImage(path, name);
    const unsigned newWidth = IsPowerOfTwoSide(width) ? width : FloorPowerOfTwo(width);
    const unsigned newHeight = IsPowerOfTwoSide(height) ? height : FloorPowerOfTwo(height);
    if (newWidth != width || newHeight != height) {
        if (width > kLargestSide || height > kLargestSide)
            MGlobal::displayWarning(MString("Texture ") + name.c_str() + ": image \"" + path.c_str() + "\" is " +
                                    Format("%u x %u, larger than %u: scaled down to (%u,%u)", width, height,
                                           kLargestSide, newWidth, newHeight)
                                        .c_str());
        else
            std::cerr << "Warning image not power of 2. Resizing to (" << newWidth << "," << newHeight << ")"
                      << std::endl;
        // The last argument turns off keeping the aspect ratio, since each side is rounded on its
        // own: 5000 x 300 becomes 4096 x 256.
        if (Failed(image.resize(static_cast<int>(newWidth), static_cast<int>(newHeight), false)))
            return out.NoImage(path, name);
        width = newWidth;
        height = newHeight;
    }
    const unsigned char* pixels = image.pixels();
    if (!pixels) return out.NoImage(path, name);
    const size_t count = static_cast<size_t>(width) * height;
    const bool opaque = IsOpaque(pixels, count);
    // The width's exponent is in the low four bits, the height's in the high four: 256 x 128 gives
    // 8 | 7 << 4, which is 0x78. Sides are at least 2 here, so the byte cannot be mistaken for the
    // 0 that NoImage writes.
    out.U8(static_cast<uint8_t>(Log2OfPowerOfTwo(width) | (Log2OfPowerOfTwo(height) << 4)));
    out.U8(opaque ? 2 : 3);
    out.Text(path);
    out.Text(name);
    if (!opaque) return out.Bytes(pixels, count * 4);
    std::vector<unsigned char> rgb(count * 3);
    for (size_t i = 0; i < count; ++i) {
        rgb[i * 3] = pixels[i * 4];
        rgb[i * 3 + 1] = pixels[i * 4 + 1];
        rgb[i * 3 + 2] = pixels[i * 4 + 2];
    }
    out.Bytes(rgb.data(), rgb.size());
}

} // namespace

bool WriteTextureImage(FILE* file, MImage& image, const std::string& path, const std::string& name) {
    ByteWriter out(file);
    WriteImageRecord(out, image, path, name);
    return out.Good();
}

// Layered textures are not filtered out here, so a list of nothing else still leads to a file,
// with a record count of 0.
bool HasTextureFile() {
    const NodeRegistry* registry = NodeRegistry::Instance();
    MObjectArray textures;
    return registry && registry->GetImageTextures(textures) && textures.length() > 0;
}

bool WriteTextureFile(XReplacingFile& file, const std::string& path) {
    const NodeRegistry* registry = NodeRegistry::Instance();
    MObjectArray textures;
    // Without a registry the list stays empty, and the loop that uses registry unchecked does not
    // run.
    if (registry) registry->GetImageTextures(textures);
    size_t count = 0;
    for (const MObject& node : textures.items())
        if (!IsLayered(node)) ++count;
    if (!FitsField(count, "record count", path)) return false;

    ByteWriter out(file.File());
    out.U16(static_cast<uint16_t>(count));
    for (const MObject& node : textures.items()) {
        if (IsLayered(node)) continue;
        MStatus status;
        MFnDependencyNode fn(node, &status);
        if (Failed(status)) return false;
        const std::string name = fn.name().asChar();
        const MPlug plug = fn.findPlug("ftn", &status);
        if (Failed(status)) return false;
        MString fileName;
        if (Failed(plug.getValue(fileName))) return false;
        const std::string imagePath = fileName.asChar();
        const int id = registry->IdOfNode(node);
        // Checked before the record's first byte, because Text cuts the length to 16 bits: a path
        // of 65536 bytes would be announced as 0 long.
        if (!FitsField(static_cast<size_t>(id < 0 ? 0 : id), "data id", name) ||
            !FitsField(imagePath.size(), "path length", name) || !FitsField(name.size(), "name length", name))
            return false;
        out.U16(static_cast<uint16_t>(id));
        MImage image;
        // Eight-bit channels are requested because WriteImageRecord counts on four bytes per
        // pixel.
        const MStatus read = image.readFromTextureNode(node, MImage::kByte);
        if (read) {
            WriteImageRecord(out, image, imagePath, name);
        } else {
            WarnUnusableImage(name, imagePath, read);
            out.NoImage(imagePath, name);
        }
        // An image's pixels are not held past its record.
        image.release();
        if (!out.Good()) break;
    }
    if (!out.Finish()) return UnwritableFile(path, std::strerror(errno));
    return true;
}

bool WriteTextureFile(const std::string& path) {
    if (!HasTextureFile()) return true;
    XReplacingFile file(path);
    if (!file.File()) return UnwritableFile(path, OpenFailureReason(file));
    if (!WriteTextureFile(file, path)) return false;
    if (!file.Commit()) return UnwritableFile(path, file.Reason());
    return true;
}

} // namespace VRQ
