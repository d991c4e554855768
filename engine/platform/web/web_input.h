#pragma once

#include "engine/input/touch_tracker.h"
#include "engine/platform/platform.h"

#include <string>
#include <vector>

namespace engine::web {

// Turns the page's pointer, key and visibility events into PlatformEvents. The mouse is one touch
// (id 0, left button only); fingers are touches with ids from 1, several at once. Runs without a
// page, so tests feed it made-up events; which touches are down is the shared TouchTracker's.
class WebInput {
public:
    static constexpr int kMouseTouchId = TouchTracker::kMouseTouchId;

    // A finger of a touch event, already in engine pixels.
    struct Finger {
        long identifier;
        Vec2 at;
    };

    void mouse(TouchPhase phase, Vec2 at, std::vector<PlatformEvent>& out);
    // The fingers that changed in one touch event, all in one PlatformEvent.
    void fingers(TouchPhase phase, const std::vector<Finger>& changed, std::vector<PlatformEvent>& out);
    // A key press or release by the DOM's `key` value; repeats are dropped by the caller.
    void key(const std::string& domKey, bool pressed, std::vector<PlatformEvent>& out);
    // The page was hidden or shown: Background or Foreground once, touches cancelled first.
    void visibility(bool hidden, std::vector<PlatformEvent>& out);

    bool inBackground() const { return touches_.inBackground(); }
    // The engine's key for a DOM `key` value: Escape is Back.
    static KeyCode keyCode(const std::string& domKey);

private:
    TouchTracker touches_;
};

} // namespace engine::web
