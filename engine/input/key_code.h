#pragma once

namespace engine {

// Keys the engine names. Desktop Escape and Backspace, the browser's Escape and Android's Back
// all arrive as Back.
enum class KeyCode {
    Unknown,
    Back,
    Menu,
    Enter,
    Space,
    Tab,
    Left,
    Right,
    Up,
    Down,
    Letter, // any letter or digit; the game does not tell them apart
    Other,
};

const char* keyName(KeyCode key);

} // namespace engine
