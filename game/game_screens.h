#pragma once

#include "app/screen_order.h"

#include <string>
#include <vector>

// Tells scene navigation which screen each of its operations makes, and the common controls
// which overlay asks the alert questions. Called once, before the first screen.
void installGameScreens();

// The pictures the screen `id` builds, as its sheet lists them for the look as it is now (and
// the question that screen can ask): what is decoded ahead of it.
std::vector<std::string> screenPictures(ScreenId id);
