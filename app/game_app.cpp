/*
 * Handles the application's start, its move to the background and its return. Start-up prepares
 * the view and frame rate, stores the sound default and then opens the first screen; the other two
 * handlers stop and restart animation and music together.
 */
#include "app/game_app.h"

#include "app/game_sound.h"
#include "app/screen_manager.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/engine.h"
#include "engine/runner/scene_runner.h"
#include "engine/storage/settings_store.h"

#include <memory>

using engine::Engine;

GameApp::~GameApp() = default;

bool GameApp::applicationDidFinishLaunching()
{
    engine::SceneRunner& runner = Engine::get().runner();
    if (!runner.glView()) runner.setGLView(std::make_unique<engine::GLView>(engine::GLView{"My Game"}));
    runner.setDisplayStats(false);
    runner.setAnimationInterval(1.0 / 60.0);

    engine::SettingsStore& settings = Engine::get().settings();
    // The flag reads true once the defaults are stored, so this block runs on the first launch
    // only and a player's later choice of silence survives a restart.
    if (!settings.getBool("isFirstTime", false)) {
        settings.setBool("isSound", true);
        settings.setBool("isFirstTime", true);
    }

    ScreenManager::onSplash();
    return true;
}

void GameApp::applicationDidEnterBackground()
{
    Engine::get().runner().stopAnimation();
    Engine::get().audio().pauseBackgroundMusic();
}

void GameApp::applicationWillEnterForeground()
{
    Engine::get().runner().startAnimation();
    engine::AudioEngine& audio = Engine::get().audio();
    if (Engine::get().settings().getBool("isSound", false)) {
        // Music that is not playing is started again from its file, looping.
        if (!audio.isBackgroundMusicPlaying()) {
            audio.playBackgroundMusic(kMainMusic, true);
            audio.setEffectsVolume(1.0f);
        } else {
            audio.resumeBackgroundMusic();
        }
    } else {
        audio.pauseBackgroundMusic();
    }
}

void GameApp::initGLContextAttrs() { setGLContextAttrs(engine::GLContextAttrs{8, 8, 8, 8, 24, 8}); }
