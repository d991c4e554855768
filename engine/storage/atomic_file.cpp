#include "engine/storage/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace engine {

namespace {

std::string systemError(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

} // namespace

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)), temporaryPath_(path_ + ".tmp") {}

bool AtomicFile::write(std::string_view contents, std::string& error) const
{
    return writeTemporary(contents, error) && commit(error);
}

bool AtomicFile::writeTemporary(std::string_view contents, std::string& error) const
{
    int fd = ::open(temporaryPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = systemError("cannot create the temporary file");
        return false;
    }
    auto fail = [&](const char* what) {
        error = systemError(what);
        if (fd >= 0) ::close(fd);
        ::unlink(temporaryPath_.c_str());
        return false;
    };
    const char* data = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail("cannot write the temporary file");
        data += n;
        left -= size_t(n);
    }
    // Without the sync a crash after the rename could leave an empty file under the real name.
    if (::fsync(fd) != 0) return fail("cannot sync the temporary file");
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return fail("cannot close the temporary file");
    return true;
}

bool AtomicFile::commit(std::string& error) const
{
    if (std::rename(temporaryPath_.c_str(), path_.c_str()) != 0) {
        error = systemError("cannot rename the temporary file");
        ::unlink(temporaryPath_.c_str());
        return false;
    }
    // Makes the rename itself durable; a folder that cannot be synced still holds the new file.
    std::string folder = std::filesystem::path(path_).parent_path().string();
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace engine
