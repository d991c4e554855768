#include "game/game_screens.h"

#include "app/game_state.h"
#include "app/pass_keeper.h"
#include "app/screen_makers.h"
#include "app/sheet_rows.h"
#include "engine/base/engine.h"
#include "engine/render/texture_cache.h"
#include "engine/runner/scene_runner.h"
#include "scenes/album/album.h"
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

// A screen's sheet, then the pictures of the question its Back key or home button asks.
template <std::vector<std::string> (*sheet)(), int question>
std::vector<std::string> withQuestion()
{
    std::vector<std::string> files = sheet();
    addFiles(files, RingAlert::sheetPictures(question));
    return files;
}

// Each screen id's maker and its pictures.
struct ScreenEntry {
    ScreenMakers::SceneMaker make;
    std::vector<std::string> (*pictures)();
};
// By ScreenId. The title asks the exit question; girl selection and the album ask none.
const std::array<ScreenEntry, kScreenCount> kScreens{{
    {&Splash::createScene, &withQuestion<&Splash::sheetPictures, kExitQuestion>},
    {&LevelSelect::createScene, &LevelSelect::sheetPictures},
    {&Spa::createScene, &withQuestion<&Spa::sheetPictures, kHomeQuestion>},
    {&Makeup::createScene, &withQuestion<&Makeup::sheetPictures, kHomeQuestion>},
    {&Dressup::createScene, &withQuestion<&Dressup::sheetPictures, kHomeQuestion>},
    {&LastScreen::createScene, &withQuestion<&LastScreen::sheetPictures, kHomeQuestion>},
    {&Album::createScene, &Album::sheetPictures},
}};

void prefetch(ScreenId id) { engine::Engine::get().textures().prefetch(screenPictures(id)); }

// Each screen, once made, has the next one's pictures in the order decoded while it is shown,
// from the end of its slide (while it slides in, the screen it leaves still holds its own).
template <ScreenId id>
RefPtr<engine::Scene> thenPrefetch()
{
    // Its own first (at start-up the title's are decoded side by side while it is built).
    prefetch(id);
    RefPtr<engine::Scene> scene = kScreens[std::size_t(id)].make();
    if (scene) pass_keeper::screenMade(id);
    engine::Engine::get().runner().afterSlide([] { prefetch(screenOrderRow(id).next); });
    return scene;
}

template <std::size_t... i>
std::array<ScreenMakers::SceneMaker, kScreenCount> prefetchingMakers(std::index_sequence<i...>)
{
    return {&thenPrefetch<ScreenId(i)>...};
}

// The child's choices on the screen leaving are made: the next screen's pictures are asked for
// again, the look's patterns resolved now (pictures already decoded are not decoded twice).
void prefetchOnWayOut(ScreenId leaving) { prefetch(screenOrderRow(leaving).next); }

} // namespace

std::vector<std::string> screenPictures(ScreenId id) { return kScreens[std::size_t(id)].pictures(); }

void installGameScreens()
{
    ScreenMakers makers;
    makers.scenes = prefetchingMakers(std::make_index_sequence<kScreenCount>{});
    makers.pictures = &screenPictures;
    makers.alert = &alertOverlay;
    makers.wayOutStarted = &prefetchOnWayOut;
    setScreenMakers(makers);
}
