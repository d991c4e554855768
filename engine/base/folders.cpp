#include "engine/base/folders.h"

#include "engine/base/file_source.h"
#include "engine/base/file_write.h"
#include "engine/base/log.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace engine {

Folders::Folders(std::string assetDir, std::string writableDir)
    : assetDir_(std::move(assetDir)), writableDir_(std::move(writableDir))
{
    // What is read from the asset folder, and what the writable folder holds, no output replaces.
    setInputFolder(assetDir_);
    setOwnFolder(writableDir_);
}

std::string Folders::assetPath(const std::string& name) const
{
    if (name.empty() || name.front() == '/') return name;
    return (fs::path(assetDir_) / name).string();
}

bool Folders::assetExists(const std::string& name) const
{
    // Asked of the reader's back end: on Android the assets are inside the APK, not on disk.
    return !name.empty() && file_source::exists(assetPath(name));
}

std::string Folders::writablePath(const std::string& name) const
{
    std::error_code ec;
    fs::create_directories(writableDir_, ec);
    if (ec) {
        logFailure("create folder", writableDir_, ec.message());
        return {};
    }
    return (fs::path(writableDir_) / name).string();
}

bool Folders::staysInside(const std::string& name)
{
    fs::path p(name);
    if (name.empty() || p.is_absolute()) return false;
    for (const fs::path& part : p)
        if (part == "..") return false;
    return true;
}

std::string Folders::defaultWritableDir()
{
    // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory convention says.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return (fs::path(xdg) / "Glimmerly").string();
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return (fs::path(home) / ".local" / "share" / "Glimmerly").string();
    // No guess at a shared folder (/tmp): every user of the machine could read and plant files there.
    return {};
}

std::string Folders::defaultAssetDir()
{
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "assets";
    return (exe.parent_path() / "assets").string();
}

} // namespace engine
