#include "engine/platform/sdl/sdl_platform.h"

#include "engine/base/engine.h"
#include "engine/base/log.h"
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

SdlPlatform::SdlPlatform(WindowOptions options) : options_(std::move(options)) {}

SdlPlatform::~SdlPlatform()
{
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    // The platform is the process's only SDL user: SDL_Quit also closes what SDL opened on the side (D-Bus).
    if (videoUp_) SDL_Quit();
}

void SdlPlatform::defaultWindowSize(int screenWidth, int screenHeight, Size shape, int& width, int& height)
{
    double aspect = shape.width >= 1 && shape.height >= 1 ? double(shape.width) / shape.height : 1.0;
    height = std::max(320, int(std::lround(screenHeight * 0.9)));
    width = int(std::lround(height * aspect));
    int widest = std::max(240, int(std::lround(screenWidth * 0.9)));
    if (width > widest) {
        width = widest;
        height = int(std::lround(width / aspect));
    }
}

bool SdlPlatform::makeWindow(const GLContextAttrs& a, std::string* error)
{
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    int w = options_.width, h = options_.height;
    if (options_.fullscreen) {
        // Made at the screen's size, the window covers it even where no window manager applies
        // the fullscreen state (a bare X server), and the visible size is right from the start.
        SDL_Rect screen{0, 0, 1280, 1024};
        SDL_GetDisplayBounds(0, &screen);
        w = screen.w;
        h = screen.h;
    } else if (w <= 0 || h <= 0) {
        SDL_Rect usable{0, 0, 1280, 1024};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
        defaultWindowSize(usable.w, usable.h, options_.shape, w, h);
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        *error = SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        *error = SDL_GetError();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    return true;
}

bool SdlPlatform::createContext(const GLContextAttrs& attrs)
{
    // The mouse is one touch and fingers are touches: neither should pose as the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logFailure("open window", options_.title, SDL_GetError());
        return false;
    }
    videoUp_ = true;
    // Without a display SDL may fall back on a driver that shows nothing (offscreen, dummy): a
    // window no one sees would run on for ever. Only asked for by name (SDL_VIDEODRIVER) is it used.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    std::string name = driver ? driver : "";
    if ((name == "offscreen" || name == "dummy" || name == "evdev" || name.empty()) && !(asked && name == asked)) {
        logFailure("open window", options_.title,
                   "there is no display (DISPLAY and WAYLAND_DISPLAY are not set or cannot be reached)");
        return false;
    }
    start_ = SDL_GetPerformanceCounter();

    std::string error;
    if (!makeWindow(attrs, &error)) {
        // Some X servers offer no visual with destination alpha; the game never reads it back
        // from the window, so go on without.
        GLContextAttrs noAlpha = attrs;
        noAlpha.alpha = 0;
        std::string second;
        if (attrs.alpha == 0 || !makeWindow(noAlpha, &second)) {
            logFailure("make GL context", options_.title, error);
            return false;
        }
        log("sdl", "The window has no alpha channel: " + error);
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Adaptive vsync first (a late frame tears instead of waiting a whole refresh), then plain.
    vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    // The game keeps the size the window opened with; a later size only changes how it is shown.
    int dw = 1, dh = 1;
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    if (!fit_.init(dw, dh)) {
        logFailure("make GL context", options_.title, "the window's framebuffer cannot be made");
        return false;
    }
    updateSizes();
    return true;
}

void SdlPlatform::updateSizes()
{
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    input_.setSizes(ww, wh, dw, dh);
    WindowFit::Rect r = fit_.fitted(dw, dh);
    input_.setFit(r.x, r.y, r.w, r.h, fit_.width(), fit_.height());
}

void SdlPlatform::showFitted()
{
    int dw = 1, dh = 1;
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    fit_.present(dw, dh);
    SDL_GL_SwapWindow(window_);
}

Size SdlPlatform::visibleSize() const { return {float(std::max(1, fit_.width())), float(std::max(1, fit_.height()))}; }

void SdlPlatform::pollEvents(std::vector<PlatformEvent>& out)
{
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // A new size, or an uncovered window, shows the last picture again at once, fitted: a
        // still game draws no new frame.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            updateSizes();
            showFitted();
        }
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) showFitted();
        input_.translate(e, out);
    }
}

void SdlPlatform::present()
{
    if (window_) showFitted();
}

double SdlPlatform::now() const
{
    return double(SDL_GetPerformanceCounter() - start_) / double(SDL_GetPerformanceFrequency());
}

void SdlPlatform::setIcon(const Image& image)
{
    if (!window_ || image.empty()) return;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                                        image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        logFailure("set window icon", options_.title, SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, s);
    SDL_FreeSurface(s);
}

void SdlPlatform::waitForEvents(double seconds) { SDL_WaitEventTimeout(nullptr, std::max(1, int(seconds * 1000))); }

} // namespace engine::sdl
