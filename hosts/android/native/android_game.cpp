#include "android_game.h"

#include "app/game_state.h"
#include "app/pass_keeper.h"
#include "app/saved_pass.h"
#include "app/screen_manager.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/host/host_bridge.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/runner/scene_runner.h"
#include "game/start_hook.h"

#include <random>
#include <utility>

namespace glimmerly {

using namespace engine;

namespace {

constexpr const char* kAudioClass = "org/glimmerly/game/GameAudio";
// The host's own static method that shows the engine's message box.
constexpr const char* kMessageMethod = "showMessage";
constexpr const char* kMessageSignature = "(Ljava/lang/String;Ljava/lang/String;)V";
constexpr const char* kSaveMethod = "SaveImageAndroidJNI";
constexpr const char* kSaveSignature = "()V";
// The game's message after it has asked for the save.
constexpr const char* kSavedMessage = "Photo saved to File manager.";
constexpr const char* kFailureTitle = "Glimmerly";
// The longest step one frame may take: a display that stalled moves on instead of leaping.
constexpr double kLongestStep = 0.25;
// The game's box is the design's shape (3:4) up to the tallest phones' (9:21): the game stretches
// that far; a wider or taller window shows bars beside or above it.
constexpr float kTallestShape = 9.0f / 21.0f;

} // namespace

AndroidGame::AndroidGame(const AndroidStart& start) : start_(start)
{
    // Only the VM outlives this call; the rest is the caller's.
    start_.env = nullptr;
    start_.activity = nullptr;
    hostMethods_ = std::make_unique<jni::JniHostMethods>(start.vm, start.env, start.classLoader);
    start_.classLoader = nullptr;
    StartArgs args;
    args.javaVM = start.vm;
    args.jniEnv = start.env;
    args.activity = start.activity;
    app_ = glimmerlyStartHook(args);
    app_->initGLContextAttrs();
}

AndroidGame::~AndroidGame()
{
    // The engine goes first: its audio and host calls need the Java side still there.
    driver_.reset();
    runtime_.reset();
    app_.reset();
    hostMethods_.reset();
}

bool AndroidGame::startEngine()
{
    Size design = app_->designSize();
    if (design.width > 0 && design.height > 0) platform_.setShapeRange(design.width / design.height, kTallestShape);
    if (!platform_.createContext(Application::glContextAttrs())) return false;
    RuntimeOptions ro;
    ro.visibleSize = platform_.visibleSize();
    ro.assetDir = start_.assetDir;
    ro.writableDir = start_.filesDir;
    ro.framebuffer = platform_.framebuffer();
    auto audio = std::make_unique<android::JavaAudioBackend>(start_.vm, kAudioClass, start_.assetDir);
    if (audio->ok()) {
        audio_ = audio.get();
        ro.audio = std::move(audio);
    } else {
        log("host", "The game plays without sound: the Java audio class is missing.");
    }
    ro.seed = std::random_device{}();
    runtime_ = std::make_unique<EngineRuntime>(std::move(ro));
    if (!runtime_->ok()) {
        runtime_.reset();
        audio_ = nullptr;
        return false;
    }
    runtime_->runner().setGLView(std::make_unique<GLView>(GLView{"Glimmerly"}));
    hostMethods_->install(runtime_->host());
    message_ = hostMethods_->find(AppActivityClassName, kMessageMethod, kMessageSignature);
    // The Java side copies the photo off the render thread and reports how it went (photoSaved):
    // the game's "saved" message, which comes at once, is held till then and shows the result.
    if (HostBridge::Method save = hostMethods_->find(AppActivityClassName, kSaveMethod, kSaveSignature)) {
        runtime_->host().registerMethod(AppActivityClassName, kSaveMethod, kSaveSignature,
                                        [this, save](const std::vector<std::string>& args) {
                                            ++savesPending_;
                                            save(args);
                                        });
    }
    runtime_->host().setMessageBoxPresenter([this](const std::string& text, const std::string& title) {
        if (text == kSavedMessage && savesPending_ > 0) {
            savedMessageHeld_ = true;
            heldTitle_ = title;
            return;
        }
        showMessage(text, title);
    });
    driver_ = std::make_unique<FrameDriver>(platform_, app_.get());
    if (!app_->applicationDidFinishLaunching()) {
        logFailure("start the game", "Glimmerly", "the application did not finish launching");
        return false;
    }
    if (!start_.savedPass.empty()) comeBack(std::exchange(start_.savedPass, {}));
    return true;
}

void AndroidGame::comeBack(const std::string& text)
{
    std::string reason;
    std::optional<SavedPass> pass = passFromText(text, &reason);
    if (!pass) {
        logFailure("restore pass", "the activity's saved state", reason + "; the title offers the pass kept on file");
        return;
    }
    // Android made the activity again under her: no offer on the title, her screen at once.
    pass_keeper::decline();
    restorePass(*pass);
    ScreenManager::show(pass->screen, true);
}

std::string AndroidGame::savedPass()
{
    if (!runtime_) return {};
    pass_keeper::saveNow();
    std::optional<SavedPass> pass = pass_keeper::current();
    return pass ? passText(*pass) : std::string();
}

void AndroidGame::showMessage(const std::string& text, const std::string& title)
{
    if (message_) message_({text, title});
}

void AndroidGame::photoSaved(const std::string& failure)
{
    if (savesPending_ == 0) {
        log("host", "A photo save result came with no save asked for; it is not shown.");
        return;
    }
    --savesPending_;
    if (!failure.empty()) {
        log("host", failure);
        if (heldFailure_.empty()) heldFailure_ = failure;
    }
    // Saves asked for close together (two presses, a save and a share) are told once, after the last.
    if (savesPending_ > 0) return;
    bool held = std::exchange(savedMessageHeld_, false);
    std::string failed = std::exchange(heldFailure_, {});
    // The failure takes the place of the "saved" message, or comes alone: told once either way.
    if (!failed.empty()) showMessage(failed, held ? heldTitle_ : kFailureTitle);
    else if (held) showMessage(kSavedMessage, heldTitle_);
}

void AndroidGame::surfaceCreated(ANativeWindow* window)
{
    if (!platform_.setWindow(window)) return;
    if (!runtime_) {
        if (startFailed_) return;
        startFailed_ = !startEngine();
        return;
    }
    redraw();
}

void AndroidGame::surfaceChanged(int width, int height)
{
    platform_.resizeWindow(width, height);
    // The window's buffers are new: the frame is drawn into them, fitted, before it is shown.
    redraw();
}

void AndroidGame::insets(int left, int top, int right, int bottom)
{
    platform_.setInsets(left, top, right, bottom);
    redraw();
}

void AndroidGame::audioFocus(bool gained)
{
    if (!runtime_) return;
    AudioEngine& audio = runtime_->audio();
    if (!gained) {
        if (!audio.isBackgroundMusicPlaying()) return;
        audio.pauseBackgroundMusic();
        musicHeldForFocus_ = true;
    } else if (std::exchange(musicHeldForFocus_, false)) {
        audio.resumeBackgroundMusic();
    }
}

void AndroidGame::trimMemory()
{
    if (runtime_) runtime_->textures().removeUnusedTextures();
}

void AndroidGame::surfaceDestroyed() { platform_.releaseWindow(); }

void AndroidGame::redraw()
{
    if (!runtime_ || !platform_.hasSurface() || ended_) return;
    runtime_->renderer().invalidate();
    runtime_->runner().frame(0);
    if (runtime_->renderer().drewLastFrame()) platform_.present();
}

void AndroidGame::runFrameNow(double dt)
{
    if (!driver_ || ended_) return;
    driver_->runFrame(dt);
    if (driver_->finished()) ended_ = true;
}

bool AndroidGame::frame(std::int64_t frameTimeNanos)
{
    if (ended_) return false;
    if (!runtime_ || !platform_.hasSurface()) return !startFailed_;
    double dt = runtime_->runner().animationInterval();
    if (lastFrameNanos_ >= 0 && frameTimeNanos > lastFrameNanos_) {
        double step = double(frameTimeNanos - lastFrameNanos_) / 1e9;
        // A gap longer than a stall (the app was away) is one frame's step, not a leap.
        if (step <= kLongestStep) dt = step;
    }
    lastFrameNanos_ = frameTimeNanos;
    runFrameNow(dt);
    return !ended_;
}

void AndroidGame::pointers(TouchPhase phase, const std::vector<int>& ids, const std::vector<float>& xs,
                           const std::vector<float>& ys)
{
    if (!runtime_) return;
    std::vector<android::AndroidInput::Pointer> changed;
    for (size_t i = 0; i < ids.size() && i < xs.size() && i < ys.size(); ++i)
        changed.push_back({ids[i], platform_.toGame(xs[i], ys[i])});
    platform_.pointers(phase, changed);
}

void AndroidGame::key(int androidKeyCode, bool pressed)
{
    if (runtime_) platform_.key(androidKeyCode, pressed);
}

void AndroidGame::pause()
{
    if (!runtime_) return;
    platform_.visibility(true);
    // No frames come while paused: the background hook runs now, in a frame of no time.
    runFrameNow(0);
    if (audio_) audio_->setBackground(true);
    lastFrameNanos_ = -1;
}

void AndroidGame::resume()
{
    if (!runtime_) return;
    if (audio_) audio_->setBackground(false);
    platform_.visibility(false);
    runFrameNow(0);
}

} // namespace glimmerly
