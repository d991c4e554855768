#pragma once

#include "app/screen_order.h"

// Whether a screen's files are in the asset folder yet. A host that brings the assets in while the
// game runs (the browser's packs, in the order of play) installs a check; without one every
// screen has arrived. A screen shown before its files are in waits for them (ScreenManager).
using ScreenArrivalCheck = bool (*)(ScreenId id);
void setScreenArrivalCheck(ScreenArrivalCheck check);
// True when `id`'s files are in (the installed check's answer).
bool screenArrived(ScreenId id);
