// The final look: the girl rebuilt from the look indices, the backgrounds, the top menu's buttons,
// and the ways home.
#include "tests/game/final/last_screen_test.h"

#include "app/game_state.h"
#include "app/screen_manager.h"
#include "engine/input/key_code.h"

#include <cmath>

namespace game_test {
namespace {

using engine::Json;
using engine::Vec2;

// Enters the final screen with the look in kDressupLook and compares the dumped tree, by child
// index, with tables of pictures and design coordinates. The parameterised tests repeat this for
// the sizes in kSizes, converting design points to pixels with the size's own scale factors, and
// tap at those same points. The plain LastScreenTest cases further down mostly enter step by step,
// because they must note the time or change an index before the layer is built.
class LastScreenLayout : public LastScreenTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override
    {
        LastScreenTest::SetUp();
        enter(GetParam());
    }
};

// Children of the body, in drawing order: the hand-part (z 1) comes last.
struct BodyLayer {
    std::string picture;
    // In the body's own space, so the numbers are the same for all screen sizes; the body's scale
    // carries them to the screen.
    float x, y, scale;
    int z;
};

TEST_P(LastScreenLayout, TheGirlIsRebuiltFromTheLookIndicesLayerByLayer)
{
    const ScreenSize& s = GetParam();
    // The girl scales by sm while the background stretches by sy, and the lift makes up part of
    // the difference. With sy equal to sm it is 0; with sy larger by 0.5 it raises her 54 pixels.
    float lift = 108 * (s.sy() - s.sm());
    auto girl = [&](float x, float y) { return Vec2{x * s.sx(), y * s.sm() + lift}; };

    Json layer = dump()["scene"]["children"][0];
    ASSERT_EQ(layer["class"], "LastScreen");
    const Json& kids = layer["children"];
    // Later lines index these children directly, so the test stops here if the number is off.
    ASSERT_EQ(kids.size(), 6u);
    // The background made for the screen's shape.
    const std::string shape = s.height * 3 > s.width * 4 ? "-9x16" : "";
    // The shape test is strict: 768 x 1024 gives 3072 against 3072 and keeps the plain picture,
    // while 1080 x 1920 gives 5760 against 4320 and takes the "-9x16" one.
    EXPECT_EQ(kids[0]["picture"], "last-bg1" + shape + ".png");
    expectNear(positionOf(kids[0]), s.at(384, 512));
    EXPECT_FLOAT_EQ(kids[0]["scaleX"].get<float>(), s.sx());
    EXPECT_FLOAT_EQ(kids[0]["scaleY"].get<float>(), s.sy());

    const Json& body = kids[1];
    EXPECT_EQ(body["picture"], "dress_model_1.png");
    expectNear(positionOf(body), girl(384, 512));
    EXPECT_FLOAT_EQ(body["scaleX"].get<float>(), s.sm());

    const BodyLayer expected[] = {
        {"dress_" + std::to_string(kDressupLook.dress) + ".png", 316, 379, 1, 0},
        {"shoe_" + std::to_string(kDressupLook.shoes) + ".png", 300, 151, 1, 0},
        {"necklace_" + std::to_string(kDressupLook.necklace) + ".png", 298, 708, 1, 0},
        {"shadow_" + std::to_string(kDressupLook.eyeShadow) + ".png", 307, 820, 0.34f, 0},
        {"eye_" + std::to_string(kDressupLook.lens) + ".png", 306, 810, 0.32f, 0},
        {"lash_" + std::to_string(kDressupLook.lash) + ".png", 306, 814, 0.32f, 0},
        {"lip_" + std::to_string(kDressupLook.lips) + ".png", 306, 776, 0.29f, 0},
        {"hair_big_" + std::to_string(kDressupLook.hair) + ".png", 305, 795, 1, 0},
        {"earring_" + std::to_string(kDressupLook.earring) + ".png", 306, 770, 0.31f, 0},
        {"hand.png", 385, 570, 1, 0},
        {"hand-part.png", 162, 734, 1, 1},
    };
    // Stops before the loop can index past the children. A blusher or tiara would make more than
    // these 11 layers.
    ASSERT_EQ(body["children"].size(), std::size(expected)) << "neither blusher nor tiara";
    for (size_t i = 0; i < std::size(expected); ++i) {
        const Json& c = body["children"][i];
        SCOPED_TRACE(expected[i].picture);
        EXPECT_EQ(c["picture"], expected[i].picture);
        expectNear(positionOf(c), {expected[i].x, expected[i].y});
        EXPECT_FLOAT_EQ(c["scaleX"].get<float>(), expected[i].scale);
        EXPECT_EQ(c["z"], expected[i].z);
        EXPECT_EQ(c["visible"], true);
    }

    // The bag and the hat hang on the layer, over the whole body.
    EXPECT_EQ(kids[2]["picture"], "bag_" + std::to_string(kDressupLook.bag) + ".png");
    expectNear(positionOf(kids[2]), girl(283, 577));
    EXPECT_EQ(kids[3]["picture"], "hat_" + std::to_string(kDressupLook.hat) + ".png");
    expectNear(positionOf(kids[3]), girl(391, 915));
    for (int i : {2, 3}) EXPECT_FLOAT_EQ(kids[i]["scaleX"].get<float>(), s.sm());

    // Child 4 is the top menu and child 5 the photo menu; the higher z puts the photo menu in
    // front.
    EXPECT_EQ(kids[4]["z"], 10);
    EXPECT_EQ(kids[5]["z"], 13);
    EXPECT_EQ(kids[5]["visible"], false) << "the photo menu waits for the photo";
    EXPECT_EQ(kids[5]["enabled"], false);
}

struct MenuItem {
    const char* picture;
    float x, y;
};

TEST_P(LastScreenLayout, MenusHoldTheirButtonsInOrderAndPlace)
{
    const ScreenSize& s = GetParam();
    std::vector<Json> menus = nodesWhere([](const Json& n) { return n["type"] == "Menu"; });
    ASSERT_EQ(menus.size(), 2u);
    // Folded, four buttons share the point (68, 890) with menu.png, which comes last in the list.
    const MenuItem top[] = {{"music_on.png", 68, 890}, {"home.png", 68, 890},       {"store.png", 68, 890},
                            {"replay.png", 68, 890},   {"bt_photos.png", 700, 890}, {"bg_change.png", 700, 800},
                            {"album.png", 700, 710},   {"menu.png", 68, 890}};
    const MenuItem photo[] = {{"bt_home.png", 134, 75},
                              {"bt_fb.png", 259, 75},
                              {"bt_twitter.png", 384, 75},
                              {"bt_email.png", 509, 75},
                              {"bt_photos.png", 634, 75}};
    // Works on one menu's own children, because bt_photos.png is in both menus and a search by
    // picture could not tell them apart.
    auto check = [&](const Json& menu, const MenuItem* items, size_t n, float scale) {
        ASSERT_EQ(menu["children"].size(), n);
        for (size_t i = 0; i < n; ++i) {
            const Json& b = menu["children"][i];
            SCOPED_TRACE(items[i].picture);
            EXPECT_EQ(b["picture"], items[i].picture);
            expectNear(positionOf(b), s.at(items[i].x, items[i].y));
            EXPECT_FLOAT_EQ(b["scaleX"].get<float>(), scale);
        }
    };
    // The top menu's buttons start at 0.91 of the scale the photo menu's buttons have.
    check(menus[0], top, std::size(top), 0.91f * s.sm());
    check(menus[1], photo, std::size(photo), s.sm());
}

TEST_P(LastScreenLayout, ChangeBackgroundShowsTwoThenOneOnTheSameSprite)
{
    const ScreenSize& s = GetParam();
    const std::string shape = s.height * 3 > s.width * 4 ? "-9x16" : "";
    // The screen opens with background 1, so three presses show the change, the return to 1 and
    // the start of a second round.
    for (int expected : {2, 1, 2}) {
        size_t clicks = soundsOf("click.mp3").size();
        host().tap(s.at(700, 800));
        EXPECT_EQ(soundsOf("click.mp3").size(), clicks + 1);
        // Looks at child 0 each time: the new picture has to appear on the sprite already there,
        // not on another one laid over it.
        Json bg = dump()["scene"]["children"][0]["children"][0];
        EXPECT_EQ(bg["picture"], "last-bg" + std::to_string(expected) + shape + ".png");
        expectNear(positionOf(bg), s.at(384, 512));
        EXPECT_FLOAT_EQ(bg["scaleX"].get<float>(), s.sx());
        EXPECT_FLOAT_EQ(bg["scaleY"].get<float>(), s.sy());
        EXPECT_FLOAT_EQ(bg["box"][2].get<float>(), float(s.width)) << "the same picture rectangle";
        EXPECT_EQ(lastScreen()->backgroundNumber(), expected);
        // Lets the button's pulse finish before the next press, and before its final scale is read
        // after the loop.
        host().wait(0.5);
    }
    // The pulse settles the button at sm, above its starting 0.91·sm.
    EXPECT_FLOAT_EQ(nodeShowing("bg_change.png")["scaleX"].get<float>(), s.sm());
}

TEST_P(LastScreenLayout, TheDropDownUnfoldsInTwoLegsAndFoldsBack)
{
    const ScreenSize& s = GetParam();
    struct Place {
        const char* picture;
        Vec2 first, second;
    };
    // The first leg overshoots by 10 units and the second comes back: home goes from 68 to 188 and
    // then 178, store from 890 down to 770 and then up to 780.
    const Place places[] = {{"home.png", {188, 890}, {178, 890}},
                            {"music_on.png", {298, 890}, {288, 890}},
                            {"store.png", {68, 770}, {68, 780}},
                            {"replay.png", {68, 660}, {68, 670}}};
    // Every drop-down button passes its first point and stops at its second.
    host().tap(s.at(68, 890));
    // Positions are sampled after each of 30 frames and a passed point is remembered, since a
    // button is at its turning point just briefly.
    std::vector<bool> passed(std::size(places), false);
    for (int frame = 0; frame < 30; ++frame) {
        host().runFrames(1);
        for (size_t i = 0; i < std::size(places); ++i) {
            Vec2 p = positionOf(nodeShowing(places[i].picture));
            Vec2 first = s.at(places[i].first.x, places[i].first.y);
            if (std::abs(p.x - first.x) < 0.05f && std::abs(p.y - first.y) < 0.05f) passed[i] = true;
        }
    }
    for (size_t i = 0; i < std::size(places); ++i) {
        SCOPED_TRACE(places[i].picture);
        EXPECT_TRUE(passed[i]) << "passes its first point";
        expectNear(positionOf(nodeShowing(places[i].picture)), s.at(places[i].second.x, places[i].second.y), 0.05f);
    }
    host().runFrames(2);
    for (const Place& p : places) EXPECT_EQ(nodeShowing(p.picture)["enabled"], true) << p.picture;
    EXPECT_FLOAT_EQ(nodeShowing("menu.png")["scaleX"].get<float>(), s.sm());

    host().tap(s.at(68, 890));
    // 18 frames are 0.3 s, by which time the buttons must be back on the menu button and answering
    // again.
    host().runFrames(18);
    for (const Place& p : places) {
        expectNear(positionOf(nodeShowing(p.picture)), s.at(68, 890), 0.05f);
        EXPECT_EQ(nodeShowing(p.picture)["enabled"], true) << "0.3 s after folding";
    }
}

TEST_P(LastScreenLayout, ReplayLeavesForTheTitleOnceItsPulseIsOver)
{
    const ScreenSize& s = GetParam();
    host().tap(s.at(68, 890));
    // Replay can be tapped at (68, 670) once the drop-down has unfolded; before that it is on its
    // way from (68, 890).
    host().wait(0.6);
    size_t scenes = count("scene");
    host().tap(s.at(68, 670));
    host().tap(s.at(68, 670)); // a second press during the pulse does not leave twice
    host().runFrames(18);
    EXPECT_EQ(screenClass(), "LastScreen") << "still pulsing at 0.3 s";
    // 18 + 8 = 26 frames, about 0.43 s after the second tap: the change of screen has to fall
    // between the two checks.
    host().runFrames(8);
    EXPECT_EQ(screenClass(), "Splash");
    // One more scene event in all, although the button was tapped twice.
    EXPECT_EQ(count("scene"), scenes + 1);
    EXPECT_EQ(indexDress, kDressupLook.dress) << "the look stays";
}

TEST_P(LastScreenLayout, BackKeyAsksTheHomeQuestionWithBothMenusOff)
{
    host().keyRelease(engine::KeyCode::Back);
    EXPECT_EQ(nodesOfClass("RingAlert").size(), 1u);
    // AlertIndex tells which question the alert is asking, which its class alone would not show.
    EXPECT_EQ(AlertIndex, kHomeQuestion);
    Json layer = dump()["scene"]["children"][0];
    EXPECT_EQ(layer["children"][4]["enabled"], false) << "top menu";
    EXPECT_EQ(layer["children"][5]["enabled"], false) << "photo menu";
    EXPECT_EQ(layer["enabled"], false) << "the touch listener is off";
}

INSTANTIATE_TEST_SUITE_P(Sizes, LastScreenLayout, kSizes, sizeName);

TEST_F(LastScreenTest, CallIntertialAsksForAnAdvertisementOneSecondAfterBuilding)
{
    launch();
    dressAsDressupLeavesHer();
    // Noted before slideIn(), because the timer counts from the building of the layer and the
    // slide uses up part of that second.
    double built = now();
    slideIn(); // the layer is built at once; its slide runs on its timers' clock
    auto loads = [&] {
        return std::count_if(hostCalls.begin(), hostCalls.end(),
                             [](const HostCall& c) { return c.method == "loadAdmob"; });
    };
    // Waits for what is left of 0.95 s: if the slide took 0.3 s, another 0.65 s. The 0.1 s after
    // that crosses the one-second mark.
    host().wait(built + 0.95 - now());
    EXPECT_EQ(loads(), 0);
    host().wait(0.1);
    EXPECT_EQ(loads(), 1);
}

TEST_F(LastScreenTest, AMissingLayerPictureLeavesThatLayerEmptyWithOneLogLine)
{
    launch();
    dressAsDressupLeavesHer();
    // Must come after the dressing, which sets the look, and before slideIn(), which builds the
    // layers from the indices.
    indexDress = 999;
    slideIn();
    std::vector<Json> logs = events("log");
    EXPECT_EQ(std::count_if(logs.begin(), logs.end(),
                            [](const Json& e) {
                                return e["text"].get<std::string>().find("dress_999.png") != std::string::npos;
                            }),
              1);
    Json body = dump()["scene"]["children"][0]["children"][1];
    // The dress is the first layer. Its node stays without a picture, so the other layers keep
    // their places and the count is still 11.
    EXPECT_FALSE(body["children"][0].contains("picture"));
    EXPECT_EQ(body["children"].size(), 11u) << "every other layer is there";
}

TEST_F(LastScreenTest, ATouchOnlyWritesItsPointToTheLog)
{
    // A fixed size is enough here: the logged text is compared to the last digit with the tapped
    // point.
    enter({768, 1024});
    Json before = dump()["scene"];
    size_t logs = count("log");
    host().tap({400, 300});
    std::vector<Json> lines = events("log", logs);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["text"], "End: X= 400.000000  and  Y=300.000000");
    // Compares the whole dumped tree, so a change to any node fails. The screen must already be at
    // rest when the first dump is taken.
    EXPECT_EQ(dump()["scene"], before);
}

} // namespace
} // namespace game_test
