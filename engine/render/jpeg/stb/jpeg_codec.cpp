/*
 * Reads and writes JPEG through stb, checking the Huffman tables before decoding and gathering the
 * encoder's output in the caller's string.
 */
#include "engine/render/jpeg_codec.h"

#include "engine/render/jpeg_check.h"
#include "engine/render/stb_decode.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <vector>

namespace engine::jpeg {

namespace {
void appendBytes(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
}
} // namespace

Image decode(const uint8_t* data, size_t size, std::string* error)
{
    if (!jpegTablesFit(data, size)) {
        if (error) *error = "the picture is damaged (a JPEG table is too long)";
        return {};
    }
    return stbDecode(data, size, error);
}

bool encode(const Image& img, std::string& out)
{
    // Packs RGBA into RGB, reading four bytes and writing three for each pixel: two pixels go from
    // 8 bytes to 6.
    std::vector<uint8_t> rgb(size_t(img.width) * size_t(img.height) * 3);
    for (size_t i = 0, j = 0; i < img.pixels.size(); i += 4, j += 3)
        std::copy(&img.pixels[i], &img.pixels[i] + 3, &rgb[j]);
    return stbi_write_jpg_to_func(appendBytes, &out, img.width, img.height, 3, rgb.data(), kQuality) != 0;
}

} // namespace engine::jpeg
