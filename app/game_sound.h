#pragma once

// The sounds every screen shares.

inline constexpr const char* kClickSound = "click.mp3";
inline constexpr const char* kMainMusic = "mainmusic.wav";

// Requests a sound effect once: no loop, pitch 1.0, pan 0.0, gain 1.0.
void playEffect(const char* file);
// Requests a sound effect that loops until the effects stop: pitch 1.0, pan 0.0, gain 1.0.
void playLoopedEffect(const char* file);
// Stops every sound effect playing (the looping ones with them).
void stopAllEffects();
// Plays "click.mp3" once.
void playClick();
