#pragma once

#include "app/sheet_rows.h"
#include "scenes/wardrobe/wardrobe_sheet.h"

// The dress-up screen's pictures, in the order it builds them: the background, the whole girl
// (her sheet is app/dressup_girl.h), the picker (WardrobeLayer), then the menus.
namespace dressup_sheet {

inline constexpr PictureRow kBackground{"dress_bg", Placement::Stretched, {384, 512}, 1, 0, true, nullptr, true};

// The picker: the panel hidden until a category is chosen and stretched to 1.05·sy in height,
// the category buttons down the left, the page buttons.
inline constexpr PictureRow kPanel{wardrobe_sheet::kPanel, Placement::Stretched, {688, 465}, 1, 10, false};
inline constexpr float kPanelScaleY = 1.05f;
inline constexpr const char* kCategoryButtons = "dress_btn%d.png";
inline constexpr ButtonRow kUp{wardrobe_sheet::kUp, Placement::Grid, {695, 750}, 1, 0, false};
inline constexpr ButtonRow kDown{wardrobe_sheet::kDown, Placement::Grid, {695, 185}, 1, 0, false};

// The hearts over the girl when a dress is put on.
inline constexpr ParticleRow kHearts{"Pink_Hearts.plist", "particle_heart.png"};

} // namespace dressup_sheet
