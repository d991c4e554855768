/*
 * Translates SDL events into platform events. A position becomes drawable pixels with y pointing
 * up, then toGame maps the fitted rectangle onto the game's pixels. Mouse and fingers go through
 * one touch tracker, which may hold a point back and which also supplies the touches to cancel
 * when the window goes away. setSizes and setFit have to follow the window's changes before
 * further events are translated, or points are scaled by the old values.
 */
#include "engine/platform/sdl/sdl_input.h"

#include "engine/platform/platform_events.h"

#include <algorithm>

namespace engine::sdl {

void SdlInput::setSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight)
{
    // The minimum of 1 keeps the divisions in fromWindow defined when a size of 0 is reported.
    windowW_ = std::max(1, windowWidth);
    windowH_ = std::max(1, windowHeight);
    drawableW_ = std::max(1, drawableWidth);
    drawableH_ = std::max(1, drawableHeight);
}

void SdlInput::setFit(int x, int y, int w, int h, int gameWidth, int gameHeight)
{
    // The rectangle is in drawable pixels from the bottom-left corner, because toGame gets points
    // whose y is already flipped.
    fitX_ = x;
    fitY_ = y;
    fitW_ = std::max(1, w);
    fitH_ = std::max(1, h);
    gameW_ = std::max(1, gameWidth);
    gameH_ = std::max(1, gameHeight);
}

Vec2 SdlInput::toGame(Vec2 p) const
{
    // setFit stores at least 1, so a width of 0 means no fit has been set and drawable pixels are
    // used as they are.
    if (fitW_ == 0) return p;
    // With a 1600 × 900 fit at (0, 150) and an 800 × 450 game, (800, 600) becomes (400, 225).
    // Nothing is clamped: a point in the bar below, at y = 100, gives y = -25.
    return {(p.x - float(fitX_)) * float(gameW_) / float(fitW_), (p.y - float(fitY_)) * float(gameH_) / float(fitH_)};
}

KeyCode SdlInput::keyCode(SDL_Keycode key)
{
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK: return KeyCode::Back;
    case SDLK_MENU:
    case SDLK_APPLICATION: return KeyCode::Menu;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Enter;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    default: break;
    }
    // SDL's codes for these keys are their character values, so the ranges are contiguous. Digits
    // count as Letter as well, but keypad digits have codes of their own and end up as Other.
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)) return KeyCode::Letter;
    return KeyCode::Other;
}

// Window units to drawable pixels, y flipped: the engine's origin is the bottom-left corner.
Vec2 SdlInput::fromWindow(float x, float y) const
{
    // The two sizes differ on high-density displays: in an 800 × 600 window with a 1600 × 1200
    // drawable, a click at (100, 50) becomes (200, 1100) before toGame.
    float sx = float(drawableW_) / float(windowW_), sy = float(drawableH_) / float(windowH_);
    return toGame({x * sx, float(drawableH_) - y * sy});
}

Vec2 SdlInput::fromNormalised(float x, float y) const
{
    // SDL gives finger positions as fractions from the top-left, so the window size plays no part:
    // y = 0.25 of 1200 pixels becomes 900.
    return toGame({x * float(drawableW_), (1.0f - y) * float(drawableH_)});
}

void SdlInput::touch(TouchPhase phase, std::optional<TouchPoint> point, std::vector<PlatformEvent>& out)
{
    // An empty point means the tracker held this one back, and no event is made.
    if (point) appendTouchEvent(phase, {*point}, out);
}

void SdlInput::lifecycle(bool toBackground, std::vector<PlatformEvent>& out)
{
    // Minimised, then hidden (or shown, then restored) must reach the game once; the touches still
    // down are cancelled first, each in an event of its own, as the window went away under them.
    appendVisibility(touches_, toBackground, out, CancelledTouches::OneEventEach);
}

void SdlInput::window(const SDL_WindowEvent& e, std::vector<PlatformEvent>& out)
{
    switch (e.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: lifecycle(true, out); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED: lifecycle(false, out); break;
    // Losing focus alone leaves the game running.
    default: break;
    }
}

void SdlInput::translate(const SDL_Event& e, std::vector<PlatformEvent>& out)
{
    switch (e.type) {
    case SDL_QUIT: {
        PlatformEvent q;
        q.kind = PlatformEvent::Kind::Quit;
        out.push_back(std::move(q));
        break;
    }
    case SDL_APP_DIDENTERBACKGROUND: lifecycle(true, out); break;
    case SDL_APP_WILLENTERFOREGROUND: lifecycle(false, out); break;
    case SDL_WINDOWEVENT: window(e.window, out); break;
    // Touch screens also send mouse events of their own; the finger events carry them.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        TouchPhase phase = e.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended;
        touch(phase, touches_.mouse(phase, fromWindow(float(e.button.x), float(e.button.y))), out);
        break;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        // Motion is handed on whether or not a button is held; the tracker's answer decides if it
        // becomes a move.
        touch(TouchPhase::Moved, touches_.mouse(TouchPhase::Moved, fromWindow(float(e.motion.x), float(e.motion.y))),
              out);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        TouchPhase phase = e.type == SDL_FINGERDOWN     ? TouchPhase::Began
                           : e.type == SDL_FINGERMOTION ? TouchPhase::Moved
                                                        : TouchPhase::Ended;
        touch(phase, touches_.finger(phase, e.tfinger.fingerId, fromNormalised(e.tfinger.x, e.tfinger.y)), out);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // A held key sends further key-down events marked as repeats; dropping them leaves one
        // press and one release.
        if (!e.key.repeat) appendKeyEvent(keyCode(e.key.keysym.sym), e.type == SDL_KEYDOWN, out);
        break;
    }
    default: break;
    }
}

} // namespace engine::sdl
