#include "engine/storage/settings_format.h"

namespace engine {

namespace {

// The deepest nesting of arrays and objects in JSON text, brackets inside strings not counted.
// Scanned before parsing: the parsed tree is freed and printed recursively.
int nestingDepth(std::string_view text)
{
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') deepest = std::max(deepest, ++depth);
        else if (c == ']' || c == '}') --depth;
    }
    return deepest;
}

} // namespace

bool parseSettings(std::string_view text, Json& out, std::string* reason)
{
    if (text.size() > MaxSettingsBytes) {
        *reason = "the file is larger than " + std::to_string(MaxSettingsBytes / 1024) + " KB";
        return false;
    }
    if (nestingDepth(text) > MaxSettingsDepth) {
        *reason = "the file is nested deeper than " + std::to_string(MaxSettingsDepth) + " levels";
        return false;
    }
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        *reason = "the file is damaged";
        return false;
    }
    out = std::move(parsed);
    return true;
}

bool settingsText(const Json& values, std::string& out, std::string* reason)
{
    // Invalid UTF-8 in a stored string is replaced rather than thrown on.
    out = values.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    if (out.size() <= MaxIndentedSettingsBytes) return true;
    out = values.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
    if (out.size() <= MaxSettingsBytes) return true;
    *reason = "the settings would be larger than " + std::to_string(MaxSettingsBytes / 1024) + " KB";
    return false;
}

} // namespace engine
