#include "engine/audio/audio_engine.h"
#include "tests/support/headless_engine.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Through the running engine a missing sound leaves exactly one "log" event beside its request.
TEST(AudioRuntime, MissingSoundLeavesOneLogEventInTheTrace)
{
    test::HeadlessEngine e;
    AudioEngine& audio = e.runtime().audio();
    EXPECT_EQ(audio.playEffect("no_such_click.mp3"), 0u);
    audio.playBackgroundMusic("no_such_music.wav");
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    auto logs = e.events("log");
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0]["text"], "Failed to play sound 'no_such_click.mp3': the file is missing.");
    EXPECT_EQ(logs[1]["text"], "Failed to play music 'no_such_music.wav': the file is missing.");
    EXPECT_EQ(e.events("sound").size(), 1u);
    EXPECT_EQ(e.events("music").size(), 1u);
}

} // namespace
} // namespace engine
