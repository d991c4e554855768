#pragma once

#include "engine/base/math.h"
#include "engine/runner/scene_runner.h"

#include <string>
#include <vector>

namespace glimmerly {

// What the monkey reads of the running scene in one frame.
struct MonkeyView {
    // The screen's name: the top-most layer of the scene with a class of its own ("Splash"), with
    // an overlay's after a slash ("Splash/RingAlert"); "Scene" when no layer has a class.
    std::string screen = "Scene";
    // Centres of the visible enabled buttons of enabled menus and of the visible pictures with a
    // touch listener switched on (the spa's tools, say), in engine pixels.
    std::vector<engine::Vec2> targets;
    // An action runs in the scene or a transition slides: the screen is not waiting for a touch.
    bool animating = false;
};

// Game seconds with no button or touch listener on and nothing moving after which a screen has
// locked the child out: the monkey's rule, and the window's watchdog.
inline constexpr double LockOutSeconds = 30;

// Reads the running scene (an empty view when none runs).
MonkeyView readMonkeyView(const engine::SceneRunner& runner);

} // namespace glimmerly
