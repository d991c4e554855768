#include "desktop_activity.h"

#include "app/host_methods.h"
#include "engine/base/log.h"

#include <utility>

namespace glimmerly {

// The game's call returns at once; the question comes after the frame.
void DesktopActivity::showMoreApps(const std::string& link)
{
    pending_.push_back([this, link] { openStorePage(link); });
}

// A quick copy, complete before the call returns and so before the game's "saved" message box.
// The same photo saved again is kept once. A copy that failed takes the place of the game's
// "saved" message (messageToShow), or is told after the frame when no message came.
void DesktopActivity::saveImage()
{
    if (!saver_.savedCopy().empty()) {
        saveFailure_.clear();
        return;
    }
    saveFailure_ = "The photo could not be saved in " + saver_.folder() + ": " + saver_.lastFailure() + ".";
    pending_.push_back([this] { tellSaveFailed(); });
}

void DesktopActivity::shareImage()
{
    pending_.push_back([this] { sharePhoto(); });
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

void DesktopActivity::askGrownUp(std::function<void()> then)
{
    const GateQuestion& q = question_.ask(std::move(then));
    if (!ask_) {
        question_.answer(-1);
        return;
    }
    ask_(q, [this](int chosen) { question_.answer(chosen); });
}

void DesktopActivity::tellSaveFailed()
{
    if (saveFailure_.empty()) return;
    std::string text = std::exchange(saveFailure_, {});
    if (tell_) tell_(text);
}

std::string DesktopActivity::messageToShow(const std::string& message)
{
    if (message != host_methods::savedMessage || saveFailure_.empty()) return message;
    // Told here, so not again after the frame.
    return std::exchange(saveFailure_, {});
}

void DesktopActivity::openStorePage(const std::string& link)
{
    askGrownUp([this, link] { opener_.open(link); });
}

void DesktopActivity::sharePhoto()
{
    askGrownUp([this] {
        if (std::string copy = saver_.savedCopy(); !copy.empty()) opener_.open(copy);
    });
}

} // namespace glimmerly
