#pragma once

#include "app/sheet_rows.h"

#include <array>
#include <cstddef>

// The final screen's pictures and buttons, in the order it builds them: the background, the girl
// (app/dressup_girl.h's sheet, without the blusher), the top buttons with the settings menu, the
// photo menu; the photo's frame and its picture are built when the photo is taken.
namespace last_screen_sheet {

// Background 1 of the two the change button swaps, each made per screen shape.
inline constexpr PictureRow kBackground{"last-bg1", Placement::Stretched, {384, 512}, 1, 0, true, nullptr, true};
inline constexpr const char* kBackgroundPattern = "last-bg%d"; // one %d: 1 or 2
inline constexpr int kBackgroundCount = 2;

// The top buttons, scaled as the settings menu's (0.91·sm); replay waits in the drop-down.
enum TopButton : std::size_t { Replay, TakePhoto, ChangeBackground, TopAlbum, TopButtonCount };
inline constexpr std::array<ButtonRow, TopButtonCount> kTopButtons{{
    {"replay.png", Placement::Grid, {68, 890}, 0.91f},
    {"bt_photos.png", Placement::Grid, {700, 890}, 0.91f},
    {"bg_change.png", Placement::Grid, {700, 800}, 0.91f},
    {"album.png", Placement::Grid, {700, 710}, 0.91f},
}};

// The photo menu along the bottom, hidden until the photo shows.
enum PhotoButton : std::size_t { PhotoHome, Facebook, Twitter, Mail, SavePhoto, PhotoButtonCount };
inline constexpr std::array<ButtonRow, PhotoButtonCount> kPhotoButtons{{
    {"bt_home.png", Placement::Grid, {134, 75}, 1},
    {"bt_fb.png", Placement::Grid, {259, 75}, 1},
    {"bt_twitter.png", Placement::Grid, {384, 75}, 1},
    {"bt_email.png", Placement::Grid, {509, 75}, 1},
    {"bt_photos.png", Placement::Grid, {634, 75}, 1},
}};

// The photo: the frame (per screen shape) grows from nothing; the photo inside it, in the frame's
// own pixels, keeps the rectangle of "last-bg1.png" and shows the capture.
inline constexpr PictureRow kPhotoFrame{"frame_capture", Placement::Stretched, {384, 512}, 0, 12, true, nullptr, true};
inline constexpr PictureRow kPhoto{"last-bg1.png", Placement::Pixels, {384, 525}, 0, 0};

} // namespace last_screen_sheet
