// The cucumber relaxation: slices on the eyes, the clock's run with its ticks, everything locked
// until it stops, the hearts, and a plate that answers once per visit.
#include "engine/input/key_code.h"
#include "tests/game/spa/spa_test.h"

#include <cmath>

namespace game_test {
namespace {

using engine::Json;
using engine::Vec2;

// Follows one cucumber relaxation along a single timeline, from the tap on the plate to the hearts
// being cleared. SetUp goes to page 4, taps the plate and records the time, and runTo then moves
// to moments counted from that tap. Because runTo measures from the current time, frames used by
// taps in between are absorbed, but its targets have to be given in rising order. Checks come in
// pairs just before and just after a change, to pin down when it happens.
class SpaClockTest : public SpaTest {
protected:
    void SetUp() override
    {
        SpaTest::SetUp();
        enterSpa();
        goToPage(4);
        host().tap(centreOf("green8.png"));
        startedAt_ = now();
    }
    // Runs until `seconds` after the plate's press.
    void runTo(double seconds) { host().runFrames(int(std::lround((startedAt_ + seconds - now()) * 60.0))); }
    std::vector<Json> particles()
    {
        return nodesWhere([](const Json& n) { return n["type"] == "ParticleSystem"; });
    }
    size_t ticks() { return soundsOf("Tick-Quillhaven-397275646.mp3").size(); }

private:
    double startedAt_ = 0;
};

TEST_F(SpaClockTest, TheClockShutsTheEyesFromTwoSecondsLocksEverythingUntilItStopsAndRunsOncePerVisit)
{
    runTo(1.6);
    for (const Json& cuke : allShowing("cuke.png")) EXPECT_FLOAT_EQ(cuke["scaleX"].get<float>(), sm());
    expectNear(positionOf(allShowing("cuke.png")[0]), face(327, 675));
    expectNear(positionOf(allShowing("cuke.png")[1]), face(468, 675));
    // 1.95 and 2.05 lie three frames either side of the two-second mark, so eyes and ticking must
    // both change within those six frames.
    runTo(1.95);
    EXPECT_EQ(eyes(), "eyes.png");
    EXPECT_EQ(ticks(), 0u);
    runTo(2.05);
    EXPECT_EQ(eyes(), "eyes-shut.png");
    EXPECT_EQ(ticks(), 1u);
    expectNear(positionOf(nodeShowing("clock.png")), grid(670, 805));

    runTo(5.0);
    // Counts scenes before the locked inputs, so that a press on the back button that got through
    // would show as an extra one.
    size_t scenesBefore = count("scene");
    pressPage(true);
    tapPicture("menu.png");
    host().keyRelease(engine::KeyCode::Back);
    host().tap(centreOf("applier_04.png"));
    host().tap(centreOf("back.png"));
    // Half a second for any reaction to appear, still well before the clock stops.
    host().runFrames(30);
    EXPECT_EQ(itemIndex, 4);
    EXPECT_FALSE(spa()->isDropDownOpen());
    EXPECT_TRUE(nodesOfClass("RingAlert").empty());
    EXPECT_EQ(count("scene"), scenesBefore);
    EXPECT_FALSE(spa()->paintPrepared()) << "no tool took the touch";

    // The same bracketing around 8.5 seconds, when the clock stops.
    runTo(8.45);
    EXPECT_TRUE(particles().empty());
    runTo(8.55);
    EXPECT_EQ(eyes(), "eyes.png");
    std::vector<Json> hearts = particles();
    ASSERT_EQ(hearts.size(), 1u);
    expectNear(positionOf(hearts[0]), face(394, 667));
    EXPECT_EQ(hearts[0]["z"], 15);
    EXPECT_EQ(soundsOf("bracelet.mp3").size(), 1u);
    size_t ticksAtStop = ticks();
    // From 2 to 8.5 seconds is 6.5 seconds, so at least 13 ticks means two a second on average.
    EXPECT_GE(ticksAtStop, 13u);
    runTo(9.7);
    EXPECT_EQ(ticks(), ticksAtStop) << "the ticking stopped";
    EXPECT_FALSE(shown("clock.png"));

    // Afterwards paging answers again, the plate no more, and the shower clears the hearts.
    pressPage(true);
    EXPECT_EQ(itemIndex, 5);
    // Returns to page 4, where the slices are visible again by page; their opacity of 0 is what
    // keeps them unseen.
    pressPage(false);
    host().runFrames(10);
    EXPECT_TRUE(shown("green8.png"));
    for (const Json& cuke : allShowing("cuke.png")) EXPECT_EQ(cuke["opacity"], 0) << "faded out for this visit";
    // Baselines for the second tap: neither a click nor a tick may be added.
    size_t clicks = soundsOf("click.mp3").size(), ticksBefore = ticks();
    host().tap(centreOf("green8.png"));
    host().runFrames(30);
    EXPECT_EQ(soundsOf("click.mp3").size(), clicks);
    EXPECT_FALSE(shown("clock.png"));
    EXPECT_EQ(ticks(), ticksBefore);
    EXPECT_EQ(eyes(), "eyes.png");

    ASSERT_EQ(particles().size(), 1u);
    host().touchDown(centreOf("shower_back.png"));
    // This local hides the fixture's now() for the rest of the test; runTo is unaffected, as it
    // looks the name up in the class.
    std::vector<Json> now = particles();
    ASSERT_EQ(now.size(), 1u) << "the new spray took the hearts' place";
    EXPECT_FALSE(now[0]["visible"].get<bool>());
    host().touchUp(centreOf("shower_back.png"));
}

} // namespace
} // namespace game_test
