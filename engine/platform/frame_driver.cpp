/*
 * Turns one host tick into one engine frame: the motion setting is refreshed, the runner opens the
 * frame, the platform's events are delivered in the order polled, and the runner closes the frame
 * before it can be presented. A quit event only raises a flag, so the frame in progress still
 * completes and the host learns of it from finished().
 */
#include "engine/platform/frame_driver.h"

#include "engine/base/engine.h"
#include "engine/input/event_dispatcher.h"
#include "engine/render/renderer.h"
#include "engine/runner/scene_runner.h"

namespace engine {

FrameDriver::FrameDriver(Platform& platform, Application* app) : platform_(platform), app_(app)
{
    if (Engine::exists()) Engine::get().setReducedMotion(platform_.reducedMotion());
}

void FrameDriver::deliver(const PlatformEvent& e)
{
    Engine& engine = Engine::get();
    switch (e.kind) {
    case PlatformEvent::Kind::Touch: engine.dispatcher().dispatchTouches(e.phase, e.touches); break;
    case PlatformEvent::Kind::Key: engine.dispatcher().dispatchKey(e.key, e.pressed); break;
    case PlatformEvent::Kind::Background:
        if (app_) app_->applicationDidEnterBackground();
        break;
    case PlatformEvent::Kind::Foreground:
        if (app_) app_->applicationWillEnterForeground();
        break;
    case PlatformEvent::Kind::Quit: quit_ = true; break;
    }
}

void FrameDriver::runFrame(double dt)
{
    Engine::get().setReducedMotion(platform_.reducedMotion());
    SceneRunner& runner = Engine::get().runner();
    runner.beginFrame(dt);
    // The vector is reused between frames; a platform that appends to it would otherwise have the
    // last frame's events delivered again.
    events_.clear();
    platform_.pollEvents(events_);
    for (auto& e : events_) deliver(e);
    runner.finishFrame();
    // A frame equal to the last one is not drawn; the screen still shows the last one.
    if (Engine::get().renderer().drewLastFrame()) platform_.present();
}

bool FrameDriver::finished() const { return quit_ || Engine::get().runner().hasEnded(); }

} // namespace engine
