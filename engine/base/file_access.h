#pragma once

#include <cstdint>
#include <string>

namespace engine {

// What a file is read for; each kind has its own size bound.
enum class FileKind { Picture, Sound, Music, Particles, Settings, Script, Text };

// Why a read failed (Ok when it did not).
enum class ReadFailure { Ok, NotFound, PermissionDenied, NotAFile, TooLarge, Unreadable };

// A file's identity: two names of one file (a hard link, a link, a second path) have the same.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool known() const { return inode != 0 || device != 0; }
    bool operator==(const FileIdentity&) const = default;
};

// The largest file of a kind that is read, in bytes.
std::uint64_t fileSizeBound(FileKind kind);
// The noun a diagnostic names the file with: "picture", "sound", "play script", ...
const char* fileKindName(FileKind kind);
// The words a diagnostic gives for a failure: "not found", "permission denied", "not a file", ...
std::string readFailureText(ReadFailure failure, std::uint64_t bound = 0);

// Reads the whole file at `path` into `bytes`. Every file the engine and the game read goes
// through here: it refuses what is not a regular file (a folder, a pipe, a device, a link to one)
// and what is larger than the bound of its kind, never blocks, and never throws. On failure, with
// `reason` the words go there for the caller's one diagnostic; without it, the one line
// "Failed to read <kind> '<path>': <reason>." is logged here. `identity`, when given, receives
// the identity of the file read.
ReadFailure readFile(const std::string& path, FileKind kind, std::string& bytes, std::string* reason = nullptr,
                     FileIdentity* identity = nullptr);

// The identity of the file at `path` (links followed); unknown when there is none.
FileIdentity fileIdentity(const std::string& path);

} // namespace engine
