#pragma once

#include "engine/platform/headless/egl_context.h"
#include "engine/platform/platform.h"
#include "engine/render/framebuffer.h"

#include <deque>
#include <memory>

namespace engine::headless {

// The headless platform: an EGL surfaceless context drawing into a W × H framebuffer, a virtual
// clock that moves only when frames run, and input injected by a script or a test.
class HeadlessPlatform : public Platform {
public:
    HeadlessPlatform(int width, int height, float density = 1) : width_(width), height_(height), density_(density) {}

    bool createContext(const GLContextAttrs& attrs) override;
    Size visibleSize() const override { return {float(width_), float(height_)}; }
    float displayDensity() const override { return density_; }
    GLuint framebuffer() const override { return screen_ ? screen_->id() : 0; }
    void pollEvents(std::vector<PlatformEvent>& out) override;
    // Ends the frame's GL work as a swap does: without it Mesa keeps every frame's buffers.
    void present() override;
    double now() const override { return clock_; }

    // Queues an event for the next frame.
    void inject(PlatformEvent e) { queue_.push_back(std::move(e)); }
    void advanceClock(double seconds) { clock_ += seconds; }
    // The last frame drawn, first row at the top, alpha as drawn.
    Image screenshot() const;

private:
    int width_, height_;
    float density_;
    EglContext egl_;
    std::unique_ptr<Framebuffer> screen_;
    std::deque<PlatformEvent> queue_;
    double clock_ = 0;
};

} // namespace engine::headless
