#pragma once

#include "engine/runner/application.h"

#include <memory>

// The native start hook: writes its debug line and makes the one GameApp, which registers itself
// as the application. The host keeps the returned object for as long as the game runs.
std::unique_ptr<engine::Application> glimmerlyStartHook();
