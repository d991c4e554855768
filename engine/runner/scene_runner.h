#pragma once

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/render/gl.h"
#include "engine/scene/scene.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class ActionRunner;
class StatsOverlay;
class TransitionMoveIn;

// Stand-in for the platform's drawing surface, by name; the platform makes one before launch.
struct GLView {
    std::string name;
};

// Runs the current scene: the frame loop, scene switching and transitions, pause and resume.
class SceneRunner {
public:
    // The longest a replacement waits for its pictures; past it, it is built waiting for the rest
    // within the frame (a worker held up by a busy device must not keep the child on a screen).
    static constexpr double PictureWaitSeconds = 2.0;

    explicit SceneRunner(ActionRunner& actions);
    ~SceneRunner();

    // The view the platform made, or null.
    const GLView* glView() const { return view_.get(); }
    void setGLView(std::unique_ptr<GLView> view) { view_ = std::move(view); }

    // Runs the first scene (or replaces the running one, as replaceScene).
    void runWithScene(const RefPtr<Scene>& scene);
    // Replaces the running scene at the scene-switch step of this frame; a TransitionMoveIn slides
    // the new scene in. The old scene and its nodes are destroyed when the replacement has finished.
    void replaceScene(const RefPtr<Scene>& scene);
    // Replaces the running scene as replaceScene does once `pictures` have arrived: they are asked
    // for ahead now, and `make` builds the scene at the first scene switch that finds none of
    // them still on its way (or, at the latest, PictureWaitSeconds of game time later), so that
    // neither its build nor its first frame waits for a picture; the running scene goes on until
    // then. Where the runner does not wait for pictures, at once. A replacement asked for
    // meanwhile takes its place.
    void replaceSceneOnceLoaded(const std::vector<std::string>& pictures, std::function<RefPtr<Scene>()> make);
    // Whether replaceSceneOnceLoaded waits over frames, for a host on a real clock (a frame there
    // must not freeze while pictures decode), or builds at once, waiting within the frame (so by
    // default: on a virtual clock a frame's length costs no game time, and every run gives the
    // same frames however fast the workers decode).
    void setWaitsForPictures(bool on) { waitsForPictures_ = on; }
    // Runs `job` at the end of the first frame with no slide running or about to begin (this
    // frame's, when there is none): work that would otherwise add to a slide's memory, such as
    // decoding the pictures of the screen after the one sliding in. Jobs run in the order given.
    void afterSlide(std::function<void()> job) { afterSlide_.push_back(std::move(job)); }
    // The scene being drawn: during a slide, the transition holding both scenes.
    Scene* runningScene() const { return running_.get(); }
    // The running transition, or null.
    TransitionMoveIn* transition() const;
    // A replacement was asked for and takes effect at this frame's scene switch (or a later one,
    // once its pictures have arrived).
    bool hasPendingScene() const { return next_ != nullptr || waiting_.has_value(); }

    // Freezes every timer and action; drawing, touches and keys go on.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Ends the game: the host stops calling frame() and closes.
    void end();
    bool hasEnded() const { return ended_; }
    // Stops and restarts the frame loop (the app left or re-entered the foreground).
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }

    void setAnimationInterval(double seconds);
    double animationInterval() const { return interval_; }
    void setDisplayStats(bool on) { stats_ = on; }
    bool isDisplayingStats() const { return stats_; }

    // The colour the screen is cleared to before each frame's scene; opaque black by default.
    void setClearColor(Color4F c) { clearColor_ = c; }
    // Where frames are drawn: a framebuffer of w × h (0 is the window's own).
    void setScreen(GLuint fbo, int w, int h);

    // A frame of dt seconds in two halves, the frame's input delivered between them:
    // beginFrame sets the frame's time first, so that what happens during its input is stamped
    // with it (a 0.5 s timer started by a touch fires 0.5 s after the touch); finishFrame runs
    // timers, actions, the scene switch, drawing, end-of-frame work, then the release of what was
    // dropped.
    void beginFrame(double dt);
    void finishFrame();
    // A frame with no input between its halves.
    void frame(double dt)
    {
        beginFrame(dt);
        finishFrame();
    }

    // Game time: the sum of the frames' steps while animating, the current frame's included.
    double time() const { return time_; }
    unsigned long frameCount() const { return frames_; }
    // Seconds the last frame's work took (wall clock), for the stats overlay and benchmarks.
    double lastFrameSeconds() const { return lastFrameSeconds_; }
    int lastDrawCalls() const { return lastDrawCalls_; }

private:
    void switchScene(float dt);
    // The incoming scene becomes the running one; the outgoing one stops and dies at the frame's end.
    void endSlide(TransitionMoveIn* t);
    void draw();
    void recordSwitch(const char* op, Scene* scene);

    ActionRunner& actions_;
    std::unique_ptr<GLView> view_;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    // A replacement waiting for its pictures.
    struct Waiting {
        std::vector<std::string> pictures;
        std::function<RefPtr<Scene>()> make;
        // The game time it was asked for at.
        double since = 0;
    };
    std::optional<Waiting> waiting_;
    std::vector<std::function<void()>> afterSlide_;
    bool waitsForPictures_ = false;
    bool paused_ = false, ended_ = false, animating_ = true, stats_ = false;
    double interval_ = 1.0 / 60.0;
    double time_ = 0;
    unsigned long frames_ = 0;
    double lastFrameSeconds_ = 0;
    // The frame begun: its step and when its work began.
    double dt_ = 0;
    std::chrono::steady_clock::time_point frameStarted_;
    int lastDrawCalls_ = 0;
    GLuint fbo_ = 0;
    int width_ = 1, height_ = 1;
    Color4F clearColor_{0, 0, 0, 1};
    std::unique_ptr<StatsOverlay> overlay_;
};

} // namespace engine
