#pragma once

#include "engine/base/math.h"
#include "engine/render/gl.h"

namespace engine {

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

    // A rectangle of drawable pixels, origin bottom-left.
    struct Rect {
        int x = 0, y = 0, w = 1, h = 1;
    };
    // The rectangle the game takes in a drawable of dw × dh.
    Rect fitted(int dw, int dh) const { return fitted({0, 0, dw, dh}); }
    // The rectangle the game takes when it is fitted into `area` (a part of the drawable).
    Rect fitted(const Rect& area) const;
    // A point of the drawable (origin bottom-left) as a point of the framebuffer, for the game
    // fitted into `area`.
    Vec2 toFramebuffer(const Rect& area, Vec2 p) const;
    // Draws the framebuffer into the window's own (0) of dw × dh, fitted in `area` (the whole
    // drawable unless given), everything around it black.
    void present(int dw, int dh) { present(dw, dh, {0, 0, dw, dh}); }
    void present(int dw, int dh, const Rect& area);

private:
    GLuint fbo_ = 0, texture_ = 0, depth_ = 0, program_ = 0, buffer_ = 0;
    GLint position_ = -1, sampler_ = -1;
    int w_ = 0, h_ = 0;
};

} // namespace engine
