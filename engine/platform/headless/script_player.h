#pragma once

#include "engine/platform/headless/headless_host.h"
#include "engine/platform/headless/play_script.h"

#include <string>
#include <vector>

namespace engine::headless {

// Follows a play script on a headless host, writing shots and dumps into the output folder.
// False with "line N: reason" when a file cannot be written, a wait is no whole number of frames,
// or the game ends with commands left; a game that ends after the last command ends normally.
bool playScript(HeadlessHost& host, const std::vector<ScriptCommand>& commands, const std::string& outDir,
                std::string* error, std::vector<std::string>* written = nullptr);

} // namespace engine::headless
