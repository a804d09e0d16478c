// The stand-in's image: decoding and resampling by the system's image library.
#include <MFnDependencyNode.h>
#include <MImage.h>
#include <MPlug.h>
#include <MString.h>

#include <stb_image.h>
#include <stb_image_resize.h>

MStatus MImage::readFromTextureNode(const MObject& node, MPixelType type) {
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
    int w = 0, h = 0, channels = 0;
    // The header alone first, so a file cannot demand a buffer its sides do not allow.
    if (!stbi_info(path.asChar(), &w, &h, &channels))
        return MStatus(MStatus::kFailure, std::string("cannot read image ") + path.asChar());
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide)
        return MStatus(MStatus::kFailure, std::string("image too large: ") + path.asChar());
    unsigned char* decoded = stbi_load(path.asChar(), &w, &h, &channels, 4);
    if (!decoded) return MStatus(MStatus::kFailure, std::string("cannot decode image ") + path.asChar());
    data_.assign(decoded, decoded + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(decoded);
    width_ = static_cast<unsigned>(w);
    height_ = static_cast<unsigned>(h);
    return MStatus::kSuccess;
}

MStatus MImage::getSize(unsigned int& width, unsigned int& height) const {
    if (data_.empty()) return MStatus(MStatus::kFailure, "no image");
    width = width_;
    height = height_;
    return MStatus::kSuccess;
}

MStatus MImage::resize(int width, int height, bool) {
    if (data_.empty()) return MStatus(MStatus::kFailure, "no image");
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return MStatus(MStatus::kInvalidParameter, "invalid image size");
    std::vector<unsigned char> out(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    if (!stbir_resize_uint8(data_.data(), static_cast<int>(width_), static_cast<int>(height_), 0, out.data(), width,
                            height, 0, 4))
        return MStatus(MStatus::kFailure, "cannot resize image");
    data_.swap(out);
    width_ = static_cast<unsigned>(width);
    height_ = static_cast<unsigned>(height);
    return MStatus::kSuccess;
}

unsigned char* MImage::pixels() const {
    return data_.empty() ? nullptr : const_cast<unsigned char*>(data_.data());
}

MStatus MImage::release() {
    data_.clear();
    data_.shrink_to_fit();
    width_ = height_ = 0;
    return MStatus::kSuccess;
}
