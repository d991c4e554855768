#pragma once

#include "engine/input/touch_tracker.h"
#include "engine/platform/platform.h"

#include <SDL.h>

#include <vector>

namespace engine::sdl {

// Turns SDL events into platform events: the left mouse button as one touch, fingers as touches,
// keys, and the window's lifecycle. Pure translation; which touches are down is the shared
// TouchTracker's, so it runs without a window.
class SdlInput {
public:
    // The touch id the mouse uses; fingers get ids from 1.
    static constexpr int kMouseTouchId = TouchTracker::kMouseTouchId;

    // The window's size in screen units and its drawable's in pixels (they differ on HiDPI).
    void setSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    // Where the game is shown in the drawable (pixels, origin bottom-left) and the game's own
    // size: points are given in the game's pixels. By default the game fills the drawable.
    void setFit(int x, int y, int w, int h, int gameWidth, int gameHeight);
    // Appends what `e` means to the engine, if anything.
    void translate(const SDL_Event& e, std::vector<PlatformEvent>& out);
    bool inBackground() const { return touches_.inBackground(); }

    // The key the engine knows for an SDL key: Escape, Backspace and AC Back are Back.
    static KeyCode keyCode(SDL_Keycode key);

private:
    Vec2 fromWindow(float x, float y) const;
    Vec2 fromNormalised(float x, float y) const;
    // One touch event a touch, when the tracker says it is one.
    void touch(TouchPhase phase, std::optional<TouchPoint> point, std::vector<PlatformEvent>& out);
    void window(const SDL_WindowEvent& e, std::vector<PlatformEvent>& out);
    void lifecycle(bool toBackground, std::vector<PlatformEvent>& out);

    int windowW_ = 1, windowH_ = 1, drawableW_ = 1, drawableH_ = 1;
    TouchTracker touches_;
    // The fitted rectangle and the game's size; fitW_ 0: the game fills the drawable.
    int fitX_ = 0, fitY_ = 0, fitW_ = 0, fitH_ = 0, gameW_ = 1, gameH_ = 1;
    // Drawable pixels (origin bottom-left) to the game's pixels.
    Vec2 toGame(Vec2 drawable) const;
};

} // namespace engine::sdl
