#pragma once

#include "options.h"

#include "engine/runner/application.h"

namespace glimmerly {

// Runs the application headless, following the play script if one was given; the exit status.
int runHeadless(const Options& options, engine::Application& app);

} // namespace glimmerly
