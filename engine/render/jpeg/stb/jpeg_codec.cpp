#include "engine/render/jpeg_codec.h"

#include "engine/render/jpeg_check.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <climits>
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
    if (size > size_t(INT_MAX)) {
        if (error) *error = "the file is too large";
        return {};
    }
    if (!jpegTablesFit(data, size)) {
        if (error) *error = "the picture is damaged (a JPEG table is too long)";
        return {};
    }
    int w = 0, h = 0, n = 0;
    // The decoder refuses more than MaxImageSide a side (STBI_MAX_DIMENSIONS) before it allocates.
    stbi_uc* px = stbi_load_from_memory(data, int(size), &w, &h, &n, 4);
    if (!px) {
        const char* reason = stbi_failure_reason();
        if (error) *error = reason && *reason ? reason : "the picture cannot be decoded";
        return {};
    }
    Image img;
    img.width = w;
    img.height = h;
    img.pixels.assign(px, px + size_t(w) * size_t(h) * 4);
    stbi_image_free(px);
    return img;
}

bool encode(const Image& img, std::string& out)
{
    std::vector<uint8_t> rgb(size_t(img.width) * size_t(img.height) * 3);
    for (size_t i = 0, j = 0; i < img.pixels.size(); i += 4, j += 3) std::copy(&img.pixels[i], &img.pixels[i] + 3, &rgb[j]);
    return stbi_write_jpg_to_func(appendBytes, &out, img.width, img.height, 3, rgb.data(), kQuality) != 0;
}

} // namespace engine::jpeg
