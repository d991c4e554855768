// Scene navigation: each operation's screen, slide edge and duration; the title at once after
// dropping unused textures; a screen whose files are not in yet waits for them.
#include "app/screen_arrival.h"
#include "app/screen_manager.h"
#include "engine/render/texture_cache.h"
#include "tests/game/game_test.h"

namespace game_test {
namespace {

using engine::Json;

// Calls the navigation functions directly and compares the logged scene switch with what the dump
// shows afterwards. A table of moves feeds one parameterised test; two further tests cover the
// texture cache and the wait for a screen's files. That wait is steered by a check installed
// through setScreenArrivalCheck, which is shared by the whole process and has to be cleared again.
struct Move {
    const char* name;
    void (*go)();
    const char* screen;
    const char* transition;
    float duration;
};

class ScreenManagerTest : public GameTest, public ::testing::WithParamInterface<Move> {};

TEST_P(ScreenManagerTest, BuildsTheScreenAndShowsItAsItsMoveSays)
{
    const Move& m = GetParam();
    launch();
    host().runFrames(1);
    size_t before = count("scene");
    m.go();
    // The switch is logged during the call itself; no frame has run yet.
    std::vector<Json> switches = events("scene", before);
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches[0]["op"], "replace");
    EXPECT_EQ(switches[0]["class"], m.screen);
    EXPECT_EQ(switches[0]["transition"], m.transition);
    EXPECT_FLOAT_EQ(switches[0]["duration"].get<float>(), m.duration);
    host().runFrames(1);
    // A duration of 0 means the screen is replaced with no slide, so the dump has no transition to
    // look at.
    if (m.duration > 0) {
        EXPECT_EQ(dump()["transition"]["from"], std::string(m.transition) == "moveInLeft" ? "left" : "right");
        host().wait(m.duration);
    }
    EXPECT_EQ(screenClass(), m.screen);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, ScreenManagerTest,
    ::testing::Values(Move{"Splash", &ScreenManager::onSplash, "Splash", "none", 0},
                      Move{"LevelSelect", &ScreenManager::onLevelSelect, "LevelSelect", "moveInLeft", 0.5f},
                      Move{"SpaR", &ScreenManager::onSpaR, "Spa", "moveInRight", 0.3f},
                      Move{"Spa", &ScreenManager::onSpa, "Spa", "moveInLeft", 0.3f},
                      Move{"MakeupR", &ScreenManager::onMakeupR, "Makeup", "moveInRight", 0.3f},
                      Move{"Makeup", &ScreenManager::onMakeup, "Makeup", "moveInLeft", 0.3f},
                      Move{"DressupR", &ScreenManager::onDressupR, "Dressup", "moveInRight", 0.3f},
                      Move{"LastScreenR", &ScreenManager::onLastScreenR, "LastScreen", "moveInRight", 0.3f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameTest, TheTitleDropsTexturesNoNodeHoldsFirst)
{
    launch();
    host().runFrames(1);
    engine::TextureCache& cache = engine().runtime().textures();
    EXPECT_TRUE(cache.load("bg4.png")); // loaded, held by nothing
    ASSERT_TRUE(cache.contains("bg4.png"));
    // Textures are dropped within this call: the cache is checked before another frame runs.
    ScreenManager::onSplash();
    EXPECT_FALSE(cache.contains("bg4.png"));
    EXPECT_TRUE(cache.contains("welcome_bg.png")) << "the old and new title hold theirs";
}

// Whether the makeup screen's files are in, for the arrival check below.
bool makeupIn = false;

TEST_F(GameTest, AScreenWhoseFilesAreNotInOpensWhenTheyAreAndAnotherWayTakenReplacesTheWait)
{
    launch();
    host().runFrames(1);
    makeupIn = false;
    // The lambda captures nothing and reads the file-level flag, so changing makeupIn changes its
    // answer without installing it again.
    setScreenArrivalCheck([](ScreenId id) { return id != ScreenId::Makeup || makeupIn; });
    ScreenManager::onMakeupR();
    // 30 frames are 0.5 s, longer than the 0.3 s slide, so a makeup screen that had not waited
    // would be showing by now.
    host().runFrames(30);
    EXPECT_EQ(screenClass(), "Splash") << "the title stays while the makeup screen's files come";
    makeupIn = true;
    host().runFrames(2);
    host().wait(0.3f);
    EXPECT_EQ(screenClass(), "Makeup") << "it opens once they are in, with no second press";

    makeupIn = false;
    ScreenManager::onSplash();
    host().runFrames(2);
    ScreenManager::onMakeupR();
    host().runFrames(2);
    // Asked for while the makeup screen is still waiting. The 0.6 s that follow cover this
    // screen's 0.5 s slide.
    ScreenManager::onLevelSelect();
    host().wait(0.6f);
    EXPECT_EQ(screenClass(), "LevelSelect");
    makeupIn = true;
    // Time enough for a forgotten wait to open the makeup screen after all.
    host().runFrames(30);
    EXPECT_EQ(screenClass(), "LevelSelect") << "the way taken later replaced the wait";
    // Left in place, the check would go on deciding for tests that run later in the same process.
    setScreenArrivalCheck(nullptr);
}

} // namespace
} // namespace game_test
