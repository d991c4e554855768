#include "game/start_hook.h"

#include "game/game_app.h"
#include "engine/base/log.h"

std::unique_ptr<engine::Application> glimmerlyStartHook()
{
    engine::log("main", "glimmerlyStartHook");
    return std::make_unique<GameApp>();
}
