#pragma once

#include "engine/platform/platform.h"

#include <SDL.h>

#include <cstdint>
#include <map>
#include <vector>

namespace engine::sdl {

// Turns SDL events into platform events: the left mouse button as one touch, fingers as touches,
// keys, and the window's lifecycle. Pure translation with a little state, so it runs without a
// window.
class SdlInput {
public:
    // The touch id the mouse uses; fingers get ids from 1.
    static constexpr int kMouseTouchId = 0;

    // The window's size in screen units and its drawable's in pixels (they differ on HiDPI).
    void setSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    // Where the game is shown in the drawable (pixels, origin bottom-left) and the game's own
    // size: points are given in the game's pixels. By default the game fills the drawable.
    void setFit(int x, int y, int w, int h, int gameWidth, int gameHeight);
    // Appends what `e` means to the engine, if anything.
    void translate(const SDL_Event& e, std::vector<PlatformEvent>& out);
    bool inBackground() const { return background_; }

    // The key the engine knows for an SDL key: Escape, Backspace and AC Back are Back.
    static KeyCode keyCode(SDL_Keycode key);

private:
    Vec2 fromWindow(float x, float y) const;
    Vec2 fromNormalised(float x, float y) const;
    void touch(TouchPhase phase, int id, Vec2 p, std::vector<PlatformEvent>& out);
    void window(const SDL_WindowEvent& e, std::vector<PlatformEvent>& out);
    void lifecycle(bool toBackground, std::vector<PlatformEvent>& out);
    // Cancels the touches still down (the window went away under them).
    void cancelAll(std::vector<PlatformEvent>& out);

    int windowW_ = 1, windowH_ = 1, drawableW_ = 1, drawableH_ = 1;
    // The fitted rectangle and the game's size; fitW_ 0: the game fills the drawable.
    int fitX_ = 0, fitY_ = 0, fitW_ = 0, fitH_ = 0, gameW_ = 1, gameH_ = 1;
    // Drawable pixels (origin bottom-left) to the game's pixels.
    Vec2 toGame(Vec2 drawable) const;
    bool mouseDown_ = false;
    Vec2 mouseAt_;
    std::map<SDL_FingerID, int> fingers_;
    std::map<int, Vec2> fingerAt_;
    int nextFinger_ = 1;
    bool background_ = false;
};

} // namespace engine::sdl
