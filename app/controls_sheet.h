#pragma once

#include <string>
#include <vector>

// The common controls' pictures (the settings menu and its drop-down, the title's sound button).
namespace controls_sheet {

inline constexpr const char* kSoundOn = "music_on.png";
inline constexpr const char* kSoundOff = "music_off.png";
inline constexpr const char* kHome = "home.png";
inline constexpr const char* kStore = "store.png";
inline constexpr const char* kSettings = "menu.png";

// The sound button's two pictures: either may show, whatever the setting is at building time.
inline std::vector<std::string> soundPictures() { return {kSoundOn, kSoundOff}; }
// Every picture of the settings menu that ScreenLayer::addSettingsMenu builds.
inline std::vector<std::string> settingsMenuPictures() { return {kHome, kSettings, kSoundOn, kSoundOff, kStore}; }

} // namespace controls_sheet
