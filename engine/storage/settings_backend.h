#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Where the settings store keeps its text. The build picks one back end: a file written
// atomically (storage/file/), or the browser's local storage (storage/localstorage/).
class SettingsBackend {
public:
    enum class Read { Absent, Loaded, Unreadable };

    virtual ~SettingsBackend() = default;

    // Reads the stored text into `text`: Absent when nothing is stored, Unreadable when something
    // is there but cannot be read.
    virtual Read read(std::string& text) = 0;
    // Replaces the stored text all at once; false with the reason in `error`, keeping the old text.
    virtual bool write(std::string_view text, std::string& error) = 0;
    // Keeps the stored (damaged) text aside under "<name>.damaged" before it is replaced; false
    // with the reason in `error`.
    virtual bool keepDamaged(std::string& error) = 0;
    // Why the last read found the text Unreadable, in a diagnostic's words; empty when not known.
    virtual std::string readError() const { return {}; }
};

// The build's back end for the settings at `path` in the writable folder.
std::unique_ptr<SettingsBackend> makeSettingsBackend(const std::string& path);

} // namespace engine
