// The tools under the finger: foam from the bottles, the shower's washing, the soap's first
// touch, tweezers and acne remover, and the slots and lists that must never reach a freed node.
#include "tests/game/spa/spa_test.h"

namespace game_test {
namespace {

using engine::Json;
using engine::Vec2;

class SpaToolsTest : public SpaTest {
protected:
    void SetUp() override
    {
        SpaTest::SetUp();
        enterSpa();
        // Lets the tool arriving in the tray come to rest, so that centreOf() later finds it at
        // its place and not in mid-hop.
        host().runFrames(61);
    }
    // The first shampoo detection point, and where the finger puts the brush right on it.
    Vec2 foamPoint() const { return face(210, 269); }
    // The brush sits 10·sm above the finger and y grows upwards, so the finger has to be 10·sm
    // below the point.
    Vec2 fingerOverFoamPoint() const { return foamPoint() - Vec2{0, 10 * sm()}; }
    // The finger that puts the shower's brush at p.
    Vec2 showerFingerFor(Vec2 p) const { return p + Vec2{50 * sm(), 0}; }

    void lather(int moves) { drag(centreOf("shampoo.png"), std::vector<Vec2>(size_t(moves), fingerOverFoamPoint())); }
    std::vector<Json> foam() { return allShowing("soap-foam.png"); }
};

// The finger does not shift between the three moves: foam is counted per move event, not per
// distance travelled. The count is taken before the lift.
TEST_F(SpaToolsTest, ShampooAddsFoamUnderTheBrushOnEveryMove)
{
    Vec2 bottle = centreOf("shampoo.png");
    host().touchDown(bottle);
    for (int i = 0; i < 3; ++i) host().touchMove(fingerOverFoamPoint());
    // During the drag spa_hand.png stands in for the bottle in the tray, and the lift swaps them
    // back.
    EXPECT_FALSE(shown("shampoo.png"));
    EXPECT_TRUE(shown("spa_hand.png"));
    std::vector<Json> made = foam();
    ASSERT_EQ(made.size(), 3u) << "one foam picture per move over the one point under the brush";
    for (const Json& f : made) {
        expectNear(positionOf(f), foamPoint());
        EXPECT_EQ(f["z"], 12);
    }
    EXPECT_EQ(spa()->foamCount(), 3u);
    host().touchUp(fingerOverFoamPoint());
    EXPECT_TRUE(shown("shampoo.png"));
    EXPECT_FALSE(shown("spa_hand.png"));
    host().runFrames(61);
    EXPECT_NEAR(foam().front()["scaleX"].get<float>(), 1.1f * sm(), 1e-3f);
}

// Grid x 380 and 390 lie on either side of 384, the middle of the 768-wide grid, so the flip has
// to happen between these two moves of one drag.
TEST_F(SpaToolsTest, TheHandMirrorsItselfAcrossTheMiddle)
{
    host().touchDown(centreOf("shampoo.png"));
    host().touchMove(grid(380, 500));
    EXPECT_FALSE(nodeShowing("spa_hand.png")["flipX"].get<bool>());
    host().touchMove(grid(390, 500));
    EXPECT_TRUE(nodeShowing("spa_hand.png")["flipX"].get<bool>());
    host().touchUp(grid(390, 500));
}

TEST_F(SpaToolsTest, TheShowerWashesFoamAwayAndTheListLetsItGo)
{
    lather(2);
    // One move over the foam is enough to start the fade, which runs on by itself after the drag:
    // partly faded after 30 frames, gone after 70.
    drag(centreOf("shower_back.png"), {showerFingerFor(foamPoint())});
    host().runFrames(30);
    EXPECT_LT(foam().front()["opacity"].get<int>(), 255);
    host().runFrames(40);
    EXPECT_TRUE(foam().empty()) << "faded foam has left the layer";
    // The next shower move lets the list go of it; a page change after it reaches nothing freed.
    drag(centreOf("shower_back.png"), {grid(384, 700)});
    EXPECT_EQ(spa()->foamCount(), 0u);
    pressPage(true);
    EXPECT_EQ(spa()->foamCount(), 0u);
}

// The foam is still fully there when the page changes, so the page change itself has to take both
// the pictures and the list entries away.
TEST_F(SpaToolsTest, APageChangeRemovesTheFoamAndEmptiesItsList)
{
    lather(4);
    ASSERT_EQ(spa()->foamCount(), 4u);
    pressPage(true);
    EXPECT_TRUE(foam().empty());
    EXPECT_EQ(spa()->foamCount(), 0u);
}

TEST_F(SpaToolsTest, TheShowerLowersOverlaysByTwoPerMoveDownToOneAndIgnoresTheTopOfTheScreen)
{
    goToPage(3);
    // A press on the applier without any move is enough to have the mask on by the time the tool
    // has landed.
    drag(centreOf("applier_05.png"), {});
    letToolLand();
    ASSERT_TRUE(shown("mask.png"));
    ASSERT_EQ(nodeShowing("mask.png")["opacity"], 255);

    Vec2 overFace = showerFingerFor(face(384, 588));
    host().touchDown(centreOf("shower_back.png"));
    for (int i = 0; i < 3; ++i) host().touchMove(overFace);
    // Three moves at two steps each: 255 − 6 = 249.
    EXPECT_EQ(nodeShowing("mask.png")["opacity"], 249);
    EXPECT_TRUE(shown("shower.png"));
    EXPECT_EQ(eyes(), "eyes-shut.png");
    // A move above the line leaves shower and overlays as they were.
    Vec2 showerAt = positionOf(nodeShowing("shower.png"));
    // The move also shifts x by 30, so an unchanged shower position shows that the whole move was
    // ignored and not just its washing.
    host().touchMove({overFace.x + 30, 853 * sm()});
    expectNear(positionOf(nodeShowing("shower.png")), showerAt);
    EXPECT_EQ(nodeShowing("mask.png")["opacity"], 249);
    // 130 moves would take off 260, more than the 249 left. 124 of them reach 1 and the rest must
    // leave it there, without going to 0 or below.
    for (int i = 0; i < 130; ++i) host().touchMove(overFace);
    EXPECT_EQ(nodeShowing("mask.png")["opacity"], 1);
    host().touchUp(overFace);

    EXPECT_TRUE(shown("shower_back.png"));
    EXPECT_FALSE(shown("shower.png"));
    EXPECT_EQ(eyes(), "eyes.png");
    std::vector<Json> loops = soundsOf("spa_shower.mp3");
    ASSERT_EQ(loops.size(), 1u) << "the loop starts once per drag";
    EXPECT_TRUE(loops[0]["loop"].get<bool>());
    EXPECT_GE(count("stopEffects"), 1u);
}

// The Back key during a shower drag asks the home question and switches touches off, so the lift
// never reaches the spa: the drag ends there and then, and the shower's loop does not play on
// under the question.
TEST_F(SpaToolsTest, TheHomeQuestionDuringADragEndsItAndStopsItsLoop)
{
    Vec2 overFace = showerFingerFor(face(384, 588));
    host().touchDown(centreOf("shower_back.png"));
    host().touchMove(overFace);
    ASSERT_TRUE(shown("shower.png"));
    // Counted just before the Back key, so that only a stop caused by the question can raise the
    // number.
    size_t stops = count("stopEffects");
    host().keyRelease(engine::KeyCode::Back);
    host().runFrames(2);
    EXPECT_GT(count("stopEffects"), stops);
    EXPECT_TRUE(shown("shower_back.png"));
    EXPECT_FALSE(shown("shower.png"));
    EXPECT_EQ(eyes(), "eyes.png");
    // This lift comes after the drag has already ended; it takes the simulated finger off the
    // screen.
    host().touchUp(overFace);
}

// The first touch starts a hop and no tool mode, the touch during the hop is dropped, and the
// touch after it picks the soap up. The same finger place serves all three because the hop ends
// where it began.
TEST_F(SpaToolsTest, TheSoapsFirstTouchOnlyHopsItHomeWithTouchLocked)
{
    goToPage(2);
    Vec2 soapAt = boxCentre(soap());
    host().touchDown(soapAt);
    host().touchMove(soapAt + Vec2{0, 200});
    host().touchUp(soapAt + Vec2{0, 200});
    EXPECT_EQ(spa()->toolMode(), 0);
    // Nothing followed the finger.
    expectNear(positionOf(soap()), tray(265, 100), 5 * sm());
    EXPECT_FALSE(spa()->paintPrepared());

    host().runFrames(20); // within the 0.8 s hop: touches are not taken
    host().touchDown(soapAt);
    EXPECT_EQ(spa()->toolMode(), 0);
    host().touchUp(soapAt);

    host().runFrames(40); // the hop has ended
    expectNear(positionOf(soap()), tray(265, 100));
    host().touchDown(soapAt);
    // Mode, paint, pink face and shut eyes are all in place on touch-down, before the first move.
    EXPECT_EQ(spa()->toolMode(), 4);
    EXPECT_TRUE(spa()->paintPrepared());
    EXPECT_TRUE(shown("face_pink.png"));
    EXPECT_EQ(eyes(), "eyes-shut.png");
    host().touchMove(grid(384, 500));
    expectNear(positionOf(soap()), grid(384, 500));
    host().touchUp(grid(384, 500));
    letToolLand();
    expectNear(positionOf(soap()), tray(265, 100));
}

// Tweezers and acne remover: each blemish answers once.
struct Blemish {
    // Ends up in the generated test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* tool;
    // The blemish aimed at; the first node showing this picture gives the target.
    const char* picture;
    const char* family; // the start of every such blemish's picture name
    Vec2 tipOffset;     // the tip from the finger, in sm
    const char* sound;
};

class SpaBlemishTest : public SpaToolsTest, public ::testing::WithParamInterface<Blemish> {};

// The tip is at finger + tipOffset·sm, so the finger is the target minus that: for the tweezers
// 40·sm to the right of the hair and 40·sm below it. The drag goes on, 150·sm down and on again,
// so the tip meets the target twice.
TEST_P(SpaBlemishTest, EachBlemishGoesOnceWithOneSound)
{
    const Blemish& b = GetParam();
    goToPage(5);
    Vec2 target = positionOf(allShowing(b.picture).front());
    Vec2 finger = target - b.tipOffset * sm();
    Vec2 away = finger + Vec2{0, -150 * sm()};
    drag(centreOf(b.tool), {finger, away, finger});
    letToolLand();
    // Tag 1 marks a blemish that has answered. The tip may catch neighbours with another picture
    // of the family, so all with the prefix are counted and compared with the sounds.
    std::vector<Json> gone =
        nodesWhere([&](const Json& n) { return n.value("picture", "").rfind(b.family, 0) == 0 && n["tag"] == 1; });
    ASSERT_GE(gone.size(), 1u);
    EXPECT_EQ(soundsOf(b.sound).size(), gone.size()) << "one sound per blemish, however often the tip passes";
    // A new drag over the same spot adds no sound, so the mark outlives the drag that set it.
    drag(centreOf(b.tool), {finger});
    letToolLand();
    EXPECT_EQ(soundsOf(b.sound).size(), gone.size());
}

INSTANTIATE_TEST_SUITE_P(
    Tools, SpaBlemishTest,
    ::testing::Values(
        Blemish{"Tweezers", "tweezers_002.png", "un_hair_1.png", "un_hair", {-40, 40}, "tooth_pluck.wav"},
        Blemish{"AcneRemover", "acne_remover_06.png", "pimple_single.png", "pimple", {-25, 45}, "pimple_burst.mp3"}),
    [](const ::testing::TestParamInfo<Blemish>& info) { return std::string(info.param.name); });

TEST_F(SpaToolsTest, PluckedHairsSpinAwayAndBurstPimplesFade)
{
    goToPage(5);
    Vec2 hair = positionOf(allShowing("un_hair_6.png").front());
    drag(centreOf("tweezers_002.png"), {hair - Vec2{-40, 40} * sm()});
    letToolLand();
    Json plucked = allShowing("un_hair_6.png").front();
    EXPECT_EQ(plucked["tag"], 1);
    EXPECT_EQ(plucked["z"], 12);
    EXPECT_EQ(plucked["actions"], 2) << "spinning and falling";
    expectNear(positionOf(nodeShowing("tweezers_002.png")), tray(205, 90));

    // A burst pimple stays in the scene at opacity 0, which is why back() still finds the same one
    // in the checks below.
    Vec2 pimple = positionOf(allShowing("pimple_single.png").back());
    drag(centreOf("acne_remover_06.png"), {pimple - Vec2{-25, 45} * sm()});
    host().runFrames(46);
    EXPECT_EQ(allShowing("pimple_single.png").back()["opacity"], 0);
    EXPECT_EQ(allShowing("pimple_single.png").back()["tag"], 1);
}

TEST_F(SpaToolsTest, TheSteamerSteamsWhileDraggedAndFliesHome)
{
    goToPage(5);
    drag(centreOf("steamer_06.png"), {grid(384, 400), grid(384, 420)});
    std::vector<Json> steam = nodesWhere([](const Json& n) { return n["type"] == "ParticleSystem"; });
    // Two moves, yet one particle system and one sound: the steam is made once per drag and then
    // follows, 200·sm above the finger.
    ASSERT_EQ(steam.size(), 1u);
    EXPECT_FALSE(steam[0]["visible"].get<bool>()) << "hidden once the drag ends";
    expectNear(positionOf(steam[0]), grid(384, 420) + Vec2{0, 200 * sm()});
    EXPECT_EQ(eyes(), "eyes.png");
    ASSERT_EQ(soundsOf("spa_steam.mp3").size(), 1u);
    letToolLand();
    expectNear(positionOf(nodeShowing("steamer_06.png")), grid(384, 135));
}

// The drag begins above the tray and stays there, so no tool is picked up, and neither a sound nor
// foam may come of it.
TEST_F(SpaToolsTest, ATouchOnNoToolDoesNothing)
{
    size_t soundsBefore = count("sound");
    drag(grid(700, 500), line(grid(700, 500), grid(600, 600), 5));
    EXPECT_EQ(spa()->toolMode(), 0);
    EXPECT_EQ(count("sound"), soundsBefore);
    EXPECT_TRUE(foam().empty());
}

} // namespace
} // namespace game_test
