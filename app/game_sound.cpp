/*
 * Both play calls differ only in the loop flag; stopAllEffects ends one-shot sounds too, so a
 * click must be played after it.
 */
#include "app/game_sound.h"

#include "engine/audio/audio_engine.h"
#include "engine/base/engine.h"

void playEffect(const char* file) { engine::Engine::get().audio().playEffect(file, false, 1.0f, 0.0f, 1.0f); }

void playLoopedEffect(const char* file) { engine::Engine::get().audio().playEffect(file, true, 1.0f, 0.0f, 1.0f); }

void stopAllEffects() { engine::Engine::get().audio().stopAllEffects(); }

void playClick() { playEffect(kClickSound); }
