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
        setTextureRect({0, 0, float(texture_->width()), float(texture_->height())});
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
    float tw = float(texture_->width()), th = float(texture_->height());
    // The part of the picture rectangle filled, in texture pixels from the top-left, and where it
    // lies in the node (x grows right, y up; the rectangle's top is at its height).
    float x0 = rect_.minX(), x1 = rect_.maxX(), y0 = rect_.minY(), y1 = rect_.maxY();
    if (r.shortcuts().trim && !bottomUp_ && transparentLeavesBelow(blend_)) {
        const Rect& v = texture_->visibleRect();
        x0 = std::max(x0, v.minX());
        x1 = std::min(x1, v.maxX());
        y0 = std::max(y0, v.minY());
        y1 = std::min(y1, v.maxY());
        if (x0 >= x1 || y0 >= y1) return;
    }
    float left = flipX_ ? rect_.maxX() - x1 : x0 - rect_.minX(), right = left + (x1 - x0);
    float bottom = flipY_ ? y0 - rect_.minY() : rect_.maxY() - y1, top = bottom + (y1 - y0);
    // Texture coordinates; v grows downwards in a picture loaded from a file.
    float u0 = x0 / tw, u1 = x1 / tw;
    float vTop = y0 / th, vBottom = y1 / th;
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
    Quad q{corner(left, bottom, u0, vBottom), corner(right, bottom, u1, vBottom), corner(left, top, u0, vTop),
           corner(right, top, u1, vTop)};
    r.drawQuad(q, texture_.get(), blend_);
}

void Sprite::describe(NodeDescription& out) const
{
    if (texture_ && !texture_->name().empty()) out.picture = texture_->name();
}

} // namespace engine
