/*
 * Remembers the screen that opened the album so that back() can return there; until open() has
 * run, that is the title.
 */
#include "app/album_way.h"

#include "app/screen_manager.h"

namespace album_way {

namespace {
ScreenId opener = ScreenId::Title;
}

void open(ScreenId from)
{
    opener = from;
    ScreenManager::show(ScreenId::Album, true);
}

void back() { ScreenManager::show(opener, false); }

} // namespace album_way
