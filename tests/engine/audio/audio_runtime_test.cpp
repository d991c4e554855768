#include "engine/audio/audio_engine.h"
#include "engine/audio/recording/recording_audio_backend.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/runner/engine_runtime.h"
#include "engine/runner/scene_runner.h"
#include "engine/scene/scene.h"
#include "tests/support/headless_engine.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Through the running engine a missing sound leaves exactly one "log" event beside its request.
TEST(AudioRuntime, MissingSoundLeavesOneLogEventInTheTrace)
{
    test::HeadlessEngine e;
    // Lines logged before this engine existed (by earlier tests of the process) come first.
    size_t before = e.events("log").size();
    AudioEngine& audio = e.runtime().audio();
    EXPECT_EQ(audio.playEffect("no_such_click.mp3"), 0u);
    audio.playBackgroundMusic("no_such_music.wav");
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    auto all = e.events("log");
    std::vector<Json> logs(all.begin() + long(before), all.end());
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0]["text"], "Failed to play sound 'no_such_click.mp3': the file is missing.");
    EXPECT_EQ(logs[1]["text"], "Failed to play music 'no_such_music.wav': the file is missing.");
    EXPECT_EQ(e.events("sound").size(), 1u);
    EXPECT_EQ(e.events("music").size(), 1u);
}

// Devices that stream (music buffers) are fed from the frame loop: once for every frame the runner
// draws, and not while the frame loop is stopped in the background.
TEST(AudioRuntime, TheDeviceGetsAnUpdateOnEveryFrameTheRunnerDraws)
{
    struct CountingDevice : RecordingAudioBackend {
        int* updates;
        explicit CountingDevice(int* counter) : updates(counter) {}
        void update() override { ++*updates; }
    };
    headless::HeadlessPlatform platform(64, 64);
    ASSERT_TRUE(platform.createContext(GLContextAttrs{}));
    int updates = 0;
    RuntimeOptions o;
    o.visibleSize = platform.visibleSize();
    o.framebuffer = platform.framebuffer();
    o.writableDir = (std::filesystem::temp_directory_path() / "glimmerly-audio-runtime").string();
    o.audio = std::make_unique<CountingDevice>(&updates);
    EngineRuntime runtime(std::move(o));
    ASSERT_TRUE(runtime.ok());
    SceneRunner& runner = runtime.runner();
    runner.runWithScene(Scene::create());

    int drawn = 0;
    for (int i = 0; i < 5; ++i) {
        unsigned long before = runner.frameCount();
        runner.frame(1.0 / 60);
        drawn += int(runner.frameCount() - before);
    }
    EXPECT_EQ(drawn, 5);
    EXPECT_EQ(updates, drawn);

    runner.stopAnimation();
    for (int i = 0; i < 3; ++i) runner.frame(1.0 / 60);
    EXPECT_EQ(updates, drawn);
    runner.startAnimation();
    runner.frame(1.0 / 60);
    EXPECT_EQ(updates, drawn + 1);
}

} // namespace
} // namespace engine
