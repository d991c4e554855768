#pragma once

#include "app/sheet_rows.h"

#include <array>
#include <cstddef>

// The girl selection's pictures and buttons, in the order it builds them (the settings menu
// between the background and the girls).
namespace level_select_sheet {

inline constexpr PictureRow kBackground{"selection_bg.png", Placement::Stretched, {384, 512}, 1, 0};

// The girls wait off their edges and slide in (LevelSelect::addGirls).
enum Button : std::size_t { Girl1, Girl2, ButtonCount };
inline constexpr std::array<ButtonRow, ButtonCount> kButtons{{
    {"char1.png", Placement::GridMean, {-500, 400}, 1.3f},
    {"char3.png", Placement::GridMean, {2500, 400}, 1.3f},
}};

} // namespace level_select_sheet
