#pragma once

// Tells scene navigation which screen each of its operations makes, and the common controls
// which overlay asks the alert questions. Called once, before the first screen.
void installGameScreens();
