#include "app/screen_manager.h"

#include "app/screen_makers.h"
#include "engine/base/engine.h"
#include "engine/render/texture_cache.h"
#include "engine/runner/scene_runner.h"
#include "engine/runner/transition.h"

using engine::Engine;
using engine::RefPtr;
using engine::Scene;
using engine::TransitionMoveIn;

namespace {

constexpr float kSlide = 0.3f;
constexpr float kSlideToLevelSelect = 0.5f;

RefPtr<Scene> make(ScreenMakers::SceneMaker maker) { return maker ? maker() : RefPtr<Scene>(); }

void slideIn(const RefPtr<Scene>& scene, float duration, TransitionMoveIn::Edge from)
{
    if (!scene) return;
    Engine::get().runner().replaceScene(TransitionMoveIn::create(duration, scene, from));
}

} // namespace

void ScreenManager::onSplash()
{
    Engine::get().textures().removeUnusedTextures();
    RefPtr<Scene> scene = make(screenMakers().splash);
    if (!scene) return;
    engine::SceneRunner& runner = Engine::get().runner();
    if (runner.runningScene())
        runner.replaceScene(scene);
    else
        runner.runWithScene(scene);
}

void ScreenManager::onLevelSelect()
{
    slideIn(make(screenMakers().levelSelect), kSlideToLevelSelect, TransitionMoveIn::Edge::Left);
}

void ScreenManager::onSpaR() { slideIn(make(screenMakers().spa), kSlide, TransitionMoveIn::Edge::Right); }

void ScreenManager::onSpa() { slideIn(make(screenMakers().spa), kSlide, TransitionMoveIn::Edge::Left); }

void ScreenManager::onMakeupR() { slideIn(make(screenMakers().makeup), kSlide, TransitionMoveIn::Edge::Right); }

void ScreenManager::onMakeup() { slideIn(make(screenMakers().makeup), kSlide, TransitionMoveIn::Edge::Left); }

void ScreenManager::onDressupR() { slideIn(make(screenMakers().dressup), kSlide, TransitionMoveIn::Edge::Right); }

void ScreenManager::onLastScreenR() { slideIn(make(screenMakers().lastScreen), kSlide, TransitionMoveIn::Edge::Right); }
