// The final look after a real pass through the makeup table and the wardrobe: the girl the
// dress-up screen showed, picture for picture, without the blusher and with the hat.
#include "tests/game/final/last_screen_test.h"

#include "app/screen_manager.h"

#include <regex>

namespace game_test {
namespace {

using engine::Json;

// The pictures of the girl's look layers, in drawing order: the model's children, then the bag and
// the hat on the layer.
std::vector<std::string> girlPictures(const Json& layer)
{
    std::vector<std::string> out;
    for (const Json& n : layer["children"]) {
        if (n.value("picture", "") == "dress_model_1.png") {
            for (const Json& c : n["children"])
                if (c["visible"] == true) out.push_back(c.value("picture", ""));
        } else if (std::regex_match(n.value("picture", ""), std::regex("(bag|hat)_[0-9]+\\.png"))) {
            out.push_back(n["picture"]);
        }
    }
    return out;
}

class RealPassTest : public LastScreenTest, public ::testing::WithParamInterface<ScreenSize> {};

TEST_P(RealPassTest, TheFinalGirlIsTheDressupGirlAfterARealPassThroughMakeupAndDressup)
{
    const ScreenSize& s = GetParam();
    launchAt(s);
    registerHostMethods();
    ScreenManager::onMakeupR();
    host().wait(0.6);
    ASSERT_EQ(screenClass(), "Makeup");
    struct Tap {
        float x, y;
    };
    for (Tap t : {Tap{185, 67}, Tap{705, 525}}) { // lips, lip 2
        host().tap(s.at(t.x, t.y));
        host().wait(0.4);
    }
    host().tap(s.at(720, 910)); // next
    host().wait(1.0);
    ASSERT_EQ(screenClass(), "Dressup");
    for (Tap t : {Tap{65, 750}, Tap{705, 465}, Tap{65, 200}, Tap{705, 465}}) { // dress 2, hat 2
        host().tap(s.at(t.x, t.y));
        host().wait(1.2);
    }
    std::vector<std::string> dressup = girlPictures(dump()["scene"]["children"][0]);
    host().tap(s.at(720, 910)); // next: the final look
    host().wait(1.0);
    ASSERT_EQ(screenClass(), "LastScreen");
    std::vector<std::string> last = girlPictures(dump()["scene"]["children"][0]);

    EXPECT_NE(std::find(last.begin(), last.end(), "lip_2.png"), last.end());
    EXPECT_NE(std::find(last.begin(), last.end(), "dress_2.png"), last.end());
    EXPECT_NE(std::find(last.begin(), last.end(), "hat_2.png"), last.end());
    std::sort(dressup.begin(), dressup.end());
    std::sort(last.begin(), last.end());
    EXPECT_EQ(last, dressup);

    // And the photo holds her.
    engine::Image scene = pressTakePhoto();
    EXPECT_TRUE(picturesMatch(engine::Image::load(photoPath()), scene, 8));
}

INSTANTIATE_TEST_SUITE_P(Sizes, RealPassTest, kSizes, sizeName);

} // namespace
} // namespace game_test
