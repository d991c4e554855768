#include "desktop_activity.h"

#include "engine/base/log.h"

namespace glimmerly {

// The game's call returns at once; the question comes after the frame.
void DesktopActivity::showMoreApps(const std::string& link)
{
    pending_.push_back([this, link] { openStorePage(link); });
}

// A quick copy: done before the game's "saved" message box appears. A copy that failed is told
// after the frame, so the grown-up does not trust a photo that is not there.
void DesktopActivity::saveImage()
{
    if (saver_.save().empty()) pending_.push_back([this] { tellSaveFailed(); });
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
