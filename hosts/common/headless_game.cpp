/*
 * Copies the game's options into the headless host's own and starts that host, handing it a hook
 * that registers the silent activity's methods.
 */
#include "hosts/common/headless_game.h"

#include "hosts/common/silent_activity.h"

#include "app/game_state.h"

namespace glimmerly {

namespace {
// Headless, the host activity's methods are there and stateless: one activity serves every launch.
SilentActivity silentActivity;
} // namespace

bool startHeadlessGame(engine::headless::HeadlessHost& host, engine::Application& app, const GameOptions& options,
                       int width, int height, std::string* error)
{
    engine::headless::HeadlessOptions ho;
    ho.width = width;
    ho.height = height;
    ho.density = options.density;
    ho.assetDir = options.assets();
    ho.writableDir = options.writable();
    ho.tracePath = options.tracePath;
    ho.traceLaunch = options.traceLaunch;
    ho.seed = options.seed;
    // The hook needs no capture: silentActivity has static storage, so the handlers, which hold
    // its address, stay valid after this function returns.
    ho.beforeLaunch = [](engine::EngineRuntime& runtime) {
        silentActivity.registerMethods(runtime.host(), AppActivityClassName);
    };
    return host.start(ho, &app, error);
}

} // namespace glimmerly
