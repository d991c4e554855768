#pragma once

#include "engine/base/color.h"
#include "engine/render/framebuffer.h"
#include "engine/scene/sprite.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

// A W × H offscreen picture that nodes can be drawn into, shown through its own sprite (a child)
// and saved to the writable folder at the end of the frame.
class RenderTarget : public Node {
public:
    // Empty when the framebuffer cannot be made (one log line).
    static RefPtr<RenderTarget> create(int w, int h);
    const char* typeName() const override { return "RenderTarget"; }

    // Starts drawing into the target, keeping what it holds.
    void begin();
    // Starts drawing into the target after clearing it to the colour.
    void beginWithClear(Color4F c);
    void end();
    // Clears at once (begin, clear, end).
    void clear(Color4F c);
    // Draws the node with its current state (its transform relative to its parent) into the
    // target; between begin and end, or on its own (it begins and ends around the draw).
    void drawNode(Node* node);

    // Saves the contents at the end of this frame into the writable folder: PNG or JPEG by the
    // name's ending (JPEG drops alpha). `done` gets success and the full path.
    void saveToFile(const std::string& name, std::function<void(bool ok, const std::string& path)> done = {});
    // The contents now, first row at the top, alpha not premultiplied.
    Image readPixels() const;

    Sprite* sprite() const { return sprite_.get(); }
    Texture* texture() const { return fb_->texture().get(); }
    int pixelWidth() const { return fb_->width(); }
    int pixelHeight() const { return fb_->height(); }

private:
    std::unique_ptr<Framebuffer> fb_;
    RefPtr<Sprite> sprite_;
    bool drawing_ = false;
};

} // namespace engine
