#pragma once

#include <string>
#include <string_view>

namespace engine {

// Replaces a file's contents all at once: a reader, or a later launch after a crash, finds either
// the old file or the new one, never a part. The new contents go to "<path>.tmp" in the same
// folder, are synced to disk and then renamed over the file. A stray temporary file left by an
// interrupted write is simply overwritten by the next one.
class AtomicFile {
public:
    explicit AtomicFile(std::string path);

    // The file being replaced.
    const std::string& path() const { return path_; }
    // "<path>.tmp", where new contents wait for the rename.
    const std::string& temporaryPath() const { return temporaryPath_; }

    // Writes and syncs both steps; false with the reason in `error` when either fails, leaving the
    // file as it was.
    bool write(std::string_view contents, std::string& error) const;
    // First step: writes the contents to the temporary file and syncs it; false with the reason.
    bool writeTemporary(std::string_view contents, std::string& error) const;
    // Second step: renames the temporary file over the file and syncs the folder; false with the reason.
    bool commit(std::string& error) const;

private:
    std::string path_;
    std::string temporaryPath_;
};

} // namespace engine
