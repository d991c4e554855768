/*
 * Puts new contents in place of a file by way of a temporary: write clears leftovers, fills the
 * temporary and commits it, stopping at the first failure. The temporary's name is fixed at
 * construction, so both steps must use the same object.
 */
#include "engine/storage/atomic_file.h"

#include "engine/base/file_write.h"

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)), temporaryPath_(temporaryNameFor(path_)) {}

bool AtomicFile::write(std::string_view contents, std::string& error) const
{
    removeLeftovers();
    return writeTemporary(contents, error) && commit(error);
}

bool AtomicFile::writeTemporary(std::string_view contents, std::string& error) const
{
    return writeTemporaryAt(temporaryPath_, contents, &error);
}

bool AtomicFile::commit(std::string& error) const
{
    return commitTemporary(temporaryPath_, path_, WriteRole::Own, &error);
}

void AtomicFile::removeLeftovers() const
{
    std::filesystem::path p(path_);
    // A bare file name has no parent path, so the current folder is searched.
    removeStaleTemporaries(p.has_parent_path() ? p.parent_path().string() : ".", p.filename().string());
    // Older builds wrote through one fixed name; a regular file there is theirs.
    struct stat st {};
    std::string old = path_ + ".tmp";
    // lstat looks at the name itself, so a link there is left alone.
    if (::lstat(old.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(old.c_str());
}

} // namespace engine
