#include "desktop_activity.h"

#include "app/host_methods.h"
#include "engine/base/log.h"
#include "engine/host/host_bridge.h"

namespace glimmerly {

using Args = std::vector<std::string>;

namespace {
void registerAt(engine::HostBridge& bridge, const std::string& classPath, const HostMethod& m,
                std::function<void(const Args&)> fn)
{
    bridge.registerMethod(classPath, m.name, m.signature, std::move(fn));
}
} // namespace

void DesktopActivity::registerMethods(engine::HostBridge& bridge, const std::string& classPath)
{
    registerAt(bridge, classPath, host_methods::showAd, [this](const Args&) { adShowing_ = true; });
    registerAt(bridge, classPath, host_methods::hideAd, [this](const Args&) { adShowing_ = false; });
    registerAt(bridge, classPath, host_methods::loadAdmob, [this](const Args&) { ++adLoads_; });
    // The game's call returns at once; the question comes after the frame.
    registerAt(bridge, classPath, host_methods::showMoreApps, [this](const Args& args) {
        std::string link = args.empty() ? "" : args[0];
        pending_.push_back([this, link] { openStorePage(link); });
    });
    // A quick copy: done before the game's "saved" message box appears. A copy that failed is told
    // after the frame, so the grown-up does not trust a photo that is not there.
    registerAt(bridge, classPath, host_methods::saveImage, [this](const Args&) {
        if (saver_.save().empty()) pending_.push_back([this] { tellSaveFailed(); });
    });
    registerAt(bridge, classPath, host_methods::shareImage,
                          [this](const Args&) { pending_.push_back([this] { sharePhoto(); }); });
}

bool DesktopActivity::runPending()
{
    opener_.reap();
    if (pending_.empty()) return false;
    auto work = std::move(pending_);
    pending_.clear();
    for (auto& w : work) w();
    return true;
}

bool DesktopActivity::askGrownUp()
{
    const GateQuestion& q = gate_.ask();
    auto labels = q.labels();
    int chosen = prompt_ ? prompt_("For grown-ups", "Please ask a grown-up.\n\n" + q.text(),
                                   std::vector<std::string>(labels.begin(), labels.end()))
                         : -1;
    bool right = gate_.answer(chosen);
    if (!right) engine::log("host", chosen < 0 ? "The grown-up question was closed." : "The grown-up answer was wrong.");
    return right;
}

void DesktopActivity::tellSaveFailed()
{
    if (prompt_) prompt_("Glimmerly", "The photo could not be saved in " + saver_.folder() + ".", {"OK"});
}

void DesktopActivity::openStorePage(const std::string& link)
{
    if (askGrownUp()) opener_.open(link);
}

void DesktopActivity::sharePhoto()
{
    if (!askGrownUp()) return;
    if (std::string copy = saver_.savedCopy(); !copy.empty()) opener_.open(copy);
}

} // namespace glimmerly
