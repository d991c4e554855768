// The single translation unit that compiles the stb image decoder and encoder.
#include "engine/render/stb_decode.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_MAX_DIMENSIONS engine::MaxImageSide
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <climits>

namespace engine {

Image stbDecode(const uint8_t* data, size_t size, std::string* error)
{
    if (size > size_t(INT_MAX)) {
        if (error) *error = "the file is too large";
        return {};
    }
    int w = 0, h = 0, n = 0;
    // The size as the decoder's own header reader finds it, without decoding.
    if (stbi_info_from_memory(data, int(size), &w, &h, &n) && !sizeWithinBounds(uint64_t(w), uint64_t(h), error))
        return {};
    stbi_uc* px = stbi_load_from_memory(data, int(size), &w, &h, &n, 4);
    if (!px) {
        // The decoder leaves some failures without a reason.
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

} // namespace engine
