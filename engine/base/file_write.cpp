#include "engine/base/file_write.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <random>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <mutex>
#include <utility>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

struct Protected {
    // The name the file was registered under: protectionOf looks it up again, and refusals quote
    // it. An empty one marks an entry that protectIdentity has just made.
    std::string path;
    Protection protection;
    std::string label;
};

// Guards registry() and inputFolder(). It is not recursive, so code that holds it must not call
// protectIdentity, refusalFor or insideInputFolder, which lock it themselves.
std::mutex& registryMutex()
{
    static std::mutex m;
    return m;
}

std::map<std::pair<std::uint64_t, std::uint64_t>, Protected>& registry()
{
    static std::map<std::pair<std::uint64_t, std::uint64_t>, Protected> r;
    return r;
}

FileIdentity identityOf(const struct stat& st) { return {std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)}; }

// The protection of the file with `id`, checked again by its registered name: an inode number
// freed and reused by another file since is not taken for the file it was.
const Protected* protectionOf(FileIdentity id)
{
    // The caller holds registryMutex(), and the returned pointer is good only while it does:
    // another thread may erase or change the entry afterwards.
    auto& r = registry();
    auto it = r.find({id.device, id.inode});
    if (it == r.end()) return nullptr;
    if (fileIdentity(it->second.path) != id) {
        r.erase(it);
        return nullptr;
    }
    return &it->second;
}

// The asset folder (resolved) and the writable folder, as Folders named them.
struct GuardedFolders {
    std::string input;
    std::string own;
};

GuardedFolders& guarded()
{
    static GuardedFolders folders;
    return folders;
}

// The folders an output may not land in by another name, each with the words for its files.
std::vector<std::pair<std::string, std::string>> guardedFolders()
{
    std::lock_guard<std::mutex> lock(registryMutex());
    std::vector<std::pair<std::string, std::string>> out;
    if (!guarded().input.empty()) out.emplace_back(guarded().input, "an asset");
    if (!guarded().own.empty()) out.emplace_back(guarded().own, "one of the game's own files");
    return out;
}

// The regular file with identity `id` in `folder` or below it (links not followed), or empty.
std::string fileWithIdentity(const std::string& folder, FileIdentity id)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) == 0 && S_ISREG(st.st_mode) && identityOf(st) == id)
            return it->path().string();
    }
    return {};
}

std::string refusalFor(const std::string& path, const struct stat& st, WriteRole role)
{
    if (S_ISLNK(st.st_mode)) return "it is a link, which is not followed";
    if (S_ISDIR(st.st_mode)) return "it is a folder";
    if (!S_ISREG(st.st_mode)) return "it is not a regular file (a pipe or a device)";
    {
        std::lock_guard<std::mutex> lock(registryMutex());
        if (const Protected* p = protectionOf(identityOf(st))) {
            if (p->protection == Protection::Own && role == WriteRole::Own) return {};
            return "it is " + p->label + " ('" + p->path + "'), which would be overwritten";
        }
    }
    if (role == WriteRole::Own) return {};
    // An output never lands on an input, read yet or not: the asset folder's files by name, and
    // another name of a file of the asset or the writable folder by identity.
    if (insideInputFolder(path)) return "it is an asset ('" + path + "'), which would be overwritten";
    if (st.st_nlink > 1)
        for (const auto& [folder, label] : guardedFolders())
            if (std::string other = fileWithIdentity(folder, identityOf(st)); !other.empty())
                return "it is another name of " + label + " ('" + other + "'), which would be overwritten";
    return {};
}

std::string systemWords(const std::string& what, int e) { return what + ": " + std::strerror(e); }

bool writeAll(int fd, std::string_view bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked: of 10 it may take 4, and the next round then
        // sends the 6 from offset 4.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A return of zero sets no errno, so one is given here for the caller's message.
            if (n == 0) errno = EIO;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

constexpr const char* kTemporaryMark = ".part-";

} // namespace

std::string temporaryNameFor(const std::string& path)
{
    static std::atomic<unsigned> counter{0};
    static const unsigned salt = std::random_device{}();
    std::filesystem::path target(path);
    // The same folder keeps the temporary on the target's file system, which rename and link both
    // need. A bare name such as a.txt has no parent and gets ".".
    std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    // The writer's process id in the name lets a later launch tell a left-over from one in use.
    char tail[32];
    // For a.txt, process 4242, counter 0 and salt 1a2b3c4d the name is
    // .a.txt.part-4242-0-1a2b3c4d. The counter parts the names within one process, the salt those
    // of a later process given the same id.
    std::snprintf(tail, sizeof tail, "%ld-%u-%08x", long(::getpid()), counter.fetch_add(1), salt);
    return (folder / ("." + target.filename().string() + kTemporaryMark + tail)).string();
}

bool writeTemporaryAt(const std::string& temporary, std::string_view bytes, std::string* error)
{
    // O_EXCL | O_NOFOLLOW: a link or file planted at the name makes the open fail, never followed.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        int e = errno;
        if (error) *error = systemWords("cannot create the temporary file '" + temporary + "'", e);
        errno = e;
        return false;
    }
    bool ok = ::fchmod(fd, 0644) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    int e = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        e = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        if (error) *error = systemWords("cannot write the file", e);
        errno = e;
    }
    return ok;
}

namespace {

// Writes `bytes` to a new temporary beside `path` and syncs it; its name in `temporary`. A name
// taken already (a left-over, or one planted) is passed over for the next.
bool writeTemporary(const std::string& path, std::string_view bytes, std::string& temporary, std::string* error)
{
    for (int attempt = 0;; ++attempt) {
        temporary = temporaryNameFor(path);
        std::string why;
        if (writeTemporaryAt(temporary, bytes, &why)) return true;
        int e = errno;
        if (e != EEXIST || attempt == 8) {
            if (error) *error = why;
            errno = e;
            return false;
        }
    }
}

void syncFolderOf(const std::string& path)
{
    std::string folder = std::filesystem::path(path).parent_path().string();
    // Syncing the folder makes the new name itself last through a crash. It is best effort: a
    // failure here changes no caller's result.
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace

void protectIdentity(FileIdentity identity, const std::string& path, Protection protection, std::string label)
{
    if (!identity.known()) return;
    std::lock_guard<std::mutex> lock(registryMutex());
    auto& entry = registry()[{identity.device, identity.inode}];
    // An input stays an input even when the game also keeps it as its own.
    if (!entry.path.empty() && entry.protection == Protection::Input) return;
    entry = {path, protection, std::move(label)};
}

void setInputFolder(const std::string& folder)
{
    std::error_code ec;
    std::filesystem::path p = std::filesystem::weakly_canonical(std::filesystem::absolute(folder, ec), ec);
    std::lock_guard<std::mutex> lock(registryMutex());
    guarded().input = folder.empty() || ec ? std::string() : p.string();
}

bool insideInputFolder(const std::string& path)
{
    std::string folder;
    {
        std::lock_guard<std::mutex> lock(registryMutex());
        folder = guarded().input;
    }
    if (folder.empty() || path.empty()) return false;
    std::error_code ec;
    std::string p = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec).string();
    return !ec && p.size() > folder.size() && p.compare(0, folder.size(), folder) == 0 && p[folder.size()] == '/';
}

void setOwnFolder(const std::string& folder)
{
    {
        std::lock_guard<std::mutex> lock(registryMutex());
        guarded().own = folder;
    }
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (dirent* d = ::readdir(dir)) {
        std::string path = folder + "/" + d->d_name;
        struct stat st {};
        if (isTemporaryName(d->d_name) || ::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        protectIdentity(identityOf(st), path, Protection::Own, "one of the game's own files");
    }
    ::closedir(dir);
}

void protectFile(const std::string& path, Protection protection, std::string label)
{
    protectIdentity(fileIdentity(path), path, protection, std::move(label));
}

std::string writeRefusal(const std::string& path, WriteRole role)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return {};
    return refusalFor(path, st, role);
}

bool replaceFile(const std::string& path, std::string_view bytes, WriteRole role, std::string* error)
{
    if (std::string why = writeRefusal(path, role); !why.empty()) {
        if (error) *error = why;
        return false;
    }
    std::string temporary;
    if (!writeTemporary(path, bytes, temporary, error)) return false;
    // The target may have changed while the bytes were written, so commitTemporary checks it
    // again; it also removes the temporary when it fails.
    return commitTemporary(temporary, path, role, error);
}

bool commitTemporary(const std::string& temporary, const std::string& path, WriteRole role, std::string* error)
{
    if (std::string why = writeRefusal(path, role); !why.empty()) {
        ::unlink(temporary.c_str());
        if (error) *error = why;
        return false;
    }
    // rename replaces the name itself: whatever was planted there since the check, a link
    // included, is replaced and never followed.
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        int e = errno;
        ::unlink(temporary.c_str());
        if (error) *error = systemWords("cannot put the file in place", e);
        return false;
    }
    syncFolderOf(path);
    // The rename gave the name a new inode, which the registry does not know yet; without this an
    // output could replace the file just written.
    if (role == WriteRole::Own) protectFile(path, Protection::Own, "one of the game's own files");
    return true;
}

bool createFileWhole(const std::string& path, std::string_view bytes, std::string* error, int* errnoOut)
{
    if (errnoOut) *errnoOut = 0;
    std::string temporary;
    if (!writeTemporary(path, bytes, temporary, error)) {
        // The real reason (a full disk, a read-only folder, no permission), for the caller's words.
        if (errnoOut) *errnoOut = errno ? errno : EIO;
        return false;
    }
    // link() never replaces: a name taken meanwhile fails with EEXIST.
    int linked = ::link(temporary.c_str(), path.c_str());
    int e = errno;
    ::unlink(temporary.c_str());
    if (linked != 0) {
        if (errnoOut) *errnoOut = e;
        if (error) *error = systemWords("cannot put the file in place", e);
        return false;
    }
    syncFolderOf(path);
    return true;
}

int openAppendStream(const std::string& path, WriteRole role, std::string* error)
{
    // O_NONBLOCK: a pipe with no reader fails at once (ENXIO) instead of hanging the open.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        int e = errno;
        if (error) {
            if (e == ELOOP) *error = "it is a link, which is not followed";
            else if (e == ENXIO || e == ENODEV) *error = "it is not a regular file (a pipe or a device)";
            else if (e == EISDIR) *error = "it is a folder";
            else *error = std::strerror(e);
        }
        return -1;
    }
    struct stat st {};
    std::string why = ::fstat(fd, &st) != 0 ? std::string(std::strerror(errno)) : refusalFor(path, st, role);
    if (!why.empty()) {
        ::close(fd);
        if (error) *error = why;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool isTemporaryName(const std::string& fileName)
{
    return !fileName.empty() && fileName.front() == '.' && fileName.find(kTemporaryMark) != std::string::npos;
}

void removeStaleTemporaries(const std::string& folder, const std::string& ofName, const std::string& namesStartingWith)
{
    std::string mine = "." + ofName + kTemporaryMark + std::to_string(long(::getpid())) + "-";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (dirent* d = ::readdir(dir)) {
        std::string name = d->d_name;
        if (!isTemporaryName(name) || name.compare(1, namesStartingWith.size(), namesStartingWith) != 0) continue;
        std::string rest = name.substr(name.rfind(kTemporaryMark) + std::strlen(kTemporaryMark));
        long pid = std::strtol(rest.c_str(), nullptr, 10);
        // A writer still running may be about to rename its temporary: only the dead's go, and this
        // process's own for `ofName`, whose writes of that file are over between calls.
        bool own = !ofName.empty() && name.rfind(mine, 0) == 0;
        if (!own && pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM)) continue;
        struct stat st {};
        std::string path = folder + "/" + name;
        if (::lstat(path.c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) ::unlink(path.c_str());
    }
    ::closedir(dir);
}

} // namespace engine
