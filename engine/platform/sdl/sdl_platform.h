#pragma once

#include "engine/platform/platform.h"
#include "engine/platform/sdl/sdl_input.h"
#include "engine/platform/window_fit.h"
#include "engine/render/image.h"

#include <SDL.h>

#include <string>

namespace engine::sdl {

struct WindowOptions {
    std::string title = "Glimmerly";
    // Window size in screen units; 0 × 0: the shape of `shape`, as large as fits the screen.
    int width = 0, height = 0;
    // The shape of a window made without a size (the game's design size); square when empty.
    Size shape;
    bool fullscreen = false;
};

// The desktop platform: an SDL2 window with an OpenGL ES 2 context, swapped with vsync; the visible
// size is the drawable's size in pixels; the clock is real.
class SdlPlatform : public Platform {
public:
    explicit SdlPlatform(WindowOptions options);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    bool createContext(const GLContextAttrs& attrs) override;
    Size visibleSize() const override;
    GLuint framebuffer() const override { return fit_.framebuffer(); }
    void pollEvents(std::vector<PlatformEvent>& out) override;
    void present() override;
    double now() const override;

    // Sets the window's icon (first row at the top, straight alpha).
    void setIcon(const Image& image);
    // True when swaps wait for the display's refresh.
    bool hasVsync() const { return vsync_; }
    // True while the window is minimised or hidden.
    bool inBackground() const { return input_.inBackground(); }
    // Sleeps until an event arrives or `seconds` pass.
    void waitForEvents(double seconds);

    // The size a window of `shape` gets when none is asked for: 90% of the usable screen height, or
    // less when the width would not fit.
    static void defaultWindowSize(int screenWidth, int screenHeight, Size shape, int& width, int& height);

private:
    bool makeWindow(const GLContextAttrs& attrs, std::string* error);
    void updateSizes();
    // Shows the game's picture in the window at the window's size now.
    void showFitted();

    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    SdlInput input_;
    WindowFit fit_;
    bool vsync_ = false;
    bool videoUp_ = false;
    Uint64 start_ = 0;
};

} // namespace engine::sdl
