/*
 * Copies the game's current photo into a folder under the user's pictures, and turns each failure
 * into a log line plus words a grown-up can read. A save reads the photo whole, makes the folder,
 * then tries numbered names until one is free. The path of the last good copy is remembered, so
 * that the same photo need not be copied twice; a save that fails leaves that path on the earlier
 * copy.
 */
#include "photo_saver.h"

#include "app/host_methods.h"
#include "engine/base/file_access.h"
#include "engine/base/file_write.h"
#include "engine/base/log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace glimmerly {

namespace {

// The start of every copy's name.
constexpr const char* kNamePrefix = "Glimmerly-";

bool readWhole(const std::string& path, std::string& out)
{
    std::string why;
    // An empty file counts as no photo, the same as one that cannot be read.
    return engine::readFile(path, engine::FileKind::Picture, out, &why) == engine::ReadFailure::Ok && !out.empty();
}

// Writes `data` to a new file at `path`, whole (a temporary first, then linked to its name); EEXIST
// when the name is taken, else 0 or another errno.
int writeNew(const std::string& path, const std::string& data)
{
    int error = 0;
    std::string why;
    if (engine::createFileWhole(path, data, &why, &error)) return 0;
    // A failure that comes without an errno must still differ from 0, which means written, so it
    // becomes EIO.
    return error ? error : EIO;
}

// Why a copy failed, for a grown-up rather than a programmer.
std::string inPlainWords(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT: return "the disk is full";
    case EACCES:
    case EPERM: return "Glimmerly is not allowed to write there";
    case EROFS: return "that folder cannot be written to (it is read-only)";
    case ENOENT:
    case ENOTDIR: return "the folder is missing";
    default: return std::strerror(error);
    }
}

} // namespace

PhotoSaver::PhotoSaver(std::string writableDir, std::string picturesDir)
    : writableDir_(std::move(writableDir)), picturesDir_(std::move(picturesDir))
{
    engine::removeStaleTemporaries(folder(), {}, kNamePrefix);
}

std::string PhotoSaver::fileName(std::tm t, int number)
{
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &t);
    std::string name = std::string(kNamePrefix) + stamp;
    if (number > 1) name += "-" + std::to_string(number);
    return name + ".jpg";
}

std::string PhotoSaver::folder() const { return (fs::path(picturesDir_) / "Glimmerly").string(); }

std::string PhotoSaver::save()
{
    std::string photo;
    std::string source = (fs::path(writableDir_) / host_methods::photoFile).string();
    failure_.clear();
    if (!readWhole(source, photo)) {
        engine::logFailure("save photo", source, "there is no photo to save");
        failure_ = "there is no photo to save yet";
        return {};
    }
    std::error_code ec;
    fs::create_directories(folder(), ec);
    // A folder that is already there is no error, so this stops only when it could not be made.
    if (ec) {
        engine::logFailure("save photo", folder(), ec.message());
        failure_ = inPlainWords(ec.value());
        return {};
    }
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // O_EXCL takes a name only if no file has it, so an earlier photo is never replaced.
    for (int number = 1; number < 1000; ++number) {
        std::string path = (fs::path(folder()) / fileName(local, number)).string();
        int error = writeNew(path, photo);
        // The time is read once, before the loop, so only the number changes: a second photo at
        // 15:30:12 finds "-153012.jpg" taken and gets "-153012-2.jpg". Other errors end the save.
        if (error == EEXIST) continue;
        if (error) {
            engine::logFailure("save photo", path, std::strerror(error));
            failure_ = inPlainWords(error);
            return {};
        }
        lastSaved_ = path;
        return path;
    }
    engine::logFailure("save photo", folder(), "every name for this second is taken");
    failure_ = "every name for it is taken";
    return {};
}

std::string PhotoSaver::savedCopy()
{
    std::string photo, copy;
    // The copy is compared byte for byte with the photo as it is now, so a copy deleted or changed
    // since then leads to a new save.
    if (!lastSaved_.empty() && readWhole((fs::path(writableDir_) / host_methods::photoFile).string(), photo) &&
        readWhole(lastSaved_, copy) && photo == copy)
        return lastSaved_;
    return save();
}

} // namespace glimmerly
