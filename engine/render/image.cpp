/*
 * Turns picture files into RGBA8 pixels and back, with the pixel operations done in between.
 * Loading reads the whole file into memory, and its first bytes pick the decoder; on saving, the
 * ending of the name picks the encoder. A save encodes the whole picture in memory before the file
 * is replaced, so a failed encoding leaves the disk alone. Failures come back as an empty image or
 * false, with the reason in `error` when the caller passed one.
 */
#include "engine/render/image.h"

#include "engine/base/file_access.h"
#include "engine/base/file_write.h"

#include "engine/render/jpeg_codec.h"
#include "engine/render/png_check.h"
#include "engine/render/stb_decode.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <iterator>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

std::string lowerExtension(const std::string& path)
{
    // The dot stays in the result: "Shot.PNG" gives ".png". The cast to unsigned char matters, as
    // tolower is undefined for negative values.
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext;
}

// stb's writer callback: appends the encoded bytes to a std::string.
void appendBytes(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
}

} // namespace

Image Image::load(const std::string& path, std::string* error)
{
    std::string bytes;
    std::string why;
    if (readFile(path, FileKind::Picture, bytes, &why) != ReadFailure::Ok) {
        if (error) *error = why;
        return {};
    }
    return decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), error);
}

Image Image::decode(const uint8_t* data, size_t size, std::string* error)
{
    // stb's own functions take lengths as int, so a size beyond that is refused before it could
    // wrap.
    if (size > size_t(INT_MAX)) {
        if (error) *error = "the file is too large";
        return {};
    }
    if (jpeg::looksLikeJpeg(data, size)) return jpeg::decode(data, size, error);
    static constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The size is tested first, so that the comparison does not read past the end of short data.
    if (size < sizeof kPngSignature || !std::equal(std::begin(kPngSignature), std::end(kPngSignature), data)) {
        if (error) *error = "unknown picture type (PNG and JPEG are read)";
        return {};
    }
    if (!pngChunksFit(data, size)) {
        if (error) *error = "the picture is damaged (a PNG chunk is longer than the file)";
        return {};
    }
    return stbDecode(data, size, error);
}

bool sizeWithinBounds(uint64_t width, uint64_t height, std::string* error)
{
    // Both sides are bounded before they are multiplied, so the product cannot overflow. A picture
    // of 8192 x 2048 just passes, while 8192 x 2049 fails on its pixel count alone.
    if (width <= uint64_t(MaxImageSide) && height <= uint64_t(MaxImageSide) && width * height <= MaxImagePixels)
        return true;
    if (error)
        *error = "the picture is too large (" + std::to_string(width) + " x " + std::to_string(height) + " pixels)";
    return false;
}

Image::Coverage Image::coverage() const
{
    Coverage c;
    if (empty()) return c;
    // The box starts inside out: the first row with alpha sets all four edges, and x1 still at -1
    // afterwards means that no pixel had any.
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
    // Both edges are inclusive, hence the + 1: alpha in columns 1 to 2 of row 3 alone gives x 1, y
    // 3, w 2, h 1. A wholly transparent picture keeps the zero box.
    if (x1 >= 0) c = {x0, y0, x1 - x0 + 1, y1 - y0 + 1, opaque};
    return c;
}

void Image::premultiply()
{
    if (premultiplied) return;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        unsigned a = pixels[i + 3];
        // Adding 127 rounds to the nearest value: 200 at alpha 128 becomes 100, and alpha 255
        // changes nothing.
        for (int c = 0; c < 3; ++c) pixels[i + c] = uint8_t((pixels[i + c] * a + 127) / 255);
    }
    premultiplied = true;
}

void Image::unpremultiply()
{
    if (!premultiplied) return;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        unsigned a = pixels[i + 3];
        // Alpha 0 would divide by zero, and its colour is already lost; at 255 both forms are the
        // same.
        if (a == 0 || a == 255) continue;
        // The way back is not exact: 100 at alpha 128 gives 199, where 200 went in. The cap keeps
        // a colour greater than its alpha from wrapping round in the byte.
        for (int c = 0; c < 3; ++c) pixels[i + c] = uint8_t(std::min(255u, (pixels[i + c] * 255 + a / 2) / a));
    }
    premultiplied = false;
}

void Image::flipVertically()
{
    size_t row = size_t(width) * 4;
    std::vector<uint8_t> tmp(row);
    // Rows are swapped in pairs from the outside in; with an odd height the middle one stays where
    // it is.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = &pixels[size_t(y) * row];
        uint8_t* b = &pixels[size_t(height - 1 - y) * row];
        std::copy(a, a + row, tmp.data());
        std::copy(b, b + row, a);
        std::copy(tmp.data(), tmp.data() + row, b);
    }
}

bool Image::encode(const std::string& path, std::string& bytes, std::string* error) const
{
    if (empty()) {
        if (error) *error = "the image is empty";
        return false;
    }
    std::string ext = lowerExtension(path);
    // The encoders append, so whatever the caller left in the string has to go first.
    bytes.clear();
    bool ok = false;
    if (ext == ".png") {
        ok = stbi_write_png_to_func(appendBytes, &bytes, width, height, 4, pixels.data(), width * 4) != 0;
    } else if (ext == ".jpg" || ext == ".jpeg") {
        ok = jpeg::encode(*this, bytes);
    } else {
        if (error) *error = "unknown picture type (use .png or .jpg)";
        return false;
    }
    if (!ok && error) *error = "the picture cannot be encoded";
    return ok;
}

bool Image::save(const std::string& path, std::string* error, WriteRole role) const
{
    std::string bytes;
    return encode(path, bytes, error) && replaceFile(path, bytes, role, error);
}

Image Image::resized(int w, int h) const
{
    Image out;
    if (empty() || w <= 0 || h <= 0) return out;
    out.width = w;
    out.height = h;
    out.premultiplied = premultiplied;
    out.pixels.resize(size_t(w) * size_t(h) * 4);
    // Bilinear samples at the centres of the new pixels, edges clamped.
    float fx = float(width) / float(w), fy = float(height) / float(h);
    for (int y = 0; y < h; ++y) {
        // Halving 4 rows to 2 puts the samples at 0.5 and 2.5, each an even mix of two rows. When
        // enlarging, the first sample would fall at a negative position without the clamp.
        float sy = std::clamp((float(y) + 0.5f) * fy - 0.5f, 0.0f, float(height - 1));
        int y0 = int(sy), y1 = std::min(y0 + 1, height - 1);
        float ty = sy - float(y0);
        for (int x = 0; x < w; ++x) {
            float sx = std::clamp((float(x) + 0.5f) * fx - 0.5f, 0.0f, float(width - 1));
            int x0 = int(sx), x1 = std::min(x0 + 1, width - 1);
            float tx = sx - float(x0);
            const uint8_t *a = at(x0, y0), *b = at(x1, y0), *c = at(x0, y1), *d = at(x1, y1);
            uint8_t* o = out.at(x, y);
            for (int k = 0; k < 4; ++k) {
                float top = float(a[k]) + (float(b[k]) - float(a[k])) * tx;
                float bottom = float(c[k]) + (float(d[k]) - float(c[k])) * tx;
                // A weighted mean of four bytes stays within 0 to 255, so the rounded value fits.
                o[k] = uint8_t(std::lround(top + (bottom - top) * ty));
            }
        }
    }
    return out;
}

} // namespace engine
