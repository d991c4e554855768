/*
 * Builds platform events from plain values and appends them after whatever `out` already holds.
 * For visibility changes the touch tracker supplies both the touches to cancel and the answer
 * whether anything changed.
 */
#include "platform_events.h"

#include <utility>

namespace engine {

void appendTouchEvent(TouchPhase phase, std::vector<TouchPoint> touches, std::vector<PlatformEvent>& out)
{
    // A visibility change with no touch down arrives here with an empty list and must not become a
    // touch event without points.
    if (touches.empty()) return;
    PlatformEvent e;
    e.kind = PlatformEvent::Kind::Touch;
    e.phase = phase;
    e.touches = std::move(touches);
    out.push_back(std::move(e));
}

void appendKeyEvent(KeyCode key, bool pressed, std::vector<PlatformEvent>& out)
{
    PlatformEvent e;
    e.kind = PlatformEvent::Kind::Key;
    e.key = key;
    e.pressed = pressed;
    out.push_back(std::move(e));
}

void appendVisibility(TouchTracker& touches, bool background, std::vector<PlatformEvent>& out, CancelledTouches how)
{
    std::vector<TouchPoint> cancelled;
    if (!touches.setBackground(background, cancelled)) return;
    if (how == CancelledTouches::Together) appendTouchEvent(TouchPhase::Cancelled, std::move(cancelled), out);
    else
        for (const TouchPoint& p : cancelled) appendTouchEvent(TouchPhase::Cancelled, {p}, out);
    PlatformEvent e;
    e.kind = background ? PlatformEvent::Kind::Background : PlatformEvent::Kind::Foreground;
    out.push_back(std::move(e));
}

} // namespace engine
