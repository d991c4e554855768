// The common controls on the title and girl selection screens: the settings drop-down's moves and
// locks, the sound toggle with its stored setting, and the store button.
#include "app/game_state.h"
#include "engine/audio/audio_engine.h"
#include "engine/storage/settings_store.h"
#include "tests/game/game_test.h"

namespace game_test {
namespace {

using engine::Json;

// Drives the three controls through simulated taps and reads the outcome from dumped nodes, the
// event log, the audio engine and the stored settings. SetUp launches the game and brings up the
// screen a parameter names; the store test does this in its own body, because the host methods
// must be registered first. Counts of sounds and events are taken before a press and compared
// afterwards, so whatever was logged earlier does not matter. Time moves in frames of 1/60 s,
// which lets the tests look inside a move as well as at its end.
class DropDownTest : public GameTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        launch(GetParam().width, GetParam().height);
        goToLevelSelect();
    }
    // Takes x in design units and leaves the scaling to the screen size. The sound button is found
    // by its "on" picture, so this works while sound is on.
    void expectButtons(float homeX, float soundX, bool enabled)
    {
        const ScreenSize& s = GetParam();
        expectNear(positionOf(nodeShowing("home.png")), s.at(homeX, 850), 0.05f);
        expectNear(positionOf(nodeShowing("music_on.png")), s.at(soundX, 850), 0.05f);
        for (const char* p : {"home.png", "music_on.png", "menu.png"})
            EXPECT_EQ(nodeShowing(p)["enabled"], enabled) << p;
    }
};

TEST_P(DropDownTest, OpensAndClosesInHalfASecondAndIgnoresTapsWhileMoving)
{
    // Girl selection: home to (178, 850), sound to (288, 850) in 0.5 s; back to (68, 850) in
    // 0.5 s; the buttons answer again 0.5 s after each press.
    struct Phase {
        const char* name;
        float fromHome, fromSound, toHome, toSound;
        bool openAfter;
    };
    // The order matters: closing starts from the open drop-down that the first phase leaves
    // behind.
    for (const Phase& p : {Phase{"opening", 68, 68, 178, 288, true}, Phase{"closing", 178, 288, 68, 68, false}}) {
        SCOPED_TRACE(p.name);
        size_t clicks = soundsOf("click.mp3").size();
        tapPicture("menu.png");
        EXPECT_EQ(soundsOf("click.mp3").size(), clicks + 1);
        EXPECT_EQ(screen()->isDropDownOpen(), p.openAfter) << "the flag changes at the press";
        expectButtons(p.fromHome, p.fromSound, false);

        host().runFrames(15); // 0.25 s after the press: half way
        // The midpoint check holds the move to an even speed: when opening, home must be at (68 +
        // 178) / 2 = 123 and sound at (68 + 288) / 2 = 178.
        expectButtons((p.fromHome + p.toHome) / 2, (p.fromSound + p.toSound) / 2, false);
        tapPicture("menu.png"); // during the move (two frames): nothing
        EXPECT_EQ(soundsOf("click.mp3").size(), clicks + 1);
        EXPECT_EQ(screen()->isDropDownOpen(), p.openAfter);

        // The ignored tap's two frames count too: 15 + 2 + 10 = 27 frames, or 0.45 s. Six more
        // make 33, just past the 30 frames of the lock.
        host().runFrames(10); // 0.45 s: still locked
        for (const char* b : {"home.png", "music_on.png", "menu.png"}) EXPECT_EQ(nodeShowing(b)["enabled"], false) << b;
        host().runFrames(6); // 0.55 s: answers again
        expectButtons(p.toHome, p.toSound, true);
    }
}

TEST_P(DropDownTest, BackKeyWhileTheDropDownMovesStillLeaves)
{
    tapPicture("menu.png");
    // Five frames fall well within the half-second move, so the buttons are still locked when the
    // key arrives; the key must not depend on them.
    host().runFrames(5);
    size_t scenes = count("scene");
    host().keyRelease(engine::KeyCode::Back);
    std::vector<Json> switches = events("scene", scenes);
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches[0]["class"], "Splash");
}

INSTANTIATE_TEST_SUITE_P(Sizes, DropDownTest, kSizes, sizeName);

// The sound button on a screen: how to reach it and what turning sound on does to the music.
struct SoundScreen {
    const char* name;
    bool levelSelect;
};

class SoundToggleTest : public GameTest, public ::testing::WithParamInterface<SoundScreen> {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        launch();
        // With the drop-down closed, home and sound lie on the same point, so it has to be opened
        // before a tap can single out the sound button.
        if (GetParam().levelSelect) {
            goToLevelSelect();
            tapPicture("menu.png");
        }
        host().wait(2.0);
    }
    // The one sound button, whichever picture it shows.
    Json soundButton()
    {
        // The prefix matches both music_on.png and music_off.png, so the same lookup serves before
        // and after a toggle.
        std::vector<Json> b = nodesWhere([](const Json& n) { return n.value("picture", "").starts_with("music_"); });
        EXPECT_EQ(b.size(), 1u);
        // A failed EXPECT does not end the function, and front() on an empty vector is undefined,
        // hence the empty object.
        return b.empty() ? Json::object() : b.front();
    }
    void tapSound() { host().tap(boxCentre(soundButton())); }
};

TEST_P(SoundToggleTest, OffPausesAndMutesThenOnStartsTheMusicAgain)
{
    engine::AudioEngine& audio = engine().runtime().audio();
    engine::SettingsStore& settings = engine().runtime().settings();
    // Without music playing at the start, the pause expected below would prove nothing.
    ASSERT_TRUE(audio.isBackgroundMusicPlaying());

    size_t music = count("music"), clicks = soundsOf("click.mp3").size();
    tapSound();
    EXPECT_EQ(soundsOf("click.mp3").size(), clicks + 1);
    std::vector<Json> ops = events("music", music);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0]["op"], "pause");
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.0f);
    EXPECT_EQ(soundButton()["picture"], "music_off.png");
    // The fallback is the opposite of the expected value, so a setting that was never stored fails
    // the check. The check after the second tap does the same with false.
    EXPECT_FALSE(settings.getBool("isSound", true));

    // Counting afresh leaves the pause out, so the one event found next belongs to the second tap.
    // It has to be a new looping play of the file.
    music = count("music");
    tapSound();
    EXPECT_EQ(soundsOf("click.mp3").size(), clicks + 2) << "requested even while muted";
    ops = events("music", music);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0]["op"], "play");
    EXPECT_EQ(ops[0]["file"], "mainmusic.wav");
    EXPECT_EQ(ops[0]["loop"], true);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 1.0f);
    EXPECT_EQ(soundButton()["picture"], "music_on.png");
    EXPECT_TRUE(settings.getBool("isSound", false));
}

INSTANTIATE_TEST_SUITE_P(Screens, SoundToggleTest,
                         ::testing::Values(SoundScreen{"Title", false}, SoundScreen{"GirlSelection", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameTest, GirlSelectionBuiltWithSoundOffShowsMusicOff)
{
    launch();
    host().wait(2.0);
    // Sound is turned off on the title, so the next screen has to take its picture from the
    // current state when it is built; its own button is never pressed.
    host().tap(boxCentre(nodeShowing("music_on.png")));
    goToLevelSelect();
    EXPECT_EQ(nodeShowing("music_off.png")["type"], "ImageButton");
    EXPECT_FALSE(engine().runtime().audio().isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(engine().runtime().audio().effectsVolume(), 0.0f);
}

struct StoreCase {
    const char* name;
    bool levelSelect;
    // When false, the request must still be logged, with "found" false, and the test goes on to
    // check that the screen survives.
    bool hostHasMethods;
};

class StoreButtonTest : public GameTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(StoreButtonTest, ClicksAndHandsTheStoreLinkToTheHostAsOneString)
{
    const StoreCase& c = GetParam();
    launch();
    if (c.hostHasMethods) registerHostMethods();
    if (c.levelSelect) goToLevelSelect();
    host().wait(2.0);
    // Two records are followed: "host" events show what the game asked for, hostCalls what the
    // registered methods received.
    size_t clicks = soundsOf("click.mp3").size(), calls = count("host"), seen = hostCalls.size();
    std::string before = screenClass();
    tapPicture("store.png");
    EXPECT_EQ(soundsOf("click.mp3").size(), clicks + 1);
    std::vector<Json> requests = events("host", calls);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["class"], AppActivityClassName);
    EXPECT_EQ(requests[0]["method"], "showMoreApps");
    // In JNI notation this is a method that takes one String and returns nothing.
    EXPECT_EQ(requests[0]["signature"], "(Ljava/lang/String;)V");
    EXPECT_EQ(requests[0]["found"], c.hostHasMethods);
    if (c.hostHasMethods) {
        ASSERT_EQ(hostCalls.size(), seen + 1);
        EXPECT_EQ(hostCalls.back().method, "showMoreApps");
        EXPECT_EQ(hostCalls.back().args, (std::vector<std::string>{StorePageLink}));
    }
    host().wait(1.0);
    EXPECT_EQ(screenClass(), before) << "the screen goes on as it was";
}

INSTANTIATE_TEST_SUITE_P(Screens, StoreButtonTest,
                         ::testing::Values(StoreCase{"Title", false, true}, StoreCase{"GirlSelection", true, true},
                                           StoreCase{"TitleWithoutHost", false, false},
                                           StoreCase{"GirlSelectionWithoutHost", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace game_test
