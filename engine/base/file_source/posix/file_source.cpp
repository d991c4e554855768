/*
 * Passes reading and existence checks straight to the POSIX functions, for builds whose files lie
 * in the file system.
 */
#include "engine/base/file_source.h"

namespace engine::file_source {

ReadFailure read(const std::string& path, std::uint64_t bound, std::string& bytes, FileIdentity& identity,
                 std::string& error)
{
    return readPosixFile(path, bound, bytes, identity, error);
}

bool exists(const std::string& path) { return posixFileExists(path); }

} // namespace engine::file_source
