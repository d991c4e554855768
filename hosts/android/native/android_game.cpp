#include "android_game.h"

#include "app/game_state.h"
#include "app/host_methods.h"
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
constexpr const char* kFailureTitle = "Glimmerly";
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
    Size design = app_->designSize();
    if (design.width > 0 && design.height > 0) platform_.setShapeRange(design.width / design.height, kTallestShape);
    GameOptions options;
    options.assetDir = start_.assetDir;
    options.writableDir = start_.filesDir;
    options.seed = std::random_device{}();
    auto audio = std::make_unique<android::JavaAudioBackend>(start_.vm, kAudioClass, start_.assetDir);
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
                                              ++savesPending_;
                                              save(args);
                                          });
        }
        runtime.host().setMessageBoxPresenter([this](const std::string& text, const std::string& title) {
            if (text == host_methods::savedMessage && savesPending_ > 0) {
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
    if (!game_) return {};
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
    if (!game_) return;
    AudioEngine& audio = game_->runtime().audio();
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
    if (game_) game_->runtime().textures().removeUnusedTextures();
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
    std::vector<android::AndroidInput::Pointer> changed;
    for (size_t i = 0; i < ids.size() && i < xs.size() && i < ys.size(); ++i)
        changed.push_back({ids[i], platform_.toGame(xs[i], ys[i])});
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
