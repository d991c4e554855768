/*
 * Drives the engine in fixed steps on a clock it moves itself, so a run is measured in frames and
 * not in real time. start settles size, density and design grid, then brings up platform and
 * engine; it must succeed before frames are run, points converted or pictures taken, since these
 * use the objects it makes. Input calls queue one event and run one frame, so the event has been
 * delivered when they return. Once the game has finished, no more frames run.
 */
#include "engine/platform/headless/headless_host.h"

#include "engine/runner/scene_dump.h"
#include "engine/runner/scene_runner.h"

#include <algorithm>
#include <cmath>

namespace engine::headless {

float typicalDensity(int width, int height)
{
    static constexpr float kDensities[] = {1, 1.5f, 2, 2.625f, 3, 3.5f, 4};
    // Cross-multiplied to stay in integers, for either orientation. Exactly 16:10 is not a phone:
    // 800 × 1280 compares 12800 with 12800, so it is a tablet 800 dp across with density 1.
    const bool phone = height * 10 > width * 16 || width * 10 > height * 16;
    const int across = std::min(width, height);
    const float dpAcross = phone ? (across <= 720 ? 360.0f : 411.0f) : (across <= 768 ? 768.0f : 800.0f);
    const float density = float(across) / dpAcross;
    // A screen smaller than any device's (a test's) is a device shrunk.
    if (density < kDensities[0]) return density;
    // The strict comparison below keeps the lower density on a tie: 1000 × 1600 gives 1.25, midway
    // between 1 and 1.5, and takes 1.
    float nearest = kDensities[0];
    for (float d : kDensities)
        if (std::fabs(d - density) < std::fabs(nearest - density)) nearest = d;
    return nearest;
}

// The engine (its frame driver first) goes before the platform it draws on.
HeadlessHost::~HeadlessHost() = default;

bool HeadlessHost::start(const HeadlessOptions& o, Application* app, std::string* error)
{
    Size design = app ? app->designSize() : Size{};
    int width = o.width, height = o.height;
    // Only 0 × 0 takes the default; 800 × 0 keeps its zero and is refused below.
    if (width == 0 && height == 0) {
        bool hasGrid = design.width >= 1 && design.height >= 1;
        width = hasGrid ? int(design.width) : 640;
        height = hasGrid ? int(design.height) : 480;
    }
    if (width <= 0 || height <= 0) {
        *error = "the size must be positive";
        return false;
    }
    platform_ =
        std::make_unique<HeadlessPlatform>(width, height, o.density > 0 ? o.density : typicalDensity(width, height));
    // Without a design size the grid equals the visible size, which makes gridPoint a one-to-one
    // mapping.
    grid_ = design.width >= 1 && design.height >= 1 ? design : platform_->visibleSize();
    RuntimeOptions ro;
    ro.assetDir = o.assetDir;
    ro.writableDir = o.writableDir;
    ro.tracePath = o.tracePath;
    ro.traceLaunch = o.traceLaunch;
    ro.seed = o.seed;
    switch (startEngine(*platform_, app, std::move(ro), "headless", o.beforeLaunch, engine_)) {
    case StartFailure::None: return true;
    case StartFailure::NoContext:
        *error = "no headless GL context (Mesa's EGL with the surfaceless platform is needed)";
        break;
    case StartFailure::NoRenderer: *error = "the renderer could not start"; break;
    case StartFailure::NotLaunched: *error = kNotLaunchedReason; break;
    }
    return false;
}

void HeadlessHost::runFrames(long long n)
{
    for (long long i = 0; i < n && !finished(); ++i) {
        double dt = engine_.runtime->runner().animationInterval();
        // The clock moves first, so that now() read during the frame already includes this step.
        platform_->advanceClock(dt);
        engine_.driver->runFrame(dt);
        drewFrame_ = drewFrame_ || engine_.runtime->runner().isAnimating();
    }
}

bool HeadlessHost::framesIn(double seconds, long long& frames) const
{
    // At 1/60 s a frame, 0.5 s gives 30 frames, while 0.005 s is 0.3 of a frame, rounds to 0 and
    // is refused. The negated range test below also refuses NaN.
    double count = std::round(seconds / engine_.runtime->runner().animationInterval());
    // A time under half a frame would silently run nothing; 2^40 frames is 580 years of play.
    if (!(count >= 0 && count < 0x1p40) || (count == 0 && seconds != 0)) return false;
    frames = (long long)count;
    return true;
}

bool HeadlessHost::wait(double seconds)
{
    long long frames = 0;
    if (!framesIn(seconds, frames)) return false;
    runFrames(frames);
    return true;
}

void HeadlessHost::inject(PlatformEvent e)
{
    platform_->inject(std::move(e));
    runFrames(1);
}

void HeadlessHost::touchDown(Vec2 p, int id) { inject({PlatformEvent::Kind::Touch, TouchPhase::Began, {{id, p}}}); }

void HeadlessHost::touchMove(Vec2 p, int id) { inject({PlatformEvent::Kind::Touch, TouchPhase::Moved, {{id, p}}}); }

void HeadlessHost::touchUp(Vec2 p, int id) { inject({PlatformEvent::Kind::Touch, TouchPhase::Ended, {{id, p}}}); }

void HeadlessHost::tap(Vec2 p)
{
    touchDown(p);
    touchUp(p);
}

bool HeadlessHost::drag(Vec2 from, Vec2 to, double seconds)
{
    long long steps = 0;
    if (!framesIn(seconds, steps)) return false;
    // A drag of 0 seconds passes framesIn with 0 steps; the minimum of one still moves the touch
    // to `to` before the release.
    steps = std::max(1LL, steps);
    touchDown(from);
    // Each point is computed from the start, so rounding does not add up and the last step has a
    // ratio of exactly 1. Press and release add a frame each: 30 steps run 32 frames.
    for (long long i = 1; i <= steps; ++i) touchMove(from + (to - from) * (float(double(i) / double(steps))));
    touchUp(to);
    return true;
}

void HeadlessHost::keyRelease(KeyCode key)
{
    PlatformEvent e;
    e.kind = PlatformEvent::Kind::Key;
    e.key = key;
    e.pressed = false;
    inject(std::move(e));
}

void HeadlessHost::background()
{
    PlatformEvent e;
    e.kind = PlatformEvent::Kind::Background;
    inject(std::move(e));
}

void HeadlessHost::foreground()
{
    PlatformEvent e;
    e.kind = PlatformEvent::Kind::Foreground;
    inject(std::move(e));
}

Image HeadlessHost::screenshot()
{
    if (!drewFrame_) runFrames(1);
    return platform_->screenshot();
}

Json HeadlessHost::dump() const { return dumpScene(engine_.runtime->runner()); }

Vec2 HeadlessHost::gridPoint(float x, float y) const
{
    // The axes scale separately: on a 640 × 480 grid shown at 1280 × 720, (320, 240) becomes (640,
    // 360).
    Size s = platform_->visibleSize();
    return {x * s.width / grid_.width, y * s.height / grid_.height};
}

} // namespace engine::headless
