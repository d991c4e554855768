#include "engine/storage/file/file_settings_backend.h"

#include "engine/base/file_access.h"
#include "engine/base/file_write.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/settings_format.h"

#include <filesystem>
#include <sys/stat.h>
#include <system_error>

namespace fs = std::filesystem;

namespace engine {

std::unique_ptr<SettingsBackend> makeSettingsBackend(const std::string& path)
{
    return std::make_unique<FileSettingsBackend>(path);
}

SettingsBackend::Read FileSettingsBackend::read(std::string& text)
{
    // A stray temporary from an interrupted write is never read: the rename had not happened, so
    // the file under the real name is the last good state.
    readError_.clear();
    // A launch clears what writers killed mid-write left in the folder.
    std::filesystem::path p(path_);
    removeStaleTemporaries(p.has_parent_path() ? p.parent_path().string() : ".");
    switch (readFile(path_, FileKind::Settings, text, &readError_)) {
    case ReadFailure::Ok: return Read::Loaded;
    case ReadFailure::NotFound: return Read::Absent;
    default: return Read::Unreadable;
    }
}

bool FileSettingsBackend::write(std::string_view text, std::string& error)
{
    // The data folder is made again when it went away while the game ran.
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::path(path_).parent_path();
    if (!folder.empty() && !std::filesystem::exists(folder, ec)) std::filesystem::create_directories(folder, ec);
    return AtomicFile(path_).write(text, error);
}

bool FileSettingsBackend::keepDamaged(std::string& error)
{
    std::error_code ec;
    struct stat st {};
    // Nothing, or no regular file (a folder, a pipe), is under the name: there is nothing to keep
    // aside, and the write that follows says what is wrong.
    if (::lstat(path_.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return true;
    // A copy, not a rename: until the new file is in place the damaged one stays under the real
    // name. The copy goes in whole under a unique name first, then takes its own name; when that
    // name is held by something else (a folder, say), the next free one of a few.
    for (int n = 0; n < 10; ++n) {
        std::string name = path_ + ".damaged" + (n ? "." + std::to_string(n) : std::string());
        if (!writeRefusal(name, WriteRole::Own).empty()) continue;
        std::string temporary = temporaryNameFor(name);
        fs::copy_file(path_, temporary, ec);
        if (ec) {
            fs::remove(temporary, ec);
            error = "cannot keep the damaged file aside: " + ec.message();
            return false;
        }
        return commitTemporary(temporary, name, WriteRole::Own, &error);
    }
    error = "cannot keep the damaged file aside: every name for it is taken";
    return false;
}

} // namespace engine
