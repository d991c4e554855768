#include "engine/storage/file/file_settings_backend.h"

#include "engine/storage/atomic_file.h"
#include "engine/storage/settings_format.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace engine {

std::unique_ptr<SettingsBackend> makeSettingsBackend(const std::string& path)
{
    return std::make_unique<FileSettingsBackend>(path);
}

SettingsBackend::Read FileSettingsBackend::read(std::string& text)
{
    std::error_code ec;
    if (!fs::exists(path_, ec)) return Read::Absent;
    // A stray "<path>.tmp" from an interrupted write is never read: the rename had not happened,
    // so the file under the real name is the last good state.
    std::ifstream in(path_, std::ios::binary);
    bool readable = fs::is_regular_file(path_, ec) && in.is_open();
    if (!readable) return Read::Unreadable;
    // A file past the size bound is not read in whole: one byte more than the bound tells.
    text.resize(MaxSettingsBytes + 1);
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(size_t(in.gcount()));
    return in.bad() ? Read::Unreadable : Read::Loaded;
}

bool FileSettingsBackend::write(std::string_view text, std::string& error)
{
    return AtomicFile(path_).write(text, error);
}

bool FileSettingsBackend::keepDamaged(std::string& error)
{
    std::error_code ec;
    // A copy, not a rename: until the new file is in place the damaged one stays under the real name.
    fs::copy_file(path_, path_ + ".damaged", fs::copy_options::overwrite_existing, ec);
    if (ec && fs::exists(path_)) {
        error = "cannot keep the damaged file aside: " + ec.message();
        return false;
    }
    return true;
}

} // namespace engine
