#pragma once

#include "app/screen_order.h"

// The album's way in and out: it opens from the title or the final look, and its way back
// returns to the screen it was opened from.
namespace album_way {

// Opens the album from `from`, sliding in from the right.
void open(ScreenId from);
// Returns to the screen the album was opened from, sliding in from the left.
void back();

} // namespace album_way
