// The girl tapped on girl selection is the girl of every later screen and of the photo: the
// second girl's pictures stand in for the first's where they are drawn per girl.
#include "tests/game/final/last_screen_test.h"

#include "app/game_state.h"
#include "app/girl_pictures.h"
#include "app/screen_manager.h"

#include <filesystem>
#include <set>

namespace game_test {
namespace {

using engine::Json;

struct Choice {
    const char* name;
    float x; // where she stands on girl selection (grid)
    int32_t girl;
};
constexpr Choice kChoices[] = {{"FirstGirl", 225, kFirstGirl}, {"SecondGirl", 560, kSecondGirl}};

// The second girl's picture beside the first girl's `first`.
std::string secondGirls(const std::string& first) { return first.substr(0, first.size() - 4) + "-girl2.png"; }

// Pixels of `image` within 24 per channel of the second girl's hair colour (#2f2433).
int blackHairPixels(const engine::Image& image)
{
    int n = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.at(x, y);
            if (std::abs(p[0] - 0x2f) <= 24 && std::abs(p[1] - 0x24) <= 24 && std::abs(p[2] - 0x33) <= 24) ++n;
        }
    return n;
}

std::string choiceName(const ::testing::TestParamInfo<std::tuple<ScreenSize, Choice>>& info)
{
    const ScreenSize& s = std::get<0>(info.param);
    return std::to_string(s.width) + "x" + std::to_string(s.height) + "_" + std::get<1>(info.param).name;
}

class ChosenGirlTest : public LastScreenTest, public ::testing::WithParamInterface<std::tuple<ScreenSize, Choice>> {
protected:
    std::set<std::string> visiblePictures()
    {
        std::set<std::string> out;
        for (const Json& n : flatten(dump()["scene"]))
            if (n.value("visible", true) && n.contains("picture")) out.insert(n["picture"].get<std::string>());
        return out;
    }
    // The screen's pictures drawn per girl: each the chosen girl's, none the other's.
    void expectTheChosenGirl(const char* screen)
    {
        const int32_t girl = std::get<1>(GetParam()).girl;
        const std::set<std::string> shown = visiblePictures();
        int hers = 0;
        for (const char* first : girlDrawnPictures()) {
            const std::string second = secondGirls(first);
            const std::string& mine = girl == kSecondGirl ? second : std::string(first);
            const std::string& other = girl == kSecondGirl ? std::string(first) : second;
            EXPECT_EQ(shown.count(other), 0u) << screen << " shows " << other;
            hers += int(shown.count(mine));
        }
        EXPECT_GE(hers, 2) << screen << " shows too few of her pictures";
    }
};

TEST_P(ChosenGirlTest, TheGirlTappedIsTheGirlOfTheSpaMakeupDressUpTheFinalLookAndThePhoto)
{
    const auto& [size, choice] = GetParam();
    launchAt(size);
    registerHostMethods();
    goToLevelSelect();
    host().wait(2.0); // the girls have slid in
    host().tap(size.at(choice.x, 400));
    host().wait(1.0);
    finishSlide();
    ASSERT_EQ(screenClass(), "Spa");
    EXPECT_EQ(indexGirl, choice.girl);
    expectTheChosenGirl("the spa");

    for (auto [go, screen] : {std::pair{&ScreenManager::onMakeupR, "Makeup"},
                              {&ScreenManager::onDressupR, "Dressup"},
                              {&ScreenManager::onLastScreenR, "LastScreen"}}) {
        go();
        host().runFrames(1);
        finishSlide();
        ASSERT_EQ(screenClass(), screen);
        expectTheChosenGirl(screen);
    }

    pressTakePhoto();
    host().runFrames(1);
    const int hair = blackHairPixels(engine::Image::load(photoPath()));
    if (choice.girl == kSecondGirl) EXPECT_GT(hair, 2000 * size.sm() * size.sm()) << "her black hair in the photo";
    else EXPECT_LT(hair, 500 * size.sm() * size.sm()) << "no black hair in the photo";
}

TEST(ChosenGirlPictures, EveryPictureDrawnPerGirlIsMadeForBothGirls)
{
    for (const char* first : girlDrawnPictures()) {
        for (const std::string& name : {std::string(first), secondGirls(first)})
            EXPECT_TRUE(std::filesystem::exists(std::string(GLIMMERLY_ASSET_DIR) + "/" + name)) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Girls, ChosenGirlTest,
                         ::testing::Combine(::testing::Values(ScreenSize{768, 1024}, ScreenSize{1080, 2340}),
                                            ::testing::ValuesIn(kChoices)),
                         choiceName);

} // namespace
} // namespace game_test
