#pragma once

#include "engine/base/event_log.h"
#include "engine/platform/engine_start.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/runner/engine_runtime.h"

#include <functional>
#include <memory>
#include <string>

namespace engine::headless {

struct HeadlessOptions {
    // The visible size; 0 × 0 takes the application's design size, or 640 × 480 without one.
    int width = 0;
    int height = 0;
    // Pixels per dp; 0 takes a typical device's for the size (typicalDensity).
    float density = 0;
    std::string assetDir;
    std::string writableDir;
    std::string tracePath;
    // Above 0: this launch is one of several writing one trace (see RuntimeOptions::traceLaunch).
    int traceLaunch = 0;
    unsigned seed = 1;
    // Runs once the engine exists and before the application launches: for registering host
    // methods, say.
    std::function<void(EngineRuntime&)> beforeLaunch;
};

// The display density of a typical device of this size: phones (taller than 16:10) 360 dp wide
// up to 720 pixels and 411 dp wider (2 at 720, 2.625 at 1080, 3.5 at 1440), tablets 768 to 800 dp
// wide (1 at 768 × 1024, 1.5 at 1200 × 1920, 2 at 1536 × 2048), each rounded to the nearest of
// Android's densities; a screen smaller than a device's takes the ratio itself, under 1.
float typicalDensity(int width, int height);

// Runs the engine without a window: a real GL context and real pixels, a virtual clock of exact
// frame steps, and input injected by the caller. Used by the `glimmerly --headless` runs and tests.
class HeadlessHost {
public:
    HeadlessHost() = default;
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // Makes the GL context and the engine; with an application, asks it for its GL attributes
    // first and calls its launching-finished hook after. False and a reason on failure.
    bool start(const HeadlessOptions& options, Application* app, std::string* error);

    // Runs n frames of the runner's animation interval each.
    void runFrames(long long n);
    // The whole number of frames nearest to a time; false for a time that is not one frame or
    // more once rounded (but 0), or too many frames to count.
    bool framesIn(double seconds, long long& frames) const;
    // Runs the frames nearest to the given time; false (and nothing run) when framesIn refuses it.
    bool wait(double seconds);

    // Touch input in pixels of the engine's coordinates; each runs one frame.
    void touchDown(Vec2 p, int id = 0);
    void touchMove(Vec2 p, int id = 0);
    void touchUp(Vec2 p, int id = 0);
    // Press and release at a point: two frames.
    void tap(Vec2 p);
    // Press at `from`, move in frame steps to `to` over `seconds` (one step at least), release;
    // false (and nothing run) when framesIn refuses the time.
    bool drag(Vec2 from, Vec2 to, double seconds);
    // Release of a key: one frame.
    void keyRelease(KeyCode key);
    // The app leaves or re-enters the foreground: one frame each.
    void background();
    void foreground();

    // The last frame drawn (one is drawn first if none has been), first row at the top.
    Image screenshot();
    Json dump() const;

    bool finished() const { return engine_.driver && engine_.driver->finished(); }
    EngineRuntime& runtime() const { return *engine_.runtime; }
    HeadlessPlatform& platform() const { return *platform_; }
    // A point of the application's design grid in pixels of this size (pixels themselves when
    // the application has no grid).
    Vec2 gridPoint(float x, float y) const;

private:
    void inject(PlatformEvent e);

    std::unique_ptr<HeadlessPlatform> platform_;
    StartedEngine engine_;
    bool drewFrame_ = false;
    Size grid_;
};

} // namespace engine::headless
