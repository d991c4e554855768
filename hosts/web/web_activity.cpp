#include "web_activity.h"

#include "page_calls.h"

#include "engine/base/log.h"

#include <fstream>
#include <iterator>

namespace glimmerly {

namespace {
constexpr const char* kPhotoName = "RenderedImage.jpg";

// Only web links leave the game: anything else (javascript:, data:, a file) is not a store page.
bool isWebLink(const std::string& link)
{
    return link.rfind("https://", 0) == 0 || link.rfind("http://", 0) == 0;
}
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

void WebActivity::saveImage()
{
    if (auto photo = readPhoto(); !photo.empty()) page::downloadPhoto(photo);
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
    const GateQuestion& q = gate_.ask();
    waiting_ = std::move(then);
    page::askGrownUp(q.text(), q.labels());
}

void WebActivity::answerGate(int index)
{
    auto then = std::move(waiting_);
    waiting_ = nullptr;
    if (!gate_.answer(index) || !then) {
        engine::log("host", index < 0 ? "The grown-up question was closed." : "The grown-up answer was wrong.");
        return;
    }
    then();
}

std::vector<unsigned char> WebActivity::readPhoto() const
{
    std::string path = writableDir_ + "/" + kPhotoName;
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.is_open() || bytes.empty()) engine::logFailure("read photo", path, "the game has not written it yet");
    return bytes;
}

} // namespace glimmerly
