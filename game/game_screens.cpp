#include "game/game_screens.h"

#include "app/screen_makers.h"
#include "scenes/alert/ring_alert.h"
#include "scenes/front/level_select.h"
#include "scenes/front/splash.h"
#include "scenes/placeholder/placeholder_screen.h"
#include "scenes/spa/spa.h"
#include "scenes/wardrobe/dressup.h"
#include "scenes/wardrobe/makeup.h"

using engine::RefPtr;

namespace {

// The screens still to come stand in as placeholders: their name and background.
RefPtr<engine::Scene> lastScreenScene() { return PlaceholderScreen::createScene("LastScreen", "last-bg1.png"); }

RefPtr<engine::Layer> alertOverlay() { return RingAlert::create(); }

} // namespace

void installGameScreens()
{
    ScreenMakers makers;
    makers.splash = &Splash::createScene;
    makers.levelSelect = &LevelSelect::createScene;
    makers.spa = &Spa::createScene;
    makers.makeup = &Makeup::createScene;
    makers.dressup = &Dressup::createScene;
    makers.lastScreen = &lastScreenScene;
    makers.alert = &alertOverlay;
    setScreenMakers(makers);
}
