#pragma once

#include "engine/platform/headless/headless_host.h"
#include "engine/platform/headless/play_script.h"

#include <string>
#include <vector>

namespace engine::headless {

// Follows a play script on a headless host, writing shots and dumps into the output folder.
// Stops early when the game ends. False with a reason when a file cannot be written.
bool playScript(HeadlessHost& host, const std::vector<ScriptCommand>& commands, const std::string& outDir,
                std::string* error, std::vector<std::string>* written = nullptr);

} // namespace engine::headless
