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

#include <array>
#include <utility>

using engine::RefPtr;

namespace {

RefPtr<engine::Layer> alertOverlay() { return RingAlert::create(); }

// Each screen id's maker and the pictures it shows first.
struct ScreenEntry {
    ScreenMakers::SceneMaker make;
    const std::vector<std::string>& (*pictures)();
};
// By ScreenId.
const std::array<ScreenEntry, kScreenCount> kScreens{{
    {&Splash::createScene, &screen_pictures::title},
    {&LevelSelect::createScene, &screen_pictures::girls},
    {&Spa::createScene, &screen_pictures::spa},
    {&Makeup::createScene, &screen_pictures::makeup},
    {&Dressup::createScene, &screen_pictures::dressup},
    {&LastScreen::createScene, &screen_pictures::lastScreen},
}};

void prefetch(ScreenId id) { engine::Engine::get().textures().prefetch(kScreens[std::size_t(id)].pictures()); }

// Each screen, once made, has the next one's pictures in the order decoded while it is shown.
template <ScreenId id>
RefPtr<engine::Scene> thenPrefetch()
{
    // Its own first (at start-up the title's are decoded side by side while it is built).
    prefetch(id);
    RefPtr<engine::Scene> scene = kScreens[std::size_t(id)].make();
    prefetch(screenOrderRow(id).next);
    return scene;
}

template <std::size_t... i>
std::array<ScreenMakers::SceneMaker, kScreenCount> prefetchingMakers(std::index_sequence<i...>)
{
    return {&thenPrefetch<ScreenId(i)>...};
}

} // namespace

void installGameScreens()
{
    ScreenMakers makers;
    makers.scenes = prefetchingMakers(std::make_index_sequence<kScreenCount>{});
    makers.alert = &alertOverlay;
    setScreenMakers(makers);
}
