#pragma once

#include "opener.h"
#include "photo_saver.h"

#include "hosts/common/host_activity.h"
#include "hosts/common/parental_gate.h"

#include <functional>
#include <string>
#include <vector>

namespace glimmerly {

// The host activity's methods on the desktop: no advertisements (their state is kept, nothing is
// shown), the store page and sharing behind a parental gate, the photo saved to the pictures folder.
class DesktopActivity : public HostActivity {
public:
    // Shows a question with answer buttons; the index chosen, or -1 when the box was closed.
    using Prompt = std::function<int(const std::string& title, const std::string& question,
                                     const std::vector<std::string>& answers)>;

    DesktopActivity(PhotoSaver& saver, Opener& opener, ParentalGate& gate, Prompt prompt)
        : saver_(saver), opener_(opener), gate_(gate), prompt_(std::move(prompt))
    {
    }

    // Runs what the methods left for after the frame (the questions to a grown-up, which hold the
    // frame loop while they are open); true when anything ran.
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
    // Asks the gate's question; true for the right answer.
    bool askGrownUp();
    void openStorePage(const std::string& link);
    void sharePhoto();
    // Says that the photo could not be copied into the pictures folder.
    void tellSaveFailed();

    PhotoSaver& saver_;
    Opener& opener_;
    ParentalGate& gate_;
    Prompt prompt_;
    std::vector<std::function<void()>> pending_;
    bool adShowing_ = false;
    int adLoads_ = 0;
    // Why the last save failed, in a grown-up's words, until it is told; empty when it did not.
    std::string saveFailure_;
};

} // namespace glimmerly
