#pragma once

#include "hosts/common/frame_step.h"

#include "engine/audio/audio_backend.h"
#include "engine/platform/engine_start.h"
#include "engine/runner/scene_runner.h"

#include <functional>
#include <memory>
#include <string>

namespace glimmerly {

// Where the game runs, whatever the host.
struct GameOptions {
    // The asset and writable folders; empty for the engine's defaults.
    std::string assetDir;
    std::string writableDir;
    // A trace file to write, or empty; above 0, traceLaunch marks one launch of several in a row.
    std::string tracePath;
    int traceLaunch = 0;
    unsigned seed = 1;
    // Pixels per dp for a headless run; 0: a typical device's for the size.
    float density = 0;

    // The folders the game uses: these, or the engine's defaults.
    std::string assets() const;
    std::string writable() const;
};

// The game started on a host's platform, the one way every host starts it (engine::startEngine
// under the game's view, "Glimmerly"), and driven by the one frame-step rule. The host keeps its
// platform, its activity (which `install` registers, with its message box), its audio device and
// its entry point; the platform must outlive this.
class GameStart {
public:
    // Starts the game; where it stopped, if it did (the host says it in its own words).
    engine::StartFailure start(engine::Platform& platform, engine::Application& app, const GameOptions& options,
                               std::unique_ptr<engine::AudioBackend> audio,
                               const std::function<void(engine::EngineRuntime&)>& install);

    // One frame beginning at `now` on the platform's clock, its step by the frame-step rule; the
    // step taken.
    double frameAt(double now);
    // One frame of `dt` now, outside the clock (an event while no frames come).
    void frame(double dt) { engine_.driver->runFrame(dt); }
    FrameStep& step() { return step_; }

    // The game has ended or the user closed it.
    bool finished() const { return engine_.driver && engine_.driver->finished(); }
    engine::EngineRuntime& runtime() const { return *engine_.runtime; }
    engine::SceneRunner& runner() const { return engine_.runtime->runner(); }

private:
    engine::StartedEngine engine_;
    FrameStep step_;
};

} // namespace glimmerly
