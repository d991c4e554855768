#include "engine/base/file_source.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

ReadFailure fromErrno(int e)
{
    switch (e) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return ReadFailure::NotFound;
    case EACCES:
    case EPERM: return ReadFailure::PermissionDenied;
    case EISDIR:
    case ENXIO:
    case ENODEV: return ReadFailure::NotAFile;
    default: return ReadFailure::Unreadable;
    }
}

} // namespace

ReadFailure readPosixFile(const std::string& path, std::uint64_t bound, std::string& bytes, FileIdentity& identity,
                          std::string& error)
{
    // A look before opening keeps devices and pipes from being opened at all; the opened file is
    // checked again below, since the name may change in between.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        error = std::strerror(errno);
        return fromErrno(errno);
    }
    if (!S_ISREG(st.st_mode)) return ReadFailure::NotAFile;
    if (std::uint64_t(st.st_size) > bound) return ReadFailure::TooLarge;

    // Without O_NONBLOCK a pipe put there after the look would hang the open until a writer came.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return fromErrno(errno);
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::fstat(fd, &st) != 0) {
        error = std::strerror(errno);
        return ReadFailure::Unreadable;
    }
    if (!S_ISREG(st.st_mode)) return ReadFailure::NotAFile;
    if (std::uint64_t(st.st_size) > bound) return ReadFailure::TooLarge;
    identity = {std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)};

    // The size may change while it is read: read to the end, but never past the bound.
    bytes.resize(size_t(st.st_size));
    size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got > bound) return ReadFailure::TooLarge;
            bytes.resize(size_t(std::min<std::uint64_t>(bound + 1, std::uint64_t(got) * 2 + 4096)));
        }
        ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::strerror(errno);
            return fromErrno(errno);
        }
        if (n == 0) break;
        got += size_t(n);
        if (got > bound) return ReadFailure::TooLarge;
    }
    bytes.resize(got);
    return ReadFailure::Ok;
}

bool posixFileExists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace engine
