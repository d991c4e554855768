#pragma once

#include "app/sheet_rows.h"

#include <array>
#include <cstddef>

// The spa's pictures and buttons, in the order it builds them. The tray's pictures are the rows of
// Spa::kTrayRows (spa_tray_rows.cpp), built between the buttons and the blemishes. Lifted rows are
// face points: they rise with the girl on screens taller than 3:4.
namespace spa_sheet {

enum Picture : std::size_t {
    // The background, then the girl and her robe; the background and the robe are made per
    // screen shape (their rows are shaped).
    Background,
    Girl,
    Robe,
    // The painting eraser, off screen behind the background; scaled by sm when built.
    Brush,
    // The face pictures.
    Eyes,
    Towel,
    Lips,
    GreenOverlay,
    MaskOverlay,
    PinkOverlay,
    HairOverlay,
    PickPoint,
    // A hidden hit box of the hand wash, built once for each point of the bottles' layouts.
    DetectionPoint,
    Table,
    // The relaxation clock, off screen to the right until it slides in.
    Clock,
    MinuteHand,
    SecondHand,
    PictureCount
};
inline constexpr std::array<PictureRow, PictureCount> kPictures{{
    {"spa_bg", Placement::Stretched, {384, 512}, 1, 0, true, nullptr, true},
    {"1.png", Placement::Lifted, {384, 588}, 1, 0},
    {"spa-dress", Placement::Lifted, {395, 253}, 1, 0, true, nullptr, true},
    {"doting.png", Placement::Pixels, {100000, 100000}, 1, -1},
    {"eyes.png", Placement::Lifted, {384, 588}, 1, 12},
    {"towel.png", Placement::Lifted, {384, 610}, 1, 12, false},
    {"lips.png", Placement::Lifted, {384, 588}, 1, 0},
    {"face_green.png", Placement::Lifted, {384, 588}, 1, 1, false},
    {"mask.png", Placement::Lifted, {384, 588}, 1, 1, false},
    {"face_pink.png", Placement::Lifted, {384, 588}, 1, 1, false},
    {"hair_Shampoo.png", Placement::Lifted, {384, 588}, 1, 12},
    {"blackDetect.png", Placement::Lifted, {512, 384}, 1, 11, false},
    {"blackDetect.png", Placement::Grid, {0, 0}, 1, 11, false},
    {"table.png", Placement::Stretched, {384, 77}, 1, 13},
    {"clock.png", Placement::Grid, {1000, 805}, 1, 11, false},
    {"minute.png", Placement::Grid, {1000, 805}, 1, 11, false},
    {"second.png", Placement::Grid, {1000, 805}, 1, 11, false},
}};

// The pimples and the stray eyebrow hairs, each tagged in place when built.
inline constexpr std::array<PictureRow, 5> kPimples{{
    {"pimple_single.png", Placement::Lifted, {318, 609}},
    {"pimple_single.png", Placement::Lifted, {330, 760}},
    {"pimple_single.png", Placement::Lifted, {417, 782}},
    {"pimple_single.png", Placement::Lifted, {445, 626}},
    {"pimple_single.png", Placement::Lifted, {471, 577}},
}};
inline constexpr std::array<PictureRow, 12> kStrayHairs{{
    {"un_hair_1.png", Placement::Lifted, {289, 724}},
    {"un_hair_2.png", Placement::Lifted, {298, 727}},
    {"un_hair_3.png", Placement::Lifted, {314, 727}},
    {"un_hair_4.png", Placement::Lifted, {325, 727}},
    {"un_hair_5.png", Placement::Lifted, {339, 725}},
    {"un_hair_6.png", Placement::Lifted, {350, 719}},
    {"un_hair_1.png", Placement::Lifted, {491, 726}},
    {"un_hair_2.png", Placement::Lifted, {479, 729}},
    {"un_hair_3.png", Placement::Lifted, {467, 728}},
    {"un_hair_4.png", Placement::Lifted, {455, 727}},
    {"un_hair_5.png", Placement::Lifted, {447, 725}},
    {"un_hair_5.png", Placement::Lifted, {437, 721}},
}};

// The pictures the spa's pictures change to and the ones its tools make, which no row builds.
inline constexpr const char* kEyesShut = "eyes-shut.png";
inline constexpr const char* kHairAfterShampoo = "hair_after_Shampoo.png";
inline constexpr const char* kShampooFoam = "soap-foam.png";
inline constexpr const char* kConditionerFoam = "conditioner-foam.png";
inline constexpr const char* kTweezersClosed = "tweezers_001.png";
inline constexpr std::array<const char*, 5> kChangedPictures{kEyesShut, kHairAfterShampoo, kShampooFoam,
                                                             kConditionerFoam, kTweezersClosed};

// The particle effects: the shower's drops, the steamer's smoke and the relaxation's hearts.
inline constexpr ParticleRow kShowerDrops{"shower.plist", "particle_drop.png"};
inline constexpr ParticleRow kSteam{"smoke.plist", "particle_smoke.png"};
inline constexpr ParticleRow kHearts{"Pink_Hearts.plist", "particle_heart.png"};

// Menu 2: the paging arrows, back and next; both menus sit at z kMenuZ.
inline constexpr int kMenuZ = 14;
enum Button : std::size_t { PrevPage, NextPage, Back, Next, ButtonCount };
inline constexpr std::array<ButtonRow, ButtonCount> kButtons{{
    {"up_btn.png", Placement::Grid, {48, 90}, 1, -90, false},
    {"up_btn.png", Placement::Grid, {720, 90}, 1, 90},
    {"back.png", Placement::Grid, {645, 910}, 0.65f},
    {"next.png", Placement::Grid, {720, 910}, 0.65f},
}};

} // namespace spa_sheet
