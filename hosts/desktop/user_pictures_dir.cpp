/*
 * Finds the pictures folder by trying the environment, then the user's config file, then a default
 * under the home folder. The parsing takes the file's text and the home folder as arguments and
 * reads nothing else, so it works without a real file or environment.
 */
#include "user_pictures_dir.h"

#include "engine/base/file_access.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace glimmerly {

namespace {

std::string env(const char* name)
{
    const char* v = std::getenv(name);
    // An unset variable becomes an empty string, so callers handle unset and empty alike.
    return v ? v : "";
}

} // namespace

std::string picturesDirFromUserDirs(const std::string& text, const std::string& home)
{
    std::istringstream in(text);
    std::string line, value;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        size_t start = line.find_first_not_of(" \t");
        // The key must be the first thing after the blanks, which also passes over lines commented
        // out with "#".
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        std::string v = line.substr(start + key.size());
        // The file's form is XDG_PICTURES_DIR="$HOME/Pictures" or an absolute path in quotes.
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        // Drops the five characters of "$HOME": with home "/home/u", "$HOME/Pictures" becomes
        // "/home/u/Pictures".
        if (v.rfind("$HOME", 0) == 0) v = home + v.substr(5);
        // A relative path is ignored, and the last usable line wins over earlier ones.
        if (!v.empty() && v.front() == '/') value = v;
    }
    return value;
}

std::string userPicturesDir()
{
    if (std::string v = env("XDG_PICTURES_DIR"); !v.empty() && v.front() == '/') return v;
    std::string home = env("HOME");
    std::filesystem::path config = env("XDG_CONFIG_HOME");
    if (config.empty() || !config.is_absolute()) config = std::filesystem::path(home) / ".config";
    std::string text, why;
    if (engine::readFile((config / "user-dirs.dirs").string(), engine::FileKind::Text, text, &why) ==
        engine::ReadFailure::Ok)
        if (std::string v = picturesDirFromUserDirs(text, home); !v.empty()) return v;
    return (std::filesystem::path(home.empty() ? "/tmp" : home) / "Pictures").string();
}

} // namespace glimmerly
