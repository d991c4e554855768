/*
 * Turns page input into platform events in the caller's list and queues nothing itself. Mouse,
 * fingers and visibility go through the same TouchTracker, which decides what becomes of a touch,
 * while keys pass through a plain lookup and leave no state.
 */
#include "engine/platform/web/web_input.h"

#include "engine/platform/platform_events.h"

namespace engine::web {

void WebInput::mouse(TouchPhase phase, Vec2 at, std::vector<PlatformEvent>& out)
{
    if (auto point = touches_.mouse(phase, at)) appendTouchEvent(phase, {*point}, out);
}

void WebInput::fingers(TouchPhase phase, const std::vector<Finger>& changed, std::vector<PlatformEvent>& out)
{
    // A finger the tracker turns down is left out without holding back the others.
    std::vector<TouchPoint> points;
    for (const Finger& f : changed)
        if (auto point = touches_.finger(phase, f.identifier, f.at)) points.push_back(*point);
    appendTouchEvent(phase, std::move(points), out);
}

KeyCode WebInput::keyCode(const std::string& k)
{
    if (k == "Escape" || k == "GoBack" || k == "BrowserBack") return KeyCode::Back;
    if (k == "ContextMenu") return KeyCode::Menu;
    if (k == "Enter") return KeyCode::Enter;
    if (k == " ") return KeyCode::Space;
    if (k == "Tab") return KeyCode::Tab;
    if (k == "ArrowLeft") return KeyCode::Left;
    if (k == "ArrowRight") return KeyCode::Right;
    if (k == "ArrowUp") return KeyCode::Up;
    if (k == "ArrowDown") return KeyCode::Down;
    // Digits count as Letter too: "a" and "7" pass, while "F5" has two characters and ends up as
    // Other.
    if (k.size() == 1 && ((k[0] >= 'a' && k[0] <= 'z') || (k[0] >= 'A' && k[0] <= 'Z') || (k[0] >= '0' && k[0] <= '9')))
        return KeyCode::Letter;
    return KeyCode::Other;
}

void WebInput::key(const std::string& domKey, bool pressed, std::vector<PlatformEvent>& out)
{
    appendKeyEvent(keyCode(domKey), pressed, out);
}

void WebInput::visibility(bool hidden, std::vector<PlatformEvent>& out) { appendVisibility(touches_, hidden, out); }

} // namespace engine::web
