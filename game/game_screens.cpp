#include "game/game_screens.h"

#include "app/screen_makers.h"
#include "engine/base/engine.h"
#include "engine/render/texture_cache.h"
#include "game/screen_pictures.h"
#include "scenes/alert/ring_alert.h"
#include "scenes/final/last_screen.h"
#include "scenes/front/level_select.h"
#include "scenes/front/splash.h"
#include "scenes/spa/spa.h"
#include "scenes/wardrobe/dressup.h"
#include "scenes/wardrobe/makeup.h"

using engine::RefPtr;

namespace {

RefPtr<engine::Layer> alertOverlay() { return RingAlert::create(); }

void prefetch(const std::vector<std::string>& pictures) { engine::Engine::get().textures().prefetch(pictures); }

// Each screen, once made, has the next one's pictures decoded while it is shown.
template <RefPtr<engine::Scene> (*make)(), const std::vector<std::string>& (*own)(), const std::vector<std::string>& (*next)()>
RefPtr<engine::Scene> thenPrefetch()
{
    // Its own first (at start-up the title's are decoded side by side while it is built).
    prefetch(own());
    RefPtr<engine::Scene> scene = make();
    prefetch(next());
    return scene;
}

} // namespace

void installGameScreens()
{
    ScreenMakers makers;
    namespace p = screen_pictures;
    makers.splash = &thenPrefetch<&Splash::createScene, &p::title, &p::girls>;
    makers.levelSelect = &thenPrefetch<&LevelSelect::createScene, &p::girls, &p::spa>;
    makers.spa = &thenPrefetch<&Spa::createScene, &p::spa, &p::makeup>;
    makers.makeup = &thenPrefetch<&Makeup::createScene, &p::makeup, &p::dressup>;
    makers.dressup = &thenPrefetch<&Dressup::createScene, &p::dressup, &p::lastScreen>;
    makers.lastScreen = &thenPrefetch<&LastScreen::createScene, &p::lastScreen, &p::title>;
    makers.alert = &alertOverlay;
    setScreenMakers(makers);
}
