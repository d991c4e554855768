// libFuzzer target: the settings reader and writer on arbitrary bytes. What is read is written
// back within the bound, and what is written reads back the same; nothing may crash (however
// deep the nesting), leak, overflow or hang.
#include "engine/storage/settings_format.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace engine;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Json values;
    std::string reason;
    if (!parseSettings(text, values, &reason)) {
        if (reason.empty()) std::abort();
        return 0;
    }
    // The store adds its own keys before writing.
    values["isSound"] = true;
    values["isFirstTime"] = false;
    std::string written;
    if (!settingsText(values, written, &reason)) {
        if (reason.empty() || size + 64 <= MaxIndentedSettingsBytes) std::abort();
        return 0;
    }
    if (written.size() > MaxSettingsBytes) std::abort();
    // Small files stay small: indenting is bounded by the indented-size bound.
    if (written.size() > MaxIndentedSettingsBytes && written.size() > 8 * size + 256) std::abort();
    Json again;
    if (!parseSettings(written, again, &reason) || again != values) std::abort();
    return 0;
}
