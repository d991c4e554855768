/*
 * Drives the game through the application's life cycle. Launch prepares the view and frame loop,
 * settles first-run settings, starts pass_keeper and then opens the splash screen; going to the
 * background and coming back stop and restart the animation and the music.
 */
#include "game/game_app.h"

#include "app/pass_keeper.h"
#include "app/screen_manager.h"
#include "app/sound_setting.h"
#include "game/game_screens.h"
#include "engine/base/engine.h"
#include "engine/runner/scene_runner.h"
#include "engine/storage/settings_store.h"

#include <memory>

using engine::Engine;

GameApp::GameApp() { installGameScreens(); }

GameApp::~GameApp() { pass_keeper::stop(); }

bool GameApp::applicationDidFinishLaunching()
{
    engine::SceneRunner& runner = Engine::get().runner();
    // A view that is already set is kept.
    if (!runner.glView()) runner.setGLView(std::make_unique<engine::GLView>(engine::GLView{"My Game"}));
    runner.setDisplayStats(false);
    runner.setAnimationInterval(1.0 / 60.0);

    engine::SettingsStore& settings = Engine::get().settings();
    // The stored value is true once the first run is over, so an absent key means a first run. It
    // is set after the sound, so a launch cut short between the two turns the sound on again next
    // time.
    if (!settings.getBool(kFirstTimeKey, false)) {
        storeSoundOn(true);
        settings.setBool(kFirstTimeKey, true);
    }

    // Before the title, which offers the pass read back.
    pass_keeper::start();
    ScreenManager::onSplash();
    return true;
}

void GameApp::applicationDidEnterBackground()
{
    Engine::get().runner().stopAnimation();
    pauseMusicForBackground();
    // The frame loop stops here, and a process in the background may be killed without a word.
    pass_keeper::saveNow();
}

void GameApp::applicationWillEnterForeground()
{
    Engine::get().runner().startAnimation();
    restoreMusicInForeground();
}

void GameApp::initGLContextAttrs() { setGLContextAttrs(engine::GLContextAttrs{8, 8, 8, 8, 24, 8}); }

engine::Size GameApp::designSize() const { return {768, 1024}; }
