#include "engine/storage/localstorage/local_storage_settings_backend.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

namespace engine {

namespace {

// The EM_JS bodies below are JavaScript, which the formatter would break.
// clang-format off
// Local storage may be switched off or full, and then throws: every call catches and reports.
// Returns the stored text (malloc'd, for the caller to free), or null when absent; `*failed` is
// set when storage cannot be read at all.
EM_JS(char*, lsGet, (const char* key, int* failed), {
    try {
        const value = window.localStorage.getItem(UTF8ToString(key));
        if (value === null) return 0;
        const size = lengthBytesUTF8(value) + 1;
        const out = _malloc(size);
        stringToUTF8(value, out, size);
        return out;
    } catch (e) {
        HEAP32[failed >> 2] = 1;
        return 0;
    }
});

// Stores the text; returns null, or the reason (malloc'd) when storage refused it.
EM_JS(char*, lsSet, (const char* key, const char* value, int length), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value, length));
        return 0;
    } catch (e) {
        const reason = String(e && e.message || e);
        const size = lengthBytesUTF8(reason) + 1;
        const out = _malloc(size);
        stringToUTF8(reason, out, size);
        return out;
    }
});
// clang-format on

std::string take(char* text)
{
    std::string s = text ? text : "";
    std::free(text);
    return s;
}

bool store(const std::string& key, std::string_view value, std::string& error)
{
    char* reason = lsSet(key.c_str(), value.data(), int(value.size()));
    if (!reason) return true;
    error = "the browser refused to store it: " + take(reason);
    return false;
}

} // namespace

std::unique_ptr<SettingsBackend> makeSettingsBackend(const std::string& path)
{
    return std::make_unique<LocalStorageSettingsBackend>(path);
}

LocalStorageSettingsBackend::LocalStorageSettingsBackend(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    key_ = "glimmerly/" + (slash == std::string::npos ? path : path.substr(slash + 1));
}

SettingsBackend::Read LocalStorageSettingsBackend::read(std::string& text)
{
    int failed = 0;
    char* value = lsGet(key_.c_str(), &failed);
    if (failed) return Read::Unreadable;
    if (!value) return Read::Absent;
    text = take(value);
    return Read::Loaded;
}

bool LocalStorageSettingsBackend::write(std::string_view text, std::string& error) { return store(key_, text, error); }

bool LocalStorageSettingsBackend::keepDamaged(std::string& error)
{
    std::string damaged;
    if (read(damaged) != Read::Loaded) return true;
    return store(key_ + ".damaged", damaged, error);
}

} // namespace engine
