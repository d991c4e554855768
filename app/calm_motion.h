#pragma once

#include "engine/base/engine.h"

// The game's moves when the user asked the system for less motion (engine::Engine::reducedMotion):
// screens fade in instead of sliding, hops land flat, wobbles and sways stay still, pulses are
// slight.
inline bool calmMotion() { return engine::Engine::get().reducedMotion(); }

// A hop's height: none when calm.
inline float hopHeight(float height) { return calmMotion() ? 0.0f : height; }
