#pragma once

#include "engine/base/math.h"
#include "engine/input/key_code.h"

#include <string>
#include <vector>

namespace engine::headless {

// The longest wait or drag a script may ask for: a day of game time.
inline constexpr double MaxScriptSeconds = 24 * 60 * 60;

// One line of a play script.
struct ScriptCommand {
    enum class Kind { Wait, Tap, Drag, Key, Background, Foreground, Shot, Dump };
    Kind kind = Kind::Wait;
    int line = 0;
    bool pixels = false; // points are engine pixels, not design-grid units
    Vec2 from, to;
    double seconds = 0;
    KeyCode key = KeyCode::Unknown;
    std::string file; // shot and dump: a plain file name in the output folder
};

// Reads a play script: one command a line, `#` comments. On the first line that cannot be read,
// returns false with "line N: what was wrong" in error.
bool parsePlayScript(const std::string& text, std::vector<ScriptCommand>& out, std::string* error);

} // namespace engine::headless
