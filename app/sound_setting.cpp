/*
 * Keeps the stored sound setting and applies sound changes to the audio engine. Storing the
 * setting and changing the audio are separate steps, so a caller that toggles sound needs both.
 */
#include "app/sound_setting.h"

#include "app/game_sound.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/engine.h"
#include "engine/storage/settings_store.h"

using engine::Engine;

bool isSoundOn() { return Engine::get().settings().getBool(kSoundKey, false); }

void storeSoundOn(bool on) { Engine::get().settings().setBool(kSoundKey, on); }

void silenceSound()
{
    Engine::get().audio().pauseBackgroundMusic();
    Engine::get().audio().setEffectsVolume(0.0f);
}

void startMainMusic()
{
    Engine::get().audio().playBackgroundMusic(kMainMusic, true);
    Engine::get().audio().setEffectsVolume(1.0f);
}

void resumeSound()
{
    Engine::get().audio().resumeBackgroundMusic();
    Engine::get().audio().setEffectsVolume(1.0f);
}

void resumeMainMusic()
{
    // Resuming comes before the check: paused music then goes on from its place instead of being
    // started again from the beginning.
    resumeSound();
    // Nothing was paused (sound off since the start, or the music ended): start it.
    if (!Engine::get().audio().isBackgroundMusicPlaying()) startMainMusic();
}

bool startMainMusicIfSilent()
{
    // Music already playing is left alone, and so is the effects volume.
    if (Engine::get().audio().isBackgroundMusicPlaying()) return false;
    startMainMusic();
    return true;
}

void pauseMusicForBackground() { Engine::get().audio().pauseBackgroundMusic(); }

void restoreMusicInForeground()
{
    if (!isSoundOn()) Engine::get().audio().pauseBackgroundMusic();
    else resumeMainMusic();
}
