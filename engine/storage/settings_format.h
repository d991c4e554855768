#pragma once

#include "engine/base/event_log.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Bounds of a settings file, read or written: a flat object of a few dozen keys needs neither.
inline constexpr size_t MaxSettingsBytes = 256 * 1024;
inline constexpr int MaxSettingsDepth = 16;
// Past this size the file is written without indenting, which could multiply its size.
inline constexpr size_t MaxIndentedSettingsBytes = 64 * 1024;

// Reads settings text into `out` (an object); false with the reason when the text is beyond the
// size bound, is not JSON or is not an object. A key whose value alone cannot be read (nested
// deeper than the bound, a lone surrogate in a string) is left out, named in `leftOut`, and the
// other keys are read.
bool parseSettings(std::string_view text, Json& out, std::string* reason, std::string* leftOut = nullptr);

// The text a settings object is written as: indented while small, compact otherwise; false with
// the reason when even the compact form is beyond the bound (what is written can be read back).
bool settingsText(const Json& values, std::string& out, std::string* reason);

} // namespace engine
