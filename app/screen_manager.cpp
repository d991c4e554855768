#include "app/screen_manager.h"

#include "engine/base/engine.h"
#include "engine/render/texture_cache.h"
#include "engine/runner/scene_runner.h"
#include "engine/runner/transition.h"
#include "scenes/front/level_select.h"
#include "scenes/front/splash.h"
#include "scenes/placeholder/placeholder_screen.h"

using engine::Engine;
using engine::RefPtr;
using engine::Scene;
using engine::TransitionMoveIn;

namespace {

constexpr float kSlide = 0.3f;
constexpr float kSlideToLevelSelect = 0.5f;

void slideIn(const RefPtr<Scene>& scene, float duration, TransitionMoveIn::Edge from)
{
    if (!scene) return;
    Engine::get().runner().replaceScene(TransitionMoveIn::create(duration, scene, from));
}

// The screens still to come stand in as placeholders: their name and background.
RefPtr<Scene> spaScene() { return PlaceholderScreen::createScene("Spa", "spa_bg.png"); }
RefPtr<Scene> makeupScene() { return PlaceholderScreen::createScene("Makeup", "makeup_bg.png"); }
RefPtr<Scene> dressupScene() { return PlaceholderScreen::createScene("Dressup", "dress_bg.png"); }
RefPtr<Scene> lastScreenScene() { return PlaceholderScreen::createScene("LastScreen", "last-bg1.png"); }

} // namespace

void ScreenManager::onSplash()
{
    Engine::get().textures().removeUnusedTextures();
    RefPtr<Scene> scene = Splash::createScene();
    if (!scene) return;
    engine::SceneRunner& runner = Engine::get().runner();
    if (runner.runningScene())
        runner.replaceScene(scene);
    else
        runner.runWithScene(scene);
}

void ScreenManager::onLevelSelect()
{
    slideIn(LevelSelect::createScene(), kSlideToLevelSelect, TransitionMoveIn::Edge::Left);
}

void ScreenManager::onSpaR() { slideIn(spaScene(), kSlide, TransitionMoveIn::Edge::Right); }

void ScreenManager::onSpa() { slideIn(spaScene(), kSlide, TransitionMoveIn::Edge::Left); }

void ScreenManager::onMakeupR() { slideIn(makeupScene(), kSlide, TransitionMoveIn::Edge::Right); }

void ScreenManager::onMakeup() { slideIn(makeupScene(), kSlide, TransitionMoveIn::Edge::Left); }

void ScreenManager::onDressupR() { slideIn(dressupScene(), kSlide, TransitionMoveIn::Edge::Right); }

void ScreenManager::onLastScreenR() { slideIn(lastScreenScene(), kSlide, TransitionMoveIn::Edge::Right); }
