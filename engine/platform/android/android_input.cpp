#include "engine/platform/android/android_input.h"

namespace engine::android {

namespace {

void touchEvent(TouchPhase phase, std::vector<TouchPoint> touches, std::vector<PlatformEvent>& out)
{
    if (touches.empty()) return;
    PlatformEvent e;
    e.kind = PlatformEvent::Kind::Touch;
    e.phase = phase;
    e.touches = std::move(touches);
    out.push_back(std::move(e));
}

// Android's key codes (android.view.KeyEvent).
enum : int {
    kKeyBack = 4,
    kKey0 = 7,
    kKey9 = 16,
    kKeyUp = 19,
    kKeyDown = 20,
    kKeyLeft = 21,
    kKeyRight = 22,
    kKeyA = 29,
    kKeyZ = 54,
    kKeyTab = 61,
    kKeySpace = 62,
    kKeyEnter = 66,
    kKeyMenu = 82,
    kKeyEscape = 111,
};

} // namespace

void AndroidInput::pointers(TouchPhase phase, const std::vector<Pointer>& changed, std::vector<PlatformEvent>& out)
{
    // No touch reaches a game in the background; the pause has cancelled those that were down.
    if (background_) return;
    if (phase == TouchPhase::Cancelled) {
        cancelAll(out);
        return;
    }
    std::vector<TouchPoint> points;
    for (const Pointer& p : changed) {
        auto it = ids_.find(p.pointerId);
        if (phase == TouchPhase::Began) {
            // A pointer that is already down (an event lost on the way) ends before it begins again.
            if (it != ids_.end()) {
                touchEvent(TouchPhase::Ended, {{it->second, p.at}}, out);
                at_.erase(it->second);
                ids_.erase(it);
            }
            int id = nextId_++;
            ids_[p.pointerId] = id;
            at_[id] = p.at;
            points.push_back({id, p.at});
            continue;
        }
        if (it == ids_.end()) continue;
        int id = it->second;
        points.push_back({id, p.at});
        if (phase == TouchPhase::Moved) {
            at_[id] = p.at;
        } else {
            ids_.erase(it);
            at_.erase(id);
        }
    }
    touchEvent(phase, std::move(points), out);
}

KeyCode AndroidInput::keyCode(int k)
{
    if (k == kKeyBack || k == kKeyEscape) return KeyCode::Back;
    if (k == kKeyMenu) return KeyCode::Menu;
    if (k == kKeyEnter) return KeyCode::Enter;
    if (k == kKeySpace) return KeyCode::Space;
    if (k == kKeyTab) return KeyCode::Tab;
    if (k == kKeyLeft) return KeyCode::Left;
    if (k == kKeyRight) return KeyCode::Right;
    if (k == kKeyUp) return KeyCode::Up;
    if (k == kKeyDown) return KeyCode::Down;
    if ((k >= kKeyA && k <= kKeyZ) || (k >= kKey0 && k <= kKey9)) return KeyCode::Letter;
    return KeyCode::Other;
}

void AndroidInput::key(int androidKeyCode, bool pressed, std::vector<PlatformEvent>& out)
{
    if (background_) return;
    PlatformEvent e;
    e.kind = PlatformEvent::Kind::Key;
    e.key = keyCode(androidKeyCode);
    e.pressed = pressed;
    out.push_back(std::move(e));
}

void AndroidInput::cancelAll(std::vector<PlatformEvent>& out)
{
    std::vector<TouchPoint> points;
    for (auto& [id, at] : at_) points.push_back({id, at});
    ids_.clear();
    at_.clear();
    touchEvent(TouchPhase::Cancelled, std::move(points), out);
}

void AndroidInput::visibility(bool background, std::vector<PlatformEvent>& out)
{
    if (background == background_) return;
    if (background) cancelAll(out);
    background_ = background;
    PlatformEvent e;
    e.kind = background ? PlatformEvent::Kind::Background : PlatformEvent::Kind::Foreground;
    out.push_back(std::move(e));
}

} // namespace engine::android
