#include "engine/scene/sprite.h"

#include "engine/base/engine.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"

#include <algorithm>

namespace engine {

RefPtr<Sprite> Sprite::create(const std::string& file)
{
    RefPtr<Sprite> s = make<Sprite>();
    s->setTexture(file);
    return s;
}

RefPtr<Sprite> Sprite::createWithTexture(const RefPtr<Texture>& texture)
{
    RefPtr<Sprite> s = make<Sprite>();
    s->setTexture(texture);
    return s;
}

void Sprite::setTexture(const std::string& file)
{
    RefPtr<Texture> t = Engine::exists() ? Engine::get().textures().load(file) : RefPtr<Texture>();
    if (t) setTexture(t);
}

void Sprite::setTexture(const RefPtr<Texture>& texture)
{
    texture_ = texture;
    if (texture_ && (rect_.size.width <= 0 || rect_.size.height <= 0))
        setTextureRect({0, 0, texture_->contentSize().width, texture_->contentSize().height});
}

const std::string& Sprite::pictureName() const
{
    static const std::string none;
    return texture_ ? texture_->name() : none;
}

void Sprite::setTextureRect(const Rect& r)
{
    rect_ = r;
    setContentSize(r.size);
}

namespace {

// A zero source leaves the destination as it is under these blend functions, so fully
// transparent parts of a picture need not be filled.
bool transparentLeavesBelow(BlendFunc b)
{
    return b.dst == GL_ONE || b.dst == GL_ONE_MINUS_SRC_ALPHA || b.dst == GL_ONE_MINUS_SRC_COLOR;
}

} // namespace

void Sprite::draw(Renderer& r, const AffineTransform& world, uint8_t opacity)
{
    if (!texture_ || opacity == 0) return;
    float w = rect_.size.width, h = rect_.size.height;
    // The rectangle is in content units: a picture of a 2x set has twice the texels over it.
    float tw = texture_->contentSize().width, th = texture_->contentSize().height;
    // Texture coordinates of the rectangle; v grows downwards in a picture loaded from a file.
    float u0 = rect_.minX() / tw, u1 = rect_.maxX() / tw;
    float vTop = rect_.minY() / th, vBottom = rect_.maxY() / th;
    if (bottomUp_) {
        vTop = 1.0f - vTop;
        vBottom = 1.0f - vBottom;
    }
    if (flipX_) std::swap(u0, u1);
    if (flipY_) std::swap(vTop, vBottom);
    // Premultiplied colour: tint times opacity on every channel.
    unsigned a = opacity;
    auto pm = [a](uint8_t c) { return uint8_t((unsigned(c) * a + 127) / 255); };
    uint8_t cr = pm(color_.r), cg = pm(color_.g), cb = pm(color_.b), ca = uint8_t((unsigned(color_.a) * a + 127) / 255);
    auto corner = [&](float x, float y, float u, float v) {
        Vec2 p = world.apply({x, y});
        return Vertex{p.x, p.y, u, v, cr, cg, cb, ca};
    };
    Quad q{corner(0, 0, u0, vBottom), corner(w, 0, u1, vBottom), corner(0, h, u0, vTop), corner(w, h, u1, vTop)};
    PixelBox reach;
    bool trimmed = r.shortcuts().trim && visiblePart(world, reach);
    if (trimmed && reach.empty()) return;
    r.drawQuads(&q, 1, texture_.get(), blend_, trimmed ? &reach : nullptr);
}

bool Sprite::visiblePart(const AffineTransform& world, PixelBox& out) const
{
    // The quad keeps its corners (so every pixel it fills comes out the same); the renderer only
    // holds it to the screen box of the picture's part with alpha.
    if (bottomUp_ || !transparentLeavesBelow(blend_)) return false;
    Rect whole = world.applyToRect({0, 0, rect_.size.width, rect_.size.height});
    PixelBox wholeBox = PixelBox::around(whole.minX(), whole.minY(), whole.maxX(), whole.maxY());
    if (wholeBox.area() < kTrimWorthPixels) return false;
    // The visible part is in texels; the rectangle in content units.
    const Rect& texels = texture_->visibleRect();
    float kx = texture_->contentSize().width / float(texture_->width());
    float ky = texture_->contentSize().height / float(texture_->height());
    Rect v = kx == 1 && ky == 1
                 ? texels
                 : Rect{texels.minX() * kx, texels.minY() * ky, texels.size.width * kx, texels.size.height * ky};
    float x0 = std::max(rect_.minX(), v.minX()), x1 = std::min(rect_.maxX(), v.maxX());
    float y0 = std::max(rect_.minY(), v.minY()), y1 = std::min(rect_.maxY(), v.maxY());
    if (x0 >= x1 || y0 >= y1) {
        out = {};
        return true;
    }
    float left = flipX_ ? rect_.maxX() - x1 : x0 - rect_.minX();
    float bottom = flipY_ ? y0 - rect_.minY() : rect_.maxY() - y1;
    Rect part = world.applyToRect({left, bottom, x1 - x0, y1 - y0});
    out = PixelBox::around(part.minX(), part.minY(), part.maxX(), part.maxY());
    // A box of its own costs the sprite its place in a batch: worth it only for a large saving.
    return wholeBox.area() - out.area() >= kTrimWorthPixels;
}

void Sprite::describe(NodeDescription& out) const
{
    if (texture_ && !texture_->name().empty()) out.picture = texture_->name();
}

} // namespace engine
