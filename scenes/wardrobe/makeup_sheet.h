#pragma once

#include "app/game_state.h"
#include "app/sheet_rows.h"
#include "scenes/wardrobe/wardrobe_sheet.h"

#include <array>
#include <cstddef>

// The makeup screen's pictures and buttons, in the order it builds them: the background, the
// close-up girl's layers, the table, the picker (WardrobeLayer), then the menus.
namespace makeup_sheet {

inline constexpr PictureRow kBackground{"makeup_bg", Placement::Stretched, {384, 512}, 1, 0, true, nullptr, true};

// The girl's layers, in drawing order, in face units (CloseUp from row 30); the look's layers
// show the child's choice.
enum FaceLayer : std::size_t {
    Body,
    Clothes,
    EyeShadow,
    Eyes,
    Lashes,
    Lenses,
    Hair,
    Lips,
    Blusher,
    Earrings,
    FaceLayerCount
};
inline constexpr std::array<PictureRow, FaceLayerCount> kGirl{{
    {"1.png", Placement::CloseUp, {384, 588}, 1, 0},
    {"clothe_1.png", Placement::CloseUp, {383, 297}, 1, 0},
    {"shadow_%d.png", Placement::CloseUp, {398, 687}, 1, 0, true, &indexEyeShadow},
    {"eyes_1.png", Placement::CloseUp, {384, 588}, 1, 0},
    {"lash_%d.png", Placement::CloseUp, {397, 684}, 1, 0, true, &indexEyeLash},
    {"eye_%d.png", Placement::CloseUp, {398, 673}, 1, 0, true, &indexLense},
    {"hair_%d.png", Placement::CloseUp, {386, 620}, 1, 0, true, &indexHair},
    {"lip_%d.png", Placement::CloseUp, {397, 560}, 1, 0, true, &indexLips},
    {"blusher_%d.png", Placement::CloseUp, {395, 603}, 1, 0, true, &indexBlusher},
    {"earring_%d.png", Placement::CloseUp, {395, 541}, 1, 0, true, &indexEaring},
}};
// The grid row the face units start from.
inline constexpr float kFaceFrom = 30;

inline constexpr PictureRow kTable{"table.png", Placement::Stretched, {384, 77}, 1, 0};

// The picker: the panel shown by its opacity, thumbnails, category buttons and page buttons.
inline constexpr PictureRow kPanel{wardrobe_sheet::kPanel, Placement::Stretched, {688, 525}, 1, 0};
inline constexpr const char* kThumbnails = "btn_%d_thumb_%d.png";
inline constexpr const char* kCategoryButtons = "make_btn%d.png";
inline constexpr ButtonRow kUp{wardrobe_sheet::kUp, Placement::Grid, {695, 796}, 1, 0, false};
inline constexpr ButtonRow kDown{wardrobe_sheet::kDown, Placement::Grid, {695, 258}, 1, 0, false};

// The bar's arrows, before the wardrobe menu's buttons.
enum BarArrow : std::size_t { PrevBarPage, NextBarPage, BarArrowCount };
inline constexpr std::array<ButtonRow, BarArrowCount> kBarArrows{{
    {"up_btn.png", Placement::Grid, {48, 90}, 1, -90},
    {"up_btn.png", Placement::Grid, {720, 90}, 1, 90},
}};

} // namespace makeup_sheet
