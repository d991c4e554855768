#include "engine/platform/sdl/sdl_input.h"

#include <algorithm>

namespace engine::sdl {

void SdlInput::setSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight)
{
    windowW_ = std::max(1, windowWidth);
    windowH_ = std::max(1, windowHeight);
    drawableW_ = std::max(1, drawableWidth);
    drawableH_ = std::max(1, drawableHeight);
}

void SdlInput::setFit(int x, int y, int w, int h, int gameWidth, int gameHeight)
{
    fitX_ = x;
    fitY_ = y;
    fitW_ = std::max(1, w);
    fitH_ = std::max(1, h);
    gameW_ = std::max(1, gameWidth);
    gameH_ = std::max(1, gameHeight);
}

Vec2 SdlInput::toGame(Vec2 p) const
{
    if (fitW_ == 0) return p;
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
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)) return KeyCode::Letter;
    return KeyCode::Other;
}

// Window units to drawable pixels, y flipped: the engine's origin is the bottom-left corner.
Vec2 SdlInput::fromWindow(float x, float y) const
{
    float sx = float(drawableW_) / float(windowW_), sy = float(drawableH_) / float(windowH_);
    return toGame({x * sx, float(drawableH_) - y * sy});
}

Vec2 SdlInput::fromNormalised(float x, float y) const
{
    return toGame({x * float(drawableW_), (1.0f - y) * float(drawableH_)});
}

void SdlInput::touch(TouchPhase phase, int id, Vec2 p, std::vector<PlatformEvent>& out)
{
    PlatformEvent e;
    e.kind = PlatformEvent::Kind::Touch;
    e.phase = phase;
    e.touches.push_back({id, p});
    out.push_back(std::move(e));
}

void SdlInput::cancelAll(std::vector<PlatformEvent>& out)
{
    if (mouseDown_) touch(TouchPhase::Cancelled, kMouseTouchId, mouseAt_, out);
    mouseDown_ = false;
    for (auto& [id, at] : fingerAt_) touch(TouchPhase::Cancelled, id, at, out);
    fingers_.clear();
    fingerAt_.clear();
}

void SdlInput::lifecycle(bool toBackground, std::vector<PlatformEvent>& out)
{
    // Minimised, then hidden (or shown, then restored) must reach the game once.
    if (toBackground == background_) return;
    background_ = toBackground;
    if (toBackground) cancelAll(out);
    PlatformEvent e;
    e.kind = toBackground ? PlatformEvent::Kind::Background : PlatformEvent::Kind::Foreground;
    out.push_back(std::move(e));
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
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
        mouseDown_ = true;
        mouseAt_ = fromWindow(float(e.button.x), float(e.button.y));
        touch(TouchPhase::Began, kMouseTouchId, mouseAt_, out);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
        mouseAt_ = fromWindow(float(e.motion.x), float(e.motion.y));
        touch(TouchPhase::Moved, kMouseTouchId, mouseAt_, out);
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
        mouseDown_ = false;
        mouseAt_ = fromWindow(float(e.button.x), float(e.button.y));
        touch(TouchPhase::Ended, kMouseTouchId, mouseAt_, out);
        break;
    case SDL_FINGERDOWN: {
        if (fingers_.count(e.tfinger.fingerId)) break;
        int id = nextFinger_++;
        fingers_[e.tfinger.fingerId] = id;
        Vec2 p = fromNormalised(e.tfinger.x, e.tfinger.y);
        fingerAt_[id] = p;
        touch(TouchPhase::Began, id, p, out);
        break;
    }
    case SDL_FINGERMOTION: {
        auto it = fingers_.find(e.tfinger.fingerId);
        if (it == fingers_.end()) break;
        Vec2 p = fromNormalised(e.tfinger.x, e.tfinger.y);
        fingerAt_[it->second] = p;
        touch(TouchPhase::Moved, it->second, p, out);
        break;
    }
    case SDL_FINGERUP: {
        auto it = fingers_.find(e.tfinger.fingerId);
        if (it == fingers_.end()) break;
        int id = it->second;
        fingers_.erase(it);
        fingerAt_.erase(id);
        touch(TouchPhase::Ended, id, fromNormalised(e.tfinger.x, e.tfinger.y), out);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (e.key.repeat) break;
        PlatformEvent k;
        k.kind = PlatformEvent::Kind::Key;
        k.key = keyCode(e.key.keysym.sym);
        k.pressed = e.type == SDL_KEYDOWN;
        out.push_back(std::move(k));
        break;
    }
    default: break;
    }
}

} // namespace engine::sdl
