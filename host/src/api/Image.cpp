// The stand-in's image: decoding and resampling by the system's image library.
#include <MFnDependencyNode.h>
#include <MImage.h>
#include <MPlug.h>
#include <MString.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <stb_image.h>
#include <stb_image_resize.h>

namespace {

// Why a path names no file the decoder could open; empty when it names a regular file.
// A pipe or a device is never opened: reading one could block for ever.
std::string UnopenableReason(const std::string& path) {
    if (path.empty()) return "no file is named";
    struct stat info;
    // stat follows links, so a link to a regular file is accepted. errno is read at once, before
    // another call can change it.
    if (stat(path.c_str(), &info) != 0) return std::strerror(errno);
    if (S_ISDIR(info.st_mode)) return "is a folder";
    if (!S_ISREG(info.st_mode)) return "is not a regular file";
    return std::string();
}

MStatus Refused(const std::string& reason) {
    return MStatus(MStatus::kFailure, reason);
}

}  // namespace

MStatus MImage::readFromTextureNode(const MObject& node, MPixelType type) {
    // Dropping the old image first means every failure below leaves the object empty, not holding
    // the previous picture.
    release();
    if (type != kByte) return MStatus(MStatus::kNotImplemented, "only 8-bit images are read");
    MStatus status;
    MFnDependencyNode fn(node, &status);
    if (!status) return status;
    MPlug plug = fn.findPlug("ftn", &status);
    if (!status) return status;
    MString path;
    status = plug.getValue(path);
    if (!status) return status;
    // Has to come before any stbi call, since those open the path.
    const std::string unopenable = UnopenableReason(path.str());
    if (!unopenable.empty()) return Refused(unopenable);
    int w = 0, h = 0, channels = 0;
    // The header alone first, so a file cannot demand a buffer its sides do not allow.
    if (!stbi_info(path.asChar(), &w, &h, &channels))
        return Refused(std::string("is no image the decoder reads (") + stbi_failure_reason() + ")");
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide)
        return Refused("its sides, " + std::to_string(w) + " x " + std::to_string(h) + ", are above " +
                       std::to_string(kMaxSide));
    // The 4 forces four bytes per pixel whatever the file holds; channels receives the file's own
    // count and is not used for the buffer.
    unsigned char* decoded = stbi_load(path.asChar(), &w, &h, &channels, 4);
    if (!decoded) return Refused(std::string("cannot be decoded (") + stbi_failure_reason() + ")");
    // The deleter is replaced along with the pointer, because resize() installs a buffer that is
    // freed differently.
    data_ = decltype(data_)(decoded, &stbi_image_free);
    width_ = static_cast<unsigned>(w);
    height_ = static_cast<unsigned>(h);
    return MStatus::kSuccess;
}

MStatus MImage::getSize(unsigned int& width, unsigned int& height) const {
    if (!data_) return MStatus(MStatus::kFailure, "no image");
    width = width_;
    height = height_;
    return MStatus::kSuccess;
}

MStatus MImage::resize(int width, int height, bool) {
    if (!data_) return MStatus(MStatus::kFailure, "no image");
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return MStatus(MStatus::kInvalidParameter, "invalid image size");
    // Widened to size_t before multiplying, so the byte count is not computed in int.
    decltype(data_) out(
        static_cast<unsigned char*>(std::malloc(static_cast<size_t>(width) * static_cast<size_t>(height) * 4)),
        &std::free);
    if (!out) return MStatus(MStatus::kInsufficientMemory, "no memory for the resized image");
    // A stride of 0 means tightly packed rows, and 4 is the channel count that readFromTextureNode
    // decodes to.
    if (!stbir_resize_uint8(data_.get(), static_cast<int>(width_), static_cast<int>(height_), 0, out.get(), width,
                            height, 0, 4))
        return MStatus(MStatus::kFailure, "cannot resize image");
    // Swapped only after success, so a failed resize keeps the old image and its size. The move
    // brings the new deleter and frees the old buffer with its own.
    data_ = std::move(out);
    width_ = static_cast<unsigned>(width);
    height_ = static_cast<unsigned>(height);
    return MStatus::kSuccess;
}

unsigned char* MImage::pixels() const {
    // Null without an image. The object keeps ownership, and the pointer is valid only until the
    // next read, successful resize or release.
    return data_.get();
}

MStatus MImage::release() {
    data_.reset();
    width_ = height_ = 0;
    return MStatus::kSuccess;
}
