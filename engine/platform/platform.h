#pragma once

#include "engine/base/math.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"
#include "engine/render/gl.h"
#include "engine/runner/application.h"

#include <vector>

namespace engine {

// Something that happened outside the engine: a touch, a key, the app leaving or re-entering the
// foreground, or the user closing it.
struct PlatformEvent {
    enum class Kind { Touch, Key, Background, Foreground, Quit };
    Kind kind = Kind::Touch;
    TouchPhase phase = TouchPhase::Began;
    std::vector<TouchPoint> touches;
    KeyCode key = KeyCode::Unknown;
    bool pressed = false;
};

// The platform contract: every folder under engine/platform implements it.
class Platform {
public:
    virtual ~Platform() = default;

    // Makes a GL ES 2 context with the attributes and makes it current; false (one log line) on failure.
    virtual bool createContext(const GLContextAttrs& attrs) = 0;
    // The visible size in pixels.
    virtual Size visibleSize() const = 0;
    // The framebuffer frames are drawn into (0 for a window's own).
    virtual GLuint framebuffer() const = 0;
    // Moves the events that arrived since the last call into `out`.
    virtual void pollEvents(std::vector<PlatformEvent>& out) = 0;
    // Shows the frame just drawn.
    virtual void present() = 0;
    // Seconds on the platform's clock.
    virtual double now() const = 0;
    // Whether the user asked the system for less motion; asked before every frame.
    virtual bool reducedMotion() const { return false; }
};

} // namespace engine
