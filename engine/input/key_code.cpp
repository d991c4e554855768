/*
 * Maps each key code to a fixed lower-case name. The names are string literals, so the caller
 * never frees them.
 */
#include "engine/input/key_code.h"

namespace engine {

const char* keyName(KeyCode key)
{
    switch (key) {
    case KeyCode::Back: return "back";
    case KeyCode::Menu: return "menu";
    case KeyCode::Enter: return "enter";
    case KeyCode::Space: return "space";
    case KeyCode::Tab: return "tab";
    case KeyCode::Left: return "left";
    case KeyCode::Right: return "right";
    case KeyCode::Up: return "up";
    case KeyCode::Down: return "down";
    case KeyCode::Letter: return "letter";
    case KeyCode::Other: return "other";
    case KeyCode::Unknown: break;
    }
    // Also reached by a value outside the enum, so the result is never null.
    return "unknown";
}

} // namespace engine
