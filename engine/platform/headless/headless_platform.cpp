/*
 * Draws into an offscreen framebuffer that createContext makes once the EGL context is current;
 * until then present() does nothing and screenshot() returns a default image. Injected events wait
 * in a queue that pollEvents empties in order of arrival.
 */
#include "engine/platform/headless/headless_platform.h"

#include "engine/base/log.h"

namespace engine::headless {

bool HeadlessPlatform::createContext(const GLContextAttrs& attrs)
{
    std::string error;
    if (!egl_.create(attrs, &error)) {
        logFailure("make GL context", "headless", error);
        return false;
    }
    // The surface the application asked for lives in the framebuffer object.
    screen_ = Framebuffer::withRenderbuffers(width_, height_, attrs.alpha > 0, attrs.depth > 0 || attrs.stencil > 0);
    return screen_ != nullptr;
}

void HeadlessPlatform::pollEvents(std::vector<PlatformEvent>& out)
{
    while (!queue_.empty()) {
        out.push_back(std::move(queue_.front()));
        queue_.pop_front();
    }
}

void HeadlessPlatform::present()
{
    if (screen_) glFlush();
}

Image HeadlessPlatform::screenshot() const
{
    if (!screen_) return {};
    // Waits for drawing that present() merely flushed.
    glFinish();
    return screen_->readPixels();
}

} // namespace engine::headless
