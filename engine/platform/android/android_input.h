#pragma once

#include "engine/input/touch_tracker.h"
#include "engine/platform/platform.h"

#include <vector>

namespace engine::android {

// Turns the activity's motion and key events into PlatformEvents. Android numbers the pointers of
// one gesture from 0 and reuses a number once its finger lifts; each touch here gets an id of its
// own (the engine's TouchTracker), so that a finger that lands as another lifts is never taken for it. Needs no device:
// the JVM tests and the engine tests feed it made-up events.
class AndroidInput {
public:
    // One pointer of a motion event: Android's pointer id and where it is, in engine pixels.
    struct Pointer {
        int pointerId;
        Vec2 at;
    };

    // The pointers that changed in one motion event, in one PlatformEvent: Began for pointers
    // that went down, Moved for all that are down, Ended for the one that lifted, Cancelled for
    // every pointer the gesture had.
    void pointers(TouchPhase phase, const std::vector<Pointer>& changed, std::vector<PlatformEvent>& out);
    // A key press or release by Android's key code (KEYCODE_BACK, 4, is Back).
    void key(int androidKeyCode, bool pressed, std::vector<PlatformEvent>& out);
    // The activity paused or resumed: Background (after cancelling the touches still down) or
    // Foreground, each once.
    void visibility(bool background, std::vector<PlatformEvent>& out);

    bool inBackground() const { return touches_.inBackground(); }
    // The engine's key for an Android key code.
    static KeyCode keyCode(int androidKeyCode);

private:
    TouchTracker touches_;
};

} // namespace engine::android
