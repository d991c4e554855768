#pragma once

#include "engine/storage/settings_backend.h"

namespace engine {

// Settings in one file, replaced atomically (AtomicFile) on every write; a damaged file is copied
// to "<path>.damaged" before the first write replaces it.
class FileSettingsBackend : public SettingsBackend {
public:
    explicit FileSettingsBackend(std::string path) : path_(std::move(path)) {}

    Read read(std::string& text) override;
    bool write(std::string_view text, std::string& error) override;
    bool keepDamaged(std::string& error) override;
    std::string readError() const override { return readError_; }

private:
    std::string path_;
    std::string readError_;
};

} // namespace engine
