// Paging the tray through its six pages, both ways: the tools shown, the shower head, the hair
// and towel, the banner, and the paging buttons at the ends.
#include "tests/game/spa/spa_test.h"

#include <set>

namespace game_test {
namespace {

using engine::Json;
using engine::Vec2;

// Walks the spa's tray forwards and backwards and compares each page with a table of what it
// should show. This list names the tools to look for, and kPages says which of them belong to
// which page, so a tool missing from a page's set is required to be hidden there. After each press
// expectPage checks the nodes, while bannerCallsSince picks out the banner calls that press
// caused. Two further tests cover hops cut short by quick paging and the buttons that leave the
// spa.
const char* const kTrayTools[] = {"shampoo.png",   "conditioner.png",  "soap-stand.png", "soap.png",
                                  "lotion_07.png", "applier_05.png",   "lotion_04.png",  "applier_04.png",
                                  "green8.png",    "tweezers_002.png", "steamer_06.png", "acne_remover_06.png"};

// What one page should show; the fields hold design coordinates and factors, which expectPage
// converts for the screen size.
struct Page {
    std::set<std::string> tools;
    bool cucumbers;
    // Shower head in the tray: shown, grid place and scale in sm.
    bool shower;
    // Left empty on a page without the shower head, where place and scale are not compared.
    Vec2 showerAt;
    float showerScale;
    // The hair overlay's picture, or empty when the towel is on instead.
    std::string hair;
};

// Indexed by itemIndex, so the order of the rows is the order of the pages.
const Page kPages[] = {
    {{"shampoo.png"}, false, true, {540, 85}, 1, "hair_Shampoo.png"},
    {{"conditioner.png"}, false, true, {540, 85}, 1, "hair_after_Shampoo.png"},
    {{"soap-stand.png", "soap.png"}, false, true, {540, 85}, 1, ""},
    {{"lotion_07.png", "applier_05.png"}, false, true, {540, 85}, 1, ""},
    {{"lotion_04.png", "applier_04.png", "green8.png"}, true, true, {585, 85}, 0.8f, ""},
    {{"tweezers_002.png", "steamer_06.png", "acne_remover_06.png"}, false, false, {}, 0, ""},
};

class SpaTrayTest : public SpaTest {
protected:
    void SetUp() override
    {
        SpaTest::SetUp();
        enterSpa();
    }

    // Keeps order and repeats, so two showAd calls in a row differ from one. Pass the size of
    // hostCalls taken before the step to leave out earlier calls.
    std::vector<std::string> bannerCallsSince(size_t from)
    {
        std::vector<std::string> out;
        for (size_t i = from; i < hostCalls.size(); ++i)
            if (hostCalls[i].method == "showAd" || hostCalls[i].method == "hideAd") out.push_back(hostCalls[i].method);
        return out;
    }

    void expectPage(int page)
    {
        SCOPED_TRACE("page " + std::to_string(page));
        const Page& p = kPages[page];
        EXPECT_EQ(itemIndex, page);
        // Compares both ways: a tool in the set must be visible and one outside it hidden.
        for (const char* tool : kTrayTools) EXPECT_EQ(shown(tool), p.tools.count(tool) == 1) << tool;
        for (const Json& cuke : allShowing("cuke.png")) { EXPECT_EQ(cuke["visible"].get<bool>(), p.cucumbers); }
        Json shower = nodeShowing("shower_back.png");
        EXPECT_EQ(shower["visible"].get<bool>(), p.shower);
        if (p.shower) {
            expectNear(positionOf(shower), grid(p.showerAt.x, p.showerAt.y));
            EXPECT_FLOAT_EQ(shower["scaleX"].get<float>(), p.showerScale * sm());
        }
        // One node carries either hair picture and stays in the tree while the towel is on, so the
        // search accepts both names and expects a single match.
        std::vector<Json> hair = nodesWhere([](const Json& n) {
            std::string pic = n.value("picture", "");
            return pic == "hair_Shampoo.png" || pic == "hair_after_Shampoo.png";
        });
        ASSERT_EQ(hair.size(), 1u);
        EXPECT_EQ(hair[0]["visible"].get<bool>(), !p.hair.empty());
        if (!p.hair.empty()) { EXPECT_EQ(hair[0]["picture"], p.hair); }
        EXPECT_EQ(shown("towel.png"), p.hair.empty());
        EXPECT_EQ(pageButton(false)["visible"].get<bool>(), page > 0);
        EXPECT_EQ(pageButton(true)["visible"].get<bool>(), page < 5);
    }
};

TEST_F(SpaTrayTest, NextPageWalksAllSixPagesWithTheirToolsAndBanner)
{
    // Entry page − 1 belongs to the step onto that page: reaching page 2 calls hideAd, and
    // reaching pages 3 and 4 calls nothing.
    const std::vector<std::string> banner[] = {{"showAd"}, {"hideAd"}, {}, {}, {"showAd"}};
    expectPage(0);
    for (int page = 1; page <= 5; ++page) {
        size_t before = hostCalls.size();
        pressPage(true);
        expectPage(page);
        EXPECT_EQ(bannerCallsSince(before), banner[page - 1]) << "to page " << page;
    }
}

TEST_F(SpaTrayTest, PreviousPageWalksBackWithTheirToolsAndBanner)
{
    goToPage(5);
    const std::vector<std::string> show2 = {"showAd", "showAd"}, showHide = {"showAd", "hideAd"};
    // Indexed by the page arrived at, unlike the forward table. The loop therefore reads it from
    // the end: page 4 expects showAd then hideAd, page 0 expects showAd twice.
    const std::vector<std::string> banner[] = {show2, show2, showHide, showHide, showHide};
    for (int page = 4; page >= 0; --page) {
        size_t before = hostCalls.size();
        pressPage(false);
        expectPage(page);
        EXPECT_EQ(bannerCallsSince(before), banner[page]) << "to page " << page;
    }
}

TEST_F(SpaTrayTest, TheArrivingToolHopsAndLandsAtItsPlaceEvenWhenPagedQuickly)
{
    pressPage(true);
    host().runFrames(20); // mid-hop
    // Pages away and back while the conditioner is still in the air; its next hop must end at the
    // tray place and not be offset by where the first was cut off.
    pressPage(false);
    pressPage(true);
    host().runFrames(61);
    expectNear(positionOf(nodeShowing("conditioner.png")), tray(265, 115));
    pressPage(false);
    host().runFrames(61);
    expectNear(positionOf(nodeShowing("shampoo.png")), tray(265, 110));
}

TEST_F(SpaTrayTest, BackButtonLeadsToGirlSelectionAndNextToTheMakeupScreenAfterItsPress)
{
    tapPicture("back.png");
    host().runFrames(1);
    finishSlide();
    EXPECT_EQ(screenClass(), "LevelSelect");

    navigate(&ScreenManager::onSpaR);
    // Taken after the return to the spa, so the scenes for girl selection and for that return are
    // not counted below.
    size_t scenesBefore = count("scene");
    // Read once, so both taps land on the same point even though the button shrinks when pressed.
    Vec2 next = centreOf("next.png");
    host().tap(next);
    host().tap(next); // a second press while the first is still pressing
    host().runFrames(8);
    // The button rests at 0.65·sm, so a scale below 0.62·sm shows the press animation is under
    // way.
    EXPECT_LT(nodeShowing("next.png")["scaleX"].get<float>(), 0.62f * sm()) << "pressed in";
    host().runFrames(20);
    std::vector<Json> scenes = events("scene", scenesBefore);
    // Exactly one scene for two taps: the second must not start another change.
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]["class"], "Makeup");
    EXPECT_EQ(scenes[0]["transition"], "moveInRight");
}

} // namespace
} // namespace game_test
