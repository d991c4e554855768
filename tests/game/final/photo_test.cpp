// The photo: the capture written within the press frame, its read-back into the growing frame,
// save and share through the host, an unwritable writable folder, and a second visit's photo.
#include "tests/game/final/last_screen_test.h"

#include "app/screen_manager.h"
#include "engine/input/key_code.h"

#include <filesystem>
#include <fstream>

namespace game_test {
namespace {

using engine::Image;
using engine::Json;

namespace fs = std::filesystem;

// JPEG at quality 92 stays within this of the screen, block by block.
constexpr int kJpegTolerance = 8;
// The photo on screen is the scene shrunk and grown back: larger blocks and more tolerance, for
// the resampling and the box's fraction of a pixel.
constexpr int kShownTolerance = 24;
constexpr int kShownBlock = 25;

int callsOf(const std::vector<HostCall>& calls, const std::string& method)
{
    return int(std::count_if(calls.begin(), calls.end(), [&](const HostCall& c) { return c.method == method; }));
}

// The photo's picture sampled back from the screen: its world box at the end of its growth maps
// the whole captured scene, so the screen inside the box, scaled to the scene's size, is the scene.
Image photoOnScreen(const Image& shot, const Json& photo, int w, int h)
{
    const Json& box = photo["box"];
    float bx = box[0].get<float>(), by = box[1].get<float>(), bw = box[2].get<float>(), bh = box[3].get<float>();
    Image inside;
    inside.width = int(bw);
    inside.height = int(bh);
    inside.pixels.resize(size_t(inside.width) * size_t(inside.height) * 4);
    int top = shot.height - int(by + bh); // the box counts from the bottom, the screenshot from the top
    for (int y = 0; y < inside.height; ++y)
        for (int x = 0; x < inside.width; ++x) std::copy_n(shot.at(int(bx) + x, top + y), 4, inside.at(x, y));
    return inside.resized(w, h);
}

class PhotoTest : public LastScreenTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override
    {
        LastScreenTest::SetUp();
        enter(GetParam());
    }
};

TEST_P(PhotoTest, TheFileIsWholeAfterThePressFrameAndShowsTheSceneWithoutMenus)
{
    const ScreenSize& s = size();
    for (int background : {1, 2}) {
        SCOPED_TRACE(background);
        if (background == 2) {
            // A new visit, to take the photo over background 2.
            ASSERT_TRUE(waitForPhotoFrame());
            host().wait(0.5);
            tapGrid(134, 75);
            slideIn();
            tapGrid(700, 800);
            host().wait(0.5);
        }
        Image scene = pressTakePhoto();
        EXPECT_EQ(soundsOf("takephotos.mp3").size(), size_t(background));
        Image file = Image::load(photoPath());
        ASSERT_EQ(file.width, s.width) << "written within the press frame";
        ASSERT_EQ(file.height, s.height);
        EXPECT_TRUE(picturesMatch(file, scene, kJpegTolerance));
        EXPECT_EQ(nodeShowing(shaped("last-bg" + std::to_string(background)))["visible"], true);
    }
}

TEST_P(PhotoTest, FrameAndPhotoGrowInTheirTurnsAndTheTopMenuIsGoneForGood)
{
    const ScreenSize& s = GetParam();
    pressTakePhoto();
    ASSERT_TRUE(waitForPhotoFrame());
    auto frame = [&] { return nodeShowing(shaped("frame_capture")); };
    auto photo = [&] { return frame()["children"][0]; };
    EXPECT_EQ(photo()["picture"], LastScreen::kPhotoFile);
    EXPECT_TRUE(lastScreen()->photoReady());
    EXPECT_FLOAT_EQ(frame()["rotation"].get<float>(), -360);
    EXPECT_EQ(frame()["z"], 12);

    host().runFrames(11);
    EXPECT_FLOAT_EQ(photo()["scaleX"].get<float>(), 0) << "the photo only turns for 0.2 s";
    EXPECT_LT(frame()["scaleX"].get<float>(), 0.95f * s.sx());
    host().runFrames(7); // 0.3 s
    EXPECT_FLOAT_EQ(frame()["scaleX"].get<float>(), 0.95f * s.sx());
    EXPECT_FLOAT_EQ(frame()["scaleY"].get<float>(), 0.95f * s.sy());
    EXPECT_FLOAT_EQ(frame()["rotation"].get<float>(), 0);
    EXPECT_GT(photo()["scaleX"].get<float>(), 0);
    EXPECT_LT(photo()["scaleX"].get<float>(), 0.93f);
    host().runFrames(6); // 0.4 s
    EXPECT_FLOAT_EQ(photo()["scaleX"].get<float>(), 0.93f);

    std::vector<Json> menus = nodesWhere([](const Json& n) { return n["type"] == "Menu"; });
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[0]["visible"], false);
    EXPECT_EQ(menus[0]["enabled"], false);
    EXPECT_EQ(menus[1]["visible"], true);
    EXPECT_EQ(menus[1]["enabled"], true);

    // The places of the top menu's buttons take no press now, and Back only clicks.
    for (float y : {890.0f, 800.0f}) tapGrid(700, y);
    tapGrid(68, 890);
    host().wait(1.0);
    size_t clicks = soundsOf("click.mp3").size();
    host().keyRelease(engine::KeyCode::Back);
    host().wait(0.6);
    EXPECT_EQ(soundsOf("click.mp3").size(), clicks + 1);
    EXPECT_TRUE(nodesOfClass("RingAlert").empty());
    EXPECT_EQ(lastScreen()->backgroundNumber(), 1);
    EXPECT_EQ(soundsOf("takephotos.mp3").size(), 1u);
    EXPECT_EQ(screenClass(), "LastScreen");
}

TEST_P(PhotoTest, AHomeQuestionAnsweredNoBeforeThePhotoLeavesThePhotoMenuAWayHome)
{
    host().keyRelease(engine::KeyCode::Back);
    host().wait(0.5);
    ASSERT_EQ(nodesOfClass("RingAlert").size(), 1u);
    tapPicture("no_button.png");
    host().wait(0.5);
    ASSERT_TRUE(nodesOfClass("RingAlert").empty());

    pressTakePhoto();
    ASSERT_TRUE(waitForPhotoFrame());
    host().wait(1.0);
    std::vector<Json> menus = nodesWhere([](const Json& n) { return n["type"] == "Menu"; });
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[1]["visible"], true);
    EXPECT_EQ(menus[1]["enabled"], true) << "the photo menu, the only way off the screen now";
    tapPicture("bt_home.png");
    host().wait(1.0);
    EXPECT_EQ(screenClass(), "Splash");
}

TEST_P(PhotoTest, ThePhotoInTheFrameShowsTheWholeCapturedScene)
{
    const ScreenSize& s = GetParam();
    Image scene = pressTakePhoto();
    ASSERT_TRUE(waitForPhotoFrame());
    host().wait(0.5);
    Json photo = nodeShowing(shaped("frame_capture"))["children"][0];
    // The photo is shown smaller: compare at a coarse tolerance for the resampling.
    EXPECT_TRUE(picturesMatch(photoOnScreen(host().screenshot(), photo, s.width, s.height), scene, kShownTolerance,
                              kShownBlock));
}

TEST_P(PhotoTest, SaveAndShareHandTheSameFileToTheHostOnEveryPress)
{
    pressTakePhoto();
    ASSERT_TRUE(waitForPhotoFrame());
    host().wait(0.5);
    // Share before save: the file is there already.
    for (float x : {259.0f, 384.0f, 509.0f}) {
        size_t clicks = soundsOf("click.mp3").size();
        tapGrid(x, 75);
        EXPECT_EQ(soundsOf("click.mp3").size(), clicks + 1);
    }
    EXPECT_EQ(callsOf(hostCalls, "ShareImageJNI"), 3);
    EXPECT_TRUE(fs::exists(photoPath()));
    auto size = fs::file_size(photoPath());

    for (int press = 1; press <= 2; ++press) {
        tapGrid(634, 75);
        EXPECT_EQ(callsOf(hostCalls, "SaveImageAndroidJNI"), press);
        std::vector<Json> boxes = events("messageBox");
        ASSERT_EQ(boxes.size(), size_t(press));
        EXPECT_EQ(boxes.back()["message"], LastScreen::kSavedMessage);
        EXPECT_EQ(boxes.back()["title"], LastScreen::kMessageTitle);
    }
    EXPECT_EQ(soundsOf("takephotos.mp3").size(), 3u);
    EXPECT_EQ(fs::file_size(photoPath()), size) << "the file is not written again";

    tapGrid(134, 75);
    EXPECT_EQ(screenClass(), "Splash") << "photo-menu home leaves at once";
}

INSTANTIATE_TEST_SUITE_P(Sizes, PhotoTest, kSizes, sizeName);

TEST_F(LastScreenTest, AnUnwritablePhotoFileLeavesTheScreenWorkingAndClaimsNoSuccess)
{
    enter({768, 1024});
    // A folder where the photo should go: nothing can be written or read at that name, as on a
    // full or read-only writable folder (and unlike a permission, it holds for root as well).
    fs::create_directories(fs::path(photoPath()) / "taken");
    size_t logs = count("log");
    Image scene = pressTakePhoto();
    ASSERT_TRUE(waitForPhotoFrame());
    host().wait(0.5);
    std::vector<Json> lines = events("log", logs);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0]["text"].get<std::string>().find("Failed to save picture"), std::string::npos);

    // The frame shows the scene as it was drawn into the render target.
    Json photo = nodeShowing(shaped("frame_capture"))["children"][0];
    EXPECT_TRUE(
        picturesMatch(photoOnScreen(host().screenshot(), photo, 768, 1024), scene, kShownTolerance, kShownBlock));

    for (float x : {634.0f, 259.0f}) tapGrid(x, 75);
    EXPECT_EQ(callsOf(hostCalls, "SaveImageAndroidJNI"), 0);
    EXPECT_EQ(callsOf(hostCalls, "ShareImageJNI"), 0) << "an earlier photo at the name is not shared";
    std::vector<Json> boxes = events("messageBox");
    ASSERT_EQ(boxes.size(), 2u);
    for (const Json& b : boxes) {
        EXPECT_EQ(b["message"], LastScreen::kNotMadeMessage);
        EXPECT_EQ(b["title"], LastScreen::kMessageTitle);
    }
    tapGrid(134, 75);
    EXPECT_EQ(screenClass(), "Splash");
}

TEST_F(LastScreenTest, APhotoThatCannotBeReadBackIsShownFromTheCaptureAndNotSaved)
{
    enter({768, 1024});
    Image scene = pressTakePhoto();
    // Spoilt between the write and the read-back.
    {
        std::ofstream(photoPath(), std::ios::trunc) << "not a picture";
    }
    size_t logs = count("log");
    ASSERT_TRUE(waitForPhotoFrame());
    host().wait(0.5);
    std::vector<Json> lines = events("log", logs);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["text"].get<std::string>().rfind("Failed to read photo '" + photoPath() + "'", 0), 0u)
        << lines[0]["text"];
    EXPECT_FALSE(lastScreen()->photoReady());
    Json photo = nodeShowing(shaped("frame_capture"))["children"][0];
    EXPECT_TRUE(
        picturesMatch(photoOnScreen(host().screenshot(), photo, 768, 1024), scene, kShownTolerance, kShownBlock));
    tapGrid(634, 75);
    EXPECT_EQ(callsOf(hostCalls, "SaveImageAndroidJNI"), 0);
    ASSERT_EQ(events("messageBox").size(), 1u);
    EXPECT_EQ(events("messageBox")[0]["message"], LastScreen::kNotMadeMessage);
}

TEST_F(LastScreenTest, ASecondVisitReplacesThePhotoWholeAndLeavesNoOtherFile)
{
    enter({768, 1024});
    pressTakePhoto();
    ASSERT_TRUE(waitForPhotoFrame());
    host().wait(0.5);
    Image first = Image::load(photoPath());
    tapGrid(134, 75);
    ASSERT_EQ(screenClass(), "Splash");

    slideIn();
    EXPECT_EQ(lastScreen()->backgroundNumber(), 1) << "a new visit starts at background 1";
    EXPECT_TRUE(nodesWhere([&](const Json& n) { return n.value("picture", "") == shaped("frame_capture"); }).empty());
    tapGrid(700, 800);
    host().wait(0.5);
    Image scene = pressTakePhoto();
    Image second = Image::load(photoPath());
    EXPECT_TRUE(picturesMatch(second, scene, kJpegTolerance));
    EXPECT_FALSE(picturesMatch(second, first, kJpegTolerance)) << "background 2 this time";
    for (const auto& entry : fs::directory_iterator(engine().writableDir()))
        EXPECT_TRUE(entry.path().extension() != ".jpg" || entry.path().filename() == LastScreen::kPhotoFile)
            << entry.path();
    for (const auto& entry : fs::directory_iterator(engine().writableDir()))
        EXPECT_NE(entry.path().filename().string().front(), '.') << "no part-written file left: " << entry.path();
}

} // namespace
} // namespace game_test
