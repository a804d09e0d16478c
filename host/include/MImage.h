#pragma once
// An image in memory, read from the file a file texture names. Pixels are 8-bit red,
// green, blue, alpha, rows in the decoder's order (the file's first row first).
#include <cstdlib>
#include <memory>

#include "MObject.h"
#include "MStatus.h"

class MImage {
public:
    enum MPixelType { kUnknown = 0, kByte = 1, kFloat = 2 };

    // Reads the file named by the node's "ftn"; kByte is the only pixel type offered. A
    // failure's text says why ("no such file or directory", "is a folder", "is no image").
    MStatus readFromTextureNode(const MObject& node, MPixelType type = kByte);
    MStatus getSize(unsigned int& width, unsigned int& height) const;
    // Resamples to exactly width x height; the aspect ratio is never kept here.
    MStatus resize(int width, int height, bool preserveAspectRatio = true);
    // width x height x 4 bytes, or null without an image.
    unsigned char* pixels() const;
    MStatus release();

    // The largest side the stand-in decodes; larger files are refused before decoding.
    static constexpr int kMaxSide = 16384;

private:
    // The decoder's own buffer is kept: a copy would double the peak for a large image.
    std::unique_ptr<unsigned char, void (*)(void*)> data_{nullptr, &std::free};
    unsigned width_ = 0, height_ = 0;
};
