/*
 * Resolves a host's options into the engine's runtime options, starts the engine with them, and
 * then steps each clocked frame.
 */
#include "hosts/common/game_start.h"

#include "engine/base/folders.h"

namespace glimmerly {

std::string GameOptions::assets() const { return assetDir.empty() ? engine::Folders::defaultAssetDir() : assetDir; }

std::string GameOptions::writable() const
{
    return writableDir.empty() ? engine::Folders::defaultWritableDir() : writableDir;
}

engine::StartFailure GameStart::start(engine::Platform& platform, engine::Application& app, const GameOptions& options,
                                      std::unique_ptr<engine::AudioBackend> audio,
                                      const std::function<void(engine::EngineRuntime&)>& install)
{
    engine::RuntimeOptions ro;
    ro.assetDir = options.assets();
    ro.writableDir = options.writable();
    // Null when the host has no sound, as on Android when its Java audio class is missing.
    ro.audio = std::move(audio);
    ro.tracePath = options.tracePath;
    ro.traceLaunch = options.traceLaunch;
    ro.seed = options.seed;
    return engine::startEngine(platform, &app, std::move(ro), "Glimmerly", install, engine_);
}

double GameStart::frameAt(double now)
{
    // At an interval of 1/60 s, the first call steps 1/60; one 0.02 s later steps 0.02, and one 3
    // s later 0.25.
    double dt = step_.next(now, runner().animationInterval());
    frame(dt);
    return dt;
}

} // namespace glimmerly
