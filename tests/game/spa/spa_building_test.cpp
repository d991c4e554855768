// Entering the spa: page 0 as every visit starts it, and where the pictures lie at two sizes.
#include "tests/game/spa/spa_test.h"

#include <algorithm>

namespace game_test {
namespace {

using engine::Json;
using engine::Vec2;

// Launches the game into the spa once for each screen size and checks the node tree that results.
// SetUp enters the spa at the size given as parameter, so a test body starts with the slide
// finished and the first tool still hopping. The tests then read dumped nodes by picture name and
// compare them with places worked out from the same size. One state check, expectFirstPage, serves
// both the first visit and a return from the makeup screen.
class SpaBuildingTest : public SpaTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override
    {
        SpaTest::SetUp();
        enterSpa(GetParam());
    }

    // Page 0 as a visit starts it: shampoo and shower head in the tray, shampoo-stage hair, no
    // overlay, previous-page button hidden.
    void expectFirstPage()
    {
        EXPECT_EQ(itemIndex, 0);
        EXPECT_TRUE(shown("shampoo.png"));
        // A running action proves the hop, so this check has to come soon after arrival; once
        // about 60 frames have run, the hop is over.
        EXPECT_GT(nodeShowing("shampoo.png")["actions"].get<int>(), 0) << "the shampoo hops";
        Json shower = nodeShowing("shower_back.png");
        EXPECT_TRUE(shower["visible"].get<bool>());
        expectNear(positionOf(shower), grid(540, 85));
        EXPECT_FLOAT_EQ(shower["scaleX"].get<float>(), sm());
        EXPECT_TRUE(shown("hair_Shampoo.png"));
        EXPECT_FALSE(shown("towel.png"));
        for (const char* overlay : {"face_green.png", "mask.png", "face_pink.png"})
            EXPECT_FALSE(shown(overlay)) << overlay;
        EXPECT_FALSE(pageButton(false)["visible"].get<bool>());
        EXPECT_TRUE(pageButton(true)["visible"].get<bool>());
        // One tool from each of pages 1 to 5, in page order, so a page left showing is caught
        // whichever it is.
        for (const char* hidden : {"conditioner.png", "soap.png", "lotion_07.png", "green8.png", "tweezers_002.png"})
            EXPECT_FALSE(shown(hidden)) << hidden;
        std::vector<Json> pimples = allShowing("pimple_single.png");
        ASSERT_EQ(pimples.size(), 5u);
        for (const Json& p : pimples) {
            // Tag 1 marks a pimple already burst and faded, so tag 0 with full opacity means
            // untouched.
            EXPECT_EQ(p["tag"], 0);
            EXPECT_EQ(p["opacity"], 255);
        }
        EXPECT_EQ(spa()->foamCount(), 0u);
        EXPECT_FALSE(spa()->paintPrepared());
    }
};

TEST_P(SpaBuildingTest, PicturesLieInTheirGridTrayAndFacePlaces)
{
    host().runFrames(61); // the shampoo's hop is over
    struct Place {
        const char* picture;
        Vec2 at;
        float scale;
        int z;
    };
    // Tools of later pages are looked up while page 0 is showing, which works because their nodes
    // exist from the start and are merely hidden. Positions are already in screen units, while
    // scale is still to be multiplied by sm. For example, face(384, 588) gives a height of 558·sm
    // plus 444·(sy − sm), so with sx, sy and sm all 1 it is (384, 558).
    const Place places[] = {
        {"1.png", face(384, 588), 1, 0},
        {"eyes.png", face(384, 588), 1, 12},
        {"towel.png", face(384, 610), 1, 12},
        {"shampoo.png", tray(265, 110), 1, 13},
        {"conditioner.png", tray(265, 115), 0.95f, 13},
        {"applier_05.png", tray(275, 145), 1, 13},
        {"green8.png", grid(384, 70), 0.65f, 13},
        {"acne_remover_06.png", grid(575, 90), 1, 13},
        {"steamer_06.png", grid(384, 135), 1, 13},
        {"clock.png", grid(1000, 805), 1, 11},
        {"next.png", grid(720, 910), 0.65f, 0},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.picture);
        Json n = nodeShowing(p.picture);
        expectNear(positionOf(n), p.at, 0.05f);
        EXPECT_FLOAT_EQ(n["scaleX"].get<float>(), p.scale * sm());
        EXPECT_EQ(n["z"], p.z);
    }
    // The robe and background of the screen's shape; the robe hangs from her shoulders down to
    // its 3:4 row (73) on the stretched table, unstretched.
    const std::string shape = size().height * 3 > size().width * 4 ? "-9x16" : "";
    // The suffix needs a screen strictly taller than 3:4. At 768x1024 both products are 3072, so
    // the plain picture is expected; at 900x1600 it is 4800 against 3600, so "-9x16" is added.
    Json robe = nodeShowing("spa-dress" + shape + ".png");
    EXPECT_NEAR(robe["box"][1].get<float>(), grid(0, 73).y, 0.05f);
    // Lower edge plus height gives the robe's upper edge, which has to follow the face, not the
    // grid.
    EXPECT_NEAR(robe["box"][1].get<float>() + robe["box"][3].get<float>(), face(395, 253).y + 150 * sm(), 0.05f);
    EXPECT_FLOAT_EQ(robe["scaleX"].get<float>(), sm());
    EXPECT_NEAR(robe["scaleY"].get<float>(), sm(), 0.01f * sm());
    Json bg = nodeShowing("spa_bg" + shape + ".png");
    // The background fills the screen by stretching each axis on its own, unlike the tools, which
    // scale by sm.
    EXPECT_FLOAT_EQ(bg["scaleX"].get<float>(), size().sx());
    EXPECT_FLOAT_EQ(bg["scaleY"].get<float>(), size().sy());
    expectNear(positionOf(allShowing("pimple_single.png").front()), face(318, 609));
    expectNear(positionOf(allShowing("un_hair_6.png").front()), face(350, 719));
    EXPECT_EQ(allShowing("blackDetect.png").size(), 38u) << "37 detection points and the tip";
    // Both paging buttons show the same picture, so rotation tells previous from next.
    EXPECT_FLOAT_EQ(pageButton(false)["rotation"].get<float>(), -90);
    EXPECT_FLOAT_EQ(pageButton(true)["rotation"].get<float>(), 90);
}

TEST_P(SpaBuildingTest, AVisitStartsOnTheFirstPage) { expectFirstPage(); }

TEST_P(SpaBuildingTest, ComingBackFromTheMakeupScreenStartsOnTheFirstPageAgain)
{
    // Leaves page 0 first; otherwise a return that kept the old page would pass unnoticed.
    goToPage(3);
    tapPicture("next.png");
    // Gives the button's press animation time to end, since the screen changes after it.
    host().runFrames(30);
    finishSlide();
    ASSERT_EQ(screenClass(), "Makeup");
    navigate(&ScreenManager::onSpa);
    ASSERT_NE(spa(), nullptr);
    expectFirstPage();
}

// What is decoded ahead for the spa is what it builds: every picture of the built layer, the
// settings menu's included, is one its sheet lists.
TEST_P(SpaBuildingTest, ItsSheetListsEveryPictureItBuilds)
{
    const std::vector<std::string> listed = Spa::sheetPictures();
    std::vector<Json> built = nodesWhere([](const Json& n) { return !n.value("picture", "").empty(); });
    // Guards the loop below, which would pass without checking anything if the dump came back
    // empty.
    ASSERT_GT(built.size(), 60u);
    for (const Json& n : built) {
        const std::string picture = n["picture"].get<std::string>();
        // Checked in one direction: a listed picture that is not built does not fail here.
        EXPECT_NE(std::find(listed.begin(), listed.end(), picture), listed.end()) << picture;
    }
    for (const char* shown : {"1.png", "shampoo.png", "menu.png", "next.png", "pimple_single.png"})
        EXPECT_NE(std::find(listed.begin(), listed.end(), std::string(shown)), listed.end()) << shown;
}

INSTANTIATE_TEST_SUITE_P(Sizes, SpaBuildingTest, kSizes, sizeName);

} // namespace
} // namespace game_test
