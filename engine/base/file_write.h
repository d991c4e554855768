#pragma once

#include "engine/base/file_access.h"

#include <string>
#include <string_view>

namespace engine {

// Who writes a file: the engine into its own writable folder (settings, the photo), or a tool's
// output (shots, dumps, traces), which must never land on a file the game reads or keeps.
enum class WriteRole { Own, Output };

// What a protected file is to the game: an input it only reads (an asset, the play script) or one
// of its own files (the settings, the photo). Writes check their target against these.
enum class Protection { Input, Own };

// Marks the file at `path` (by identity, so every other name of it counts too) as one that writes
// must not replace: an Input for every writer, an Own file for outputs.
void protectFile(const std::string& path, Protection protection, std::string label);
// The same for a file already opened, by its identity.
void protectIdentity(FileIdentity identity, const std::string& path, Protection protection, std::string label);

// The asset folder: every file readFile reads from inside it is protected as an Input, and no
// output lands on any file in it, under its name or another.
void setInputFolder(const std::string& folder);
// True when `path` names a file inside the input folder (by name, links in the folder's own path
// resolved).
bool insideInputFolder(const std::string& path);
// The writable folder: every regular file now in it is protected as Own, and no output lands on
// another name (a hard link) of any file in it.
void setOwnFolder(const std::string& folder);

// Why a write of `role` may not go to `path`, or empty when it may: the name holds something that
// is not a regular file (a link, a folder, a pipe, a device), or a protected file under any name;
// for an output, also a file of the asset folder or another name of one of either folder's files.
std::string writeRefusal(const std::string& path, WriteRole role);

// Puts `bytes` at `path` whole or not at all: a new temporary of a unique name in the same folder,
// opened exclusively (so never through a link), flushed to the disk, then renamed over the name.
// False with the reason in `error` (the old file left as it was).
bool replaceFile(const std::string& path, std::string_view bytes, WriteRole role, std::string* error);

// Like replaceFile, but never replaces anything: the file appears at `path` whole, or the call
// fails with EEXIST in `errnoOut` when the name is taken.
bool createFileWhole(const std::string& path, std::string_view bytes, std::string* error, int* errnoOut = nullptr);

// Opens `path` for appending (made when absent) without following a link and without blocking;
// a descriptor, or -1 with the reason in `error` when the name is not a regular file or is
// protected.
int openAppendStream(const std::string& path, WriteRole role, std::string* error);

// Removes the temporaries that writers of processes no longer running left in `folder`, and
// this process's own left-overs for the file named `ofName` there (when given); with
// `namesStartingWith`, only the temporaries of files whose names start so.
void removeStaleTemporaries(const std::string& folder, const std::string& ofName = {},
                            const std::string& namesStartingWith = {});

// The two steps of replaceFile, for a writer that must take them apart: a unique temporary name
// beside `path`; the bytes written to it exclusively and synced; then the rename over `path`
// (with the checks of writeRefusal), the temporary removed when it fails.
std::string temporaryNameFor(const std::string& path);
bool writeTemporaryAt(const std::string& temporary, std::string_view bytes, std::string* error);
bool commitTemporary(const std::string& temporary, const std::string& path, WriteRole role, std::string* error);

// True for a name replaceFile uses for its temporaries.
bool isTemporaryName(const std::string& fileName);

} // namespace engine
