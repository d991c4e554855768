#pragma once

#include "app/sheet_rows.h"

#include <array>
#include <cstddef>

// The album's pictures and buttons, in the order it builds them: the background, the empty
// album's picture, the cards of a page (or the one large photo), the buttons.
namespace album_sheet {

inline constexpr PictureRow kBackground{"last-bg2", Placement::Stretched, {384, 512}, 1, 0, true, nullptr, true};
// Shown, large and faint, while the album holds no photo.
inline constexpr PictureRow kEmpty{"album.png", Placement::Grid, {384, 540}, 2.6f, 1};

// A page of the grid: three columns of three cards, the newest photo top left. Each card is
// made at its place from this row; the photo's small picture covers its middle.
inline constexpr int kColumns = 3;
inline constexpr int kRows = 3;
inline constexpr int kPageSize = kColumns * kRows;
inline constexpr std::array<float, kColumns> kColumnX{144, 384, 624};
inline constexpr std::array<float, kRows> kRowY{770, 505, 240};
inline constexpr PictureRow kCard{"album_card.png", Placement::Grid, {144, 770}, 1, 2};
// The card's inside, which the photo is fitted into, in the card's own pixels.
inline constexpr float kCardInsideWidth = 188, kCardInsideHeight = 250;

// The one large photo, fitted into this box of the grid (in sm units) on a card of its size.
inline constexpr PictureRow kLargeCard{"album_card.png", Placement::Grid, {384, 545}, 1, 4};
inline constexpr float kLargeWidth = 520, kLargeHeight = 760;
// The card's margin around the large photo, on each side.
inline constexpr float kLargeMargin = 26;

// Back (to the screen the album was opened from, or from the large photo to the grid), the
// grid's page arrows, the large photo's arrows, delete and share.
enum Button : std::size_t { Back, PagePrevious, PageNext, PhotoPrevious, PhotoNext, Delete, Share, ButtonCount };
inline constexpr std::array<ButtonRow, ButtonCount> kButtons{{
    {"back.png", Placement::Grid, {72, 955}, 0.8f},
    {"album_prev.png", Placement::Grid, {280, 62}, 0.9f},
    {"album_next.png", Placement::Grid, {488, 62}, 0.9f},
    {"album_prev.png", Placement::Grid, {62, 545}, 0.9f},
    {"album_next.png", Placement::Grid, {706, 545}, 0.9f},
    {"album_delete.png", Placement::Grid, {280, 62}, 0.9f},
    {"bt_fb.png", Placement::Grid, {488, 62}, 0.9f},
}};

} // namespace album_sheet
