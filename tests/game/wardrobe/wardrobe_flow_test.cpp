// Both wardrobe screens together: the look kept across visits, the home question over the picker,
// and pictures missing from the asset folder.
#include "app/game_state.h"
#include "app/sound_setting.h"
#include "engine/input/key_code.h"
#include "tests/game/wardrobe/wardrobe_test.h"

#include <filesystem>

namespace game_test {
namespace {

namespace fs = std::filesystem;
using engine::Json;

// Runs the frames until the screen `screen` runs after a slide, for at most two seconds.
void waitForScreen(WardrobeTest& t, const std::string& screen)
{
    for (int i = 0; i < 120 && t.screenClass() != screen; ++i) t.host().runFrames(1);
    t.finishSlide();
    EXPECT_EQ(t.screenClass(), screen);
}

TEST_F(WardrobeTest, ComingBackFromDressupShowsTheEarlierChoicesWithNothingChosenInThePicker)
{
    launchAtMakeup();
    tapGrid(185, 67);  // lips
    tapGrid(705, 525); // lip 2
    tapGrid(320, 67);  // blusher
    tapGrid(705, 365); // blusher 3
    tapGrid(720, 910); // next: a press, then dress-up
    host().runFrames(6);
    EXPECT_LT(
        nodesWhere([](const Json& n) { return n.value("picture", "") == "next.png"; }).at(0)["scaleX"].get<float>(),
        0.65f);
    waitForScreen(*this, "Dressup");
    EXPECT_EQ(showing("lip_2.png").size(), 1u) << "dress-up's girl wears the lipstick";
    EXPECT_FALSE(nodeShowing("blusher_3.png")["visible"]) << "dress-up hides the blusher";
    EXPECT_EQ(indexDress, 1);

    tapGrid(645, 910); // back
    waitForScreen(*this, "Makeup");
    EXPECT_EQ(showing("lip_2.png").size(), 1u);
    EXPECT_EQ(showing("blusher_3.png").size(), 1u);
    EXPECT_EQ(indexLips, 2);
    EXPECT_EQ(wardrobe()->currentCategory(), 0);
    EXPECT_EQ(nodeShowing("btn-grid.png")["opacity"], 0);
}

TEST_F(WardrobeTest, WithSoundOffBothScreensShowTheSoundOffPictureAndLeaveTheMusicAlone)
{
    launch();
    storeSoundOn(false);
    size_t music = count("music");
    enter(&ScreenManager::onMakeupR, "Makeup");
    EXPECT_EQ(nodeShowing("music_off.png")["type"], "ImageButton");
    enter(&ScreenManager::onDressupR, "Dressup");
    EXPECT_EQ(nodeShowing("music_off.png")["type"], "ImageButton");
    EXPECT_EQ(count("music"), music);
}

// A screen and a category button and the panel's state, as the home question leaves them.
struct Screen {
    const char* name;
    bool dressup;
    float categoryX, categoryY;
};

class HomeQuestionTest : public WardrobeTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(HomeQuestionTest, TheHomeQuestionAndTheBackKeyTurnTheTouchListenerOff)
{
    const Screen& s = GetParam();
    if (s.dressup) launchAtDressup();
    else launchAtMakeup();
    tapGrid(68, 890); // settings
    host().wait(0.3);
    tapGrid(168, 890); // home
    host().runFrames(1);
    ASSERT_EQ(nodesOfClass("RingAlert").size(), 1u);
    EXPECT_EQ(AlertIndex, kHomeQuestion);
    Json layer = dump()["scene"]["children"][0];
    EXPECT_FALSE(layer["enabled"]) << "touch listener";
    int menus = 0;
    for (const Json& m : layer["children"]) {
        if (m["type"] != "Menu") continue;
        ++menus;
        EXPECT_FALSE(m["enabled"]) << "settings and wardrobe menus";
    }
    EXPECT_EQ(menus, 2);

    // Touches do not reach the picker under the overlay.
    tapGrid(s.categoryX, s.categoryY);
    EXPECT_EQ(wardrobe()->currentCategory(), 0);

    // Resumed: the poll gives the menus and touch back; then the Back key's question switches
    // touches off.
    tapGrid(468, 428);
    host().wait(0.6);
    EXPECT_EQ(nodesOfClass("RingAlert").size(), 0u);
    tapGrid(s.categoryX, s.categoryY);
    EXPECT_EQ(wardrobe()->currentCategory(), 1);
    host().keyRelease(engine::KeyCode::Back);
    host().runFrames(1);
    EXPECT_FALSE(dump()["scene"]["children"][0]["enabled"]);
}

INSTANTIATE_TEST_SUITE_P(Screens, HomeQuestionTest,
                         ::testing::Values(Screen{"Makeup", false, 185, 67}, Screen{"Dressup", true, 65, 750}),
                         [](const auto& info) { return std::string(info.param.name); });

// An asset folder of links to the game's assets, without the files named.
class MissingPictureTest : public WardrobeTest {
protected:
    void TearDown() override
    {
        WardrobeTest::TearDown();
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    std::string assetsWithout(const std::vector<std::string>& missing)
    {
        dir_ = fs::temp_directory_path() / ("glimmerly-wardrobe-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        for (const fs::directory_entry& e : fs::directory_iterator(GLIMMERLY_ASSET_DIR)) {
            std::string name = e.path().filename().string();
            if (std::find(missing.begin(), missing.end(), name) == missing.end())
                fs::create_symlink(e.path(), dir_ / name);
        }
        return dir_.string();
    }
    size_t logLinesNaming(const std::string& file)
    {
        size_t n = 0;
        for (const Json& e : events("log"))
            if (e["text"].get<std::string>().find("'" + file + "'") != std::string::npos) ++n;
        return n;
    }

private:
    fs::path dir_;
};

TEST_F(MissingPictureTest, AMissingThumbnailIsLeftOutAndAMissingPictureLeavesTheGirlAsSheWas)
{
    launch(768, 1024, assetsWithout({"btn_1_thumb_2.png", "lip_5.png"}));
    enter(&ScreenManager::onMakeupR, "Makeup");
    EXPECT_EQ(logLinesNaming("btn_1_thumb_2.png"), 1u);
    EXPECT_TRUE(showing("btn_1_thumb_2.png").empty());

    tapGrid(185, 67);  // lips
    tapGrid(705, 525); // row 2: no thumbnail, nothing happens
    EXPECT_EQ(indexLips, 3);
    tapGrid(695, 258); // down: lips 4 to 6
    host().runFrames(1);
    size_t sounds = soundsOf("bracelet.mp3").size();
    tapGrid(705, 525); // lip 5, whose picture is missing
    EXPECT_EQ(indexLips, 3);
    EXPECT_EQ(showing("lip_3.png").size(), 1u);
    EXPECT_EQ(soundsOf("bracelet.mp3").size(), sounds);
    EXPECT_EQ(logLinesNaming("lip_5.png"), 1u);

    tapGrid(705, 685); // lip 4 still goes on
    EXPECT_EQ(indexLips, 4);
    EXPECT_EQ(showing("lip_4.png").size(), 1u);
}

} // namespace
} // namespace game_test
