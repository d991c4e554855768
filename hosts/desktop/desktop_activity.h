#pragma once

#include "opener.h"
#include "photo_saver.h"

#include "hosts/common/host_activity.h"
#include "hosts/common/grown_up_question.h"

#include <functional>
#include <string>
#include <vector>

namespace glimmerly {

// The host activity's methods on the desktop: no advertisements (their state is kept, nothing is
// shown), the store page and sharing behind a parental gate, the photo saved to the pictures folder.
class DesktopActivity : public HostActivity {
public:
    // Shows the grown-up's question; `answered` gets, later, the index chosen or -1 for "Not now".
    using Ask = std::function<void(const GateQuestion& question, std::function<void(int)> answered)>;
    // Tells a grown-up, in `words`, that the photo was not kept.
    using Tell = std::function<void(const std::string& words)>;

    DesktopActivity(PhotoSaver& saver, Opener& opener, ParentalGate& gate, Ask ask, Tell tell)
        : saver_(saver), opener_(opener), question_(gate), ask_(std::move(ask)), tell_(std::move(tell))
    {
    }

    // Runs what the methods left for after the frame (asking the grown-up's question, telling a
    // failed save); true when anything ran.
    bool runPending();

    // The message box text to show for the game's `message`: the game's "saved" message after a
    // save that failed becomes the failure, told once.
    std::string messageToShow(const std::string& message);

    bool adShowing() const { return adShowing_; }
    int adLoads() const { return adLoads_; }

protected:
    void showAd() override { adShowing_ = true; }
    void hideAd() override { adShowing_ = false; }
    void loadAdmob() override { ++adLoads_; }
    void showMoreApps(const std::string& link) override;
    void saveImage() override;
    void shareImage() override;

private:
    // Asks the grown-up's question; `then` runs after the right answer.
    void askGrownUp(std::function<void()> then);
    void openStorePage(const std::string& link);
    void sharePhoto();
    // Says that the photo could not be copied into the pictures folder.
    void tellSaveFailed();

    PhotoSaver& saver_;
    Opener& opener_;
    GrownUpQuestion question_;
    Ask ask_;
    Tell tell_;
    std::vector<std::function<void()>> pending_;
    bool adShowing_ = false;
    int adLoads_ = 0;
    // Why the last save failed, in a grown-up's words, until it is told; empty when it did not.
    std::string saveFailure_;
};

} // namespace glimmerly
