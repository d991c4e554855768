#include "app/screen_manager.h"

#include "app/calm_motion.h"
#include "app/screen_arrival.h"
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
// In place of a slide when the user asked for less motion.
constexpr float kCalmFade = 0.2f;
// The running screen's timer that waits for the files of the screen it leads to.
constexpr const char* kArrivalKey = "screen-arrival";

void showTitle()
{
    Engine::get().textures().removeUnusedTextures();
    ScreenMakers::SceneMaker maker = screenMakers().scene(ScreenId::Title);
    RefPtr<Scene> scene = maker ? maker() : RefPtr<Scene>();
    if (!scene) return;
    engine::SceneRunner& runner = Engine::get().runner();
    if (runner.runningScene()) runner.replaceScene(scene);
    else runner.runWithScene(scene);
}

} // namespace

void ScreenManager::show(ScreenId to, bool forward)
{
    // A way taken while another waits replaces it; a screen left takes its wait with it.
    Scene* running = Engine::get().runner().runningScene();
    if (running) running->unschedule(kArrivalKey);
    if (!screenArrived(to) && running) {
        running->schedule(
            kArrivalKey,
            [running, to, forward](float) {
                if (!screenArrived(to)) return;
                running->unschedule(kArrivalKey);
                show(to, forward);
            },
            0);
        return;
    }
    if (to == ScreenId::Title) {
        showTitle();
        return;
    }
    const ScreenMakers& makers = screenMakers();
    ScreenMakers::SceneMaker maker = makers.scene(to);
    if (!maker) return;
    bool toGirls = to == ScreenId::GirlSelection;
    auto from = forward && !toGirls ? TransitionMoveIn::Edge::Right : TransitionMoveIn::Edge::Left;
    // The screen is built once its pictures are in, so that its slide starts without a hitch.
    std::vector<std::string> pictures = makers.pictures ? makers.pictures(to) : std::vector<std::string>{};
    Engine::get().runner().replaceSceneOnceLoaded(pictures, [maker, toGirls, from]() -> RefPtr<Scene> {
        RefPtr<Scene> scene = maker();
        if (!scene) return {};
        if (calmMotion()) return TransitionMoveIn::create(kCalmFade, scene, TransitionMoveIn::Edge::None);
        return TransitionMoveIn::create(toGirls ? kSlideToLevelSelect : kSlide, scene, from);
    });
}

void ScreenManager::onNext(ScreenId from) { show(screenOrderRow(from).next, true); }

void ScreenManager::onBack(ScreenId from)
{
    if (auto back = screenOrderRow(from).back) show(*back, false);
}

void ScreenManager::onSplash() { show(ScreenId::Title, true); }

void ScreenManager::onLevelSelect() { show(ScreenId::GirlSelection, true); }

void ScreenManager::onSpaR() { show(ScreenId::Spa, true); }

void ScreenManager::onSpa() { show(ScreenId::Spa, false); }

void ScreenManager::onMakeupR() { show(ScreenId::Makeup, true); }

void ScreenManager::onMakeup() { show(ScreenId::Makeup, false); }

void ScreenManager::onDressupR() { show(ScreenId::Dressup, true); }

void ScreenManager::onLastScreenR() { show(ScreenId::LastScreen, true); }
