#pragma once

#include "app/sheet_rows.h"

#include <array>
#include <cstddef>

// The title screen's pictures and buttons, in the order it builds them.
namespace splash_sheet {

enum Picture : std::size_t { Background, TitleText, Girl1, Girl2, Girl3, PictureCount };
inline constexpr std::array<PictureRow, PictureCount> kPictures{{
    {"welcome_bg", Placement::Stretched, {384, 512}, 1, 0, true, nullptr, true},
    // Starts above the top edge and drops to its place.
    {"textWelcome.png", Placement::Grid, {384, 1500}, 0.92f, 10},
    {"splash_char1.png", Placement::Grid, {384, 370}, 1, 9},
    {"splash_char2.png", Placement::Grid, {155, 395}, 1, 0},
    {"splash_char3.png", Placement::Grid, {635, 380}, 1, 0},
}};

enum Button : std::size_t { Play, Sound, Store, Album, ButtonCount };
// Sound and store start above the top edge and drop in.
inline constexpr std::array<ButtonRow, ButtonCount> kButtons{{
    {"play.png", Placement::Grid, {261, 125}, 1.2f},
    {"music_on.png", Placement::Grid, {625, 1200}, 1},
    {"store.png", Placement::Grid, {720, 1200}, 1},
    {"album.png", Placement::Grid, {440, 110}, 1},
}};

// The pass read back at launch: the continue button goes on where she stopped; once her whole
// look is chosen she stands, as she was, in the third girl's place (her centre at this grid
// point, at this share of her size), behind the button.
inline constexpr engine::Vec2 kPassGirlPlace{630, 355};
inline constexpr float kPassGirlScale = 0.74f;
inline constexpr ButtonRow kContinue{"continue.png", Placement::Grid, {635, 125}, 1};

// The fireworks of the play button.
inline constexpr ParticleRow kFireworks{"fW_Yellow.plist", "particle_spark.png"};

} // namespace splash_sheet
