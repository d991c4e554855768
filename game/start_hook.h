#pragma once

#include "engine/host/start_args.h"
#include "engine/runner/application.h"

#include <memory>

// The native start hook: writes its debug line and makes the one GameApp, which registers itself
// as the application. The host keeps the returned object for as long as the game runs.
std::unique_ptr<engine::Application> glimmerlyStartHook();

// The same, as an Android library's entry point calls it: with the VM, the JNI environment and
// the activity, none of which it uses.
std::unique_ptr<engine::Application> glimmerlyStartHook(const engine::StartArgs& args);
