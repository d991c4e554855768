#pragma once

#include "options.h"

#include "engine/runner/application.h"

namespace glimmerly {

// Runs the application in a desktop window until the game ends or the user closes it; the exit
// status.
int runWindow(const Options& options, engine::Application& app);

} // namespace glimmerly
