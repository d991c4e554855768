#pragma once

namespace glimmerly {

// The class path the game's host calls name, the same text as the game's AppActivityClassName.
inline constexpr const char* kAppActivityClassName = "org/glimmerly/game/AppActivity";

} // namespace glimmerly
