#pragma once

#include "engine/platform/platform.h"

namespace engine {

class Application;

// Runs frames for a host: polls the platform's events into the engine (touches and keys to the
// dispatcher, background and foreground to the application's hooks), runs the scene runner's
// frame and presents it. It tells the engine the platform's ask for less motion when made (before
// the first screen is built) and before every frame.
class FrameDriver {
public:
    FrameDriver(Platform& platform, Application* app);

    // One frame of dt seconds.
    void runFrame(double dt);
    // True once the game has ended or the user closed it.
    bool finished() const;

private:
    void deliver(const PlatformEvent& e);

    Platform& platform_;
    Application* app_;
    std::vector<PlatformEvent> events_;
    bool quit_ = false;
};

} // namespace engine
