// Start-up and lifecycle: the start hook, the first-run settings, later launches and the
// foreground hook's music rules.
#include "engine/render/gl.h"
#include "game/game_app.h"
#include "game/start_hook.h"
#include "engine/audio/audio_engine.h"
#include "engine/runner/scene_runner.h"
#include "engine/storage/settings_store.h"
#include "tests/game/game_test.h"

#include <filesystem>

namespace game_test {
namespace {

using engine::Json;

// Adds nothing to GameTest but a suite name for the first-launch test.
class GameAppTest : public GameTest {};

TEST_F(GameAppTest, FirstLaunchWritesSoundThenFirstTimeAndShowsTheTitle)
{
    launch();
    // Taken before the test runs a frame of its own; both the number of writes and their order are
    // held to.
    std::vector<Json> writes = events("settings");
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0]["key"], "isSound");
    EXPECT_EQ(writes[0]["value"], true);
    EXPECT_EQ(writes[1]["key"], "isFirstTime");
    EXPECT_EQ(writes[1]["value"], true);

    std::vector<Json> scenes = events("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]["op"], "run");
    EXPECT_EQ(scenes[0]["class"], "Splash");
    host().runFrames(1);
    EXPECT_EQ(screenClass(), "Splash");

    std::vector<Json> music = events("music");
    ASSERT_FALSE(music.empty());
    // Only the last music event is looked at, so others logged before it during start-up do not
    // matter.
    EXPECT_EQ(music.back()["op"], "play");
    EXPECT_EQ(music.back()["file"], "mainmusic.wav");
    EXPECT_EQ(music.back()["loop"], true);
    EXPECT_FALSE(engine().runner().isDisplayingStats());
    EXPECT_DOUBLE_EQ(engine().runner().animationInterval(), 1.0 / 60.0);
}

// Finds the button by the start of its picture's name, so it is found whichever music picture it
// shows. With no such button the result is an empty object, on which value("picture", "") gives ""
// and a comparison fails cleanly.
Json soundButton(engine::headless::HeadlessHost& host)
{
    for (const Json& n : flatten(host.dump()["scene"]))
        if (n["type"] == "ImageButton" && n.value("picture", "").starts_with("music_")) return n;
    return Json::object();
}

TEST(LaterLaunchTest, SoundTurnedOffStaysOffAndTheSoundButtonShowsMusicOff)
{
    // Both launches come from one sequence: the second has to find the setting that the first one
    // stored.
    LaunchSequence launches;
    {
        engine::headless::HeadlessHost& first = launches.launch();
        first.wait(2.5); // the sound button has dropped in
        first.tap(boxCentre(soundButton(first)));
        // The fallback is true, so a key that was never written fails here; only a stored false
        // passes.
        EXPECT_FALSE(first.runtime().settings().getBool("isSound", true));
    }
    engine::headless::HeadlessHost& later = launches.launch();
    engine::EventLog& log = later.runtime().events();
    EXPECT_TRUE(log.eventsNamed("settings").empty()) << "the first-run step ran again";
    EXPECT_FALSE(later.runtime().settings().getBool("isSound", true));
    // The log is read from the start of this launch, so music that was started and then stopped
    // would fail too, which the check on the playing state alone would miss.
    for (const Json& m : log.eventsNamed("music")) EXPECT_NE(m["op"], "play");
    EXPECT_FALSE(later.runtime().audio().isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(later.runtime().audio().effectsVolume(), 0.0f);
    later.wait(2.5);
    EXPECT_EQ(soundButton(later).value("picture", ""), "music_off.png");
}

struct ForegroundCase {
    const char* name;
    bool isSound;
    bool backgroundFirst; // the background hook paused the music before
    // The music operations logged during the foreground call alone, complete and in order.
    std::vector<std::string> musicOps;
    // True expects exactly one effectsVolume event, with value 1; false expects no such event, not
    // one with value 0.
    bool effectsVolumeOne;
    bool playingAfter;
};

class ForegroundTest : public GameTest, public ::testing::WithParamInterface<ForegroundCase> {};

TEST_P(ForegroundTest, MusicFollowsTheSoundSettingAndWhatTheAudioEngineReports)
{
    const ForegroundCase& c = GetParam();
    launch();
    host().runFrames(1);
    // Written straight to the store once launch has started the music, so with false the music is
    // still playing until a hook acts on the setting.
    engine().runtime().settings().setBool("isSound", c.isSound);
    if (c.backgroundFirst) {
        // The counts mark places in the log: events(name, from) then gives only what was logged
        // after them.
        size_t runnerBefore = count("runner"), musicBefore = count("music");
        host().background();
        std::vector<Json> runner = events("runner", runnerBefore);
        ASSERT_EQ(runner.size(), 1u);
        EXPECT_EQ(runner[0]["op"], "stopAnimation");
        std::vector<Json> music = events("music", musicBefore);
        ASSERT_EQ(music.size(), 1u);
        EXPECT_EQ(music[0]["op"], "pause");
    }
    // Counted again after the background call, so its pause is left out. In
    // SoundOffAfterBackgroundStaysPaused the log gains two pauses, one from each hook, and
    // musicOps holds only the second.
    size_t musicBefore = count("music"), volumeBefore = count("effectsVolume"), runnerBefore = count("runner");
    host().foreground();

    std::vector<Json> runner = events("runner", runnerBefore);
    ASSERT_FALSE(runner.empty());
    // Only the first runner event is fixed; more may follow it.
    EXPECT_EQ(runner[0]["op"], "startAnimation");
    EXPECT_EQ(ops("music", musicBefore), c.musicOps);
    for (const Json& m : events("music", musicBefore))
        if (m["op"] == "play") {
            EXPECT_EQ(m["file"], "mainmusic.wav");
            EXPECT_EQ(m["loop"], true);
        }
    std::vector<Json> volumes = events("effectsVolume", volumeBefore);
    if (c.effectsVolumeOne) {
        ASSERT_EQ(volumes.size(), 1u);
        EXPECT_FLOAT_EQ(volumes[0]["value"].get<float>(), 1.0f);
    } else {
        EXPECT_TRUE(volumes.empty());
    }
    EXPECT_EQ(engine().runtime().audio().isBackgroundMusicPlaying(), c.playingAfter);
}

// The four pairings of isSound and backgroundFirst. The expected operation follows isSound alone:
// resume is logged even when nothing had paused the music, and pause even when it was paused
// already.
INSTANTIATE_TEST_SUITE_P(
    Cases, ForegroundTest,
    ::testing::Values(ForegroundCase{"SoundOnAfterBackgroundResumesWhereItPaused", true, true, {"resume"}, true, true},
                      ForegroundCase{"SoundOnWhilePlayingResumes", true, false, {"resume"}, true, true},
                      ForegroundCase{"SoundOffWhilePlayingPauses", false, false, {"pause"}, false, false},
                      ForegroundCase{"SoundOffAfterBackgroundStaysPaused", false, true, {"pause"}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StartHookTest, WritesItsNameToTheLogAndRegistersTheOneGameApp)
{
    resetGameState();
    // The engine is up before the hook is called, and without an application, so the hook's line
    // lands in this engine's log and is the last one there.
    engine::test::HeadlessEngine e(768, 1024, GLIMMERLY_ASSET_DIR);
    std::unique_ptr<engine::Application> app = glimmerlyStartHook();
    std::vector<Json> logs = e.events("log");
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(logs.back()["tag"], "main");
    EXPECT_EQ(logs.back()["text"], "glimmerlyStartHook");
    EXPECT_EQ(engine::Application::instance(), app.get());
    EXPECT_NE(dynamic_cast<GameApp*>(app.get()), nullptr);
}

// What the game draws on has the colour, depth and stencil bits it asks for, whatever an earlier
// application asked.
TEST(GameAppGLTest, TheSurfaceHasTheBitsTheGameAsksFor)
{
    // Each of the six values differs from the one expected below (5 against 8 for red, 0 against
    // 24 for depth), so any left in force would show. It has to come before the hook and the
    // engine, as the surface is made after both.
    engine::Application::setGLContextAttrs(engine::GLContextAttrs{5, 6, 5, 0, 0, 0});
    resetGameState();
    std::unique_ptr<engine::Application> app = glimmerlyStartHook();
    engine::test::HeadlessEngine e(768, 1024, GLIMMERLY_ASSET_DIR, app.get());
    // The bit queries answer for the framebuffer bound at the time, so the platform's own is bound
    // first.
    glBindFramebuffer(GL_FRAMEBUFFER, e.host().platform().framebuffer());
    auto bits = [](GLenum what) {
        // A query that fails leaves the variable as it was, and -1 matches none of the expected
        // sizes.
        GLint v = -1;
        glGetIntegerv(what, &v);
        return int(v);
    };
    EXPECT_EQ((std::vector<int>{bits(GL_RED_BITS), bits(GL_GREEN_BITS), bits(GL_BLUE_BITS), bits(GL_ALPHA_BITS),
                                bits(GL_DEPTH_BITS), bits(GL_STENCIL_BITS)}),
              (std::vector<int>{8, 8, 8, 8, 24, 8}));
}

TEST(GameAppGLTest, MakesTheViewMyGameOnlyWhenThereIsNone)
{
    for (bool hadView : {false, true}) {
        resetGameState();
        engine::test::HeadlessEngine e(768, 1024, GLIMMERLY_ASSET_DIR);
        // The engine starts with a view, so the case without one has to take it away before the
        // application launches.
        if (!hadView) e.runner().setGLView(nullptr);
        // A copy of the name, taken before launch, to show afterwards that a view already there
        // kept its own.
        std::string before = hadView ? e.runner().glView()->name : "";
        // Built and launched by hand, since the view must be set up between the engine's start and
        // the application's launch.
        GameApp app;
        EXPECT_TRUE(app.applicationDidFinishLaunching());
        ASSERT_NE(e.runner().glView(), nullptr);
        EXPECT_EQ(e.runner().glView()->name, hadView ? before : std::string("My Game"));
    }
}

} // namespace
} // namespace game_test
