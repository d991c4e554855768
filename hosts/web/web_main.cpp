// Glimmerly in the browser: the page's canvas, Web Audio, settings in local storage, the host
// activity's methods in the page. The browser drives the frames.
#include "game_question.h"
#include "page_calls.h"
#include "web_activity.h"

#include "hosts/common/frame_stats.h"
#include "hosts/common/game_start.h"

#include "app/game_state.h"
#include "engine/audio/webaudio/webaudio_audio_backend.h"
#include "engine/base/log.h"
#include "engine/host/host_bridge.h"
#include "engine/platform/web/web_platform.h"
#include "engine/runner/scene_dump.h"
#include "engine/runner/scene_runner.h"
#include "engine/scene/scene.h"
#include "game/start_hook.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <optional>
#include <random>

namespace {

using namespace engine;

// Where the packaged assets are mounted, and the writable folder (in memory: the page keeps
// only its settings, in local storage).
constexpr const char* kAssetDir = "/assets";
constexpr const char* kWritableDir = "/data";
// The largest drawing buffer: twice the 768 × 1024 design grid.
constexpr engine::Size kLargestBuffer{2 * 768, 2 * 1024};

// The page's one game, alive from main() until the game ends.
struct WebGame {
    std::unique_ptr<Application> app;
    web::WebPlatform platform{"#canvas", kLargestBuffer};
    glimmerly::ParentalGate gate{std::random_device{}()};
    glimmerly::WebActivity activity{kWritableDir, gate};
    glimmerly::GameStart started;
    long frames = 0;
    glimmerly::FrameStats stats;
    std::string dump;
    std::string statsLine;
    // The screen last told to the page (the running scene's first layer).
    std::string screen;
    glimmerly::GameQuestion question;

    // Starts the game; false with the reason in `error`.
    bool start(std::string& error);
    // Ends the page's game once it has finished.
    void endIfFinished();
};

WebGame* game = nullptr;

void end()
{
    emscripten_cancel_main_loop();
    delete game;
    game = nullptr;
}

void browserFrame()
{
    game->started.frameAt(game->platform.now());
    game->endIfFinished();
    std::optional<double> period = game->started.step().period();
    if (game->frames > 0 && period) game->stats.addPeriod(*period);
    game->stats.addWork(game->started.runner().lastFrameSeconds());
    // The first picture is on the canvas: the loading screen goes.
    if (++game->frames == 1) glimmerly::page::ready();
    if (!game) return;
    // A new screen is said to the page, for screen readers.
    Scene* scene = game->started.runner().runningScene();
    if (scene && !scene->children().empty()) {
        std::string name = scene->children().front()->className();
        if (name != game->screen) {
            game->screen = name;
            glimmerly::page::screenChanged(name);
        }
    }
    game->question.update(scene);
}

bool WebGame::start(std::string& error)
{
    app = glimmerlyStartHook();
    glimmerly::GameOptions options;
    options.assetDir = kAssetDir;
    options.writableDir = kWritableDir;
    options.seed = std::random_device{}();
    auto install = [this](EngineRuntime& runtime) {
        // A failed save's words take the place of the game's "saved" message.
        runtime.host().setMessageBoxPresenter([this](const std::string& message, const std::string& title) {
            glimmerly::page::showMessage(activity.messageToShow(message), title);
        });
        activity.registerMethods(runtime.host(), AppActivityClassName);
        // A hidden page gets no frames: its background hook runs at once, in a frame of its own.
        platform.setUrgentHandler([] {
            game->started.frame(0);
            game->endIfFinished();
        });
        started.step().restartAt(platform.now());
    };
    StartFailure failure =
        started.start(platform, *app, options, std::make_unique<webaudio::WebAudioBackend>(), install);
    error = failure == StartFailure::NotLaunched ? kNotLaunchedReason : "the browser offers no usable WebGL";
    return failure == StartFailure::None;
}

void WebGame::endIfFinished()
{
    if (started.finished()) {
        // After this frame's callback has returned: the game's objects are still on the stack.
        emscripten_async_call(
            [](void*) {
                if (!game) return;
                end();
                glimmerly::page::goodbye();
            },
            nullptr, 0);
    }
}

} // namespace

extern "C" {

// The running scene as JSON text, for tests and the curious; empty once the game has ended.
EMSCRIPTEN_KEEPALIVE const char* glimmerly_dump()
{
    if (!game) return "";
    game->dump = dumpScene(game->started.runner()).dump();
    return game->dump.c_str();
}

// Frame-time figures since the start: frames, mean and worst work, mean period.
EMSCRIPTEN_KEEPALIVE const char* glimmerly_frame_stats()
{
    if (!game) return "";
    game->statsLine = game->stats.summary("browser");
    return game->statsLine.c_str();
}

// The grown-up's answer from the page's gate dialog: 0..2, or -1 for "Not now".
EMSCRIPTEN_KEEPALIVE void glimmerly_gate_answer(int index)
{
    if (game) game->activity.answerGate(index);
}

// An answer to the game's own question, pressed in the page: 0 its no / not now, 1 its yes / exit.
EMSCRIPTEN_KEEPALIVE void glimmerly_question_answer(int index)
{
    if (game) game->question.answer(game->runtime->runner().runningScene(), index);
}

// The browser's Back (its history going back, the back gesture): the game's Back key.
EMSCRIPTEN_KEEPALIVE void glimmerly_back()
{
    if (game) game->platform.back();
}

} // extern "C"

int main()
{
    game = new WebGame;
    std::string error;
    if (!game->start(error)) {
        logFailure("start the game", "Glimmerly", error);
        end();
        glimmerly::page::cannotStart();
        return 1;
    }
    emscripten_set_main_loop(browserFrame, 0, false);
    return 0;
}
