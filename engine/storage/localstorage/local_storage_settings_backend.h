#pragma once

#include "engine/storage/settings_backend.h"

namespace engine {

// Settings in the browser's local storage under one key, "glimmerly/<file name>": the page's
// origin keeps them across reloads. A single setItem replaces the text at once.
class LocalStorageSettingsBackend : public SettingsBackend {
public:
    // The key is made from the file name of `path` ("/data/settings.json": "glimmerly/settings.json").
    explicit LocalStorageSettingsBackend(const std::string& path);

    Read read(std::string& text) override;
    bool write(std::string_view text, std::string& error) override;
    bool keepDamaged(std::string& error) override;

    const std::string& key() const { return key_; }

private:
    std::string key_;
};

} // namespace engine
