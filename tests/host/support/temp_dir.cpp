/*
 * Gives host tests a disposable folder, small file helpers and environment changes that undo
 * themselves. Cleanup runs in destructors, so it also happens when a failed ASSERT returns early
 * from a test.
 */
#include "tests/host/support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace glimmerly::test {

TempDir::TempDir()
{
    std::string pattern = (fs::temp_directory_path() / "glimmerly-host-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer itself; on failure path_ stays empty and the
    // destructor removes nothing.
    if (char* made = mkdtemp(pattern.data())) path_ = made;
}

TempDir::~TempDir()
{
    std::error_code ec;
    // Folders a test made read-only must be writable again to be removed.
    for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    if (!path_.empty()) fs::remove_all(path_, ec);
}

bool writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return bool(out);
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // A file that cannot be opened gives "", the same as an empty one.
    text << in.rdbuf();
    return text.str();
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name)
{
    if (const char* old = std::getenv(name)) {
        // Tells a variable that was unset from one set to an empty string.
        had_ = true;
        old_ = old;
    }
    if (value) setenv(name, value, 1);
    else unsetenv(name);
}

ScopedEnv::~ScopedEnv()
{
    if (had_) setenv(name_.c_str(), old_.c_str(), 1);
    else unsetenv(name_.c_str());
}

} // namespace glimmerly::test
