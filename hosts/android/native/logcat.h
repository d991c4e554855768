#pragma once

namespace glimmerly {

// Sends what the process writes to stderr (the engine's log lines, "[tag] text") to the Android
// log, each line under its tag with debug priority: on Android stderr goes nowhere. Starts once;
// later calls do nothing.
void forwardStderrToLog();

} // namespace glimmerly
