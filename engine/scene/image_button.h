#pragma once

#include "engine/scene/sprite.h"

#include <functional>
#include <string>

namespace engine {

// A menu item showing a normal picture, and its selected picture while pressed. Its callback
// fires when a touch that began on it ends on it. Content size is the normal picture's size.
class ImageButton : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    // A button from two picture files; missing pictures give an empty (zero-size) button.
    static RefPtr<ImageButton> create(const std::string& normal, const std::string& selected, Callback cb);

    // A button from two textures (pictures made in code).
    static RefPtr<ImageButton> create(const RefPtr<Texture>& normal, const RefPtr<Texture>& selected, Callback cb);

    const char* typeName() const override { return "ImageButton"; }

    // Picture replacement, keeping each picture's rectangle.
    void setNormalImage(const std::string& file);
    void setSelectedImage(const std::string& file);
    void setNormalImage(const RefPtr<Texture>& texture);
    void setSelectedImage(const RefPtr<Texture>& texture);
    const std::string& normalImageName() const { return normal_->pictureName(); }
    const std::string& selectedImageName() const { return selected_->pictureName(); }

    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selectedState_; }
    void setCallback(Callback cb) { callback_ = std::move(cb); }

    void selected() { selectedState_ = true; }
    void unselected() { selectedState_ = false; }
    // Fires the callback when enabled.
    void activate();

    void draw(Renderer& r, const AffineTransform& world, uint8_t opacity) override;
    void describe(NodeDescription& out) const override;

private:
    RefPtr<Sprite> normal_ = Sprite::create();
    RefPtr<Sprite> selected_ = Sprite::create();
    Callback callback_;
    bool enabled_ = true;
    bool selectedState_ = false;
};

} // namespace engine
