/*
 * Creates the game's application object; both overloads end in the same GameApp, since the start
 * arguments are ignored.
 */
#include "game/start_hook.h"

#include "game/game_app.h"
#include "engine/base/log.h"

std::unique_ptr<engine::Application> glimmerlyStartHook() { return glimmerlyStartHook(engine::StartArgs{}); }

std::unique_ptr<engine::Application> glimmerlyStartHook(const engine::StartArgs&)
{
    engine::log("main", "glimmerlyStartHook");
    return std::make_unique<GameApp>();
}
