#pragma once

#include "hosts/common/game_start.h"

#include "engine/platform/headless/headless_host.h"

#include <string>

namespace glimmerly {

// The game started headless (the play-script runs, the monkey, the soak): the engine's headless
// host, `width` × `height` (0 × 0: the game's design size), with the host activity's methods there
// and silent, so that each call stands in the trace. False with the reason in `error`.
bool startHeadlessGame(engine::headless::HeadlessHost& host, engine::Application& app, const GameOptions& options,
                       int width, int height, std::string* error);

} // namespace glimmerly
