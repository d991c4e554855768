/*
 * Turns pictures into GL textures and gives each a serial that the renderer's records tell
 * textures apart by. A picture passes through prepare, which makes no GL calls, and then made,
 * which needs a current context; made either uploads all pixels at once or leaves them to
 * uploadRows. Render targets skip both steps and come from blank. Creating a texture or uploading
 * rows leaves it bound to GL_TEXTURE_2D.
 */
#include "engine/render/texture.h"

#include "engine/render/image.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {

// Null pixels allocate the storage with undefined contents.
GLuint makeTexture(int w, int h, const void* pixels)
{
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // The default minifying filter needs mipmaps, and none are made here: without this line the
    // texture would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping is also what WebGL 1 demands of textures whose sides are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

// The first serial is 1, so 0 stays free to mean no texture in the renderer's targets.
uint64_t nextSerial()
{
    static std::atomic<uint64_t> serial{0};
    return ++serial;
}

} // namespace

Texture::~Texture()
{
    if (id_) glDeleteTextures(1, &id_);
}

RefPtr<Texture> Texture::fromImage(Image image, const std::string& name)
{
    return fromPrepared(prepare(std::move(image)), name);
}

Texture::Prepared Texture::prepare(Image image)
{
    Prepared p;
    // Read before the move below, which takes the pixels away.
    p.coverage = image.coverage();
    image.premultiply();
    p.image = std::move(image);
    return p;
}

RefPtr<Texture> Texture::fromPrepared(Prepared prepared, const std::string& name) { return made(prepared, name, true); }

RefPtr<Texture> Texture::withoutPixels(const Prepared& prepared, const std::string& name)
{
    return made(prepared, name, false);
}

// Rows first to first + count − 1 must exist in both image and texture, whose widths must match.
void Texture::uploadRows(const Image& image, int first, int count)
{
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, width_, count, GL_RGBA, GL_UNSIGNED_BYTE, image.at(0, first));
}

RefPtr<Texture> Texture::made(const Prepared& prepared, const std::string& name, bool withPixels)
{
    const Image& image = prepared.image;
    const Image::Coverage& c = prepared.coverage;
    if (image.empty() || !image.premultiplied) return {};
    RefPtr<Texture> t(new Texture);
    t->serial_ = nextSerial();
    t->opaque_ = c.opaque;
    if (c.w > 0) {
        // One more pixel on each side: a sample within a pixel of the edge still blends in a pixel with alpha.
        int x0 = std::max(0, c.x - 1), y0 = std::max(0, c.y - 1);
        // Clamped to the picture: with width 10, c.x = 0 and c.w = 4, x0 stays 0 and x1 is 5, so
        // five columns are visible.
        int x1 = std::min(image.width, c.x + c.w + 1), y1 = std::min(image.height, c.y + c.h + 1);
        t->visible_ = {float(x0), float(y0), float(x1 - x0), float(y1 - y0)};
    }
    t->id_ = makeTexture(image.width, image.height, withPixels ? image.pixels.data() : nullptr);
    t->width_ = image.width;
    t->height_ = image.height;
    t->name_ = name;
    return t->id_ ? t : RefPtr<Texture>();
}

// The result counts as not opaque until its owner calls setOpaque, so it is drawn with blending.
RefPtr<Texture> Texture::blank(int w, int h)
{
    if (w <= 0 || h <= 0) return {};
    RefPtr<Texture> t(new Texture);
    t->id_ = makeTexture(w, h, nullptr);
    t->serial_ = nextSerial();
    t->visible_ = {0, 0, float(w), float(h)};
    t->width_ = w;
    t->height_ = h;
    return t->id_ ? t : RefPtr<Texture>();
}

} // namespace engine
