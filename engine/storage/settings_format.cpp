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

// The end of the JSON string that opens at `at`, just past its closing quote; npos when it is
// left open.
size_t stringEnd(std::string_view text, size_t at)
{
    for (size_t i = at + 1; i < text.size(); ++i) {
        if (text[i] == '\\') ++i;
        else if (text[i] == '"') return i + 1;
    }
    return std::string_view::npos;
}

// The end of the JSON value that starts at `at`: the comma, or the closing bracket of what holds
// it, at its own level; npos when the text ends first.
size_t valueEnd(std::string_view text, size_t at)
{
    int depth = 0;
    for (size_t i = at; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            i = stringEnd(text, i);
            if (i == std::string_view::npos) return i;
            --i;
        } else if (c == '[' || c == '{') ++depth;
        else if (c == ']' || c == '}') {
            if (depth == 0) return i;
            --depth;
        } else if (c == ',' && depth == 0) return i;
    }
    return std::string_view::npos;
}

size_t skipSpace(std::string_view text, size_t at)
{
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r')) ++at;
    return at;
}

// One value of the top-level object on its own; discarded when it is nested too deep (inside the
// object, so one level less than a file may be) or cannot be parsed (a lone surrogate, say).
Json parseValue(std::string_view text)
{
    if (nestingDepth(text) >= MaxSettingsDepth) return Json(Json::value_t::discarded);
    Json value = Json::parse(text, nullptr, false);
    return value.is_discarded() ? Json::parse(withoutOverflowingNumbers(text), nullptr, false) : value;
}

// The top-level object read key by key, each value parsed on its own: a value that cannot be
// read loses only its key, named in `leftOut`. False when the text is not an object.
bool readKeyByKey(std::string_view text, Json& out, std::string& leftOut)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    size_t i = skipSpace(text, text.substr(0, 3) == kByteOrderMark ? 3 : 0);
    if (i >= text.size() || text[i] != '{') return false;
    Json object = Json::object();
    i = skipSpace(text, i + 1);
    bool closed = i < text.size() && text[i] == '}';
    if (closed) ++i;
    while (!closed) {
        if (i >= text.size() || text[i] != '"') return false;
        size_t keyEnd = stringEnd(text, i);
        if (keyEnd == std::string_view::npos) return false;
        Json key = Json::parse(text.substr(i, keyEnd - i), nullptr, false);
        i = skipSpace(text, keyEnd);
        if (i >= text.size() || text[i] != ':') return false;
        size_t start = i + 1, end = valueEnd(text, start);
        if (end == std::string_view::npos || (text[end] != ',' && text[end] != '}')) return false;
        Json value = parseValue(text.substr(start, end - start));
        if (key.is_string() && !value.is_discarded()) object[key.get<std::string>()] = std::move(value);
        else {
            if (!leftOut.empty()) leftOut += ", ";
            leftOut +=
                key.is_string() ? key.dump(-1, ' ', false, Json::error_handler_t::replace) : "a key that is not text";
        }
        closed = text[end] == '}';
        i = skipSpace(text, end + 1);
    }
    if (i != text.size()) return false;
    out = std::move(object);
    return true;
}

} // namespace

bool parseSettings(std::string_view text, Json& out, std::string* reason, std::string* leftOut)
{
    if (text.size() > MaxSettingsBytes) {
        *reason = "the file is larger than " + std::to_string(MaxSettingsBytes / 1024) + " KB";
        return false;
    }
    bool tooDeep = nestingDepth(text) > MaxSettingsDepth;
    Json parsed = tooDeep ? Json(Json::value_t::discarded) : Json::parse(text, nullptr, false);
    if (!parsed.is_discarded() && parsed.is_object()) {
        out = std::move(parsed);
        return true;
    }
    std::string keys;
    if (parsed.is_discarded() && readKeyByKey(text, out, keys)) {
        if (leftOut) *leftOut = keys;
        return true;
    }
    *reason = tooDeep ? "the file is nested deeper than " + std::to_string(MaxSettingsDepth) + " levels"
                      : std::string("the file is damaged");
    return false;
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
