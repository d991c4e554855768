#pragma once

#include "scenes/final/last_screen.h"
#include "tests/game/game_test.h"

#include <string>

namespace game_test {

// The look indices as the makeup and dress-up screens leave them: a different number per
// category, so a layer reading the wrong index shows.
struct Look {
    int eyeShadow, lash, lens, hair, lips, blusher, earring, dress, necklace, shoes, bag, hat, tiara;
};
inline constexpr Look kDressupLook{5, 3, 2, 7, 6, 4, 2, 4, 3, 2, 5, 3, 1};

// The final look screen reached as the dress-up screen's next button leaves for it, with the host
// methods recorded.
class LastScreenTest : public GameTest {
protected:
    // Launches the game at the size on its title screen.
    void launchAt(ScreenSize size);
    // Launches at the size, dresses the girl and slides the final look in.
    void enter(ScreenSize size);
    // Sets the look indices to kDressupLook.
    void dressAsDressupLeavesHer();
    // Slides the final look in from the running screen and registers the host methods.
    void slideIn();

    LastScreen* lastScreen() { return dynamic_cast<LastScreen*>(screenNode()); }
    const ScreenSize& size() const { return size_; }
    // The picture of `stem` made for this size's shape (3:4 or 9:16).
    std::string shaped(const std::string& stem) const
    {
        return stem + (size_.height * 3 > size_.width * 4 ? "-9x16" : "") + ".png";
    }
    std::string photoPath();

    // Presses the take-photo button; returns the frame drawn at the press (the scene without
    // its menus).
    engine::Image pressTakePhoto();
    // Runs frames until the photo frame is on the screen (at most a second); false if it never is.
    bool waitForPhotoFrame();
    // Taps a grid point of the photo menu.
    void tapGrid(float x, float y) { host().tap(size_.at(x, y)); }

private:
    ScreenSize size_{768, 1024};
};

// Two pictures of one size agree: the mean colour of each block × block square around a 6 × 8
// grid of points differs by at most `tolerance` per channel. The first block that differs is
// named in the failure.
::testing::AssertionResult picturesMatch(const engine::Image& a, const engine::Image& b, int tolerance, int block = 9);

} // namespace game_test
