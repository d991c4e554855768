/*
 * Shows one of two sprites and runs a callback on request. It handles no touches itself: its owner
 * calls selected, unselected and activate as a touch goes on. The sprites are not children but are
 * drawn directly by draw, while the normal one alone sets the button's size.
 */
#include "engine/scene/image_button.h"

#include "engine/base/engine.h"
#include "engine/render/texture_cache.h"

namespace engine {

RefPtr<ImageButton> ImageButton::create(const std::string& normal, const std::string& selected, Callback cb)
{
    auto load = [](const std::string& file) {
        // With no Engine there is no texture cache, so the button is built with null textures.
        return Engine::exists() ? Engine::get().textures().load(file) : RefPtr<Texture>();
    };
    return create(load(normal), load(selected), std::move(cb));
}

RefPtr<ImageButton> ImageButton::create(const RefPtr<Texture>& normal, const RefPtr<Texture>& selected, Callback cb)
{
    RefPtr<ImageButton> b = make<ImageButton>();
    b->setNormalImage(normal);
    b->setSelectedImage(selected);
    b->callback_ = std::move(cb);
    return b;
}

void ImageButton::setNormalImage(const RefPtr<Texture>& texture)
{
    normal_->setTexture(texture);
    // The size has to follow each change of the normal picture, as the bounding box used for hit
    // tests depends on it.
    setContentSize(normal_->contentSize());
}

void ImageButton::setSelectedImage(const RefPtr<Texture>& texture) { selected_->setTexture(texture); }

void ImageButton::setNormalImage(const std::string& file)
{
    normal_->setTexture(file);
    setContentSize(normal_->contentSize());
}

void ImageButton::setSelectedImage(const std::string& file) { selected_->setTexture(file); }

void ImageButton::setEnabled(bool on)
{
    enabled_ = on;
    // A button disabled in mid-press must not stay drawn as pressed.
    if (!on) selectedState_ = false;
}

void ImageButton::activate()
{
    if (!enabled_) return;
    // Hold on to the callback and to ourselves: the handler may replace either.
    RefPtr<ImageButton> keep(this);
    Callback cb = callback_;
    if (cb) cb(this);
}

void ImageButton::draw(Renderer& r, const AffineTransform& world, uint8_t opacity)
{
    // Without a selected picture, a pressed button goes on showing the normal one.
    Sprite* shown = selectedState_ && selected_->texture() ? selected_.get() : normal_.get();
    shown->draw(r, world, opacity);
}

void ImageButton::describe(NodeDescription& out) const
{
    if (!normal_->pictureName().empty()) out.picture = normal_->pictureName();
    out.enabled = enabled_;
}

} // namespace engine
