#pragma once

// The process-wide game state: what outlives a screen. Plain globals, zero at process start
// unless a start value is given, never saved.

#include <cstdint>

// Look indices: the item number the girl wears per category, from 1; 0 = not set yet.
extern int32_t indexEyeShadow;
extern int32_t indexEyeLash;
extern int32_t indexLense;
extern int32_t indexHair;
extern int32_t indexLips;
extern int32_t indexBlusher;
extern int32_t indexEaring;
extern int32_t indexDress;
extern int32_t indexNecklash;
extern int32_t indexShoes;
extern int32_t indexFlower;
extern int32_t indexHat;
extern int32_t indexEye;
extern int32_t indexTiara;

// The girl the child chose on girl selection: kFirstGirl ("char1.png") or kSecondGirl ("char3.png",
// app/girl_pictures.h); 0 = none chosen yet, played as the first.
extern int32_t indexGirl;

// A hat was chosen in dress-up (dress-up and the final look show none until then). Kept, as the
// look indices are, for every later visit and game.
extern bool hatChosen;

// The spa tool tray's page, 0 to 5.
extern int32_t itemIndex;
// The alert overlay's question: 1 = home question, 2 = exit question.
extern int32_t AlertIndex;
// Alert handshake: 20 = the overlay was resumed and the screen has not taken its controls back.
extern int32_t RingIndex;

// The host activity class every host bridge call looks its static method up on.
extern const char* const AppActivityClassName;
// The publisher's store page, a value of the build.
extern const char* const StorePageLink;

// The handshake value the overlay's resume button leaves in RingIndex.
inline constexpr int32_t kRingResumed = 20;
// AlertIndex values.
inline constexpr int32_t kHomeQuestion = 1;
inline constexpr int32_t kExitQuestion = 2;
