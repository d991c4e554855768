#include "engine/storage/settings_format.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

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

// The text with every number too large for a double (1e999) made null: the parser refuses the
// whole file for one such number, where only its key is lost.
std::string withoutOverflowingNumbers(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            out += c;
            ++i;
            continue;
        }
        if (c == '"') inString = true;
        if (c == '-' || (c >= '0' && c <= '9')) {
            size_t end = i + 1;
            while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.' ||
                                         text[end] == 'e' || text[end] == 'E' || text[end] == '+' || text[end] == '-'))
                ++end;
            std::string number(text.substr(i, end - i));
            errno = 0;
            double v = std::strtod(number.c_str(), nullptr);
            out += errno == ERANGE && std::isinf(v) ? std::string("null") : number;
            i = end;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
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
    if (parsed.is_discarded()) parsed = Json::parse(withoutOverflowingNumbers(text), nullptr, false);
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
