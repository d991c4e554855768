#pragma once

#include "engine/base/file_write.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The widest and tallest picture decoded: larger is refused as damaged.
inline constexpr int MaxImageSide = 8192;
// The most pixels a decoded picture may have (64 MiB of RGBA), checked before it is decoded.
inline constexpr uint64_t MaxImagePixels = uint64_t(4096) * 4096;

// True when a picture of that size may be decoded; else false with the reason. Each decoder asks
// with the size its own header reader found, before it allocates the pixels.
bool sizeWithinBounds(uint64_t width, uint64_t height, std::string* error);

// Decoded RGBA8 pixels, first row at the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // width · height · 4 bytes
    bool premultiplied = false;

    bool empty() const { return width <= 0 || height <= 0; }
    const uint8_t* at(int x, int y) const { return &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
    uint8_t* at(int x, int y) { return &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4]; }

    // Decodes a PNG or JPEG file (at most MaxImageSide a side); on failure returns an empty image
    // and sets error.
    static Image load(const std::string& path, std::string* error = nullptr);
    static Image decode(const uint8_t* data, size_t size, std::string* error = nullptr);

    // The smallest rectangle holding every pixel with alpha (x, y, w, h from the top-left), and
    // whether every pixel is opaque.
    struct Coverage {
        int x = 0, y = 0, w = 0, h = 0;
        bool opaque = false;
    };
    Coverage coverage() const;

    void premultiply();
    void unpremultiply();
    void flipVertically();

    // The PNG or JPEG file by the name's ending (JPEG drops alpha) in `bytes`; false and error on
    // failure.
    bool encode(const std::string& path, std::string& bytes, std::string* error = nullptr) const;
    // Writes PNG or JPEG by the name's ending (JPEG drops alpha); false and error on failure.
    // The file at `path` is replaced whole: a reader never sees a partly written picture, and a
    // failed save leaves the earlier file untouched. Nothing but a regular file is replaced (no
    // link is followed), and `role` says which protected files it may not land on.
    bool save(const std::string& path, std::string* error = nullptr, WriteRole role = WriteRole::Own) const;
    // The picture scaled to w × h (bilinear); empty when either is empty.
    Image resized(int w, int h) const;
};

} // namespace engine
