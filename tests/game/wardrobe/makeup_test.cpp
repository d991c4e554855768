// The makeup table: the girl from the look indices and their defaults, the two-page category
// bar, the way on to dress-up and back, the home question, and missing pictures.
#include "app/game_state.h"
#include "scenes/wardrobe/makeup.h"
#include "tests/game/wardrobe/wardrobe_test.h"

namespace game_test {
namespace {

using engine::Json;
using engine::Vec2;

// face() gives the place of the girl's layers: the row is lowered by 30 and scaled by sa, so y =
// 588 becomes 558·sa and y = 30 falls on the bottom edge. The table and the buttons stand on the
// plain grid instead.
class MakeupTest : public WardrobeTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override
    {
        WardrobeTest::SetUp();
        launchAtMakeup(GetParam());
    }
    Vec2 face(float x, float y) const { return {x * size().sx(), (y - 30) * size().sa()}; }
};

TEST_P(MakeupTest, AFirstVisitPutsInTheDefaultsAndShowsThemOnTheGirl)
{
    struct Layer {
        const char* picture;
        float x, y;
    };
    // In drawing order, each over the ones before.
    const Layer layers[] = {{"1.png", 384, 588},         {"clothe_1.png", 383, 297}, {"shadow_2.png", 398, 687},
                            {"eyes_1.png", 384, 588},    {"lash_1.png", 397, 684},   {"eye_1.png", 398, 673},
                            {"hair_1.png", 386, 620},    {"lip_3.png", 397, 560},    {"blusher_1.png", 395, 603},
                            {"earring_1.png", 395, 541}, {"table.png", 384, 77}};
    std::vector<Json> children = dump()["scene"]["children"][0]["children"];
    // Child 0 is the background and the 11 layers follow, so more than 12 children are needed
    // before the loop may index them.
    ASSERT_GT(children.size(), std::size(layers) + 1);
    // The background made for the screen's shape (3:4 or 9:16).
    EXPECT_EQ(children[0]["picture"], size().height * 3 > size().width * 4 ? "makeup_bg-9x16.png" : "makeup_bg.png");
    for (size_t i = 0; i < std::size(layers); ++i) {
        const Json& n = children[i + 1];
        SCOPED_TRACE(layers[i].picture);
        EXPECT_EQ(n["picture"], layers[i].picture);
        // The table closes the list and is not part of the girl: it takes its place from the grid
        // and its scale from sx, where her layers use sa.
        bool table = i + 1 == std::size(layers);
        expectNear(positionOf(n), table ? size().at(384, 77) : face(layers[i].x, layers[i].y));
        EXPECT_FLOAT_EQ(n["scaleX"].get<float>(), table ? size().sx() : size().sa());
    }
    EXPECT_EQ(indexLips, 3);
    EXPECT_EQ(indexEyeShadow, 2);
    for (int32_t v : {indexEyeLash, indexLense, indexHair, indexBlusher, indexEaring, indexEye}) EXPECT_EQ(v, 1);
    // The dress-up items stay 0 after makeup alone; their defaults are set only once dress-up is
    // entered.
    for (int32_t v : {indexDress, indexNecklash, indexShoes, indexFlower, indexHat, indexTiara}) EXPECT_EQ(v, 0);
}

TEST_P(MakeupTest, ButtonsFiveToSevenWaitBelowTheScreenUntilTheFirstSwitch)
{
    // Grid places for buttons 5, 6 and 7, reached with b − 5. They hold only until the bar is
    // first switched; after that, a page not shown waits at x = -200.
    const Vec2 waiting[] = {{384, -250}, {580, -250}, {200, -250}};
    for (int b = 5; b <= 7; ++b)
        expectNear(positionOf(nodeShowing("make_btn" + std::to_string(b) + ".png")),
                   size().at(waiting[b - 5].x, waiting[b - 5].y));
    const float firstPage[] = {185, 320, 455, 590};
    for (int b = 1; b <= 4; ++b)
        expectNear(positionOf(nodeShowing("make_btn" + std::to_string(b) + ".png")), size().at(firstPage[b - 1], 67));
}

TEST_P(MakeupTest, TheBarArrowsSwitchPagesAndASecondPressOnlyClicks)
{
    // Both arrows use one picture, so the rotation tells them apart: 90 is the arrow at x 720, -90
    // the one at x 48. Each call reads the scene anew, and at(0) throws if the arrow is missing.
    auto arrow = [&](float rotation) {
        return nodesWhere(
                   [&](const Json& n) { return n.value("picture", "") == "up_btn.png" && n["rotation"] == rotation; })
            .at(0);
    };
    // Opacity 100 marks the arrow with no page left in its direction; the two values swap when the
    // page does.
    EXPECT_EQ(arrow(-90)["opacity"], 100);
    EXPECT_EQ(arrow(90)["opacity"], 255);

    tapGrid(720, 90);
    host().runFrames(1);
    const float secondPage[] = {234, 384, 534};
    for (int b = 5; b <= 7; ++b)
        expectNear(positionOf(nodeShowing("make_btn" + std::to_string(b) + ".png")), size().at(secondPage[b - 5], 67));
    for (int b = 1; b <= 4; ++b) {
        Vec2 p = positionOf(nodeShowing("make_btn" + std::to_string(b) + ".png"));
        EXPECT_FLOAT_EQ(p.x, -200) << "screen units, not grid";
        EXPECT_FLOAT_EQ(p.y, 67 * size().sy());
    }
    EXPECT_EQ(arrow(-90)["opacity"], 255);
    EXPECT_EQ(arrow(90)["opacity"], 100);
    // The first press pulses the arrow. Its pulse has to end here, or the check for no actions
    // after the second press would find the old one.
    host().wait(0.4);
    EXPECT_FLOAT_EQ(arrow(90)["scaleX"].get<float>(), size().sm());

    size_t clicks = soundsOf("click.mp3").size();
    tapGrid(720, 90);
    EXPECT_EQ(soundsOf("click.mp3").size(), clicks + 1);
    EXPECT_EQ(arrow(90)["actions"], 0) << "no pulse";
    auto* makeup = dynamic_cast<Makeup*>(screenNode());
    // Stops here if the running screen is not Makeup, since the pointer is used below. It stays
    // usable to the end because switching bar pages does not leave the screen.
    ASSERT_TRUE(makeup);
    EXPECT_TRUE(makeup->isSecondBarPage());
    for (int b = 5; b <= 7; ++b)
        expectNear(positionOf(nodeShowing("make_btn" + std::to_string(b) + ".png")), size().at(secondPage[b - 5], 67));

    tapGrid(48, 90);
    host().runFrames(1);
    EXPECT_FALSE(makeup->isSecondBarPage());
    // Button 5 started at x 384 below the screen, but after one round trip it is put away to the
    // left like buttons 1 to 4 were.
    EXPECT_FLOAT_EQ(positionOf(nodeShowing("make_btn5.png")).x, -200) << "from now on the page not shown waits at -200";
    expectNear(positionOf(nodeShowing("make_btn1.png")), size().at(185, 67));
}

INSTANTIATE_TEST_SUITE_P(Sizes, MakeupTest, kSizes, sizeName);

} // namespace
} // namespace game_test
