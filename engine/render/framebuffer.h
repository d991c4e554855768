#pragma once

#include "engine/base/ref.h"

#include <memory>
#include "engine/render/gl.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace engine {

// An offscreen framebuffer whose colour goes into a texture (render targets) or a renderbuffer.
class Framebuffer {
public:
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    // A framebuffer drawing into a new texture of w × h; null on failure.
    static std::unique_ptr<Framebuffer> withTexture(int w, int h);
    // A framebuffer of renderbuffers (the headless screen): RGBA 8888 or, without alpha, RGB 888;
    // depth 24 and stencil 8 when either is asked for, neither otherwise.
    static std::unique_ptr<Framebuffer> withRenderbuffers(int w, int h, bool alpha, bool depthStencil);

    GLuint id() const { return fbo_; }
    int width() const { return w_; }
    int height() const { return h_; }
    const RefPtr<Texture>& texture() const { return texture_; }

    // Reads the pixels back, first row at the top, premultiplied as drawn.
    Image readPixels() const;

private:
    Framebuffer() = default;
    GLuint fbo_ = 0, color_ = 0, depthStencil_ = 0;
    int w_ = 0, h_ = 0;
    RefPtr<Texture> texture_;
};

} // namespace engine
