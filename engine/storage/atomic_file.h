#pragma once

#include <string>
#include <string_view>

namespace engine {

// Replaces a file's contents all at once: a reader, or a later launch after a crash, finds either
// the old file or the new one, never a part. The new contents go to a temporary of a unique name
// in the same folder (".<name>.part-<pid>-..."), opened exclusively so that nothing planted there
// is followed, are synced to disk and then renamed over the file. A target that is not a regular
// file (a link, a folder, a pipe) is refused. Left-over temporaries are removed by
// removeLeftovers (a later launch, or the next write).
class AtomicFile {
public:
    explicit AtomicFile(std::string path);

    // The file being replaced.
    const std::string& path() const { return path_; }
    // Where new contents wait for the rename: unique to this object.
    const std::string& temporaryPath() const { return temporaryPath_; }

    // Writes and syncs both steps; false with the reason in `error` when either fails, leaving the
    // file as it was.
    bool write(std::string_view contents, std::string& error) const;
    // First step: writes the contents to the temporary file and syncs it; false with the reason.
    bool writeTemporary(std::string_view contents, std::string& error) const;
    // Second step: renames the temporary file over the file and syncs the folder; false with the reason.
    bool commit(std::string& error) const;
    // Removes the temporaries of this file that no running writer uses (of dead processes, and
    // this process's own left by a write cut short), and the fixed "<path>.tmp" of older builds.
    void removeLeftovers() const;

private:
    std::string path_;
    std::string temporaryPath_;
};

} // namespace engine
