#include "engine/runner/scene_runner.h"

#include "engine/actions/action_runner.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/engine.h"
#include "engine/base/event_log.h"
#include "engine/base/release_pool.h"
#include "engine/input/event_dispatcher.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/runner/stats_overlay.h"
#include "engine/runner/transition.h"
#include "engine/timing/scheduler.h"

#include <chrono>

namespace engine {

namespace {
// Time a frame gives to pictures decoded ahead (their upload, and their decoding where there are no threads).
constexpr double kPrefetchSeconds = 0.004;
} // namespace

SceneRunner::SceneRunner(ActionRunner& actions) : actions_(actions), overlay_(std::make_unique<StatsOverlay>()) {}

SceneRunner::~SceneRunner() = default;

TransitionMoveIn* SceneRunner::transition() const { return dynamic_cast<TransitionMoveIn*>(running_.get()); }

void SceneRunner::runWithScene(const RefPtr<Scene>& scene)
{
    if (!scene) return;
    if (running_ || next_ || waiting_) {
        replaceScene(scene);
        return;
    }
    // The first scene runs at once, so that the first frame draws it.
    running_ = scene;
    recordSwitch("run", scene.get());
}

void SceneRunner::replaceScene(const RefPtr<Scene>& scene)
{
    if (!scene) return;
    waiting_.reset();
    next_ = scene;
    recordSwitch("replace", scene.get());
}

void SceneRunner::replaceSceneOnceLoaded(const std::vector<std::string>& pictures, std::function<RefPtr<Scene>()> make)
{
    if (!make) return;
    Engine::get().textures().prefetch(pictures);
    if (!waitsForPictures_) {
        replaceScene(make());
        return;
    }
    waiting_ = Waiting{pictures, std::move(make), time_};
}

void SceneRunner::recordSwitch(const char* op, Scene* scene)
{
    auto* t = dynamic_cast<TransitionMoveIn*>(scene);
    Scene* shown = t ? t->incoming().get() : scene;
    std::string cls = "Scene";
    // A screen's scene holds its layer: the layer's class names the screen.
    for (auto& c : shown->children())
        if (c->className() != c->typeName()) {
            cls = c->className();
            break;
        }
    Engine::get().events().record("scene", {{"op", op},
                                            {"class", cls},
                                            {"transition", t ? t->kindName() : "none"},
                                            {"duration", t ? microseconds(t->duration()) : 0.0}});
}

namespace {
void recordRunnerOp(const char* op) { Engine::get().events().record("runner", {{"op", op}}); }
} // namespace

void SceneRunner::pause()
{
    recordRunnerOp("pause");
    paused_ = true;
}

void SceneRunner::resume()
{
    recordRunnerOp("resume");
    paused_ = false;
}

void SceneRunner::end()
{
    recordRunnerOp("end");
    ended_ = true;
}

void SceneRunner::stopAnimation()
{
    recordRunnerOp("stopAnimation");
    animating_ = false;
}

void SceneRunner::startAnimation()
{
    recordRunnerOp("startAnimation");
    animating_ = true;
}

void SceneRunner::setAnimationInterval(double seconds)
{
    if (seconds > 0) interval_ = seconds;
}

void SceneRunner::setScreen(GLuint fbo, int w, int h)
{
    fbo_ = fbo;
    width_ = w;
    height_ = h;
}

void SceneRunner::switchScene(float dt)
{
    if (waiting_ &&
        (Engine::get().textures().arrived(waiting_->pictures) || time_ - waiting_->since >= PictureWaitSeconds)) {
        std::function<RefPtr<Scene>()> make = std::move(waiting_->make);
        waiting_.reset();
        replaceScene(make());
    }
    auto* t = transition();
    if (next_) {
        // A replacement asked for during a slide ends the slide first.
        if (t) endSlide(t);
        RefPtr<Scene> old = running_;
        RefPtr<Scene> next = std::move(next_);
        next_ = nullptr;
        if (auto* nt = dynamic_cast<TransitionMoveIn*>(next.get())) {
            nt->setContentSize(Engine::get().visibleSize());
            nt->begin(old);
        } else if (old) {
            old->cleanup();
            Engine::get().releasePool().add(old.get());
        }
        running_ = next;
        return;
    }
    if (t && !paused_ && t->advance(dt)) endSlide(t);
}

void SceneRunner::endSlide(TransitionMoveIn* t)
{
    RefPtr<Scene> out = t->outgoing();
    Engine::get().releasePool().add(t);
    running_ = t->finish();
    if (out) out->cleanup();
}

void SceneRunner::draw()
{
    Renderer& r = Engine::get().renderer();
    r.beginFrame(fbo_, width_, height_);
    // A slide's layer is drawn before the screen's first step, so that the screen's frame stays
    // one record.
    if (auto* t = transition()) t->drawLayers(r, clearColor_);
    r.clear(clearColor_);
    if (running_) running_->visit(r, AffineTransform::identity(), 255);
    if (stats_) overlay_->draw(r, *this);
    r.endFrame();
    lastDrawCalls_ = r.drawCallsThisFrame();
}

void SceneRunner::beginFrame(double dt)
{
    frameStarted_ = std::chrono::steady_clock::now();
    dt_ = dt;
    Engine& e = Engine::get();
    e.scheduler().beginFrame();
    actions_.beginFrame();

    // The frame's time is set first, so that what happens during its input is stamped with it:
    // a 0.5 s timer started by a touch fires 0.5 s after the touch.
    if (animating_ && !ended_) {
        time_ += dt;
        ++frames_;
    }
    // No input reaches the scenes while one slides in.
    e.dispatcher().setBlocked(transition() != nullptr);
}

void SceneRunner::finishFrame()
{
    Engine& e = Engine::get();
    float dt = float(dt_);
    if (animating_ && !ended_) {
        if (!paused_) {
            e.scheduler().update(dt);
            actions_.update(dt);
        }
        e.audio().update();
        switchScene(dt);
        draw();
        e.runFrameEndTasks();
        if (!transition() && !hasPendingScene()) {
            auto jobs = std::move(afterSlide_);
            afterSlide_.clear();
            for (auto& job : jobs) job();
        }
        // Pictures decoded ahead go up to GL in the frame's spare time.
        e.textures().update(kPrefetchSeconds);
    }
    e.releasePool().drain();
    lastFrameSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStarted_).count();
}

} // namespace engine
