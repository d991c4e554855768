/*
 * Drives the game to its final look screen and gives tests the means to take a photo there and
 * judge it. Entering runs in a fixed order: launch at a size, write the look indices, then slide
 * the screen in, so the indices are in place before the screen is asked for. The size kept at
 * launch is what later turns grid points into taps and picks the picture shape. Pictures are
 * compared by block averages, which tolerate compression and resampling noise that a
 * pixel-by-pixel check would not.
 */
#include "tests/game/final/last_screen_test.h"

#include "app/game_state.h"
#include "app/screen_manager.h"

#include <cmath>

namespace game_test {

void LastScreenTest::launchAt(ScreenSize size)
{
    size_ = size;
    launch(size.width, size.height);
}

void LastScreenTest::enter(ScreenSize size)
{
    launchAt(size);
    dressAsDressupLeavesHer();
    slideIn();
}

void LastScreenTest::dressAsDressupLeavesHer()
{
    const Look& l = kDressupLook;
    indexEyeShadow = l.eyeShadow;
    indexEyeLash = l.lash;
    indexLense = l.lens;
    indexHair = l.hair;
    indexLips = l.lips;
    indexBlusher = l.blusher;
    indexEaring = l.earring;
    indexDress = l.dress;
    indexNecklash = l.necklace;
    indexShoes = l.shoes;
    indexFlower = l.bag;
    indexHat = l.hat;
    indexTiara = l.tiara;
}

void LastScreenTest::slideIn()
{
    registerHostMethods();
    ScreenManager::onLastScreenR();
    // The slide starts with the next frame.
    host().runFrames(1);
    finishSlide();
    EXPECT_EQ(screenClass(), "LastScreen");
}

std::string LastScreenTest::photoPath() { return engine().writableDir() + "/" + LastScreen::kPhotoFile; }

engine::Image LastScreenTest::pressTakePhoto()
{
    host().tap(size_.at(700, 890));
    return host().screenshot();
}

bool LastScreenTest::waitForPhotoFrame()
{
    // Sixty frames make the one second. The look comes before the frame is run, so a photo frame
    // already on screen costs no time and callers can count frames from its first appearance.
    for (int i = 0; i < 60; ++i) {
        if (!nodesWhere([&](const engine::Json& n) {
                 return n.value("picture", "") == shaped("frame_capture");
             }).empty())
            return true;
        host().runFrames(1);
    }
    return false;
}

::testing::AssertionResult picturesMatch(const engine::Image& a, const engine::Image& b, int tolerance, int block)
{
    // Both pictures are read at coordinates worked out from the first one's size, so unequal sizes
    // must stop here.
    if (a.width != b.width || a.height != b.height)
        return ::testing::AssertionFailure()
               << "sizes " << a.width << "x" << a.height << " and " << b.width << "x" << b.height;
    constexpr int kCols = 6, kRows = 8;
    const int kHalf = block / 2;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            // Centres of equal cells: at width 768 the columns fall at 64, 192 and so on to 704.
            // Blocks must fit around these points, as nothing clamps them to the picture.
            int cx = (2 * c + 1) * a.width / (2 * kCols), cy = (2 * r + 1) * a.height / (2 * kRows);
            for (int k = 0; k < 3; ++k) {
                long sumA = 0, sumB = 0;
                for (int y = cy - kHalf; y <= cy + kHalf; ++y)
                    for (int x = cx - kHalf; x <= cx + kHalf; ++x) {
                        sumA += a.at(x, y)[k];
                        sumB += b.at(x, y)[k];
                    }
                // The side is always odd: block 9 gives 81 pixels, and an even block of 8 would
                // also give 81.
                long n = (2 * kHalf + 1) * (2 * kHalf + 1);
                // Comparing sums avoids rounding the means first: tolerance 8 over 81 pixels
                // allows a difference of 648.
                if (std::abs(sumA - sumB) > tolerance * n)
                    return ::testing::AssertionFailure()
                           << "block at (" << cx << ", " << cy << ") from the top, channel " << k << ": " << sumA / n
                           << " against " << sumB / n;
            }
        }
    return ::testing::AssertionSuccess();
}

} // namespace game_test
