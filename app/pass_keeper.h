#pragma once

#include "app/saved_pass.h"

#include <optional>
#include <string>

// Keeps the pass in progress across a closed or killed game. The pass lives in "pass.json" in
// the writable folder (in the browser, the origin's local storage), replaced whole whenever it
// changes: the game state is compared with the pass last written once a frame, and when the app
// goes to the background. At launch the pass is read back into the game state and offered on the
// title; a damaged or unknown file is kept aside as "pass.json.damaged" and the game starts fresh.
//
// A pass begins when the spa is first made and follows her through makeup, dress-up and the
// final look; the title and girl selection leave it as it was, so going home keeps it until the
// next girl is chosen.
namespace pass_keeper {

inline constexpr const char* kFileName = "pass.json";

// Reads the saved pass back and restores it, then watches the game state. Once a launch, after
// the engine is up.
void start();
// Stops watching; the pass stays as last written.
void stop();

// The pass read back at launch, while the title offers it: until she resumes it or starts anew.
std::optional<SavedPass> offered();
// Resumes the offered pass: her screen slides in. Nothing when none is offered.
void resume();
// She starts anew from the title: the pass is no longer offered (the file keeps it until the new
// pass begins).
void decline();

// A screen was made: on the spa, makeup, dress-up and the final look the pass follows her there.
void screenMade(ScreenId screen);
// Writes the pass now when it differs from the one last written; false when the write failed
// (one log line a run of failures).
bool saveNow();

// The pass as it would be written now; none before a pass has begun.
std::optional<SavedPass> current();

} // namespace pass_keeper
