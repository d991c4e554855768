#pragma once

#include "engine/base/math.h"
#include "engine/input/touch.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace engine {

// Which touches are down, for a platform turning its host's pointer events into the engine's:
// the mouse's button is touch 0, each finger (known by the host's own id) a touch with an id from
// 1 that no later finger reuses, and leaving the foreground cancels every touch still down. It
// keeps only this state; how the touches are packed into events is the platform's.
class TouchTracker {
public:
    // The touch id the mouse uses; fingers get ids from 1.
    static constexpr int kMouseTouchId = 0;

    // The mouse's button in `phase` at `at`: the touch to report, or none when it is no touch
    // (a press while pressed, a move or release without one).
    std::optional<TouchPoint> mouse(TouchPhase phase, Vec2 at);
    // The host's finger `hostId` in `phase` at `at`: the touch to report, or none when it is no
    // touch (a finger going down twice, or one never seen going down). Ended and Cancelled forget it.
    std::optional<TouchPoint> finger(TouchPhase phase, std::int64_t hostId, Vec2 at);
    // Every touch still down, forgotten: the mouse first, then the fingers in the order of their ids.
    std::vector<TouchPoint> cancelAll();

    // The app went to the background (true) or came back; false when it was there already, so
    // that two signals of one change (minimised, then hidden) reach the game once. Going to the
    // background cancels every touch still down into `cancelled`.
    bool setBackground(bool background, std::vector<TouchPoint>& cancelled);
    bool inBackground() const { return background_; }

private:
    bool mouseDown_ = false;
    Vec2 mouseAt_;
    std::map<std::int64_t, int> ids_;
    std::map<int, Vec2> at_;
    int nextId_ = 1;
    bool background_ = false;
};

} // namespace engine
