/*
 * Brings up context, runtime, driver and application in turn, returning at the first step that
 * fails.
 */
#include "engine/platform/engine_start.h"

#include "engine/runner/application.h"
#include "engine/runner/scene_runner.h"

namespace engine {

StartFailure startEngine(Platform& platform, Application* app, RuntimeOptions options, const std::string& view,
                         const std::function<void(EngineRuntime&)>& beforeLaunch, StartedEngine& started)
{
    // Must come before createContext, which is given the attributes this hook may set.
    if (app) app->initGLContextAttrs();
    if (!platform.createContext(Application::glContextAttrs())) return StartFailure::NoContext;
    // Read only after createContext, because a platform such as Android fixes its size and
    // framebuffer there.
    options.visibleSize = platform.visibleSize();
    options.displayDensity = platform.displayDensity();
    options.framebuffer = platform.framebuffer();
    started.runtime = std::make_unique<EngineRuntime>(std::move(options));
    if (!started.runtime->ok()) return StartFailure::NoRenderer;
    started.runtime->runner().setGLView(std::make_unique<GLView>(GLView{view}));
    if (beforeLaunch) beforeLaunch(*started.runtime);
    started.driver = std::make_unique<FrameDriver>(platform, app);
    // Runs last, so the hook finds the runtime, view and driver already in place.
    if (app && !app->applicationDidFinishLaunching()) return StartFailure::NotLaunched;
    return StartFailure::None;
}

} // namespace engine
