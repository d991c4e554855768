#pragma once

#include "engine/platform/platform.h"
#include "engine/platform/web/web_input.h"

#include <emscripten/html5.h>

#include <functional>
#include <string>

namespace engine::web {

// The browser platform: a WebGL 1 context on one canvas of the page. The visible size is the
// canvas's drawing buffer in pixels (its CSS size times the device pixel ratio, scaled down to fit
// the largest buffer when it is bigger), fixed when the context is made; the page may later scale
// the canvas on screen, and input follows. Only the Back keys (Escape, the browser's back keys)
// reach the game; other keys stay the page's. The browser
// drives frames; the clock is the page's.
class WebPlatform : public Platform {
public:
    // The canvas by CSS selector ("#canvas"); the drawing buffer is at most `largest` pixels.
    WebPlatform(std::string canvas, Size largest);
    ~WebPlatform() override;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    bool createContext(const GLContextAttrs& attrs) override;
    Size visibleSize() const override { return size_; }
    GLuint framebuffer() const override { return 0; }
    void pollEvents(std::vector<PlatformEvent>& out) override;
    // The browser shows the frame when the frame callback returns.
    void present() override {}
    double now() const override;
    // The page's `prefers-reduced-motion` media query, as it is now.
    bool reducedMotion() const override;

    // Runs when an event must reach the game before the next frame: a hidden page gets no frames.
    void setUrgentHandler(std::function<void()> handler) { urgent_ = std::move(handler); }
    // The browser's own Back (its history going back): a press and release of the Back key.
    void back();
    // True while the page is hidden.
    bool hidden() const { return input_.inBackground(); }

private:
    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self);
    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self);
    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* self);
    static EM_BOOL onVisibility(int type, const EmscriptenVisibilityChangeEvent* e, void* self);
    void listen(bool on);
    // Client coordinates (CSS pixels, y down) to engine pixels (origin bottom-left).
    Vec2 fromClient(double x, double y) const;

    std::string canvas_;
    Size largest_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    Size size_{1, 1};
    WebInput input_;
    std::vector<PlatformEvent> queue_;
    std::function<void()> urgent_;
};

} // namespace engine::web
