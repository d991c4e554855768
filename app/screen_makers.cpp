/*
 * Holds one table of makers for the whole program, replaced whole by each install.
 */
#include "app/screen_makers.h"

namespace {
ScreenMakers installed;
} // namespace

void setScreenMakers(const ScreenMakers& makers) { installed = makers; }

const ScreenMakers& screenMakers() { return installed; }
