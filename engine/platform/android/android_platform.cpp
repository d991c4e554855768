/*
 * Keeps one EGL context alive while native windows come and go, and shows the game's framebuffer
 * box in whichever window is current. A window must be set before createContext, which chooses the
 * config, makes the context and its first surface and fixes the box's size; later windows only get
 * a new surface for the same context. Input calls turn events into a queue under the mutex and
 * pollEvents drains it, while the window and EGL state is used without that lock.
 */
#include "engine/platform/android/android_platform.h"

#include "engine/base/log.h"
#include "engine/platform/android/window_system.h"

#include <android/native_window.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine::android {

namespace {

std::string eglError(const char* what) { return format("%s failed (EGL error 0x%04x)", what, unsigned(eglGetError())); }

} // namespace

AndroidPlatform::~AndroidPlatform()
{
    // Leaves the context current without the window, which deleting the box's GL objects needs.
    releaseWindow();
    // The box's framebuffer goes while its context is still current.
    fit_.reset();
    if (display_ != EGL_NO_DISPLAY) {
        // EGL puts off destroying a context or surface that is still current, so it is unbound
        // first.
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (placeholder_ != EGL_NO_SURFACE) eglDestroySurface(display_, placeholder_);
        if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
    }
}

bool AndroidPlatform::createContext(const GLContextAttrs& attrs)
{
    if (!window_) {
        logFailure("create GL context", "Android window", "there is no window yet");
        return false;
    }
    display_ = openWindowDisplay();
    if (display_ == EGL_NO_DISPLAY) {
        logFailure("create GL context", "Android window", eglError("eglInitialize"));
        return false;
    }
    // The application's bits first; then any ES 2 window config, rather than no game at all.
    const EGLint wanted[] = {EGL_RENDERABLE_TYPE,
                             EGL_OPENGL_ES2_BIT,
                             EGL_SURFACE_TYPE,
                             windowSurfaceBit() | EGL_PBUFFER_BIT,
                             EGL_RED_SIZE,
                             attrs.red,
                             EGL_GREEN_SIZE,
                             attrs.green,
                             EGL_BLUE_SIZE,
                             attrs.blue,
                             EGL_ALPHA_SIZE,
                             attrs.alpha,
                             EGL_DEPTH_SIZE,
                             attrs.depth,
                             EGL_STENCIL_SIZE,
                             attrs.stencil,
                             EGL_NONE};
    // The pbuffer bit is dropped as well: it matters only where EGL cannot keep a context current
    // without a surface.
    const EGLint anyWindow[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, windowSurfaceBit(),
                                EGL_NONE};
    EGLint count = 0;
    // eglChooseConfig succeeds with a count of 0 when nothing matches, so both are checked.
    if (!eglChooseConfig(display_, wanted, &config_, 1, &count) || count == 0) {
        if (!eglChooseConfig(display_, anyWindow, &config_, 1, &count) || count == 0) {
            logFailure("create GL context", "Android window", "no EGL config renders OpenGL ES 2 into a window");
            return false;
        }
        log("engine", "The window's EGL config lacks some of the bits asked for; drawing goes on with fewer.");
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        logFailure("create GL context", "Android window", eglError("eglBindAPI"));
        return false;
    }
    const EGLint contextAttrs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context_ = eglCreateContext(display_, config_, EGL_NO_CONTEXT, contextAttrs);
    if (context_ == EGL_NO_CONTEXT) {
        logFailure("create GL context", "Android window", eglError("eglCreateContext"));
        return false;
    }
    // Also makes the context current, which has to happen before the box's framebuffer is created
    // below.
    if (!makeSurface()) return false;
    WindowFit::Rect usable = usableArea();
    int w = usable.w, h = usable.h;
    // Too wide: 2400x1080 with a widest shape of 2.0 allows 1080 * 2.0 = 2160, so the width
    // becomes 2160. A bound of 0 sets no limit.
    if (widest_ > 0 && w > std::lround(h * widest_)) w = int(std::lround(h * widest_));
    // Too tall: 1080x2400 with a tallest shape of 0.5 would need a width of 1200, so the height
    // becomes 1080 / 0.5 = 2160.
    if (tallest_ > 0 && w < std::lround(h * tallest_)) h = int(std::lround(w / tallest_));
    fit_ = std::make_unique<WindowFit>();
    if (!fit_->init(w, h)) {
        logFailure("create GL context", "Android window", format("no framebuffer of %dx%d can be drawn into", w, h));
        fit_.reset();
        return false;
    }
    size_ = {float(fit_->width()), float(fit_->height())};
    return true;
}

Size AndroidPlatform::windowSize() const
{
    if (!window_) return {};
    return {float(windowWidth_), float(windowHeight_)};
}

// Only the fit changes, in present and toGame; the box keeps its size. Sizes of zero or less are
// ignored and the last good one stays.
void AndroidPlatform::resizeWindow(int width, int height)
{
    if (!window_ || width <= 0 || height <= 0) return;
    windowWidth_ = width;
    windowHeight_ = height;
}

void AndroidPlatform::setInsets(int left, int top, int right, int bottom)
{
    // Negative insets count as none, so the usable area cannot reach past the window's edges.
    insetLeft_ = std::max(0, left);
    insetTop_ = std::max(0, top);
    insetRight_ = std::max(0, right);
    insetBottom_ = std::max(0, bottom);
}

void AndroidPlatform::setShapeRange(float widest, float tallest)
{
    widest_ = widest;
    tallest_ = tallest;
}

WindowFit::Rect AndroidPlatform::usableArea() const
{
    // Insets that leave nothing (a window smaller than its bars) are not taken.
    int w = windowWidth_ - insetLeft_ - insetRight_, h = windowHeight_ - insetTop_ - insetBottom_;
    if (w < 1 || h < 1) return {0, 0, std::max(1, windowWidth_), std::max(1, windowHeight_)};
    // The rectangle's y counts from the bottom, so the bottom inset is its offset: a 1080x2400
    // window with insets of 100 at the top and 50 at the bottom gives y 50 and height 2250.
    return {insetLeft_, insetBottom_, w, h};
}

Vec2 AndroidPlatform::toGame(float x, float y) const
{
    // Before the box exists there is no fit to go through, so only the y axis is flipped.
    if (!fit_) return {x, float(windowHeight_) - y};
    // With a window 2400 high, a touch at y 100 from the top enters the fit as 2300 from the
    // bottom.
    return fit_->toFramebuffer(usableArea(), {x, float(windowHeight_) - y});
}

bool AndroidPlatform::makeSurface()
{
    surface_ = createWindowSurface(display_, config_, window_);
    if (surface_ == EGL_NO_SURFACE) {
        logFailure("create window surface", "Android window", eglError("eglCreateWindowSurface"));
        return false;
    }
    if (!eglMakeCurrent(display_, surface_, surface_, context_)) {
        // The error is read before the surface is destroyed, since that call would replace it.
        logFailure("create window surface", "Android window", eglError("eglMakeCurrent"));
        eglDestroySurface(display_, surface_);
        surface_ = EGL_NO_SURFACE;
        return false;
    }
    return true;
}

void AndroidPlatform::destroySurface()
{
    if (surface_ == EGL_NO_SURFACE) return;
    // The context must stay current somewhere: on no surface where EGL allows it, else on a
    // one-pixel pbuffer that is never shown.
    if (!eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) {
        // Made at the first need and kept for later window losses; the destructor frees it.
        if (placeholder_ == EGL_NO_SURFACE) {
            const EGLint one[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
            placeholder_ = eglCreatePbufferSurface(display_, config_, one);
        }
        if (placeholder_ == EGL_NO_SURFACE || !eglMakeCurrent(display_, placeholder_, placeholder_, context_))
            logFailure("keep GL context", "Android window", eglError("eglMakeCurrent"));
    }
    eglDestroySurface(display_, surface_);
    surface_ = EGL_NO_SURFACE;
}

// Exactly one reference to the current window is held: a new window's is kept, and a repeated
// window's is given back because window_ already has one.
bool AndroidPlatform::setWindow(ANativeWindow* window)
{
    if (window == window_) {
        // The same window again (a size change): the surface it has keeps serving it.
        if (window) ANativeWindow_release(window);
        // Tries again when an earlier surface on this window failed; without a context there is
        // nothing to make yet.
        return context_ == EGL_NO_CONTEXT || surface_ != EGL_NO_SURFACE || makeSurface();
    }
    // Runs before the new window is stored, because it releases and clears whatever window_ holds.
    releaseWindow();
    window_ = window;
    if (window_) {
        windowWidth_ = ANativeWindow_getWidth(window_);
        windowHeight_ = ANativeWindow_getHeight(window_);
    }
    if (!window_ || context_ == EGL_NO_CONTEXT) return true;
    return makeSurface();
}

void AndroidPlatform::releaseWindow()
{
    // The surface goes first, while the window it draws into is still referenced.
    destroySurface();
    if (window_) ANativeWindow_release(window_);
    window_ = nullptr;
}

void AndroidPlatform::present()
{
    if (surface_ == EGL_NO_SURFACE) return;
    // Reads the size and insets afresh, so a resize shows from the next frame on.
    if (fit_) fit_->present(windowWidth_, windowHeight_, usableArea());
    if (!eglSwapBuffers(display_, surface_)) {
        // Saved because eglGetError clears the code it returns, and the value is needed for both
        // the test and the log line.
        EGLint error = eglGetError();
        // The window went while the frame was drawn; the next window gets the frame again.
        if (error == EGL_BAD_SURFACE || error == EGL_BAD_NATIVE_WINDOW) return;
        logFailure("show frame", "Android window", format("eglSwapBuffers failed (EGL error 0x%04x)", unsigned(error)));
    }
}

double AndroidPlatform::now() const
{
    using namespace std::chrono;
    // The steady clock does not jump when the wall clock is set; only differences between two
    // readings mean anything.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void AndroidPlatform::pollEvents(std::vector<PlatformEvent>& out)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Appends after whatever out already holds. Moving and clearing under one lock means an event
    // arriving meanwhile waits for the next poll instead of being lost.
    for (auto& e : queue_) out.push_back(std::move(e));
    queue_.clear();
}

void AndroidPlatform::pointers(TouchPhase phase, const std::vector<AndroidInput::Pointer>& changed)
{
    // Covers the touch tracking in input_ as well as the queue, so events from several threads are
    // tracked and queued in the same order.
    std::lock_guard<std::mutex> lock(mutex_);
    input_.pointers(phase, changed, queue_);
}

void AndroidPlatform::key(int androidKeyCode, bool pressed)
{
    std::lock_guard<std::mutex> lock(mutex_);
    input_.key(androidKeyCode, pressed, queue_);
}

void AndroidPlatform::visibility(bool background)
{
    std::lock_guard<std::mutex> lock(mutex_);
    input_.visibility(background, queue_);
}

void AndroidPlatform::quit()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Joins the same queue as input, so events queued earlier are delivered before it.
    PlatformEvent e;
    e.kind = PlatformEvent::Kind::Quit;
    queue_.push_back(std::move(e));
}

bool AndroidPlatform::inBackground() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return input_.inBackground();
}

} // namespace engine::android
