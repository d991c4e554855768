#pragma once

#include "options.h"

#include "engine/runner/application.h"

#include <functional>
#include <memory>

namespace glimmerly {

// Makes a fresh application: the monkey relaunches the game when it ends.
using AppMaker = std::function<std::unique_ptr<engine::Application>()>;

// Plays the game headless with random input (`--monkey SEED --events N`): taps, drags and
// several fingers at once, half of them aimed at what the screen offers, key releases, background
// and foreground. Prints the events run, the screens visited and the game time on each. Fails
// (exit 1) when a screen locks the child out: no button or touch listener on, and nothing moving,
// for more than 30 s of game time. The exit status.
int runMonkey(const Options& options, const AppMaker& makeApp);

} // namespace glimmerly
