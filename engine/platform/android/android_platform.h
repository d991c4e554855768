#pragma once

#include "engine/platform/android/android_input.h"
#include "engine/platform/platform.h"

#include <EGL/egl.h>

#include <mutex>
#include <vector>

struct ANativeWindow;

namespace engine::android {

// The Android platform: an EGL context drawing into the activity's native window. The window
// comes and goes with the activity (it is destroyed when the app leaves the screen); the context
// stays, so every texture and render target lives on and a new window shows the same picture.
// Everything but the input calls runs on the render thread; input may come from any thread.
class AndroidPlatform : public Platform {
public:
    AndroidPlatform() = default;
    ~AndroidPlatform() override;
    AndroidPlatform(const AndroidPlatform&) = delete;
    AndroidPlatform& operator=(const AndroidPlatform&) = delete;

    // Makes the context and its surface on the window given to setWindow; false (one log line)
    // on failure or without a window.
    bool createContext(const GLContextAttrs& attrs) override;
    // The window's size in pixels when the context was made: the engine lays out once.
    Size visibleSize() const override { return size_; }
    GLuint framebuffer() const override { return 0; }
    void pollEvents(std::vector<PlatformEvent>& out) override;
    // Shows the frame just drawn, when there is a window to show it in.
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

    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLConfig config_ = nullptr;
    EGLContext context_ = EGL_NO_CONTEXT;
    EGLSurface surface_ = EGL_NO_SURFACE;
    // Current when no window is: EGL_KHR_surfaceless_context is not everywhere.
    EGLSurface placeholder_ = EGL_NO_SURFACE;
    ANativeWindow* window_ = nullptr;
    Size size_{1, 1};

    mutable std::mutex mutex_;
    AndroidInput input_;
    std::vector<PlatformEvent> queue_;
};

} // namespace engine::android
