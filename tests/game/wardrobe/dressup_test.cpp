// The dress-up screen: the girl from the look indices, lift on tall screens, the hearts of a
// dress, the hat hidden until one is touched, the hair and bag fades.
#include "app/game_state.h"
#include "tests/game/wardrobe/wardrobe_test.h"

namespace game_test {
namespace {

using engine::Json;
using engine::Vec2;

// Each test starts on a freshly launched dress-up screen, once per size in kSizes. girl() holds
// one row to the grid: Y = 108 gives 108·sm + 108·(sy − sm) = 108·sy. Where sy equals sm the lift
// is 0 and girl() is plain scaling.
class DressupTest : public WardrobeTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override
    {
        WardrobeTest::SetUp();
        launchAtDressup(GetParam());
    }
    // Girl (X, Y) = (X·sx, Y·sm + lift), lift = 108·(sy − sm): her feet on the rug's grid row.
    Vec2 girl(float x, float y) const { return {x * size().sx(), y * size().sm() + 108 * (size().sy() - size().sm())}; }
};

TEST_P(DressupTest, TheModelBagAndHatStandOnTheGirlPlacementAndThePanelOnTheGrid)
{
    Json model = nodeShowing("dress_model_1.png");
    expectNear(positionOf(model), girl(384, 512));
    EXPECT_FLOAT_EQ(model["scaleX"].get<float>(), size().sm());
    expectNear(positionOf(nodeShowing("bag_1.png")), girl(283, 577));
    expectNear(positionOf(nodeShowing("hat_1.png")), girl(391, 915));
    Json panel = nodeShowing("btn-grid.png");
    expectNear(positionOf(panel), size().at(688, 465));
    EXPECT_FLOAT_EQ(panel["scaleY"].get<float>(), 1.05f * size().sy());
    EXPECT_TRUE(panel["flipX"]);
    // The dress-up panel starts invisible, while the makeup screen's panel starts with opacity 0,
    // so the two screens need different checks.
    EXPECT_FALSE(panel["visible"]);
    // The buttons run downwards in steps of 110: c = 1 gives 110·6 + 90 = 750 and c = 6 gives
    // 110·1 + 90 = 200. The other tests tap these same rows, such as 640 for hair and 310 for
    // bags.
    for (int c = 1; c <= 6; ++c)
        expectNear(positionOf(nodeShowing("dress_btn" + std::to_string(c) + ".png")),
                   size().at(65, 110 * (7 - c) + 90));

    // The model's children at their local places, in drawing order; all shown but the blusher.
    struct Child {
        const char* picture;
        float x, y, scale;
        bool visible;
    };
    // Places and scales are in the model's own space, so no sx or sm appears here; the model node
    // carries sm for its children. Shadow 2 and lip 3 are the default look, the rest start at
    // picture 1.
    const Child children[] = {{"dress_1.png", 316, 379, 1, true},    {"shoe_1.png", 300, 151, 1, true},
                              {"necklace_1.png", 298, 708, 1, true}, {"shadow_2.png", 307, 820, 0.34f, true},
                              {"eye_1.png", 306, 810, 0.32f, true},  {"lash_1.png", 306, 814, 0.32f, true},
                              {"lip_3.png", 306, 776, 0.29f, true},  {"blusher_1.png", 305, 786, 0.25f, false},
                              {"hair_big_1.png", 305, 795, 1, true}, {"earring_1.png", 306, 770, 0.31f, true},
                              {"hand.png", 385, 570, 1, true},       {"hand-part.png", 162, 734, 1, true}};
    // Stops the test on a wrong count, since the loop below indexes the children by the table's
    // length.
    ASSERT_EQ(model["children"].size(), std::size(children));
    for (size_t i = 0; i < std::size(children); ++i) {
        const Json& n = model["children"][i];
        SCOPED_TRACE(children[i].picture);
        EXPECT_EQ(n["picture"], children[i].picture);
        expectNear(positionOf(n), {children[i].x, children[i].y});
        EXPECT_FLOAT_EQ(n["scaleX"].get<float>(), children[i].scale);
        EXPECT_EQ(n["visible"], children[i].visible);
        // The std::string makes this compare the text; two const char* would compare addresses.
        EXPECT_EQ(n["z"], children[i].picture == std::string("hand-part.png") ? 1 : 0);
    }
}

TEST_P(DressupTest, EachDressSetsOffHeartsAtTheModelsCentreHiddenASecondLater)
{
    tapGrid(65, 750);  // dresses
    tapGrid(705, 465); // dress 2
    // The second row of the first page holds item 2, so the tap at y 465 must store 2.
    EXPECT_EQ(indexDress, 2);
    std::vector<Json> bursts = nodesWhere([](const Json& n) { return n["type"] == "ParticleSystem"; });
    // Exactly one burst also shows that neither entering the screen nor choosing the category set
    // one off.
    ASSERT_EQ(bursts.size(), 1u);
    expectNear(positionOf(bursts[0]), girl(384, 512));
    EXPECT_EQ(bursts[0]["z"], 15);
    EXPECT_FLOAT_EQ(bursts[0]["scaleX"].get<float>(), size().sm());
    EXPECT_TRUE(bursts[0]["visible"]);
    host().wait(0.5);
    EXPECT_GT(nodesWhere([](const Json& n) { return n["type"] == "ParticleSystem"; })[0]["particles"], 0);
    tapGrid(705, 625); // dress 1: a new burst
    // The first burst is now at least 0.5 + 0.6 = 1.1 s old, past its 1.0 s, while the second is
    // about 0.6 s old. A longer wait here could hide both and spoil the last check.
    host().wait(0.6);
    bursts = nodesWhere([](const Json& n) { return n["type"] == "ParticleSystem"; });
    // A hidden burst stays in the scene, so the old one is still counted and comes first.
    ASSERT_EQ(bursts.size(), 2u);
    EXPECT_FALSE(bursts[0]["visible"]) << "hidden 1.0 s after it began";
    EXPECT_TRUE(bursts[1]["visible"]);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DressupTest, kSizes, sizeName);

// On a tall phone, where sm is not 1.
class DressupOnAPhoneTest : public WardrobeTest {
protected:
    void SetUp() override
    {
        WardrobeTest::SetUp();
        launchAtDressup({1080, 1920});
    }
};

TEST_F(DressupOnAPhoneTest, TheHatIsHiddenOnEveryVisitUntilAHatIsTouched)
{
    // The index already names hat 1 while the hat is hidden: being chosen and being visible are
    // separate states.
    EXPECT_EQ(indexHat, 1);
    EXPECT_FALSE(nodeShowing("hat_1.png")["visible"]);
    tapGrid(65, 200);  // hats
    tapGrid(705, 465); // hat 2
    EXPECT_TRUE(nodeShowing("hat_2.png")["visible"]);

    tapGrid(645, 910); // back to makeup
    host().wait(0.4);
    finishSlide();
    ASSERT_EQ(screenClass(), "Makeup");
    tapGrid(720, 910);
    host().wait(0.5);
    finishSlide();
    ASSERT_EQ(screenClass(), "Dressup");
    // The choice outlives the visit but the visibility does not, so hat 2 is hidden again although
    // its index is kept.
    EXPECT_EQ(indexHat, 2);
    EXPECT_FALSE(nodeShowing("hat_2.png")["visible"]);
}

TEST_F(DressupOnAPhoneTest, HairAndBagFadeInFromOpacity150AndATouchedBagShows)
{
    tapGrid(65, 640);       // hair
    tapGrid(705, 525 - 60); // hair 2
    host().runFrames(1);
    // One frame of the fade has already run, so the opacity may be slightly above 150; the
    // tolerance of 8 leaves room for that step.
    EXPECT_NEAR(nodeShowing("hair_big_2.png")["opacity"].get<int>(), 150, 8);
    host().wait(1.0);
    EXPECT_EQ(nodeShowing("hair_big_2.png")["opacity"], 255);

    nodeShowing("bag_1.png");
    tapGrid(65, 310);  // bags
    tapGrid(705, 305); // bag 3
    host().runFrames(1);
    Json bag = nodeShowing("bag_3.png");
    EXPECT_TRUE(bag["visible"]);
    EXPECT_NEAR(bag["opacity"].get<int>(), 150, 8);
    // The bag's number is kept in indexFlower.
    EXPECT_EQ(indexFlower, 3);
    host().wait(1.0);
    EXPECT_EQ(nodeShowing("bag_3.png")["opacity"], 255);
}

TEST_F(DressupOnAPhoneTest, ATouchedCategoryButtonKeeps0Point9Sm)
{
    tapGrid(65, 420);
    // Lets the press animation end, so that the 0.9 is the size the button rests at and not a
    // moment of the pulse.
    host().wait(0.4);
    EXPECT_FLOAT_EQ(nodeShowing("dress_btn4.png")["scaleX"].get<float>(), 0.9f * size().sm());
}

} // namespace
} // namespace game_test
