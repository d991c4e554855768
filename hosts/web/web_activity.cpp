#include "web_activity.h"

#include "page_calls.h"

#include "app/host_methods.h"
#include "engine/base/log.h"
#include "engine/host/host_bridge.h"

#include <fstream>
#include <iterator>

namespace glimmerly {

using Args = std::vector<std::string>;

namespace {
constexpr const char* kPhotoName = "RenderedImage.jpg";

void registerAt(engine::HostBridge& bridge, const std::string& classPath, const HostMethod& m,
                std::function<void(const Args&)> fn)
{
    bridge.registerMethod(classPath, m.name, m.signature, std::move(fn));
}

// Only web links leave the game: anything else (javascript:, data:, a file) is not a store page.
bool isWebLink(const std::string& link)
{
    return link.rfind("https://", 0) == 0 || link.rfind("http://", 0) == 0;
}
} // namespace

void WebActivity::registerMethods(engine::HostBridge& bridge, const std::string& classPath)
{
    registerAt(bridge, classPath, host_methods::showAd, [](const Args&) { page::showBanner(true); });
    registerAt(bridge, classPath, host_methods::hideAd, [](const Args&) { page::showBanner(false); });
    // The house banner needs no loading.
    registerAt(bridge, classPath, host_methods::loadAdmob, [](const Args&) {});
    registerAt(bridge, classPath, host_methods::showMoreApps, [this](const Args& args) {
        std::string link = args.empty() ? "" : args[0];
        if (!isWebLink(link)) {
            engine::logFailure("open store page", link, "only http and https links are opened");
            return;
        }
        askGrownUp([link] { page::openLink(link); });
    });
    registerAt(bridge, classPath, host_methods::saveImage, [this](const Args&) {
        if (auto photo = readPhoto(); !photo.empty()) page::downloadPhoto(photo);
    });
    // The photo as it is now is what gets shared, however long the grown-up takes.
    registerAt(bridge, classPath, host_methods::shareImage, [this](const Args&) {
        auto photo = readPhoto();
        if (photo.empty()) return;
        askGrownUp([photo] { page::sharePhoto(photo); });
    });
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
