/*
 * Draws nodes into an offscreen framebuffer whose texture a child sprite shows. begin and end push
 * and pop the renderer's target, with drawing_ keeping the two paired, so each begin needs its end
 * before drawing goes elsewhere again.
 */
#include "engine/scene/render_target.h"

#include "engine/base/engine.h"
#include "engine/base/event_log.h"
#include "engine/base/folders.h"
#include "engine/base/log.h"
#include "engine/render/renderer.h"

namespace engine {

RefPtr<RenderTarget> RenderTarget::create(int w, int h)
{
    auto fb = Framebuffer::withTexture(w, h);
    if (!fb) return {};
    RefPtr<RenderTarget> rt = make<RenderTarget>();
    rt->fb_ = std::move(fb);
    rt->setContentSize({float(w), float(h)});
    rt->sprite_ = Sprite::createWithTexture(rt->fb_->texture());
    // The framebuffer's first row is the bottom one; without this the picture would show upside
    // down.
    rt->sprite_->setTextureRowsBottomUp(true);
    rt->sprite_->setPosition(float(w) / 2, float(h) / 2);
    rt->addChild(rt->sprite_);
    // Makes the target start fully transparent, whatever the new texture held.
    rt->clear({0, 0, 0, 0});
    return rt;
}

void RenderTarget::begin()
{
    if (drawing_) return;
    drawing_ = true;
    Engine::get().renderer().pushTarget(*fb_);
}

void RenderTarget::beginWithClear(Color4F c)
{
    begin();
    Engine::get().renderer().clear(c);
}

void RenderTarget::end()
{
    if (!drawing_) return;
    drawing_ = false;
    Engine::get().renderer().popTarget();
}

void RenderTarget::clear(Color4F c)
{
    // Noted before begin, so that a clear inside an open begin and end pair leaves the target
    // pushed.
    bool wasDrawing = drawing_;
    begin();
    Engine::get().renderer().clear(c);
    if (!wasDrawing) end();
}

void RenderTarget::drawNode(Node* node)
{
    if (!node) return;
    bool wasDrawing = drawing_;
    begin();
    // The parent's transform is left out: the node's position is in the target's pixels.
    node->visit(Engine::get().renderer(), AffineTransform::identity(), 255);
    if (!wasDrawing) end();
}

Image RenderTarget::readPixels() const
{
    // Quads still queued in the renderer must reach the framebuffer before it is read.
    Engine::get().renderer().flush();
    Image img = fb_->readPixels();
    img.unpremultiply();
    return img;
}

void RenderTarget::saveToFile(const std::string& name, std::function<void(bool, const std::string&)> done)
{
    // The captured reference keeps the target alive until the frame's end, even if the caller
    // drops it.
    RefPtr<RenderTarget> keep(this);
    Engine::get().atFrameEnd([keep, name, done] {
        std::string path = Engine::get().folders().writablePath(name);
        // This text stands when the path is empty, because save is then never called to replace
        // it.
        std::string error = "the writable folder cannot be made";
        bool ok = !path.empty() && keep->readPixels().save(path, &error);
        if (!ok) logFailure("save picture", path.empty() ? name : path, error);
        Engine::get().events().record("file", {{"op", "save"}, {"path", path}, {"ok", ok}});
        if (done) done(ok, path);
    });
}

} // namespace engine
