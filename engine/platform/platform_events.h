#pragma once

#include "engine/input/touch_tracker.h"
#include "engine/platform/platform.h"

#include <vector>

namespace engine {

// The events every platform makes alike, appended to `out`.

// One touch event for `touches` in `phase`; nothing when there are none.
void appendTouchEvent(TouchPhase phase, std::vector<TouchPoint> touches, std::vector<PlatformEvent>& out);
// A key going down or up.
void appendKeyEvent(KeyCode key, bool pressed, std::vector<PlatformEvent>& out);
// How the touches still down are cancelled when the app leaves the foreground.
enum class CancelledTouches {
    // In one event together.
    Together,
    // Each in an event of its own, as a window going away under them does (SDL).
    OneEventEach,
};
// The app leaving (`background`) or re-entering the foreground: the touches still down are
// cancelled first, then the change; nothing when the tracker was already there.
void appendVisibility(TouchTracker& touches, bool background, std::vector<PlatformEvent>& out,
                      CancelledTouches cancelled = CancelledTouches::Together);

} // namespace engine
