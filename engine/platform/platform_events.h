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
// The app leaving (`background`) or re-entering the foreground: the touches still down are
// cancelled together first, then the change; nothing when the tracker was already there.
void appendVisibility(TouchTracker& touches, bool background, std::vector<PlatformEvent>& out);

} // namespace engine
