/*
 * Keeps copies of the game's photos in an album folder, each beside a small picture for quick
 * display. The file name is the only record: it carries the time taken, identifies the photo to
 * find() and remove(), and gives the sort order. keep() and remove() end in changed(), which
 * raises a counter and calls the one listener, so a view can learn of changes either way. Failures
 * to keep or delete are logged as well as returned.
 */
#include "app/photo_album.h"

#include "engine/base/engine.h"
#include "engine/base/file_access.h"
#include "engine/base/file_write.h"
#include "engine/base/folders.h"
#include "engine/base/log.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace photo_album {

namespace {

constexpr const char* kPrefix = "photo-";
constexpr const char* kPhotoEnding = ".jpg";
// The longer ending makes a small picture's name fail isPhotoName, which keeps it out of list().
constexpr const char* kSmallEnding = ".small.jpg";
// "20270104-101502-123"
constexpr std::size_t kStampLength = 19;

unsigned changeCount = 0;
std::function<void()> changeListener;
std::function<std::uint64_t(const std::string&)> freeSpaceProbe;

// Creates the folder on demand at each call; an empty result means there is none to use, and
// callers must test for it before joining paths.
std::string albumDir()
{
    std::string dir = engine::Engine::get().folders().writablePath(kFolder);
    std::error_code ec;
    if (!dir.empty()) fs::create_directories(dir, ec);
    if (ec) {
        engine::logFailure("create folder", dir, ec.message());
        return {};
    }
    return dir;
}

std::string stamp(std::chrono::system_clock::time_point t)
{
    std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The remainder from the epoch fits local time too, as zones differ by whole seconds.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count() % 1000;
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    // Zero padding keeps the length fixed, which isPhotoName and the sorting by name rely on.
    return engine::format("%s-%03d", text, int(ms));
}

// Expects a name ending in ".jpg": "photo-20270104-101502-123.jpg" gives
// "photo-20270104-101502-123.small.jpg".
std::string smallNameOf(const std::string& name)
{
    return name.substr(0, name.size() - std::string_view(kPhotoEnding).size()) + kSmallEnding;
}

std::uint64_t freeSpace(const std::string& folder)
{
    if (freeSpaceProbe) return freeSpaceProbe(folder);
    std::error_code ec;
    fs::space_info space = fs::space(folder, ec);
    // Unknown free space counts as plenty, so a failed query never reports the album as nearly
    // full.
    return ec ? UINT64_MAX : space.available;
}

void changed()
{
    ++changeCount;
    // Runs the listener inside the caller's keep() or remove(), after the files have changed.
    if (changeListener) changeListener();
}

// The small picture: the photo scaled so that its longer side is kSmallSide.
engine::Image smallPicture(const engine::Image& picture)
{
    int longer = std::max(picture.width, picture.height);
    if (longer <= kSmallSide) return picture;
    // Integer division could bring the shorter side of a very thin picture to 0, so it is held at
    // 1.
    return picture.resized(std::max(1, picture.width * kSmallSide / longer),
                           std::max(1, picture.height * kSmallSide / longer));
}

} // namespace

// Only digits and dashes may stand between prefix and ending, so an accepted name holds no path
// separator and, joined to the folder, stays directly inside it.
bool isPhotoName(const std::string& name)
{
    std::string_view n(name), prefix(kPrefix), ending(kPhotoEnding);
    // The length is tested first, so the stamp taken below is exactly 19 characters.
    if (n.size() != prefix.size() + kStampLength + ending.size() || !n.starts_with(prefix) || !n.ends_with(ending))
        return false;
    std::string_view s = n.substr(prefix.size(), kStampLength);
    for (std::size_t i = 0; i < s.size(); ++i) {
        bool dash = i == 8 || i == 15;
        if (dash ? s[i] != '-' : (s[i] < '0' || s[i] > '9')) return false;
    }
    return true;
}

Kept keep(const std::string& photoPath, const engine::Image& picture)
{
    Kept kept;
    std::string dir = albumDir();
    std::string bytes, reason;
    if (dir.empty()) {
        kept.error = "the album's folder cannot be made";
    } else if (engine::readFile(photoPath, engine::FileKind::Picture, bytes, &reason) != engine::ReadFailure::Ok) {
        kept.error = "the photo cannot be read: " + reason;
    } else {
        // The next free millisecond: two photos in one never share a name, and names sort as
        // the photos were taken.
        auto now = std::chrono::system_clock::now();
        std::string name;
        std::error_code ec;
        do {
            name = kPrefix + stamp(now) + kPhotoEnding;
            // If the name ending in -123 is taken, -124 is tried next; a leftover small picture
            // also counts as taken, so it cannot be paired with a new photo.
            now += std::chrono::milliseconds(1);
        } while (fs::exists(fs::path(dir) / name, ec) || fs::exists(fs::path(dir) / smallNameOf(name), ec));

        std::string small, error;
        // The photo first: a photo whose small picture was never written is still shown (from
        // the photo itself); a small picture alone is no photo.
        if (!engine::replaceFile((fs::path(dir) / name).string(), bytes, engine::WriteRole::Own, &error)) {
            kept.error = error;
        } else {
            kept.ok = true;
            // A failed small picture is only logged; the photo itself is already kept.
            if (!smallPicture(picture).encode(kSmallEnding, small, &error) ||
                !engine::replaceFile((fs::path(dir) / smallNameOf(name)).string(), small, engine::WriteRole::Own,
                                     &error))
                engine::logFailure("write small picture", smallNameOf(name), error);
            changed();
        }
    }
    if (!kept.ok) engine::logFailure("keep photo in album", dir.empty() ? kFolder : dir, kept.error);
    // Measured after the writes, and also when keeping failed, so the caller can tell that space
    // is short.
    kept.nearlyFull = !dir.empty() && freeSpace(dir) < kNearlyFullBytes;
    return kept;
}

std::vector<AlbumPhoto> list()
{
    std::vector<AlbumPhoto> photos;
    std::string dir = albumDir();
    std::error_code ec;
    if (dir.empty()) return photos;
    // A folder that cannot be opened yields no entries, so the list is empty.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
        std::string name = entry.path().filename().string();
        if (!isPhotoName(name)) continue;
        photos.push_back({name, entry.path().string(), (fs::path(dir) / smallNameOf(name)).string()});
    }
    // Stamps have a fixed width, so descending text order puts the latest stamp first.
    std::sort(photos.begin(), photos.end(), [](const AlbumPhoto& a, const AlbumPhoto& b) { return a.name > b.name; });
    return photos;
}

// Tests the name before touching the disk; a malformed name and a missing file both give nullopt.
std::optional<AlbumPhoto> find(const std::string& name)
{
    std::string dir = isPhotoName(name) ? albumDir() : std::string();
    std::error_code ec;
    if (dir.empty() || !fs::is_regular_file(fs::path(dir) / name, ec)) return std::nullopt;
    return AlbumPhoto{name, (fs::path(dir) / name).string(), (fs::path(dir) / smallNameOf(name)).string()};
}

bool remove(const std::string& name, std::string* error)
{
    std::string dir = albumDir();
    std::error_code ec;
    std::string why;
    if (!isPhotoName(name)) why = "it is not a photo of the album";
    else if (dir.empty()) why = "the album's folder cannot be made";
    else if (!fs::remove(fs::path(dir) / name, ec)) why = ec ? ec.message() : "there is no such photo";
    if (!why.empty()) {
        engine::logFailure("delete photo", name, why);
        if (error) *error = why;
        return false;
    }
    // The result is ignored, since a photo may have no small picture.
    fs::remove(fs::path(dir) / smallNameOf(name), ec);
    changed();
    return true;
}

unsigned changes() { return changeCount; }

// Replaces the previous listener; an empty function turns notification off.
void setChangeListener(std::function<void()> listener) { changeListener = std::move(listener); }

void setFreeSpaceProbe(std::function<std::uint64_t(const std::string&)> probe) { freeSpaceProbe = std::move(probe); }

} // namespace photo_album
