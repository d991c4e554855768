/*
 * Turns a host's mouse and finger events into touch points, letting through only those that fit
 * the current state. ids_ leads from the host's finger to the engine's id and at_ from that id to
 * its last place, so both must change together.
 */
#include "engine/input/touch_tracker.h"

namespace engine {

std::optional<TouchPoint> TouchTracker::mouse(TouchPhase phase, Vec2 at)
{
    // A press needs the button up and the other phases need it down: a move with no press compares
    // false with false and is dropped.
    if ((phase == TouchPhase::Began) == mouseDown_) return std::nullopt;
    mouseDown_ = phase == TouchPhase::Began || phase == TouchPhase::Moved;
    mouseAt_ = at;
    return TouchPoint{kMouseTouchId, at};
}

std::optional<TouchPoint> TouchTracker::finger(TouchPhase phase, std::int64_t hostId, Vec2 at)
{
    auto it = ids_.find(hostId);
    if (phase == TouchPhase::Began) {
        if (it != ids_.end()) return std::nullopt;
        // The counter only grows, so a host id used again gets a new touch id.
        int id = nextId_++;
        ids_[hostId] = id;
        at_[id] = at;
        return TouchPoint{id, at};
    }
    if (it == ids_.end()) return std::nullopt;
    int id = it->second;
    if (phase == TouchPhase::Moved) {
        at_[id] = at;
    } else {
        ids_.erase(it);
        at_.erase(id);
    }
    return TouchPoint{id, at};
}

std::vector<TouchPoint> TouchTracker::cancelAll()
{
    std::vector<TouchPoint> points;
    if (mouseDown_) points.push_back({kMouseTouchId, mouseAt_});
    mouseDown_ = false;
    for (auto& [id, at] : at_) points.push_back({id, at});
    ids_.clear();
    at_.clear();
    return points;
}

bool TouchTracker::setBackground(bool background, std::vector<TouchPoint>& cancelled)
{
    if (background == background_) return false;
    background_ = background;
    if (background) cancelled = cancelAll();
    return true;
}

} // namespace engine
