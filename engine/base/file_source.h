#pragma once

#include "engine/base/file_access.h"

#include <cstdint>
#include <string>

// The back end of readFile, one a build: file_source/posix/ (the desktop, the browser's file
// system, tests), or another that the build names with GLIMMERLY_FILE_SOURCE (CMake).
namespace engine::file_source {

// Reads the whole regular file at `path` of at most `bound` bytes into `bytes`, with the
// refusals of readFile; `error` receives the system's words for an Unreadable failure.
ReadFailure read(const std::string& path, std::uint64_t bound, std::string& bytes, FileIdentity& identity,
                 std::string& error);

// True when `path` names a regular file that read() would look for (asked of the file system,
// or of whatever holds the back end's files).
bool exists(const std::string& path);

} // namespace engine::file_source

namespace engine {

// The POSIX reader every back end may fall back on for paths of the file system: stat, open
// without blocking, fstat of the opened file, then at most `bound` + 1 bytes read.
ReadFailure readPosixFile(const std::string& path, std::uint64_t bound, std::string& bytes, FileIdentity& identity,
                          std::string& error);

// True when `path` names a regular file of the file system (links followed).
bool posixFileExists(const std::string& path);

} // namespace engine
