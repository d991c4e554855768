// The item picker of both wardrobe screens: paging, the up and down buttons, putting an item on,
// choosing a category again, touches before any category.
#include "app/game_state.h"
#include "engine/base/log.h"
#include "tests/game/wardrobe/wardrobe_test.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace game_test {
namespace {

using engine::Json;
using engine::Vec2;

// One category of one screen, as the picker lays it out.
struct PagedCategory {
    const char* name;
    bool dressup;
    // Grid position of the category's button, as tapGrid takes it.
    Vec2 button;
    int count;
    // Pages count from 0 with three items each, so this is (count − 1) / 3 in whole numbers: 14
    // items give 13 / 3 = 4. Change it together with count.
    int lastPage;
    const char* thumbnail; // %d: the item
    // Grid heights of the three slots, top first; item j stands in rows[(j − 1) % 3].
    float rows[3];
    // Grid places of the page buttons. They also identify the buttons in buttonAt(), so they must
    // match the screen's layout to within half a unit.
    Vec2 up, down;
};

// Pairs a category with a screen size, so one category can run on several sizes.
struct PagingCase {
    PagedCategory category;
    ScreenSize size;
};

// The three categories cover both screens and both ways a last page can be short here: blusher and
// dresses leave two items on it (14 − 12 and 20 − 18), hats leave one (13 − 12).
const PagedCategory kBlusher{"MakeupBlusher",      false,           {320, 67},  14,        4,
                             "btn_2_thumb_%d.png", {685, 525, 365}, {695, 796}, {695, 258}};
const PagedCategory kDresses{"DressupDresses", true,       {65, 750}, 20, 6, "dress_1_thumb_%d.png",
                             {625, 465, 305},  {695, 750}, {695, 185}};
const PagedCategory kHats{"DressupHats",   true,       {65, 200}, 13, 4, "hat_6_thumb_%d.png",
                          {625, 465, 305}, {695, 750}, {695, 185}};

// Opens the screen the category belongs to but chooses no category, so each test taps the
// category's button itself before it pages.
class ItemPickerTest : public WardrobeTest, public ::testing::WithParamInterface<PagingCase> {
protected:
    void SetUp() override
    {
        WardrobeTest::SetUp();
        if (GetParam().category.dressup) launchAtDressup(GetParam().size);
        else launchAtMakeup(GetParam().size);
    }
    const PagedCategory& cat() const { return GetParam().category; }
    std::string thumb(int j) const { return engine::format(cat().thumbnail, j); }
    // The page button at `place` (the makeup bar's arrows share the up button's picture).
    Json buttonAt(Vec2 place)
    {
        Vec2 p = size().at(place.x, place.y);
        // The type is tested first, so x and y are read from image buttons only. Half a unit of
        // slack absorbs float rounding.
        std::vector<Json> found = nodesWhere([&](const Json& n) {
            return n["type"] == "ImageButton" && std::abs(n["x"].get<float>() - p.x) < 0.5f &&
                   std::abs(n["y"].get<float>() - p.y) < 0.5f;
        });
        EXPECT_EQ(found.size(), 1u);
        // EXPECT_EQ does not end the function, so an empty result needs its own return; front() on
        // an empty vector is undefined. The caller then fails on the missing fields.
        return found.empty() ? Json::object() : found.front();
    }
    // Every item of the category stands on its slot when it is on `page`, else off-screen.
    void expectPage(int page)
    {
        SCOPED_TRACE("page " + std::to_string(page));
        EXPECT_EQ(wardrobe()->page(), page);
        // One dump is indexed by picture so that each thumbnail is looked up without searching the
        // scene again. If two nodes share a picture the later one wins, which is harmless only
        // while thumbnail names are unique.
        std::map<std::string, Json> byPicture;
        for (Json& n : flatten(dump()["scene"])) {
            // Copied out before the node is moved into the map, because a moved-from Json no
            // longer holds its fields.
            std::string picture = n.value("picture", "");
            byPicture[picture] = std::move(n);
        }
        for (int j = 1; j <= cat().count; ++j) {
            // Guards the lookup below, as operator[] would add an empty entry for a missing name.
            // ASSERT leaves only expectPage(), so the calling test goes on.
            ASSERT_TRUE(byPicture.count(thumb(j))) << thumb(j);
            Vec2 at = positionOf(byPicture[thumb(j)]);
            // Item 5 has (5 − 1) % 3 = 1, the middle row, and (5 − 1) / 3 = 1, the second page.
            // Only the y of this point is used; the column is always 705.
            float rowY = size().at(0, cat().rows[(j - 1) % 3]).y;
            if ((j - 1) / 3 == page) expectNear(at, {705 * size().sx(), rowY});
            else EXPECT_NEAR(at.x, -1200 * size().sx(), 0.01f) << thumb(j);
        }
        // A page button shows only when there is a page in its direction, so the first page hides
        // "up" and the last hides "down".
        EXPECT_EQ(buttonAt(cat().up)["visible"], page > 0);
        EXPECT_EQ(buttonAt(cat().down)["visible"], page < cat().lastPage);
    }
};

TEST_P(ItemPickerTest, TheDownButtonPagesToTheLastPageAndTheUpButtonBack)
{
    int last = cat().lastPage;
    // Before a category is chosen there is nothing to page through: both buttons are hidden, and
    // the down button is disabled as well.
    EXPECT_FALSE(buttonAt(cat().up)["visible"]);
    EXPECT_FALSE(buttonAt(cat().down)["visible"]);
    EXPECT_FALSE(buttonAt(cat().down)["enabled"]);

    tapGrid(cat().button.x, cat().button.y);
    EXPECT_TRUE(buttonAt(cat().down)["enabled"]);
    expectPage(0);
    for (int p = 1; p <= last; ++p) {
        tapGrid(cat().down.x, cat().down.y);
        host().runFrames(1);
        expectPage(p);
    }
    tapGrid(cat().down.x, cat().down.y); // hidden: the page stays
    host().runFrames(1);
    EXPECT_EQ(wardrobe()->page(), last);
    // The last page's items sit in the top rows; the rows after them stay empty.
    int onLast = cat().count - 3 * last;
    // For 14 blushers onLast is 14 − 12 = 2, so only the third row is checked; for 13 hats it is 1
    // and two rows are checked. The search takes thumbnails of any category, so a leftover from
    // another one fails too.
    for (int r = onLast; r < 3; ++r) {
        Vec2 slot = size().at(705, cat().rows[r]);
        EXPECT_TRUE(nodesWhere([&](const Json& n) {
                        return n.value("picture", "").find("_thumb_") != std::string::npos &&
                               std::abs(n["x"].get<float>() - slot.x) < 0.5f &&
                               std::abs(n["y"].get<float>() - slot.y) < 0.5f;
                    }).empty())
            << "row " << r + 1;
    }
    // Goes back one page at a time, so each page is also checked when reached from below, not only
    // from above.
    for (int p = last - 1; p >= 0; --p) {
        tapGrid(cat().up.x, cat().up.y);
        host().runFrames(1);
        expectPage(p);
    }
}

// Presses each button once, down first, because the up button is hidden on page 0. Each wait lets
// the press animation finish before the next step.
TEST_P(ItemPickerTest, ThePageButtonsEndAtTheirOwnSizeAfterAPress)
{
    tapGrid(cat().button.x, cat().button.y);
    tapGrid(cat().down.x, cat().down.y);
    host().wait(0.4);
    tapGrid(cat().up.x, cat().up.y);
    host().wait(0.4);
    EXPECT_FLOAT_EQ(buttonAt(cat().down)["scaleX"].get<float>(), size().sm());
    EXPECT_FLOAT_EQ(buttonAt(cat().up)["scaleX"].get<float>(), size().sm());
    // The sounds are counted over the whole run, so choosing the category must not play this one.
    EXPECT_EQ(soundsOf("buttondown.mp3").size(), 2u);
}

TEST_P(ItemPickerTest, ChoosingTheShownCategoryOnItsLastPageShowsItsFirstThreeItemsOnly)
{
    tapGrid(cat().button.x, cat().button.y);
    // Pages without running frames between presses; each tap has to take effect before the next
    // one for the picker to reach the last page.
    for (int p = 1; p <= cat().lastPage; ++p) tapGrid(cat().down.x, cat().down.y);
    host().runFrames(1);
    tapGrid(cat().button.x, cat().button.y);
    host().runFrames(1);
    expectPage(0);
    // expectPage() checks only the x of items that are put away; here their y must be 0 as well.
    for (int j = 4; j <= cat().count; ++j) EXPECT_FLOAT_EQ(positionOf(nodeShowing(thumb(j))).y, 0) << thumb(j);
}

INSTANTIATE_TEST_SUITE_P(Categories, ItemPickerTest,
                         ::testing::Values(PagingCase{kBlusher, {768, 1024}}, PagingCase{kBlusher, {1080, 1920}},
                                           PagingCase{kDresses, {1080, 1920}}, PagingCase{kHats, {768, 1024}}),
                         [](const auto& info) {
                             // Blusher runs on two sizes, so the category alone would give a
                             // duplicate test name, which GoogleTest rejects. sizeName takes the
                             // framework's parameter info, so one is built here with a dummy index
                             // of 0.
                             return std::string(info.param.category.name) + "_" + sizeName({info.param.size, 0});
                         });

// An item put on from its thumbnail.
struct PutOn {
    const char* name;
    bool dressup;
    Vec2 button, thumbnail;
    const char* thumbPicture;
    // The layer's picture under the default look, and below it the picture the tap must put in its
    // place.
    const char* layerBefore;
    const char* layerAfter;
    // Points at the global look index itself, so the test reads its value after the touch, not a
    // copy from when the cases were built.
    int32_t* index;
    int item;
    const char* sound;
    // Thumbnail scales as factors of sm: rest is the size it returns to, pulse the smallest size
    // during the press.
    float rest, pulse;
};

// Has no SetUp of its own, as each case picks its screen in the test body.
class PutOnTest : public WardrobeTest, public ::testing::WithParamInterface<PutOn> {};

TEST_P(PutOnTest, ATouchedThumbnailChangesTheLayerAndTheIndexAtOnceSoundsAndPulses)
{
    const PutOn& c = GetParam();
    if (c.dressup) launchAtDressup({1080, 1920});
    else launchAtMakeup({1080, 1920});
    float sm = size().sm();
    ASSERT_EQ(showing(c.layerBefore).size(), 1u) << c.layerBefore;
    Json before = nodeShowing(c.layerBefore);
    tapGrid(c.button.x, c.button.y);
    // Counted after the category tap, so that only the sound of the thumbnail's touch is measured.
    size_t sounds = soundsOf(c.sound).size();

    // Only the finger's landing is sent, and no frames are run here before the checks: the item
    // must go on at touch down, not at release.
    host().touchDown(size().at(c.thumbnail.x, c.thumbnail.y));
    ASSERT_EQ(showing(c.layerAfter).size(), 1u) << c.layerAfter;
    Json after = nodeShowing(c.layerAfter);
    EXPECT_EQ(*c.index, c.item);
    EXPECT_TRUE(showing(c.layerBefore).empty());
    // The new picture must take over the old one's place, scale and box, or the layer would jump
    // on the girl when changed.
    expectNear(positionOf(after), positionOf(before));
    EXPECT_FLOAT_EQ(after["scaleX"].get<float>(), before["scaleX"].get<float>());
    EXPECT_EQ(after["box"], before["box"]) << "the picture rectangle stays";
    EXPECT_EQ(soundsOf(c.sound).size(), sounds + 1);
    host().touchUp(size().at(c.thumbnail.x, c.thumbnail.y));

    // Starts above any scale in the cases, so the first frame's value replaces it.
    float smallest = 10;
    // The dip is brief, so the scale is read after each frame. At 60 frames a second, 24 frames
    // are 0.4 s, by which time the thumbnail must be back at rest.
    for (int f = 0; f < 24; ++f) {
        host().runFrames(1);
        smallest = std::min(smallest, nodeShowing(c.thumbPicture)["scaleX"].get<float>());
    }
    // A frame may fall just beside the lowest point, hence the tolerance; the resting size below
    // is compared as an exact float.
    EXPECT_NEAR(smallest, c.pulse * sm, 0.01f * sm);
    EXPECT_FLOAT_EQ(nodeShowing(c.thumbPicture)["scaleX"].get<float>(), c.rest * sm);
}

// Each thumbnail is on the first page, so its row gives the item: y 525 on makeup is row 2, item
// 2; y 305 on dress-up is row 3, item 3. The lipstick has a sound of its own, the others share
// one.
INSTANTIATE_TEST_SUITE_P(Items, PutOnTest,
                         ::testing::Values(PutOn{"MakeupLipstick",
                                                 false,
                                                 {185, 67},
                                                 {705, 525},
                                                 "btn_1_thumb_2.png",
                                                 "lip_3.png",
                                                 "lip_2.png",
                                                 &indexLips,
                                                 2,
                                                 "bracelet.mp3",
                                                 0.95f,
                                                 0.85f},
                                           PutOn{"MakeupEarrings",
                                                 false,
                                                 {590, 67},
                                                 {705, 365},
                                                 "btn_4_thumb_3.png",
                                                 "earring_1.png",
                                                 "earring_3.png",
                                                 &indexEaring,
                                                 3,
                                                 "crown.mp3",
                                                 0.65f,
                                                 0.6f},
                                           PutOn{"DressupShoes",
                                                 true,
                                                 {65, 420},
                                                 {705, 465},
                                                 "shoe_4_thumb_2.png",
                                                 "shoe_1.png",
                                                 "shoe_2.png",
                                                 &indexShoes,
                                                 2,
                                                 "crown.mp3",
                                                 0.95f,
                                                 0.9f},
                                           PutOn{"DressupHair",
                                                 true,
                                                 {65, 640},
                                                 {705, 305},
                                                 "hair_2_thumb_3.png",
                                                 "hair_big_1.png",
                                                 "hair_big_3.png",
                                                 &indexHair,
                                                 3,
                                                 "crown.mp3",
                                                 1.0f,
                                                 0.95f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WardrobeTest, ATouchInThePanelBeforeAnyCategoryDoesNothing)
{
    launchAtMakeup();
    // Entering the screen may already have played sounds, so only the change is compared.
    size_t sounds = count("sound");
    for (float row : {685.0f, 525.0f, 365.0f}) tapGrid(705, row);
    host().runFrames(1);
    EXPECT_EQ(count("sound"), sounds);
    // Category 0 means that none is chosen.
    EXPECT_EQ(wardrobe()->currentCategory(), 0);
    EXPECT_EQ(indexLips, 3);
    EXPECT_EQ(indexBlusher, 1);
    EXPECT_EQ(nodeShowing("btn-grid.png")["opacity"], 0);
    // Thumbnails exist from the start but wait left of the screen, where a touch on the panel's
    // slots cannot hit them.
    for (const Json& n :
         nodesWhere([](const Json& n) { return n.value("picture", "").find("_thumb_") != std::string::npos; }))
        EXPECT_LT(n["x"].get<float>(), 0) << n["picture"];
}

TEST_F(WardrobeTest, AnotherCategoryPutsThePreviousOnesThumbnailsAwayAtOnce)
{
    launchAtMakeup();
    tapGrid(185, 67); // lips
    // Pages down first, so lips 4 to 6 are the ones on show when the category changes, not the
    // first three.
    tapGrid(695, 258);
    host().runFrames(1);
    tapGrid(320, 67); // blusher
    // No frame runs after the tap on blusher, so the 18 lip thumbnails must be moved within the
    // touch itself.
    for (int j = 1; j <= 18; ++j) {
        Vec2 p = positionOf(nodeShowing(engine::format("btn_1_thumb_%d.png", j)));
        EXPECT_FLOAT_EQ(p.x, -1200 * size().sx());
        EXPECT_FLOAT_EQ(p.y, 0);
    }
    EXPECT_EQ(wardrobe()->currentCategory(), 2);
    EXPECT_EQ(wardrobe()->itemCount(), 14);
}

} // namespace
} // namespace game_test
