#pragma once

#include "engine/base/event_log.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Bounds of a settings file: a flat object of a few dozen keys needs neither.
inline constexpr size_t MaxSettingsBytes = 64 * 1024;
inline constexpr int MaxSettingsDepth = 16;
// What a write may produce at most: the read bound with room for the store's own keys.
inline constexpr size_t MaxSettingsWriteBytes = 4 * MaxSettingsBytes;

// Reads settings text into `out` (an object); false with the reason when the text is beyond the
// bounds, is not JSON or is not an object.
bool parseSettings(std::string_view text, Json& out, std::string* reason);

// The text a settings object is written as: indented when that stays within the read bound,
// compact otherwise; false with the reason when even the compact form is beyond the write bound.
bool settingsText(const Json& values, std::string& out, std::string* reason);

} // namespace engine
