// Every screen's row of the common controls' tables: its settings menu (A), the drop-down's
// moves (B) and the differences of its handlers (C).
#include "app/game_state.h"
#include "app/screen_controls.h"

using engine::Vec2;

// The title has no settings button: its menu holds play, sound and store.
const ScreenControls kSplashControls{
    .settingsMenuZ = 0,
    .soundOn = MusicOnAction::StartMusic,
    .home = LeaveAction::None,
    .back = LeaveAction::Question,
    .backAlertIndex = kExitQuestion,
    .screen = ScreenId::Title,
};

const ScreenControls kLevelSelectControls{
    .settingsPlace = {68, 850},
    .buttonScale = 0.91f,
    .storePlace = Vec2{700, 850},
    .settingsMenuZ = 10,
    .dropDown = {{DropDownRole::Home, {{178, 850}}}, {DropDownRole::Sound, {{288, 850}}}},
    .openingLegs = {0.5f},
    .closingMove = 0.5f,
    .reenableAfterOpening = 0.5f,
    .reenableAfterClosing = 0.5f,
    .soundOn = MusicOnAction::StartMusic,
    .home = LeaveAction::ToTitle,
    .back = LeaveAction::ToTitle,
    .screen = ScreenId::GirlSelection,
};

const ScreenControls kSpaControls{
    .settingsPlace = {68, 890},
    .buttonScale = 1,
    .storePlace = Vec2{68, 790},
    .settingsMenuZ = 14,
    .dropDown = {{DropDownRole::Home, {{168, 890}}}, {DropDownRole::Sound, {{268, 890}}}},
    .openingLegs = {0.25f},
    .closingMove = 0.25f,
    .reenableAfterOpening = 0.25f,
    .reenableAfterClosing = 0.5f,
    .soundOn = MusicOnAction::ResumeMusic,
    .home = LeaveAction::Question,
    .homeSwitchesSecondMenu = true,
    .back = LeaveAction::Question,
    .backAlertIndex = kHomeQuestion,
    .backSwitchesSecondMenu = true,
    .pollGivesSecondMenu = true,
    .screen = ScreenId::Spa,
};

// Makeup: as the spa, but its menus sit at z 12 and closing re-enables after 0.25 s.
const ScreenControls kMakeupControls = [] {
    ScreenControls row = kSpaControls;
    row.settingsMenuZ = 12;
    row.reenableAfterClosing = 0.25f;
    row.screen = ScreenId::Makeup;
    return row;
}();

// Dress-up: as makeup, with the store button in the drop-down.
const ScreenControls kDressupControls = [] {
    ScreenControls row = kMakeupControls;
    row.storePlace = std::nullopt;
    row.dropDown.push_back({DropDownRole::Store, {{368, 890}}});
    row.screen = ScreenId::Dressup;
    return row;
}();

// The final screen's drop-down moves in two legs; its settings, home and store buttons pulse, and
// the photo menu is left as it is by the home question and the poll.
const ScreenControls kLastScreenControls{
    .settingsPlace = {68, 890},
    .buttonScale = 0.91f,
    .storePlace = std::nullopt,
    .settingsMenuZ = 10,
    .dropDown = {{DropDownRole::Home, {{188, 890}, {178, 890}}},
                 {DropDownRole::Sound, {{298, 890}, {288, 890}}},
                 {DropDownRole::Store, {{68, 770}, {68, 780}}},
                 {DropDownRole::Replay, {{68, 660}, {68, 670}}}},
    .openingLegs = {0.2f, 0.3f},
    .closingMove = 0.3f,
    .reenableAfterOpening = 0.5f,
    .reenableAfterClosing = 0.3f,
    .soundOn = MusicOnAction::ResumeMusic,
    .home = LeaveAction::Question,
    .homeSwitchesSecondMenu = false,
    .back = LeaveAction::Question,
    .backAlertIndex = kHomeQuestion,
    .backSwitchesSecondMenu = true,
    .pollGivesSecondMenu = false,
    .pulse = true,
    .screen = ScreenId::LastScreen,
};

// The album has no settings menu and asks no question: its Back key is its own back button.
const ScreenControls kAlbumControls{
    .soundOn = MusicOnAction::ResumeMusic,
    .home = LeaveAction::None,
    .back = LeaveAction::None,
    .screen = ScreenId::Album,
};
