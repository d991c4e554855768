#include "engine/runner/transition.h"

#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

RefPtr<TransitionMoveIn> TransitionMoveIn::create(float duration, const RefPtr<Scene>& incoming, Edge from)
{
    if (!incoming) return {};
    RefPtr<TransitionMoveIn> t = make<TransitionMoveIn>();
    t->in_ = incoming;
    t->edge_ = from;
    t->duration_ = std::max(0.0f, duration);
    return t;
}

void TransitionMoveIn::begin(const RefPtr<Scene>& outgoing)
{
    out_ = outgoing;
    elapsed_ = 0;
    // The outgoing scene below the slide's own picture (the layer), the incoming one above it but
    // drawn only into the layer.
    if (out_) addChild(out_, -1);
    addChild(in_, 1);
    Size size = contentSize();
    layer_ = Framebuffer::withTexture(int(size.width), int(size.height));
    if (layer_) {
        // Shown one to one at whole pixels: nearest texels are the same pixels, cheaper.
        glBindTexture(GL_TEXTURE_2D, layer_->texture()->id());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        in_->setComposited(true);
    }
    advance(0);
}

bool TransitionMoveIn::advance(float dt)
{
    elapsed_ += dt;
    float t = duration_ > 0 ? std::min(1.0f, elapsed_ / duration_) : 1.0f;
    if (elapsed_ + 1e-5f >= duration_) t = 1.0f;
    progress_ = t;
    float w = contentSize().width;
    float start = edge_ == Edge::Left ? -w : edge_ == Edge::Right ? w : 0;
    in_->setPosition(start * (1.0f - t), 0);
    return t >= 1.0f;
}

const char* TransitionMoveIn::kindName() const
{
    switch (edge_) {
    case Edge::Left: return "moveInLeft";
    case Edge::Right: return "moveInRight";
    case Edge::None: break;
    }
    return "fadeIn";
}

RefPtr<Scene> TransitionMoveIn::finish()
{
    RefPtr<Scene> in = in_;
    in->setPosition(0, 0);
    in->setComposited(false);
    layer_.reset();
    kept_ = {};
    // Both leave through the release pool; the runner holds on to the incoming one.
    removeAllChildren(false);
    out_ = nullptr;
    in_ = nullptr;
    return in;
}

int TransitionMoveIn::layerLeft() const { return int(std::lround(in_ ? in_->position().x : 0)); }

void TransitionMoveIn::drawLayers(Renderer& r, Color4F clear)
{
    if (!layer_ || !in_) return;
    int w = layer_->width(), h = layer_->height(), left = layerLeft();
    // Only the part of the layer on screen is wanted.
    PixelBox shown{std::max(0, -left), 0, std::min(w, w - left), h};
    layer_->texture()->setOpaque(clear.a >= 1);
    r.beginKept(*layer_, kept_, shown);
    r.clear(clear);
    Vec2 at = in_->position();
    in_->setPosition(0, 0);
    in_->visitComposited(r, AffineTransform::identity(), 255);
    in_->setPosition(at);
    r.endKept();
}

void TransitionMoveIn::draw(Renderer& r, const AffineTransform& world, uint8_t opacity)
{
    if (!layer_ || !in_) return;
    float w = float(layer_->width()), h = float(layer_->height());
    Vec2 p = world.apply({float(layerLeft()), 0});
    auto o = uint8_t(edge_ == Edge::None ? std::lround(opacity * progress_) : opacity);
    Quad q{{p.x, p.y, 0, 0, o, o, o, o},
           {p.x + w, p.y, 1, 0, o, o, o, o},
           {p.x, p.y + h, 0, 1, o, o, o, o},
           {p.x + w, p.y + h, 1, 1, o, o, o, o}};
    r.drawQuad(q, layer_->texture().get(), BlendFunc::alphaPremultiplied());
}

} // namespace engine
