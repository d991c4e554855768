#pragma once

#include "engine/render/gl.h"

namespace engine::sdl {

// The game's own picture of the window: the engine draws into a framebuffer of the size the
// window had when it opened, and each present shows it in the window at whatever size the window
// has now, scaled evenly to fit and centred, with black bars where the shapes differ. A window
// resized from outside (a tiling window manager, a maximise) so shows the whole game, unstretched.
class WindowFit {
public:
    WindowFit() = default;
    ~WindowFit();
    WindowFit(const WindowFit&) = delete;
    WindowFit& operator=(const WindowFit&) = delete;

    // Makes the framebuffer of w × h pixels and the drawing of it; false when GL cannot.
    bool init(int w, int h);
    // Where the engine draws.
    GLuint framebuffer() const { return fbo_; }
    int width() const { return w_; }
    int height() const { return h_; }

    // The rectangle (drawable pixels, origin bottom-left) the game takes in a drawable of dw × dh.
    struct Rect {
        int x = 0, y = 0, w = 1, h = 1;
    };
    Rect fitted(int dw, int dh) const;
    // Draws the framebuffer into the window's own (0), fitted in dw × dh, bars black.
    void present(int dw, int dh);

private:
    GLuint fbo_ = 0, texture_ = 0, depth_ = 0, program_ = 0, buffer_ = 0;
    GLint position_ = -1, sampler_ = -1;
    int w_ = 0, h_ = 0;
};

} // namespace engine::sdl
