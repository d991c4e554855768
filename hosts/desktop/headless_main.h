#pragma once

#include "options.h"

#include "engine/platform/headless/headless_host.h"
#include "engine/runner/application.h"

#include <string>

namespace glimmerly {

// Starts the application on a headless host with the options' size, folders, trace and seed, the
// host activity's methods simulated; false with the reason when it cannot. `launch` above 0 numbers
// one launch of several sharing the trace (each appended and marked).
bool startHeadless(const Options& options, engine::Application& app, engine::headless::HeadlessHost& host,
                   std::string* error, int launch = 0);

// Runs the application headless, following the play script if one was given; the exit status.
int runHeadless(const Options& options, engine::Application& app);

} // namespace glimmerly
