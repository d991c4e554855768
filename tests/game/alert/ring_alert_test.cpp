// The alert overlay on the title screen: the exit question on the Back key, the pop-in and the
// pause, the resume handshake, exit, presses during the pop-in, and the variants by AlertIndex.
#include "app/game_state.h"
#include "engine/input/key_code.h"
#include "engine/runner/scene_runner.h"
#include "scenes/alert/ring_alert.h"
#include "tests/game/game_test.h"

namespace game_test {
namespace {

using engine::Json;
using engine::KeyCode;

// Runs each test once per screen size, starting from a title screen that has settled. State is
// read from the dumped node tree and the event log, so these helpers take a fresh dump on each
// call.
class RingAlertTest : public GameTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        launch(GetParam().width, GetParam().height);
        host().wait(2.0); // the title's buttons have landed
    }
    const ScreenSize& size() const { return GetParam(); }

    Json splashNode()
    {
        // With no Splash on screen this gives an empty object, so callers can index it without
        // checking for a missing front element.
        std::vector<Json> n = nodesOfClass("Splash");
        return n.empty() ? Json::object() : n.front();
    }
    bool splashTouchesOn() { return splashNode()["enabled"].get<bool>(); }
    bool splashMenuOn()
    {
        // The named copy keeps the tree alive through the loop; iterating over a child of the
        // temporary itself would leave the range pointing into a destroyed object.
        Json splash = splashNode();
        for (const Json& c : splash["children"])
            if (c["type"] == "Menu") return c["enabled"].get<bool>();
        return false;
    }
    size_t alerts() { return nodesOfClass("RingAlert").size(); }
    // Pass a count("runner") taken earlier to get just the operations logged since then.
    std::vector<std::string> runnerOps(size_t from) { return ops("runner", from); }
};

TEST_P(RingAlertTest, BackOnTheTitleAsksTheExitQuestionOverTheLockedScreen)
{
    const ScreenSize& s = size();
    // Launching may already have played clicks, so the test compares against this count and not
    // against zero.
    size_t clicks = soundsOf("click.mp3").size();
    host().keyRelease(KeyCode::Back);
    EXPECT_EQ(soundsOf("click.mp3").size(), clicks + 1);
    EXPECT_EQ(AlertIndex, kExitQuestion);
    EXPECT_FALSE(splashTouchesOn());
    EXPECT_FALSE(splashMenuOn());

    std::vector<Json> overlay;
    Json splash = splashNode();
    for (const Json& c : splash["children"])
        if (c["class"] == "RingAlert") overlay.push_back(c);
    ASSERT_EQ(overlay.size(), 1u);
    EXPECT_EQ(overlay[0]["z"], 55);

    Json dimmer = nodeShowing("black_screen.png");
    // (384, 512) is the middle of a 768 by 1024 layout, which at() maps to the screen size under
    // test.
    expectNear(positionOf(dimmer), s.at(384, 512));
    // The dimmer stretches by a separate factor on each axis to cover the screen, while the box
    // below uses the one factor sa() for its scale and so keeps its shape.
    EXPECT_FLOAT_EQ(dimmer["scaleX"].get<float>(), s.sx());
    EXPECT_FLOAT_EQ(dimmer["scaleY"].get<float>(), s.sy());
    EXPECT_EQ(dimmer["opacity"], 145);

    Json box = nodeShowing("box2.png");
    expectNear(positionOf(box), s.at(384, 512));
    EXPECT_NEAR(box["scaleX"].get<float>(), 0.9f * s.sa(), 0.02f * s.sa()); // one frame into the pop-in
    ASSERT_EQ(box["children"].size(), 1u);
    const Json& menu = box["children"][0];
    EXPECT_EQ(menu["type"], "Menu");
    ASSERT_EQ(menu["children"].size(), 2u);
    EXPECT_EQ(menu["children"][0]["picture"], "not_now_button.png");
    // Button positions are the same numbers at every screen size: they are relative to the box,
    // whose own scale carries them along.
    expectNear(positionOf(menu["children"][0]), {280, 65});
    EXPECT_EQ(menu["children"][1]["picture"], "exit_button.png");
    expectNear(positionOf(menu["children"][1]), {110, 65});
}

TEST_P(RingAlertTest, PopsInWithTheMeanScaleThenPausesTheRunner)
{
    const ScreenSize& s = size();
    size_t runner = count("runner");
    host().keyRelease(KeyCode::Back);
    // The pop-in overshoots: 1.1 times the final scale at 0.2 s, then back to 1.0 by 0.4 s. Six
    // more frames make 0.3 s, when the runner must still be going, and another ten make about 0.47
    // s, when it must have paused.
    host().runFrames(12); // 0.2 s of pop-in
    EXPECT_NEAR(nodeShowing("box2.png")["scaleX"].get<float>(), 1.1f * s.sa(), 1e-3f);
    host().runFrames(6);
    EXPECT_FALSE(engine().runner().isPaused());
    host().runFrames(10); // past 0.4 s
    EXPECT_NEAR(nodeShowing("box2.png")["scaleX"].get<float>(), s.sa(), 1e-3f);
    EXPECT_TRUE(engine().runner().isPaused());
    // The exact list also rules out a second pause or an early resume.
    EXPECT_EQ(runnerOps(runner), (std::vector<std::string>{"pause"}));
    // Paused: the title's animations and the poll stand still.
    float rotation = nodeShowing("play.png")["rotation"].get<float>();
    host().wait(2.0);
    EXPECT_FLOAT_EQ(nodeShowing("play.png")["rotation"].get<float>(), rotation);
    EXPECT_FALSE(splashTouchesOn());
}

TEST_P(RingAlertTest, NotNowGivesTheControlsBackWithinHalfASecond)
{
    host().keyRelease(KeyCode::Back);
    // Half a second outlasts the 0.4 s pop-in, so the press below meets a runner that is already
    // paused.
    host().wait(0.5);
    ASSERT_TRUE(engine().runner().isPaused());
    // Counted after the pause, so the list checked below holds what the button did and nothing
    // earlier.
    size_t runner = count("runner");
    size_t clicks = soundsOf("click.mp3").size();
    tapPicture("not_now_button.png");
    // The handshake has two steps. The button leaves kRingResumed in RingIndex and removes the
    // overlay; within the next half second the value returns to 0 and the title's touches and menu
    // are on again. It has to be read before that wait.
    EXPECT_EQ(RingIndex, kRingResumed);
    EXPECT_EQ(soundsOf("click.mp3").size(), clicks + 1);
    EXPECT_EQ(runnerOps(runner), (std::vector<std::string>{"resume"}));
    EXPECT_FALSE(engine().runner().isPaused());
    EXPECT_EQ(alerts(), 0u);

    host().wait(0.5);
    EXPECT_EQ(RingIndex, 0);
    EXPECT_TRUE(splashTouchesOn());
    EXPECT_TRUE(splashMenuOn());
    host().keyRelease(KeyCode::Back);
    EXPECT_EQ(alerts(), 1u) << "the Back key asks again";
}

TEST_P(RingAlertTest, ExitEndsTheGameWithoutResumingTheRunner)
{
    host().keyRelease(KeyCode::Back);
    host().wait(0.5);
    ASSERT_TRUE(engine().runner().isPaused());
    size_t runner = count("runner");
    tapPicture("exit_button.png");
    // A lone "end" shows that the paused runner was not resumed on the way out. RingIndex stays 0,
    // so no resume is signalled to the title either.
    EXPECT_EQ(runnerOps(runner), (std::vector<std::string>{"end"}));
    EXPECT_TRUE(engine().runner().hasEnded());
    EXPECT_TRUE(host().finished());
    EXPECT_EQ(alerts(), 0u);
    EXPECT_EQ(RingIndex, 0);
}

TEST_P(RingAlertTest, BackWhileTheOverlayIsUpOnlyClicks)
{
    host().keyRelease(KeyCode::Back);
    host().wait(0.5);
    // The whole event log is measured, not just sounds, so one new entry proves that the second
    // press logged the click and nothing else.
    size_t before = engine().runtime().events().events().size();
    host().keyRelease(KeyCode::Back);
    const std::vector<Json>& all = engine().runtime().events().events();
    ASSERT_EQ(all.size(), before + 1);
    EXPECT_EQ(all.back()["event"], "sound");
    EXPECT_EQ(all.back()["file"], "click.mp3");
    EXPECT_EQ(alerts(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RingAlertTest, kSizes, sizeName);

// A press during the 0.4 s pop-in: the overlay goes before it can pause the runner.
struct EarlyPress {
    const char* name;
    const char* button;
    // The exact runner operations expected from the Back key onwards; a "pause" among them would
    // mean the removed overlay still acted.
    std::vector<std::string> runnerOps;
    // True where the title must be usable again afterwards; Exit ends the game, so its row leaves
    // this unchecked.
    bool controlsBack;
};

class RingAlertEarlyPressTest : public GameTest, public ::testing::WithParamInterface<EarlyPress> {};

TEST_P(RingAlertEarlyPressTest, RemovesTheOverlayBeforeThePause)
{
    const EarlyPress& c = GetParam();
    launch();
    host().wait(2.0);
    size_t runner = count("runner");
    host().keyRelease(KeyCode::Back);
    // Five frames are about 0.08 s, well inside the 0.4 s pop-in.
    host().runFrames(5);
    tapPicture(c.button);
    EXPECT_TRUE(nodesOfClass("RingAlert").empty());
    // Waits past the moment when the pop-in would have ended, so a pause left pending by the
    // removed overlay would show up in the list. Not Now still logs its "resume", although no
    // pause came before it.
    host().wait(1.0);
    EXPECT_EQ(ops("runner", runner), c.runnerOps);
    EXPECT_FALSE(engine().runner().isPaused());
    if (c.controlsBack) {
        EXPECT_EQ(RingIndex, 0);
        EXPECT_TRUE(nodesOfClass("Splash").front()["enabled"].get<bool>());
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, RingAlertEarlyPressTest,
                         ::testing::Values(EarlyPress{"NotNow", "not_now_button.png", {"resume"}, true},
                                           EarlyPress{"Exit", "exit_button.png", {"end"}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// What the overlay builds for each AlertIndex, opened over a title screen locked as a screen does.
struct Variant {
    const char* name;
    // May be a value with no variant of its own, such as 0 or 7, to exercise the fallback.
    int alertIndex;
    const char* box;
    const char* cancel;
    engine::Vec2 cancelAt;
    const char* confirm;
    engine::Vec2 confirmAt;
};

class RingAlertVariantTest : public GameTest, public ::testing::WithParamInterface<Variant> {
protected:
    // Opens the overlay without the Back key, so the test can choose any index. The title's
    // touches and menus are switched off by hand first, which gives the cancel button something to
    // restore.
    void openOverlay(int alertIndex)
    {
        ScreenLayer* title = screen();
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_NE(title, nullptr);
        title->TouchStatus(false);
        for (const auto& c : title->children())
            if (auto* menu = dynamic_cast<engine::Menu*>(c.get())) menu->setEnabled(false);
        // Set before the overlay is created, because the index decides which box and buttons it
        // builds.
        AlertIndex = alertIndex;
        title->addChild(RingAlert::create(), 55);
    }
};

TEST_P(RingAlertVariantTest, BuildsTheBoxAndButtonsAndTheCancelButtonLeadsBack)
{
    const Variant& v = GetParam();
    launch();
    host().wait(2.0);
    openOverlay(v.alertIndex);
    host().wait(0.5);
    Json box = nodeShowing(v.box);
    ASSERT_EQ(box["children"].size(), 1u);
    // The box's one child is the menu, whose items come in a fixed order: cancel first, then
    // confirm.
    const Json& items = box["children"][0]["children"];
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]["picture"], v.cancel);
    expectNear(positionOf(items[0]), v.cancelAt);
    EXPECT_EQ(items[1]["picture"], v.confirm);
    expectNear(positionOf(items[1]), v.confirmAt);

    tapPicture(v.cancel);
    host().wait(0.5);
    EXPECT_EQ(RingIndex, 0);
    EXPECT_TRUE(nodesOfClass("Splash").front()["enabled"].get<bool>());
    EXPECT_TRUE(nodesOfClass("RingAlert").empty());
}

INSTANTIATE_TEST_SUITE_P(
    AlertIndex, RingAlertVariantTest,
    ::testing::Values(
        Variant{"HomeQuestion", 1, "bg4.png", "no_button.png", {285, 70}, "yes_button.png", {105, 70}},
        Variant{"ExitQuestion", 2, "box2.png", "not_now_button.png", {280, 65}, "exit_button.png", {110, 65}},
        // Anything else falls back to the home question, which has a way back.
        Variant{"UnsetFallsBackToHome", 0, "bg4.png", "no_button.png", {285, 70}, "yes_button.png", {105, 70}},
        Variant{"UnknownFallsBackToHome", 7, "bg4.png", "no_button.png", {285, 70}, "yes_button.png", {105, 70}}),
    [](const auto& info) { return std::string(info.param.name); });

// Borrows openOverlay() for a test outside the variant table. It runs through TEST_F, so there is
// no parameter and GetParam() must not be called here.
class RingAlertHomeTest : public RingAlertVariantTest {};

TEST_F(RingAlertHomeTest, YesResumesThenGoesToTheTitleAtOnce)
{
    launch();
    host().wait(2.0);
    openOverlay(kHomeQuestion);
    host().wait(0.5);
    ASSERT_TRUE(engine().runner().isPaused());
    // Both counts are taken after the pause and before the tap, so each list below holds just what
    // the Yes button caused.
    size_t runner = count("runner"), scenes = count("scene");
    tapPicture("yes_button.png");
    std::vector<Json> ops = events("runner", runner);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0]["op"], "resume");
    std::vector<Json> switches = events("scene", scenes);
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches[0]["class"], "Splash");
    // The switch is requested during the tap itself and without a transition; the frame run
    // afterwards is enough for the overlay to be gone.
    EXPECT_EQ(switches[0]["transition"], "none");
    host().runFrames(1);
    EXPECT_FALSE(engine().runner().isPaused());
    EXPECT_TRUE(nodesOfClass("RingAlert").empty());
    EXPECT_EQ(RingIndex, 0);
}

} // namespace
} // namespace game_test
