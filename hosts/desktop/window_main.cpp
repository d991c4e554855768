/*
 * Runs the game in a desktop window and returns the exit status: 0 at a normal end, 1 when the
 * start fails, 3 when the watchdog fires. The platform, photo saver, gate and notices are built
 * first and tied together by callbacks, then the game starts on top of them. Each pass of the loop
 * runs a frame, then the host's pending work and notices, then the optional checks, and last waits
 * for the next frame's deadline.
 */
#include "window_main.h"

#include "monkey_scene.h"

#include "desktop_activity.h"
#include "hosts/common/frame_stats.h"
#include "hosts/common/game_start.h"
#include "hosts/common/window_notices.h"
#include "user_pictures_dir.h"

#include "app/game_state.h"
#include "app/host_methods.h"
#include "engine/audio/openal/openal_audio_backend.h"
#include "engine/base/folders.h"
#include "engine/base/log.h"
#include "engine/host/host_bridge.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/runner/scene_runner.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <optional>
#include <random>
#include <thread>

namespace glimmerly {

using namespace engine;

namespace {

void setIcon(sdl::SdlPlatform& platform, const Folders& folders)
{
    // The first name that exists and loads wins. A broken icon.png is logged and char1.png is
    // tried next; with neither, the window's icon is left alone.
    for (const char* name : {"icon.png", "char1.png"}) {
        if (!folders.assetExists(name)) continue;
        std::string error;
        Image icon = Image::load(folders.assetPath(name), &error);
        if (icon.empty()) {
            logFailure("load window icon", name, error);
            continue;
        }
        platform.setIcon(icon);
        return;
    }
}

void sleepUntil(const sdl::SdlPlatform& platform, double deadline)
{
    // A deadline already past gives a negative rest, and the frame goes on without sleeping.
    double left = deadline - platform.now();
    if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

} // namespace

int runWindow(const Options& o, Application& app)
{
    sdl::WindowOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.fullscreen = o.fullscreen;
    wo.shape = app.designSize();
    sdl::SdlPlatform platform(wo);
    PhotoSaver saver(gameOptions(o).writable(), userPicturesDir());
    Opener opener;
    // Seeded apart from the game's own seed, so a fixed --seed does not fix the gate's questions.
    ParentalGate gate(std::random_device{}());
    WindowNotices notices;
    DesktopActivity activity(
        saver, opener, gate,
        [&notices](const GateQuestion& q, GatePanel::Answered answered) { notices.ask(q, answered); },
        [&notices](const std::string& words) { notices.notePhoto(false, words); });
    auto install = [&](EngineRuntime& runtime) {
        setIcon(platform, runtime.folders());
        // The game's only message is the photo's; a failed save's words take the place of "saved".
        runtime.host().setMessageBoxPresenter([&notices, &activity](const std::string& message, const std::string&) {
            std::string shown = activity.messageToShow(message);
            notices.notePhoto(shown == host_methods::savedMessage, shown);
        });
        activity.registerMethods(runtime.host(), AppActivityClassName);
    };
    // Declared after everything the callbacks refer to, so it is destroyed first and they never
    // outlive their targets.
    GameStart game;
    StartFailure failure =
        game.start(platform, app, gameOptions(o), openal::OpenAlAudioBackend::openOrSilent(), install);
    switch (failure) {
    case StartFailure::None: break;
    case StartFailure::NoContext:
        std::cerr << "glimmerly: no window (is a display there?); try --headless.\n";
        return 1;
    case StartFailure::NoRenderer:
        std::cerr << "glimmerly: Failed to start the renderer 'Glimmerly': no usable GL.\n";
        return 1;
    case StartFailure::NotLaunched:
        std::cerr << "glimmerly: Failed to start the game 'Glimmerly': " << kNotLaunchedReason << ".\n";
        return 1;
    }

    SceneRunner& runner = game.runner();
    FrameStats stats;
    double quiet = 0;
    double next = platform.now();
    while (!game.finished()) {
        double dt = game.frameAt(platform.now());
        if (std::optional<double> period = game.step().period()) stats.addPeriod(*period);
        stats.addWork(runner.lastFrameSeconds());
        activity.runPending();
        notices.update(dt);
        // The rest of this pass still runs; the loop looks at finished() only when it comes round
        // again.
        if (o.quitAfter > 0 && runner.time() >= o.quitAfter) runner.end();
        if (o.watchdog && !platform.inBackground()) {
            // Game time with nothing to press and nothing moving; the background does not count.
            MonkeyView view = readMonkeyView(runner);
            // Adds up while the screen stays stuck: 2.0 s and a frame of 0.5 s make 2.5 s. One
            // frame with a target or a movement puts it back to 0, while time in the background
            // leaves it as it was.
            quiet = view.targets.empty() && !view.animating && runner.isAnimating() ? quiet + dt : 0;
            if (quiet > LockOutSeconds) {
                std::cerr << "glimmerly: watchdog: lock-out on " << view.screen << ": no button or touch listener on "
                          << "and nothing moving for " << LockOutSeconds << " s of game time.\n";
                // Leaves at once, so the --stats summary is not printed.
                return 3;
            }
        }

        double interval = runner.animationInterval();
        if (platform.inBackground() || !runner.isAnimating()) {
            // Nothing is drawn in the background: sleep until something happens.
            platform.waitForEvents(0.1);
            // The deadline and the step both start again from the end of the wait, so the pause is
            // not treated as frames to catch up on.
            next = platform.now();
            game.step().restartAt(next);
            continue;
        }
        // Vsync paces the frames where the display has it; the deadline does where it has not,
        // and holds a faster display to the game's frame interval.
        next = std::max(next + interval, platform.now() - interval);
        // With next at 10.000 and an interval of 0.020, a frame done at 10.005 sleeps until
        // 10.020. After a stall to 10.500 the deadline becomes 10.480, so there is no sleep and at
        // most one interval is left to make up.
        sleepUntil(platform, next);
    }
    if (o.stats) std::cout << stats.summary(platform.hasVsync() ? "window (vsync)" : "window (no vsync)") << '\n';
    return 0;
}

} // namespace glimmerly
