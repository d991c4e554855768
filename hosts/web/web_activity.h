#pragma once

#include "hosts/common/host_activity.h"
#include "hosts/common/grown_up_question.h"

#include <functional>
#include <string>
#include <vector>

namespace glimmerly {

// The host activity's methods in the browser: the house banner at the page's bottom edge, the
// store page and sharing behind a parental gate in the page, the photo downloaded (once for the
// same photo). Every method returns at once; the page's dialogs never stop the game.
class WebActivity : public HostActivity {
public:
    // Photos are read from `writableDir`; the gate's questions come from `gate`.
    WebActivity(std::string writableDir, ParentalGate& gate) : writableDir_(std::move(writableDir)), question_(gate) {}

    // The grown-up's answer to the open question (index 0..2, or -1 for "Not now"); runs what
    // waited for it when the answer is right.
    void answerGate(int index) { question_.answer(index); }

    // The message box text to show for the game's `message`: the game's "saved" message says
    // where a browser puts the photo (its downloads), or, after a save that failed, the failure,
    // told once.
    std::string messageToShow(const std::string& message);
    static constexpr const char* kDownloadedMessage = "Photo saved to your downloads.";

protected:
    void showAd() override;
    void hideAd() override;
    // The house banner needs no loading.
    void loadAdmob() override {}
    void showMoreApps(const std::string& link) override;
    void saveImage() override;
    void shareImage() override;

private:
    // Shows the gate's question in the page; `then` runs after the right answer.
    void askGrownUp(std::function<void()> then);
    // The photo's bytes, empty (one log line, and the reason in `why`) when it cannot be read.
    std::vector<unsigned char> readPhoto(std::string* why = nullptr) const;

    std::string writableDir_;
    GrownUpQuestion question_;
    // The photo last handed to the browser's downloads: the same one is not downloaded again.
    std::vector<unsigned char> lastSaved_;
    // Why the last save failed, in a grown-up's words, until it is told; empty when it did not.
    std::string saveFailure_;
};

} // namespace glimmerly
