#include "engine/render/image.h"

#include "engine/render/jpeg_check.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace engine {

namespace {

std::string lowerExtension(const std::string& path)
{
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext;
}

} // namespace

Image Image::load(const std::string& path, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "file not found";
        return {};
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decode(bytes.data(), bytes.size(), error);
}

Image Image::decode(const uint8_t* data, size_t size, std::string* error)
{
    int w = 0, h = 0, n = 0;
    if (size > size_t(INT_MAX)) {
        if (error) *error = "the file is too large";
        return {};
    }
    if (!jpegTablesFit(data, size)) {
        if (error) *error = "the picture is damaged (a JPEG table is too long)";
        return {};
    }
    // A damaged header can claim any size: the decoder refuses more than MaxImageSide a side
    // (STBI_MAX_DIMENSIONS) before it allocates the pixels.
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

Image::Coverage Image::coverage() const
{
    Coverage c;
    if (empty()) return c;
    int x0 = width, x1 = -1, y0 = height, y1 = -1;
    bool opaque = true;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = at(0, y);
        int first = -1, last = -1;
        for (int x = 0; x < width; ++x) {
            uint8_t a = row[size_t(x) * 4 + 3];
            opaque = opaque && a == 255;
            if (a == 0) continue;
            if (first < 0) first = x;
            last = x;
        }
        if (first < 0) continue;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        y0 = std::min(y0, y);
        y1 = y;
    }
    c.opaque = opaque;
    if (x1 >= 0) c = {x0, y0, x1 - x0 + 1, y1 - y0 + 1, opaque};
    return c;
}

void Image::premultiply()
{
    if (premultiplied) return;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        unsigned a = pixels[i + 3];
        for (int c = 0; c < 3; ++c) pixels[i + c] = uint8_t((pixels[i + c] * a + 127) / 255);
    }
    premultiplied = true;
}

void Image::unpremultiply()
{
    if (!premultiplied) return;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        unsigned a = pixels[i + 3];
        if (a == 0 || a == 255) continue;
        for (int c = 0; c < 3; ++c) pixels[i + c] = uint8_t(std::min(255u, (pixels[i + c] * 255 + a / 2) / a));
    }
    premultiplied = false;
}

void Image::flipVertically()
{
    size_t row = size_t(width) * 4;
    std::vector<uint8_t> tmp(row);
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = &pixels[size_t(y) * row];
        uint8_t* b = &pixels[size_t(height - 1 - y) * row];
        std::copy(a, a + row, tmp.data());
        std::copy(b, b + row, a);
        std::copy(tmp.data(), tmp.data() + row, b);
    }
}

bool Image::save(const std::string& path, std::string* error) const
{
    if (empty()) {
        if (error) *error = "the image is empty";
        return false;
    }
    std::string ext = lowerExtension(path);
    // Encoded in memory and written here: the encoder's own file writing ignores a full disk.
    std::string encoded;
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
    };
    int ok = 0;
    if (ext == ".png") {
        ok = stbi_write_png_to_func(append, &encoded, width, height, 4, pixels.data(), width * 4);
    } else if (ext == ".jpg" || ext == ".jpeg") {
        std::vector<uint8_t> rgb(size_t(width) * size_t(height) * 3);
        for (size_t i = 0, j = 0; i < pixels.size(); i += 4, j += 3) std::copy(&pixels[i], &pixels[i] + 3, &rgb[j]);
        ok = stbi_write_jpg_to_func(append, &encoded, width, height, 3, rgb.data(), 92);
    } else {
        if (error) *error = "unknown picture type (use .png or .jpg)";
        return false;
    }
    if (!ok) {
        if (error) *error = "the picture cannot be encoded";
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(encoded.data(), std::streamsize(encoded.size()));
    // A full disk shows only when the buffer goes out on close.
    out.close();
    if (!out) {
        if (error) *error = std::string("cannot write the file: ") + std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace engine
