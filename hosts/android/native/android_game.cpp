#include "android_game.h"

#include "app/game_state.h"
#include "app/host_methods.h"
#include "engine/base/log.h"
#include "engine/host/host_bridge.h"
#include "engine/render/renderer.h"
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
constexpr const char* kFailureTitle = "Glimmerly";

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
}

AndroidGame::~AndroidGame()
{
    // The engine goes first: its audio and host calls need the Java side still there.
    game_.reset();
    app_.reset();
    hostMethods_.reset();
}

bool AndroidGame::startGame()
{
    GameOptions options;
    options.assetDir = start_.assetDir;
    options.writableDir = start_.filesDir;
    options.seed = std::random_device{}();
    std::unique_ptr<android::JavaAudioBackend> audio;
    audio = std::make_unique<android::JavaAudioBackend>(start_.vm, kAudioClass, start_.assetDir);
    if (!audio->ok()) {
        log("host", "The game plays without sound: the Java audio class is missing.");
        audio.reset();
    }
    android::JavaAudioBackend* device = audio.get();
    auto install = [this](EngineRuntime& runtime) {
        hostMethods_->install(runtime.host());
        message_ = hostMethods_->find(AppActivityClassName, kMessageMethod, kMessageSignature);
        // The Java side copies the photo off the render thread and reports how it went (photoSaved):
        // the game's "saved" message, which comes at once, is held till then and shows the result.
        const HostMethod& saveImage = host_methods::saveImage;
        if (HostBridge::Method save = hostMethods_->find(AppActivityClassName, saveImage.name, saveImage.signature)) {
            runtime.host().registerMethod(AppActivityClassName, saveImage.name, saveImage.signature,
                                          [this, save](const std::vector<std::string>& args) {
                                              savePending_ = true;
                                              save(args);
                                          });
        }
        runtime.host().setMessageBoxPresenter([this](const std::string& text, const std::string& title) {
            if (text == host_methods::savedMessage && savePending_) {
                savedMessageHeld_ = true;
                heldTitle_ = title;
                return;
            }
            showMessage(text, title);
        });
    };
    game_ = std::make_unique<GameStart>();
    StartFailure failure = game_->start(platform_, *app_, options, std::move(audio), install);
    if (failure == StartFailure::NoContext || failure == StartFailure::NoRenderer) {
        game_.reset();
        return false;
    }
    audio_ = device;
    if (failure == StartFailure::NotLaunched) {
        logFailure("start the game", "Glimmerly", kNotLaunchedReason);
        return false;
    }
    return true;
}

void AndroidGame::showMessage(const std::string& text, const std::string& title)
{
    if (message_) message_({text, title});
}

void AndroidGame::photoSaved(const std::string& failure)
{
    if (!savePending_) {
        log("host", "A photo save result came with no save asked for; it is not shown.");
        return;
    }
    savePending_ = false;
    if (!failure.empty()) log("host", failure);
    bool held = std::exchange(savedMessageHeld_, false);
    // The failure takes the place of the "saved" message, or comes alone: told once either way.
    if (!failure.empty()) showMessage(failure, held ? heldTitle_ : kFailureTitle);
    else if (held) showMessage(host_methods::savedMessage, heldTitle_);
}

void AndroidGame::surfaceCreated(ANativeWindow* window)
{
    if (!platform_.setWindow(window)) return;
    if (!game_) {
        if (startFailed_) return;
        startFailed_ = !startGame();
        return;
    }
    redraw();
}

void AndroidGame::surfaceChanged(int width, int height)
{
    if (!game_) return;
    Size now{float(width), float(height)};
    if (now.width != platform_.visibleSize().width || now.height != platform_.visibleSize().height)
        log("host", format("The window is now %dx%d; the game keeps the layout of %.0fx%.0f.", width, height,
                           double(platform_.visibleSize().width), double(platform_.visibleSize().height)));
    // The window's buffers are new: the frame is drawn into them before it is shown.
    redraw();
}

void AndroidGame::surfaceDestroyed() { platform_.releaseWindow(); }

void AndroidGame::redraw()
{
    if (!game_ || !platform_.hasSurface() || ended_) return;
    game_->runtime().renderer().invalidate();
    game_->runner().frame(0);
    if (game_->runtime().renderer().drewLastFrame()) platform_.present();
}

void AndroidGame::runFrameNow(double dt)
{
    if (!game_ || ended_) return;
    game_->frame(dt);
    if (game_->finished()) ended_ = true;
}

bool AndroidGame::frame(std::int64_t frameTimeNanos)
{
    if (ended_) return false;
    if (!game_ || !platform_.hasSurface()) return !startFailed_;
    game_->frameAt(double(frameTimeNanos) / 1e9);
    ended_ = game_->finished();
    return !ended_;
}

void AndroidGame::pointers(TouchPhase phase, const std::vector<int>& ids, const std::vector<float>& xs,
                           const std::vector<float>& ys)
{
    if (!game_) return;
    // Window pixels are the engine's pixels with y turned over.
    float height = platform_.visibleSize().height;
    std::vector<android::AndroidInput::Pointer> changed;
    for (size_t i = 0; i < ids.size() && i < xs.size() && i < ys.size(); ++i)
        changed.push_back({ids[i], Vec2{xs[i], height - ys[i]}});
    platform_.pointers(phase, changed);
}

void AndroidGame::key(int androidKeyCode, bool pressed)
{
    if (game_) platform_.key(androidKeyCode, pressed);
}

void AndroidGame::pause()
{
    if (!game_) return;
    platform_.visibility(true);
    // No frames come while paused: the background hook runs now, in a frame of no time.
    runFrameNow(0);
    if (audio_) audio_->setBackground(true);
    // The first frame after the pause takes one frame's step, however long the app was away.
    game_->step().restart();
}

void AndroidGame::resume()
{
    if (!game_) return;
    if (audio_) audio_->setBackground(false);
    platform_.visibility(false);
    runFrameNow(0);
}

} // namespace glimmerly
