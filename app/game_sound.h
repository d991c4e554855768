#pragma once

// The sounds every screen shares.

inline constexpr const char* kClickSound = "click.mp3";
inline constexpr const char* kMainMusic = "mainmusic.wav";

// Requests a sound effect once: no loop, pitch 1.0, pan 0.0, gain 1.0.
void playEffect(const char* file);
// Plays "click.mp3" once.
void playClick();
