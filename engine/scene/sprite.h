#pragma once

#include "engine/render/blend_func.h"
#include "engine/render/pixel_box.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

#include <string>

namespace engine {

// A node that shows a picture (a rectangle of a texture). Its content size is the rectangle's size
// in the picture's content units (its 1x pixels, whatever set it was loaded from) and its anchor
// is its centre.
class Sprite : public Node {
public:
    // A sprite showing the picture file; when the file cannot be loaded, an empty sprite (no
    // picture, size 0) and one log line.
    static RefPtr<Sprite> create(const std::string& file);
    static RefPtr<Sprite> createWithTexture(const RefPtr<Texture>& texture);
    static RefPtr<Sprite> create() { return make<Sprite>(); }

    const char* typeName() const override { return "Sprite"; }

    // Replaces the picture and keeps the picture rectangle (a sprite without one takes the new
    // picture's whole size). A missing file leaves the sprite as it was, with one log line.
    void setTexture(const std::string& file);
    void setTexture(const RefPtr<Texture>& texture);
    Texture* texture() const { return texture_.get(); }
    // The file name of the picture, or empty.
    const std::string& pictureName() const;

    // The part of the texture shown, in the texture's content units from its top-left corner.
    void setTextureRect(const Rect& r);
    const Rect& textureRect() const { return rect_; }

    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setBlendFunc(BlendFunc b) { blend_ = b; }
    BlendFunc blendFunc() const { return blend_; }
    // Tint multiplied into the picture; white by default.
    void setColor(Color4B c) { color_ = c; }
    Color4B color() const { return color_; }
    // For textures whose first row is the bottom one (render targets).
    void setTextureRowsBottomUp(bool b) { bottomUp_ = b; }

    void draw(Renderer& r, const AffineTransform& world, uint8_t opacity) override;
    void describe(NodeDescription& out) const override;

private:
    // Screen pixels a trim must save to be used.
    static constexpr long kTrimWorthPixels = 128 * 128;
    // The screen box of the part of the picture with alpha, when trimming is worth it (an empty
    // box: nothing shows).
    bool visiblePart(const AffineTransform& world, PixelBox& out) const;

    RefPtr<Texture> texture_;
    std::string missingName_;
    Rect rect_;
    bool flipX_ = false, flipY_ = false, bottomUp_ = false;
    BlendFunc blend_;
    Color4B color_;
};

} // namespace engine
