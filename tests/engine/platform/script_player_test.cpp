/*
 * Plays short scripts of waits, shots and dumps on a headless engine and checks how many frames a
 * wait takes and which script line an error names. The text goes through parsePlayScript into a
 * list of commands, which playScript runs in order on the engine's host, writing its files into an
 * output folder. Each test makes its own engine and starts a scene before it plays anything.
 */
#include "engine/platform/headless/script_player.h"

#include "engine/timing/scheduler.h"
#include "tests/support/headless_engine.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;
using namespace engine::headless;

namespace {

std::vector<ScriptCommand> script(const std::string& text)
{
    std::vector<ScriptCommand> c;
    std::string error;
    // An ASSERT cannot be used in a function that returns a value. A script that fails to parse
    // marks the test as failed, and the commands read so far are still returned.
    EXPECT_TRUE(parsePlayScript(text, c, &error)) << error;
    return c;
}

} // namespace

TEST(ScriptPlayer, AWaitRunsTheNearestWholeNumberOfFramesOrIsRefused)
{
    test::HeadlessEngine engine(64, 64);
    engine.runNewScene();
    // The rows imply 60 frames a second. 0.3 s is 18 frames to the nearest whole number, however
    // the product is rounded in binary. 0.001 s is 0.06 of a frame and would round to none, so it
    // is refused, while a plain 0 is accepted. 1e9 s needs more than 32 bits for its count, and
    // 1e12 s is past what is accepted.
    struct Case {
        double seconds;
        bool accepted;
        long long frames;
    } cases[] = {{0, true, 0},      {1.0 / 60, true, 1},           {0.5, true, 30},  {0.3, true, 18},
                 {0.001, false, 0}, {1e9, true, 60'000'000'000LL}, {1e12, false, 0}, {-1, false, 0}};
    for (const Case& c : cases) {
        long long frames = -1;
        EXPECT_EQ(engine.host().framesIn(c.seconds, frames), c.accepted) << c.seconds;
        // A refused row has no frame count to compare; its 0 only fills the field.
        if (c.accepted) { EXPECT_EQ(frames, c.frames) << c.seconds; }
    }
    double before = engine.runner().time();
    EXPECT_FALSE(engine.host().wait(0.001));
    // Exact equality is right here, because a refused wait must not advance the clock at all.
    EXPECT_EQ(engine.runner().time(), before);
}

TEST(ScriptPlayer, AWaitShorterThanAFrameStopsTheRunNamingItsLine)
{
    test::HeadlessEngine engine(64, 64);
    engine.runNewScene();
    std::string out = engine.writableDir() + "/out", error;
    EXPECT_FALSE(playScript(engine.host(), script("wait 0.5\nwait 0.001\nshot never.png\n"), out, &error));
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(error.rfind("line 2: a wait must be 0 or at least one frame", 0), 0u) << error;
    EXPECT_FALSE(std::filesystem::exists(out + "/never.png"));
}

TEST(ScriptPlayer, AGameEndingWithCommandsLeftNamesTheLineItEndedAt)
{
    test::HeadlessEngine engine(64, 64);
    engine.runNewScene();
    engine.runtime().scheduler().scheduleOnce(
        &engine, "end", [&](float) { engine.runner().end(); }, 0.25f);
    std::string out = engine.writableDir() + "/out", error;
    EXPECT_FALSE(
        playScript(engine.host(), script("# ends at 0.25 s\nwait 1\nshot first.png\ndump later.json\n"), out, &error));
    EXPECT_EQ(error, "line 2: the game ended here with 2 commands left (from line 3)");
    EXPECT_FALSE(std::filesystem::exists(out + "/first.png"));
}

TEST(ScriptPlayer, AGameEndingAfterTheLastCommandIsANormalEnd)
{
    test::HeadlessEngine engine(64, 64);
    engine.runNewScene();
    std::string out = engine.writableDir() + "/out", error;
    std::vector<std::string> written;
    EXPECT_TRUE(playScript(engine.host(), script("shot first.png\nwait 0.1\n"), out, &error, &written)) << error;
    engine.runner().end();
    engine.step();
    // With no commands to run, even a game that has already ended counts as played to its end.
    EXPECT_TRUE(playScript(engine.host(), {}, out, &error)) << error;
    EXPECT_EQ(written.size(), 1u);
}

TEST(ScriptPlayer, AShotOrDumpThatCannotBeWrittenIsAnErrorNamingItsLine)
{
    test::HeadlessEngine engine(64, 64);
    engine.runNewScene();
    std::string out = engine.writableDir() + "/out";
    // A folder where the file would go, and a full disk.
    std::filesystem::create_directories(out + "/taken.png");
    // On Linux /dev/full can be opened but refuses each write for lack of space, so these two rows
    // fail while writing, unlike the folder above.
    std::filesystem::create_symlink("/dev/full", out + "/full.png");
    std::filesystem::create_symlink("/dev/full", out + "/full.json");
    for (const char* line : {"shot taken.png", "shot full.png", "dump full.json"}) {
        std::string error;
        EXPECT_FALSE(playScript(engine.host(), script(std::string("wait 0.1\n") + line + "\n"), out, &error)) << line;
        EXPECT_EQ(error.rfind("line 2: cannot write", 0), 0u) << line << " gave: " << error;
    }
}
