#pragma once

#include "engine/platform/frame_driver.h"
#include "engine/platform/platform.h"
#include "engine/runner/engine_runtime.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Application;

// An engine running on a platform: the runtime and the driver of its frames (destroyed first).
struct StartedEngine {
    std::unique_ptr<EngineRuntime> runtime;
    std::unique_ptr<FrameDriver> driver;
};

// Where a start stopped.
enum class StartFailure {
    None,
    // The platform made no GL context.
    NoContext,
    // The renderer could not start on it (the reason has been logged).
    NoRenderer,
    // The application's launching-finished hook said no.
    NotLaunched,
};
// The words of StartFailure::NotLaunched.
inline constexpr const char* kNotLaunchedReason = "the application did not finish launching";

// Starts the engine on `platform`, in the one order every host follows: the application's GL
// attributes, the platform's context, the runtime over it (`options`' size and framebuffer are
// the platform's), the view named `view`, `beforeLaunch` (the host's methods, its message box),
// the frame driver, and the application's launch. Without an application the engine runs alone.
// What was made stays in `started` whatever the answer.
StartFailure startEngine(Platform& platform, Application* app, RuntimeOptions options, const std::string& view,
                         const std::function<void(EngineRuntime&)>& beforeLaunch, StartedEngine& started);

} // namespace engine
