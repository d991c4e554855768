/*
 * Holds one process-wide check; a later call replaces it, null removes it.
 */
#include "app/screen_arrival.h"

namespace {
ScreenArrivalCheck installed = nullptr;
} // namespace

void setScreenArrivalCheck(ScreenArrivalCheck check) { installed = check; }

bool screenArrived(ScreenId id) { return !installed || installed(id); }
