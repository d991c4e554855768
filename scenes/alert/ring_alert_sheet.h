#pragma once

#include "app/sheet_rows.h"

// The question overlay's pictures, in the order it builds them: the dimmer, the box of the
// question, and the box's two buttons, placed in the box's own units.
namespace ring_alert_sheet {

inline constexpr PictureRow kDimmer{"black_screen.png", Placement::Stretched, {384, 512}, 1, 0};

// One question's box and buttons, and the words their pictures carry (for screen readers).
struct Question {
    PictureRow box;
    ButtonRow cancel;
    ButtonRow confirm;
    const char* words;
    const char* cancelWords;
    const char* confirmWords;
};

inline constexpr Question kHomeQuestion{{"bg4.png", Placement::GridMean, {384, 512}, 0.9f, 0},
                                        {"no_button.png", Placement::Pixels, {285, 70}},
                                        {"yes_button.png", Placement::Pixels, {105, 70}},
                                        "Go back home? Your friend will wait!",
                                        "No",
                                        "Yes"};
inline constexpr Question kExitQuestion{{"box2.png", Placement::GridMean, {384, 512}, 0.9f, 0},
                                        {"not_now_button.png", Placement::Pixels, {280, 65}},
                                        {"exit_button.png", Placement::Pixels, {110, 65}},
                                        "Leave the game? Come back soon!",
                                        "Not now",
                                        "Exit"};

} // namespace ring_alert_sheet
