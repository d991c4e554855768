#include "photo_saver.h"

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

bool readWhole(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = std::move(text).str();
    return !out.empty();
}

// Writes `data` to a new file at `path`; EEXIST when the name is taken, else 0 or another errno.
int writeNew(const std::string& path, const std::string& data)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    size_t done = 0;
    int error = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            break;
        }
        done += size_t(n);
    }
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error) ::unlink(path.c_str());
    return error;
}

} // namespace

std::string PhotoSaver::fileName(std::tm t, int number)
{
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &t);
    std::string name = std::string("Glimmerly-") + stamp;
    if (number > 1) name += "-" + std::to_string(number);
    return name + ".jpg";
}

std::string PhotoSaver::folder() const { return (fs::path(picturesDir_) / "Glimmerly").string(); }

std::string PhotoSaver::save()
{
    std::string photo;
    std::string source = (fs::path(writableDir_) / kPhotoName).string();
    if (!readWhole(source, photo)) {
        engine::logFailure("save photo", source, "there is no photo to save");
        return {};
    }
    std::error_code ec;
    fs::create_directories(folder(), ec);
    if (ec) {
        engine::logFailure("save photo", folder(), ec.message());
        return {};
    }
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // O_EXCL takes a name only if no file has it, so an earlier photo is never replaced.
    for (int number = 1; number < 1000; ++number) {
        std::string path = (fs::path(folder()) / fileName(local, number)).string();
        int error = writeNew(path, photo);
        if (error == EEXIST) continue;
        if (error) {
            engine::logFailure("save photo", path, std::strerror(error));
            return {};
        }
        lastSaved_ = path;
        return path;
    }
    engine::logFailure("save photo", folder(), "every name for this second is taken");
    return {};
}

std::string PhotoSaver::savedCopy()
{
    std::string photo, copy;
    if (!lastSaved_.empty() && readWhole((fs::path(writableDir_) / kPhotoName).string(), photo) &&
        readWhole(lastSaved_, copy) && photo == copy)
        return lastSaved_;
    return save();
}

} // namespace glimmerly
