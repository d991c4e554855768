/*
 * Reads whole files through the build's back end, with a size bound chosen by kind, and turns each
 * failure into words for the caller or the log. A successful read may also register the file's
 * identity, which later writes check before they replace anything.
 */
#include "engine/base/file_access.h"

#include "engine/base/file_source.h"
#include "engine/base/file_write.h"
#include "engine/base/log.h"

#include <sys/stat.h>

#include <exception>

namespace engine {

std::uint64_t fileSizeBound(FileKind kind)
{
    constexpr std::uint64_t MiB = 1024 * 1024;
    switch (kind) {
    case FileKind::Picture: return 64 * MiB;
    case FileKind::Sound: return 16 * MiB;
    case FileKind::Music: return 32 * MiB;
    case FileKind::Particles: return 16 * MiB;
    case FileKind::Settings: return 256 * 1024;
    case FileKind::Script: return 64 * MiB;
    case FileKind::Text: return 1 * MiB;
    }
    // Reached only by a value outside the enumerators, which gets the bound of Text.
    return 1 * MiB;
}

const char* fileKindName(FileKind kind)
{
    switch (kind) {
    case FileKind::Picture: return "picture";
    case FileKind::Sound: return "sound";
    case FileKind::Music: return "music";
    case FileKind::Particles: return "particle file";
    case FileKind::Settings: return "settings";
    case FileKind::Script: return "play script";
    case FileKind::Text: return "file";
    }
    return "file";
}

// The bound matters to TooLarge alone: 262144 gives "too large (more than 262144 bytes)", and 0
// leaves the number out.
std::string readFailureText(ReadFailure failure, std::uint64_t bound)
{
    switch (failure) {
    case ReadFailure::Ok: return "no failure";
    case ReadFailure::NotFound: return "not found";
    case ReadFailure::PermissionDenied: return "permission denied";
    case ReadFailure::NotAFile: return "not a file (a folder, a pipe or a device)";
    case ReadFailure::TooLarge:
        return bound ? "too large (more than " + std::to_string(bound) + " bytes)" : std::string("too large");
    case ReadFailure::Unreadable: return "cannot be read";
    }
    return "cannot be read";
}

// The play script and the settings are protected by their kind, wherever they lie; a file of
// another kind only when its path is inside the input folder.
ReadFailure readFile(const std::string& path, FileKind kind, std::string& bytes, std::string* reason,
                     FileIdentity* identity)
{
    bytes.clear();
    FileIdentity id;
    std::string error;
    // Stays Unreadable when the back end throws, so an exception takes the ordinary failure path
    // below.
    ReadFailure failure = ReadFailure::Unreadable;
    std::uint64_t bound = fileSizeBound(kind);
    try {
        failure = path.empty() ? ReadFailure::NotFound : file_source::read(path, bound, bytes, id, error);
    } catch (const std::exception& e) {
        // Out of memory for the bytes, above all: the file is simply not read.
        error = e.what();
    }
    if (failure != ReadFailure::Ok) {
        bytes.clear();
        // clear keeps the capacity, so this asks for the memory of a partial read to be given
        // back.
        bytes.shrink_to_fit();
        std::string words = readFailureText(failure, bound);
        // Only Unreadable is too vague alone; the other failures already name their cause.
        if (failure == ReadFailure::Unreadable && !error.empty()) words += ": " + error;
        if (reason) *reason = words;
        else logFailure(std::string("read ") + fileKindName(kind), path, words);
    }
    // What is read as input, no output may replace under any of its names.
    else if (kind == FileKind::Script)
        protectIdentity(id, path, Protection::Input, "the play script");
    else if (kind == FileKind::Settings) protectIdentity(id, path, Protection::Own, "the settings");
    else if (insideInputFolder(path)) protectIdentity(id, path, Protection::Input, "an asset");
    if (identity) *identity = id;
    return failure;
}

FileIdentity fileIdentity(const std::string& path)
{
    // stat follows links, so a link and its target give one identity. A failure returns device 0
    // and inode 0, for which known() is false and protectIdentity does nothing.
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return {};
    return {std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)};
}

} // namespace engine
