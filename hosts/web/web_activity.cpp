#include "web_activity.h"

#include "page_calls.h"

#include "app/host_methods.h"
#include "engine/base/file_access.h"
#include "engine/base/log.h"

#include <utility>

namespace glimmerly {

namespace {
// Only web links leave the game: anything else (javascript:, data:, a file) is not a store page.
bool isWebLink(const std::string& link) { return link.rfind("https://", 0) == 0 || link.rfind("http://", 0) == 0; }
} // namespace

void WebActivity::showAd() { page::showBanner(true); }

void WebActivity::hideAd() { page::showBanner(false); }

void WebActivity::showMoreApps(const std::string& link)
{
    if (!isWebLink(link)) {
        engine::logFailure("open store page", link, "only http and https links are opened");
        return;
    }
    askGrownUp([link] { page::openLink(link); });
}

// The browser's download is the save: the bytes are handed to it before the game's "saved"
// message, which a failure replaces (messageToShow). The same photo is downloaded once.
void WebActivity::saveImage()
{
    saveFailure_.clear();
    std::string why;
    auto photo = readPhoto(&why);
    if (photo.empty()) {
        saveFailure_ = "The photo could not be saved: " + why + ".";
        return;
    }
    if (photo == lastSaved_) return;
    if (!page::downloadPhoto(photo)) {
        saveFailure_ = "The photo could not be saved: the browser did not take the download.";
        return;
    }
    lastSaved_ = std::move(photo);
}

std::string WebActivity::messageToShow(const std::string& message)
{
    if (message != host_methods::savedMessage) return message;
    if (saveFailure_.empty()) return kDownloadedMessage;
    return std::exchange(saveFailure_, {});
}

// The photo as it is now is what gets shared, however long the grown-up takes.
void WebActivity::shareImage()
{
    auto photo = readPhoto();
    if (photo.empty()) return;
    askGrownUp([photo] { page::sharePhoto(photo); });
}

void WebActivity::askGrownUp(std::function<void()> then)
{
    const GateQuestion& q = question_.ask(std::move(then));
    page::askGrownUp(q.text(), q.labels());
}

std::vector<unsigned char> WebActivity::readPhoto(std::string* why) const
{
    std::string path = writableDir_ + "/" + host_methods::photoFile;
    std::string bytes, reason;
    engine::ReadFailure read = engine::readFile(path, engine::FileKind::Picture, bytes, &reason);
    if (read == engine::ReadFailure::NotFound || (read == engine::ReadFailure::Ok && bytes.empty()))
        reason = "the game has not made it yet";
    if (read != engine::ReadFailure::Ok || bytes.empty()) {
        engine::logFailure("read photo", path, reason);
        if (why) *why = reason;
        return {};
    }
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

} // namespace glimmerly
