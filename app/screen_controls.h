#pragma once

#include "app/screen_order.h"
#include "engine/base/math.h"

#include <optional>
#include <vector>

// A button of the settings drop-down.
enum class DropDownRole { Home, Sound, Store, Replay };

// Where one drop-down button goes when the drop-down opens: one place per opening leg.
struct DropDownPath {
    DropDownRole role;
    std::vector<engine::Vec2> openPlaces;
};

// What the sound button does when it turns the sound on.
enum class MusicOnAction { StartMusic, ResumeMusic };

// What the home button or the Back key does.
enum class LeaveAction {
    None,     // the screen has no such control
    ToTitle,  // straight to the title screen
    Question, // lays the alert overlay over the screen
};

// One screen's row of the common controls: its settings menu (table A), the drop-down's moves
// (table B) and the differences of its handlers (table C). Places are design-grid points,
// scales multiples of sm, times seconds.
struct ScreenControls {
    // Table A. The store button sits at storePlace when it is not in the drop-down.
    engine::Vec2 settingsPlace;
    float buttonScale = 1;
    std::optional<engine::Vec2> storePlace;
    int settingsMenuZ = 0;

    // Table B. openingLegs holds one duration per leg; every path one place per leg.
    std::vector<DropDownPath> dropDown;
    std::vector<float> openingLegs;
    float closingMove = 0;
    float reenableAfterOpening = 0;
    float reenableAfterClosing = 0;

    // Table C. The settings menu and the touch listener are always switched off by a question and
    // given back by the poll.
    MusicOnAction soundOn = MusicOnAction::StartMusic;
    LeaveAction home = LeaveAction::None;
    bool homeSwitchesSecondMenu = false;
    LeaveAction back = LeaveAction::Question;
    int backAlertIndex = 1;
    bool backSwitchesSecondMenu = false;
    bool pollGivesSecondMenu = false;
    // The button pulse on the settings, home and store buttons (final photo screen).
    bool pulse = false;

    // The screen whose row this is: Next_Wait's step goes to the next one of the order, the back
    // button to the one before.
    ScreenId screen = ScreenId::Title;
};

// Each screen's row, in app/screen_controls_rows.cpp.
extern const ScreenControls kSplashControls;
extern const ScreenControls kLevelSelectControls;
extern const ScreenControls kSpaControls;
extern const ScreenControls kMakeupControls;
extern const ScreenControls kDressupControls;
extern const ScreenControls kLastScreenControls;
extern const ScreenControls kAlbumControls;
