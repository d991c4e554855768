#pragma once

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/render/gl.h"
#include "engine/scene/scene.h"

#include <chrono>
#include <functional>
#include <memory>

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
    // The scene being drawn: during a slide, the transition holding both scenes.
    Scene* runningScene() const { return running_.get(); }
    // The running transition, or null.
    TransitionMoveIn* transition() const;
    // A replacement was asked for and takes effect at this frame's scene switch (or the next's).
    bool hasPendingScene() const { return next_ != nullptr; }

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
