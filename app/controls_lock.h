#pragma once

#include <cstddef>

// Who holds a screen's controls off: each holder locks and unlocks on its own, and a control
// answers again only once no holder keeps it off.
enum class ControlsHolder {
    Question, // the alert overlay over the screen, until it is answered "no"
    Clock,    // the spa's clock, while it runs
    Photo,    // the final photo, from the capture to its frame
    Count
};

// The controls a lock switches: the screen's touch listener, the settings menu (with the title's
// buttons) and the screen's second menu (the wardrobe's, the spa's, the photo's buttons).
struct LockedControls {
    bool touch = true;
    bool settingsMenu = true;
    bool secondMenu = true;
};
