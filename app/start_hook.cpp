/*
 * Logs the start and gives the caller ownership of a new GameApp.
 */
#include "app/start_hook.h"

#include "app/game_app.h"
#include "engine/base/log.h"

std::unique_ptr<engine::Application> glimmerlyStartHook()
{
    engine::log("main", "glimmerlyStartHook");
    return std::make_unique<GameApp>();
}
