#pragma once

// The sound setting: the "isSound" key, and what turning sound on or off does to the music and the
// effects volume. Sound effects are always requested; with sound off the effects volume is 0.

inline constexpr const char* kSoundKey = "isSound";
inline constexpr const char* kFirstTimeKey = "isFirstTime";

// The stored "isSound" (false when it was never written).
bool isSoundOn();
// Writes "isSound".
void storeSoundOn(bool on);
// Pauses the background music and sets the effects volume to 0.
void silenceSound();
// Plays "mainmusic.wav" from the beginning, looped, and sets the effects volume to 1.0.
void startMainMusic();
// Resumes the background music and sets the effects volume to 1.0.
void resumeSound();
// Resumes the paused music where it paused, or starts "mainmusic.wav" when none is paused;
// the effects volume goes to 1.0.
void resumeMainMusic();
// What sound on means to a screen that has music playing: keep it; one that has none starts it.
// Returns true when it started the music.
bool startMainMusicIfSilent();
// Going to the background: the music pauses.
void pauseMusicForBackground();
// Coming back to the foreground: paused music goes on where it paused; with the sound off none plays.
void restoreMusicInForeground();
