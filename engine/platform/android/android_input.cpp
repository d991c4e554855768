/*
 * Turns pointer, key and pause reports into PlatformEvents appended to the caller's list.
 * `touches_` holds the state they share: which pointers are down and whether the game is in the
 * background. Touches and keys are dropped while in the background, so visibility() has to report
 * the return before input flows again.
 */
#include "engine/platform/android/android_input.h"

#include "engine/platform/platform_events.h"

namespace engine::android {

namespace {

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
    if (touches_.inBackground()) return;
    // A cancel ends the whole gesture, so `changed` is ignored and every touch still down is
    // cancelled.
    if (phase == TouchPhase::Cancelled) {
        appendTouchEvent(TouchPhase::Cancelled, touches_.cancelAll(), out);
        return;
    }
    std::vector<TouchPoint> points;
    for (const Pointer& p : changed) {
        // An empty result for a move or a lift leaves that pointer out of the event; only Began
        // gets a second try. If pointer 0 begins twice, the old touch's Ended goes into `out` at
        // once, and the new Began follows with the collected points after the loop.
        std::optional<TouchPoint> t = touches_.finger(phase, p.pointerId, p.at);
        if (!t && phase == TouchPhase::Began) {
            // A pointer that is already down (its up was lost on the way) ends before it begins again.
            if (std::optional<TouchPoint> old = touches_.finger(TouchPhase::Ended, p.pointerId, p.at))
                appendTouchEvent(TouchPhase::Ended, {*old}, out);
            t = touches_.finger(TouchPhase::Began, p.pointerId, p.at);
        }
        if (t) points.push_back(*t);
    }
    appendTouchEvent(phase, std::move(points), out);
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
    // Both ranges include their ends and give the same Letter: 7 to 16 and 29 to 54. Code 17 falls
    // through to Other.
    if ((k >= kKeyA && k <= kKeyZ) || (k >= kKey0 && k <= kKey9)) return KeyCode::Letter;
    return KeyCode::Other;
}

void AndroidInput::key(int androidKeyCode, bool pressed, std::vector<PlatformEvent>& out)
{
    if (touches_.inBackground()) return;
    appendKeyEvent(keyCode(androidKeyCode), pressed, out);
}

void AndroidInput::visibility(bool background, std::vector<PlatformEvent>& out)
{
    // No background check here, unlike the calls above: it would swallow the very call that brings
    // the game back.
    appendVisibility(touches_, background, out);
}

} // namespace engine::android
