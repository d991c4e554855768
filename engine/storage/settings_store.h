#pragma once

#include "engine/base/event_log.h"
#include "engine/storage/settings_backend.h"

#include <memory>
#include <string>

namespace engine {

// Named booleans, integers and strings kept in one small JSON file: a flat object of key to value
// ({"isFirstTime": true, "isSound": false}). Every change rewrites the file atomically (in the
// browser the "file" is a local-storage entry: settings_backend.h). A missing
// file reads as defaults; a damaged one reads as defaults too and is kept aside as
// "<file>.damaged" before the first change replaces it. A key whose value alone cannot be read is
// left out, the others read, and the file is kept aside the same way. When the file cannot be written the
// values live on in memory, one log line says so, and the next change tries again.
class SettingsStore {
public:
    // Reads the settings at `path` (empty: memory only); every change is recorded in `events`.
    SettingsStore(std::string path, EventLog& events);

    // The boolean under key, or def when absent or not a boolean.
    bool getBool(const std::string& key, bool def = false) const;
    // Stores a boolean and writes the file.
    void setBool(const std::string& key, bool value);
    // The integer under key, or def when absent or not an integer.
    int getInt(const std::string& key, int def = 0) const;
    // Stores an integer and writes the file.
    void setInt(const std::string& key, int value);
    // The string under key, or def when absent or not a string.
    std::string getString(const std::string& key, const std::string& def = {}) const;
    // Stores a string and writes the file.
    void setString(const std::string& key, const std::string& value);

    // True when a value of any type is stored under key.
    bool has(const std::string& key) const { return values_.contains(key); }
    // The settings file, empty when the store lives in memory only.
    const std::string& path() const { return path_; }

private:
    void load();
    void set(const std::string& key, Json value);
    void save();
    void reportWriteFailure(const std::string& reason);

    std::string path_;
    // Where the text lives (a file, or the browser's local storage); null without a path.
    std::unique_ptr<SettingsBackend> backend_;
    EventLog& events_;
    Json values_ = Json::object();
    // The file on disk could not be read and has not been kept aside yet.
    bool damaged_ = false;
    // The last write failed: memory holds changes the file lacks.
    bool writeFailed_ = false;
};

} // namespace engine
