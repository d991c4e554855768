// The title screen: layout, the title's drop and jump, the buttons' drop-in, the play button's
// wobble, and play's click, fireworks and slide to girl selection.
#include "tests/game/game_test.h"

#include "engine/base/log.h"

namespace game_test {
namespace {

using engine::Json;
using engine::Vec2;

// Runs each test once per size in kSizes, with the title just launched and no frame run yet by the
// test.
class SplashTest : public GameTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override
    {
        // Resets the shared globals first. They outlive a test, so launching before this would
        // build the title on whatever the previous test left.
        GameTest::SetUp();
        launch(GetParam().width, GetParam().height);
    }
    const ScreenSize& size() const { return GetParam(); }
};

TEST_P(SplashTest, PicturesSitOnTheDesignGridWithTheirScalesAndZ)
{
    struct Placed {
        const char* picture;
        float x, y;
        float scaleX, scaleY; // in units of sm; 0 means sx (x) or sy (y)
        int z;
    };
    const ScreenSize& s = size();
    // The background made for the screen's shape (3:4 or 9:16).
    const std::string background = s.height * 3 > s.width * 4 ? "welcome_bg-9x16.png" : "welcome_bg.png";
    // At 1080 × 1920 sx is 1.40625, sy 1.875 and sm 1.40625, so play.png is expected at (367.03,
    // 234.375) with scale 1.2 × 1.40625 = 1.6875.
    for (const Placed& p :
         {Placed{background.c_str(), 384, 512, 0, 0, 0}, Placed{"splash_char1.png", 384, 370, 1, 1, 9},
          Placed{"splash_char2.png", 155, 395, 1, 1, 0}, Placed{"splash_char3.png", 635, 380, 1, 1, 0},
          Placed{"textWelcome.png", 384, 1500, 0.92f, 0.92f, 10}, Placed{"play.png", 261, 125, 1.2f, 1.2f, 0},
          Placed{"album.png", 440, 110, 1, 1, 0}}) {
        SCOPED_TRACE(p.picture);
        Json n = nodeShowing(p.picture);
        expectNear(positionOf(n), s.at(p.x, p.y));
        // Only the background uses the 0 marker: it stretches by each axis's own factor, while the
        // other pictures take the smaller factor on both axes and keep their shape.
        EXPECT_FLOAT_EQ(n["scaleX"].get<float>(), p.scaleX == 0 ? s.sx() : p.scaleX * s.sm());
        EXPECT_FLOAT_EQ(n["scaleY"].get<float>(), p.scaleY == 0 ? s.sy() : p.scaleY * s.sm());
        EXPECT_EQ(n["z"], p.z);
    }
    // The menu (play, sound, store, album) comes after the girls at z 0.
    std::vector<Json> menus = nodesWhere([](const Json& n) { return n["type"] == "Menu"; });
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0]["z"], 0);
    std::vector<std::string> items;
    for (const Json& c : menus[0]["children"]) items.push_back(c.value("picture", ""));
    EXPECT_EQ(items, (std::vector<std::string>{"play.png", "music_on.png", "store.png", "album.png"}));
}

TEST_P(SplashTest, TitleDropsInThenJumpsOnceInPlace)
{
    const ScreenSize& s = size();
    Vec2 start = s.at(384, 1500), landing = s.at(315, 860);
    struct Step {
        int frame;
        Vec2 expected;
    };
    // Frame 15 at 60 frames a second is 0.25 s, a third of 0.75 s, and the drop is linear. At 768
    // × 1024 that is (384 - 23, 1500 - 213.3) = (361, 1286.7).
    const Vec2 third = start + (landing - start) * (1.0f / 3.0f);
    const Step steps[] = {
        {0, start},
        {15, third},                          // a third of the 0.75 s drop
        {45, landing},                        // landed
        {54, landing + Vec2{0, 15 * s.sy()}}, // top of the 0.3 s jump
        {63, landing},                        // down again
    };
    int frame = 0;
    for (const Step& st : steps) {
        // Step frames count from launch, so only the difference is run: 0, 15, 30, 9 and 9 frames.
        host().runFrames(st.frame - frame);
        frame = st.frame;
        SCOPED_TRACE(st.frame);
        expectNear(positionOf(nodeShowing("textWelcome.png")), st.expected, 0.05f);
    }
    EXPECT_EQ(nodeShowing("textWelcome.png")["actions"], 0);
}

TEST_P(SplashTest, SoundAndStoreDropFromAboveAndLandWithTwoHops)
{
    const ScreenSize& s = size();
    struct Button {
        const char* picture;
        // The sound button drifts one grid unit to the right on its way down; the store button
        // falls straight.
        float fromX, toX;
    };
    for (const Button& b : {Button{"music_on.png", 625, 626}, Button{"store.png", 720, 720}}) {
        SCOPED_TRACE(b.picture);
        expectNear(positionOf(nodeShowing(b.picture)), s.at(b.fromX, 1200));
    }
    host().runFrames(90); // 1.5 s: landed
    for (const Button& b : {Button{"music_on.png", 625, 626}, Button{"store.png", 720, 720}})
        expectNear(positionOf(nodeShowing(b.picture)), s.at(b.toX, 970), 0.05f);
    host().runFrames(6); // into the first hop
    for (const Button& b : {Button{"music_on.png", 625, 626}, Button{"store.png", 720, 720}}) {
        Vec2 p = positionOf(nodeShowing(b.picture));
        EXPECT_NEAR(p.x, s.at(b.toX, 970).x, 0.05f);
        // More than a pixel above the landing point proves that the hop has begun; 7 grid units,
        // about 13 pixels on the 1920 high screen, is the most it may rise.
        EXPECT_GT(p.y, s.at(b.toX, 970).y + 1.0f);
        EXPECT_LE(p.y, s.at(b.toX, 970 + 7).y + 0.05f);
    }
    // 90 + 6 + 24 frames make 120, which leaves 0.5 s after the landing for both hops.
    host().runFrames(24); // 2.0 s: settled
    for (const Button& b : {Button{"music_on.png", 625, 626}, Button{"store.png", 720, 720}}) {
        Json n = nodeShowing(b.picture);
        expectNear(positionOf(n), s.at(b.toX, 970), 0.05f);
        EXPECT_EQ(n["actions"], 0);
    }
}

TEST_P(SplashTest, PlayButtonWobblesForEver)
{
    // Each 3 s round: wait 1 s, rotate to 0° in 1 s, rotate to -20° in 1 s.
    struct Step {
        double time;
        float rotation;
    };
    // The button starts at 0°, so the first turn to 0° shows nothing and it first moves after 2 s.
    // From the second round on the wait holds -20°: at 4.0 it is still there, at 4.5 halfway back,
    // at 5.0 upright and at 6.0 down again.
    const Step steps[] = {{1.0, 0},   {2.0, 0}, {2.5, -10}, {3.0, -20}, {4.0, -20},
                          {4.5, -10}, {5.0, 0}, {5.5, -10}, {6.0, -20}, {9.0, -20}};
    double time = 0;
    for (const Step& st : steps) {
        host().wait(st.time - time);
        time = st.time;
        SCOPED_TRACE(st.time);
        Json play = nodeShowing("play.png");
        EXPECT_NEAR(play["rotation"].get<float>(), st.rotation, 0.01f);
        EXPECT_EQ(play["actions"], 1);
    }
}

TEST_P(SplashTest, PlayClicksFiresWorksAtTheButtonAndGirlSelectionSlidesInFromTheLeft)
{
    Json play = nodeShowing("play.png");
    tapPicture("play.png");
    std::vector<Json> clicks = soundsOf("click.mp3");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0]["loop"], false);
    EXPECT_FLOAT_EQ(clicks[0]["pitch"].get<float>(), 1.0f);
    EXPECT_FLOAT_EQ(clicks[0]["pan"].get<float>(), 0.0f);
    EXPECT_FLOAT_EQ(clicks[0]["gain"].get<float>(), 1.0f);

    std::vector<Json> bursts = nodesWhere([](const Json& n) { return n["type"] == "ParticleSystem"; });
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]["z"], 500);
    expectNear(positionOf(bursts[0]), positionOf(play));
    EXPECT_FLOAT_EQ(bursts[0]["scaleX"].get<float>(), size().sm());
    host().runFrames(6);
    bursts = nodesWhere([](const Json& n) { return n["type"] == "ParticleSystem"; });
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_GT(bursts[0]["particles"].get<int>(), 0) << "the fireworks show";

    // The one event is the title's own start at launch.
    EXPECT_EQ(events("scene").size(), 1u) << "nothing moves before 0.5 s";
    // Now 0.6 s after the tap: past the switch at 0.5 s but still inside the 0.5 s slide.
    host().wait(0.5);
    std::vector<Json> scenes = events("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1]["op"], "replace");
    EXPECT_EQ(scenes[1]["class"], "LevelSelect");
    EXPECT_EQ(scenes[1]["transition"], "moveInLeft");
    EXPECT_FLOAT_EQ(scenes[1]["duration"].get<float>(), 0.5f);
    EXPECT_NEAR(scenes[1]["t"].get<double>() - clicks[0]["t"].get<double>(), 0.5, kTimeTolerance);
    // 1.1 s after the tap the slide, which ends at 1.0 s, is over; screenClass() gives an empty
    // string until then.
    host().wait(0.5);
    EXPECT_EQ(screenClass(), "LevelSelect");
}

TEST_P(SplashTest, PlayPressedTwiceClicksAndBurstsOnceAndLeavesOnce)
{
    tapPicture("play.png");
    host().runFrames(6);
    tapPicture("play.png");
    // The second press is a second way out of the title: ignored.
    EXPECT_EQ(soundsOf("click.mp3").size(), 1u);
    std::vector<Json> bursts = nodesWhere([](const Json& n) { return n["type"] == "ParticleSystem"; });
    ASSERT_EQ(bursts.size(), 1u);
    for (const Json& b : bursts) EXPECT_EQ(b["z"], 500);
    // Runs to 1.6 s, long enough to show a second switch, had the second press queued one for 0.6
    // s.
    host().wait(1.5);
    std::vector<Json> scenes = events("scene", 1);
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_NEAR(scenes[0]["t"].get<double>() - soundsOf("click.mp3")[0]["t"].get<double>(), 0.5, kTimeTolerance);
    EXPECT_EQ(screenClass(), "LevelSelect");
}

TEST_P(SplashTest, TouchBeganLogsThePointInLayerSpace)
{
    Vec2 p = size().at(100, 700);
    // Counts what launch has logged, so that only the tap's own line is looked at.
    size_t before = count("log");
    host().tap(p);
    std::vector<Json> logs = events("log", before);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["text"], engine::format("End: X= %f  and  Y=%f", double(p.x), double(p.y)));
    expectNear(screen()->lastTouchPoint(), p);
}

// At 768 × 1024 all factors are 1, so only the tall size shows a place or scale that uses the
// wrong one of sx, sy and sm.
INSTANTIATE_TEST_SUITE_P(Sizes, SplashTest, kSizes, sizeName);

} // namespace
} // namespace game_test
