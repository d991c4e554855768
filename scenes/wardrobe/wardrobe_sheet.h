#pragma once

#include "app/sheet_rows.h"

// The pictures the makeup and dress-up screens share: the thumbnail panel and the wardrobe menu's
// back and next buttons. Each screen's own rows are in its sheet (makeup_sheet.h, dressup_sheet.h).
namespace wardrobe_sheet {

// The panel: flipped, stretched over the grid at the screen's height (PickerLayout::panel).
inline constexpr const char* kPanel = "btn-grid.png";
inline constexpr ButtonRow kBack{"back.png", Placement::Grid, {645, 910}, 0.65f};
inline constexpr ButtonRow kNext{"next.png", Placement::Grid, {720, 910}, 0.65f};
// The page buttons' pictures; each screen places them (PickerLayout::up, down).
inline constexpr const char* kUp = "up_btn.png";
inline constexpr const char* kDown = "down_btn.png";

} // namespace wardrobe_sheet
