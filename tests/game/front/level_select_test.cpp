// Girl selection: layout, the girls' entrance, a choice mid-slide, the way on to the spa, the
// straight ways home, and the advertisement timer.
#include "engine/input/key_code.h"
#include "tests/game/game_test.h"

#include <cmath>

namespace game_test {
namespace {

using engine::Json;
using engine::Vec2;

constexpr const char* kSpaClass = "Spa";

// Runs at each size in kSizes. Frame numbers in these tests count from the moment girl selection
// was built, not from launch.
class LevelSelectTest : public GameTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        launch(GetParam().width, GetParam().height);
        builtAt_ = goToLevelSelect();
    }
    const ScreenSize& size() const { return GetParam(); }
    // Frames run since girl selection was built.
    int framesSinceBuilt() { return int(std::lround((now() - builtAt_) * 60.0)); }
    // Takes a frame number since building, not a number of frames to add, so successive calls must
    // go upwards: 81 after 30 runs 51 more.
    void runToFrame(int frame) { host().runFrames(frame - framesSinceBuilt()); }
    double builtAt() const { return builtAt_; }

private:
    double builtAt_ = 0;
};

TEST_P(LevelSelectTest, PicturesAndMenusSitWhereTheyBelong)
{
    const ScreenSize& s = size();
    Json bg = nodeShowing("selection_bg.png");
    expectNear(positionOf(bg), s.at(384, 512));
    // The background stretches separately in x and y to fill the screen, while the buttons below
    // use one factor, sm, and the girls another, sa.
    EXPECT_FLOAT_EQ(bg["scaleX"].get<float>(), s.sx());
    EXPECT_FLOAT_EQ(bg["scaleY"].get<float>(), s.sy());

    std::vector<Json> menus = nodesWhere([](const Json& n) { return n["type"] == "Menu"; });
    ASSERT_EQ(menus.size(), 2u);
    struct Item {
        const char* picture;
        float x, y;
    };
    // Listed in child order, since the loop matches by index. Three of the four share the place
    // (68, 850), so position alone can't tell them apart.
    const Item settingsItems[] = {
        {"music_on.png", 68, 850}, {"home.png", 68, 850}, {"store.png", 700, 850}, {"menu.png", 68, 850}};
    const Json& settings = menus[0];
    EXPECT_EQ(settings["z"], 10);
    // Must be an ASSERT: the loop indexes the children by this table's length.
    ASSERT_EQ(settings["children"].size(), std::size(settingsItems));
    for (size_t i = 0; i < std::size(settingsItems); ++i) {
        const Json& b = settings["children"][i];
        SCOPED_TRACE(settingsItems[i].picture);
        EXPECT_EQ(b["picture"], settingsItems[i].picture);
        expectNear(positionOf(b), s.at(settingsItems[i].x, settingsItems[i].y));
        EXPECT_FLOAT_EQ(b["scaleX"].get<float>(), 0.91f * s.sm());
    }
    const Json& girls = menus[1];
    EXPECT_EQ(girls["z"], 10);
    ASSERT_EQ(girls["children"].size(), 2u);
    EXPECT_EQ(girls["children"][0]["picture"], "char1.png");
    EXPECT_EQ(girls["children"][1]["picture"], "char3.png");
    for (const Json& g : girls["children"]) EXPECT_FLOAT_EQ(g["scaleX"].get<float>(), 1.3f * s.sa());
}

TEST_P(LevelSelectTest, GirlsWaitThenSlideInAndSettleWithASway)
{
    const ScreenSize& s = size();
    struct Step {
        int frame;
        float girl1X, girl2X;
    };
    // Wait 0.5 s; 0.85 s to the place; 0.2 s sway; 0.2 s back.
    for (const Step& st : {Step{30, -500, 2500}, Step{81, 225, 560}, Step{93, 220, 565}, Step{105, 225, 560}}) {
        runToFrame(st.frame);
        SCOPED_TRACE(st.frame);
        expectNear(positionOf(nodeShowing("char1.png")), s.at(st.girl1X, 400), 0.05f);
        expectNear(positionOf(nodeShowing("char3.png")), s.at(st.girl2X, 400), 0.05f);
    }
    // No action left running means the entrance has ended and nothing will move the girls further.
    EXPECT_EQ(nodeShowing("char1.png")["actions"], 0);
    EXPECT_EQ(nodeShowing("char3.png")["actions"], 0);
}

TEST_P(LevelSelectTest, CallIntertialLoadsAnAdvertisement2Point1SecondsAfterBuilding)
{
    // Waits 0.4 s past the expected moment, so a late load is still caught by the time check and a
    // quick repeat by the count.
    host().wait(2.5);
    std::vector<Json> loads;
    for (const Json& e : events("host"))
        if (e["method"] == "loadAdmob") loads.push_back(e);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0]["signature"], "()V");
    EXPECT_NEAR(loads[0]["t"].get<double>() - builtAt(), 2.1, kTimeTolerance);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LevelSelectTest, kSizes, sizeName);

// A girl pressed while both are still sliding in.
struct Choice {
    const char* name;
    const char* chosen;
    const char* other;
};

// Runs at one size only; the parameter is which girl is pressed, so both girls go through the same
// timeline with the roles swapped.
class LevelSelectChoiceTest : public GameTest, public ::testing::WithParamInterface<Choice> {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        launch(768, 1024);
        builtAt_ = goToLevelSelect();
    }
    const ScreenSize& size() const { return size_; }
    int framesSinceBuilt() { return int(std::lround((now() - builtAt_) * 60.0)); }
    const Choice& choice() const { return GetParam(); }

    ScreenSize size_{768, 1024};
    double builtAt_ = 0;
};

TEST_P(LevelSelectChoiceTest, HopsFromWhereSheIsWhileTheOtherFadesThenTheSpaSlidesIn)
{
    const Choice& c = choice();
    const ScreenSize& s = size();
    // Frame 54 is 24 frames after the 0.5 s wait ends, so both girls are still moving when the
    // touch comes.
    host().runFrames(54 - framesSinceBuilt()); // 0.4 s into the 0.85 s slide
    Vec2 touch = boxCentre(nodeShowing(c.chosen));
    host().touchDown(touch);
    // Read between press and release, because she is moving until then: this is the place the hops
    // must start from and return to.
    Vec2 pressedAt = positionOf(nodeShowing(c.chosen));
    host().touchUp(touch);
    std::vector<Json> clicks = soundsOf("click.mp3");
    ASSERT_EQ(clicks.size(), 2u); // play, then the girl
    // The girl's click marks time zero for the 1.0 s check on the scene change below.
    double pressedTime = clicks.back()["t"].get<double>();
    EXPECT_EQ(nodeShowing(c.chosen)["actions"], 1) << "the hop replaces the slide";

    host().runFrames(6); // inside the first of two hops (0.5 s, height 10·sy)
    Vec2 hop = positionOf(nodeShowing(c.chosen));
    // An unchanged x shows that the slide has really stopped, not merely been joined by the hop.
    EXPECT_NEAR(hop.x, pressedAt.x, 0.05f);
    // Six frames are 0.1 s, or 0.4 of a 0.25 s hop, so she is near the top: above half the height,
    // yet never over the full 10 units.
    EXPECT_GT(hop.y, pressedAt.y + 5 * s.sy());
    EXPECT_LE(hop.y, pressedAt.y + 10 * s.sy() + 0.05f);
    host().runFrames(24); // hops done: back where she was pressed
    expectNear(positionOf(nodeShowing(c.chosen)), pressedAt, 0.05f);
    host().runFrames(15); // 0.75 s: the other girl has faded out
    EXPECT_EQ(nodeShowing(c.other)["opacity"], 0);
    // Frames since the release add up to 6 + 24 + 15 + 15 = 60, the whole second before the spa is
    // due.
    host().runFrames(15); // 1.0 s: in the middle
    expectNear(positionOf(nodeShowing(c.chosen)), s.at(384, 385), 0.05f);

    // One more frame lets the scene change that follows her arrival be recorded.
    host().runFrames(1);
    std::vector<Json> scenes = events("scene");
    ASSERT_EQ(scenes.size(), 3u);
    EXPECT_EQ(scenes[2]["class"], kSpaClass);
    EXPECT_EQ(scenes[2]["transition"], "moveInRight");
    EXPECT_FLOAT_EQ(scenes[2]["duration"].get<float>(), 0.3f);
    EXPECT_NEAR(scenes[2]["t"].get<double>() - pressedTime, 1.0, kTimeTolerance);
    // The spa is still sliding in at this point, so the running screen is asked for only once the
    // slide is over.
    finishSlide();
    EXPECT_EQ(screenClass(), kSpaClass);
}

INSTANTIATE_TEST_SUITE_P(Girls, LevelSelectChoiceTest,
                         ::testing::Values(Choice{"Girl1", "char1.png", "char3.png"},
                                           Choice{"Girl2", "char3.png", "char1.png"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The ways back to the title: no question, no slide.
struct WayHome {
    const char* name;
    // The steps that leave the screen, ending on the press itself: the test reads the events
    // straight afterwards and expects the change already there.
    std::function<void(GameTest&, engine::headless::HeadlessHost&)> leave;
};

class LevelSelectHomeTest : public GameTest, public ::testing::WithParamInterface<WayHome> {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        launch();
        goToLevelSelect();
        // The girls reach their places 1.35 s after building, so 1.5 s is enough for that, though
        // their sway lasts until 1.75 s.
        host().wait(1.5); // the girls have arrived
    }
};

TEST_P(LevelSelectHomeTest, GoesStraightToTheTitle)
{
    GetParam().leave(*this, host());
    std::vector<Json> clicks = soundsOf("click.mp3");
    std::vector<Json> scenes = events("scene");
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.back()["class"], "Splash");
    EXPECT_EQ(scenes.back()["transition"], "none");
    // Equal timestamps prove the title comes in the same instant as the last click, with no delay
    // or fade between.
    EXPECT_DOUBLE_EQ(scenes.back()["t"].get<double>(), clicks.back()["t"].get<double>());
    EXPECT_TRUE(nodesOfClass("RingAlert").empty());
    // Long enough for a delayed second scene change to show up as an extra event in the count.
    host().wait(1.5);
    EXPECT_EQ(screenClass(), "Splash");
    EXPECT_EQ(events("scene").size(), scenes.size()) << "nothing follows the title";
}

// Back during a chosen girl's hop is a second way out, and ignored: the girl's way holds
// (tests/game/play/play_faults_test.cpp, GirlThenBackKey).
INSTANTIATE_TEST_SUITE_P(Ways, LevelSelectHomeTest,
                         ::testing::Values(WayHome{"HomeButton",
                                                   [](GameTest& t, engine::headless::HeadlessHost& h) {
                                                       // The home button shares its place with the menu
                                                       // button, so the menu is opened first and given 0.6
                                                       // s before home is tapped.
                                                       t.tapPicture("menu.png");
                                                       h.wait(0.6);
                                                       t.tapPicture("home.png");
                                                   }},
                                           WayHome{"BackKey",
                                                   [](GameTest&, engine::headless::HeadlessHost& h) {
                                                       h.keyRelease(engine::KeyCode::Back);
                                                   }}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace game_test
