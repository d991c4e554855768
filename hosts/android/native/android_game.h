#pragma once

#include "hosts/common/game_start.h"

#include "engine/audio/android/java_audio_backend.h"
#include "engine/host/jni/jni_host_methods.h"
#include "engine/platform/android/android_platform.h"
#include "engine/runner/application.h"

#include <jni.h>

#include <cstdint>
#include <memory>
#include <string>

struct AAssetManager;

namespace glimmerly {

// What the activity gives the game when it is created.
struct AndroidStart {
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    jobject activity = nullptr;
    // The class loader of the app's classes, for threads attached from native code.
    jobject classLoader = nullptr;
    AAssetManager* assets = nullptr;
    // The engine's asset folder: where the APK's assets appear to the engine's file access.
    std::string assetDir;
    // The game's writable folder: settings, the photo, the pass in progress.
    std::string filesDir;
    // The pass the activity's saved state holds when Android made it again (after a change of
    // configuration, or in a new process after the old one was killed); empty on a fresh start.
    std::string savedPass;
};

// The game inside the Android activity. The start hook runs when the activity is created; the
// engine starts with the first window (its size is the visible size). Every call comes on the
// render thread, in the activity's order: surface created and changed, frames, input, pause,
// resume, and destroy at the end.
class AndroidGame {
public:
    explicit AndroidGame(const AndroidStart& start);
    ~AndroidGame();
    AndroidGame(const AndroidGame&) = delete;
    AndroidGame& operator=(const AndroidGame&) = delete;

    // The activity's window is there (the caller's reference is taken over). The first window
    // starts the engine and the game; a later one is shown the frame the last one showed.
    void surfaceCreated(ANativeWindow* window);
    // The window's size changed (or was given for the first time): the game's box is fitted to it.
    void surfaceChanged(int width, int height);
    // What the system bars and the display cutout cover of each edge, in window pixels.
    void insets(int left, int top, int right, int bottom);
    // Another app took the sound (false) or gave it back (true): music that played waits for it.
    void audioFocus(bool gained);
    // The system is short of memory: the pictures nothing holds go.
    void trimMemory();
    // The pass in progress as text for the activity's saved state, written to its file as well;
    // empty before a pass has begun.
    std::string savedPass();
    // The window is going: no frame is shown until the next.
    void surfaceDestroyed();
    // One frame at the display's frame time; false once the game has ended (the activity finishes).
    bool frame(std::int64_t frameTimeNanos);
    // Input, in window pixels (y down).
    void pointers(engine::TouchPhase phase, const std::vector<int>& ids, const std::vector<float>& xs,
                  const std::vector<float>& ys);
    void key(int androidKeyCode, bool pressed);
    // The activity paused or resumed: the game's background and foreground, at once.
    void pause();
    void resume();
    // The Java side's result of the photo save the game asked for: empty when the copy is
    // complete, else why it failed, in a grown-up's words. The game's "saved" message waits for it.
    void photoSaved(const std::string& failure);

    bool started() const { return game_ != nullptr; }
    engine::EngineRuntime* runtime() const { return game_ ? &game_->runtime() : nullptr; }

private:
    bool startGame();
    // Brings her back to the pass of the activity's saved state: her screen, her girl, her look.
    void comeBack(const std::string& passText);
    // Runs a frame of dt now, so that an event reaches the game while no frames come.
    void runFrameNow(double dt);
    // Draws the scene as it stands into a new window: no time passes, no input is taken.
    void redraw();
    // Shows a message box through the Java side.
    void showMessage(const std::string& text, const std::string& title);

    AndroidStart start_;
    std::unique_ptr<engine::Application> app_;
    engine::android::AndroidPlatform platform_;
    std::unique_ptr<engine::jni::JniHostMethods> hostMethods_;
    engine::android::JavaAudioBackend* audio_ = nullptr;
    std::unique_ptr<GameStart> game_;
    bool startFailed_ = false;
    bool ended_ = false;
    engine::HostBridge::Method message_;
    // Saves asked for whose results have not come; the "saved" message is held till the last.
    int savesPending_ = 0;
    bool savedMessageHeld_ = false;
    // The first failure among the pending saves, told in place of "saved".
    std::string heldFailure_;
    // The music was playing when another app took the sound.
    bool musicHeldForFocus_ = false;
    std::string heldTitle_;
};

} // namespace glimmerly
