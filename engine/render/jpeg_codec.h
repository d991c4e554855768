#pragma once

#include "engine/render/image.h"

#include <cstddef>
#include <cstdint>
#include <string>

// JPEG pictures in and out. The build picks the codec: libjpeg-turbo where there is one
// (jpeg/libjpeg_turbo/: a SIMD encoder, a decoder made for untrusted input), stb's otherwise
// (jpeg/stb/: the browser build).
namespace engine::jpeg {

// The quality pictures are written at.
inline constexpr int kQuality = 92;

// True when the data starts like a JPEG file: its start-of-image marker, after any fill bytes.
inline bool looksLikeJpeg(const uint8_t* data, size_t size)
{
    size_t i = 0;
    while (i < size && data[i] == 0xFF) ++i;
    return i > 0 && i < size && data[i] == 0xD8;
}

// RGBA pixels of JPEG data; empty with a reason when it cannot be decoded or its size is beyond
// sizeWithinBounds.
Image decode(const uint8_t* data, size_t size, std::string* error);
// Appends the picture as JPEG at kQuality (alpha dropped) to `out`; false when it cannot.
bool encode(const Image& img, std::string& out);

} // namespace engine::jpeg
