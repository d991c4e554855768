#pragma once

#include "engine/platform/android/android_input.h"
#include "engine/platform/platform.h"
#include "engine/platform/window_fit.h"

#include <EGL/egl.h>

#include <memory>
#include <mutex>
#include <vector>

struct ANativeWindow;

namespace engine::android {

// The Android platform: an EGL context drawing into the activity's native window. The window
// comes and goes with the activity (it is destroyed when the app leaves the screen); the context
// stays, so every texture and render target lives on and a new window shows the same picture.
// The engine draws into a framebuffer of the game's box, fixed when the context is made: the
// window less the system bars and the display cutout, at a shape between the widest and the
// tallest the host allows. Every frame shows it fitted into whatever the window and its insets
// are now, unstretched and centred, black around it; touches come back through the same fit.
// Everything but the input calls runs on the render thread; input may come from any thread.
class AndroidPlatform : public Platform {
public:
    AndroidPlatform() = default;
    ~AndroidPlatform() override;
    AndroidPlatform(const AndroidPlatform&) = delete;
    AndroidPlatform& operator=(const AndroidPlatform&) = delete;

    // Makes the context, its surface on the window given to setWindow and the game's box; false
    // (one log line) on failure or without a window.
    bool createContext(const GLContextAttrs& attrs) override;
    // The game's box in pixels, fixed when the context was made: the engine lays out once.
    Size visibleSize() const override { return size_; }
    GLuint framebuffer() const override { return fit_ ? fit_->framebuffer() : 0; }
    void pollEvents(std::vector<PlatformEvent>& out) override;
    // Shows the frame just drawn, fitted into the window, when there is a window to show it in.
    void present() override;
    double now() const override;

    // Takes over the caller's reference to the activity's new window (null: none). Before the
    // context exists it is only kept; afterwards a surface is made on it at once. False (one log
    // line) when the surface cannot be made.
    bool setWindow(ANativeWindow* window);
    // The window went away: its surface is destroyed, the context stays current without one.
    void releaseWindow();
    // True while a surface is current, so a frame drawn now is shown.
    bool hasSurface() const { return surface_ != EGL_NO_SURFACE; }
    bool hasContext() const { return context_ != EGL_NO_CONTEXT; }
    // The current window's size in pixels; empty without a window.
    Size windowSize() const;
    // The window has a new size (a window's own size is read when it is set).
    void resizeWindow(int width, int height);
    // What the system bars and the display cutout cover of each edge of the window, in pixels.
    void setInsets(int left, int top, int right, int bottom);
    // The shapes (width / height) the game's box may take: the window's usable part, narrowed or
    // shortened into this range. Any shape unless set; read when the context is made.
    void setShapeRange(float widest, float tallest);
    // A point of the window (pixels, origin top-left) as a point of the game's box (engine
    // pixels, origin bottom-left), through the fit the window shows now.
    Vec2 toGame(float x, float y) const;

    // Input, from any thread: queued for the next frame.
    void pointers(TouchPhase phase, const std::vector<AndroidInput::Pointer>& changed);
    void key(int androidKeyCode, bool pressed);
    void visibility(bool background);
    // The activity is finishing.
    void quit();
    bool inBackground() const;

private:
    bool makeSurface();
    void destroySurface();
    // The part of the window the game is fitted into: the window less its insets.
    WindowFit::Rect usableArea() const;

    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLConfig config_ = nullptr;
    EGLContext context_ = EGL_NO_CONTEXT;
    EGLSurface surface_ = EGL_NO_SURFACE;
    // Current when no window is: EGL_KHR_surfaceless_context is not everywhere.
    EGLSurface placeholder_ = EGL_NO_SURFACE;
    ANativeWindow* window_ = nullptr;
    Size size_{1, 1};
    int windowWidth_ = 0, windowHeight_ = 0;
    int insetLeft_ = 0, insetTop_ = 0, insetRight_ = 0, insetBottom_ = 0;
    float widest_ = 0, tallest_ = 0;
    std::unique_ptr<WindowFit> fit_;

    mutable std::mutex mutex_;
    AndroidInput input_;
    std::vector<PlatformEvent> queue_;
};

} // namespace engine::android
