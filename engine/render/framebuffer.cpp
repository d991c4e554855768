/*
 * Builds offscreen render targets in GL and reads their pixels back. Two factories fill a new
 * object step by step and give it out only when GL reports the framebuffer complete; on failure
 * they return null, and the destructor frees whatever was made so far. One draws into a texture
 * that can be sampled later, the other into renderbuffers. Both need a current GL context, as do
 * reading back and destruction.
 */
#include "engine/render/framebuffer.h"

#include "engine/base/log.h"

namespace engine {

Framebuffer::~Framebuffer()
{
    // A name of 0 means the object was never made, so a half-built framebuffer dropped by a
    // factory is released correctly too.
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
}

std::unique_ptr<Framebuffer> Framebuffer::withTexture(int w, int h)
{
    std::unique_ptr<Framebuffer> fb(new Framebuffer);
    fb->w_ = w;
    fb->h_ = h;
    fb->texture_ = Texture::blank(w, h);
    if (!fb->texture_) return nullptr;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &fb->fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fb->fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, fb->texture_->id(), 0);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // The caller's binding is put back before the status is tested, so success and failure both
    // leave it as it was.
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        logFailure("make render target", std::to_string(w) + "x" + std::to_string(h), "framebuffer incomplete");
        return nullptr;
    }
    return fb;
}

std::unique_ptr<Framebuffer> Framebuffer::withRenderbuffers(int w, int h, bool alpha, bool depthStencil)
{
    std::unique_ptr<Framebuffer> fb(new Framebuffer);
    fb->w_ = w;
    fb->h_ = h;
    glGenRenderbuffers(1, &fb->color_);
    glBindRenderbuffer(GL_RENDERBUFFER, fb->color_);
    glRenderbufferStorage(GL_RENDERBUFFER, alpha ? GL_RGBA8_OES : GL_RGB8_OES, w, h);
    glGenFramebuffers(1, &fb->fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fb->fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, fb->color_);
    if (depthStencil) {
        glGenRenderbuffers(1, &fb->depthStencil_);
        glBindRenderbuffer(GL_RENDERBUFFER, fb->depthStencil_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, w, h);
        // ES 2.0 has no combined attachment point, so the one packed renderbuffer is attached
        // twice, for depth and for stencil.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, fb->depthStencil_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, fb->depthStencil_);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        logFailure("make framebuffer", std::to_string(w) + "x" + std::to_string(h), "framebuffer incomplete");
        return nullptr;
    }
    return fb;
}

Image Framebuffer::readPixels() const
{
    Image img;
    img.width = w_;
    img.height = h_;
    img.premultiplied = true;
    img.pixels.resize(size_t(w_) * size_t(h_) * 4);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    // The vector is sized for rows without padding, so GL must pack them tightly.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w_, h_, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    img.flipVertically(); // GL's first row is the bottom one
    return img;
}

} // namespace engine
