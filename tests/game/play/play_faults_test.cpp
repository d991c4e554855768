// Play scripts as a child and a parent play: double presses of every way out, Back while a tool
// flies home or an item pulses, sound off, background and foreground, keys that are not Back.
// Each case plays its script on the real headless engine from the screen it names.
#include "app/game_state.h"
#include "app/screen_manager.h"
#include "app/sound_setting.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/engine.h"
#include "engine/base/log.h"
#include "engine/platform/headless/script_player.h"
#include "engine/render/image.h"
#include "tests/game/game_test.h"

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

namespace game_test {
namespace {

using engine::Json;
namespace fs = std::filesystem;

enum class Start { Title, LevelSelect, Spa, Makeup, Dressup, LastScreen };

// The screens a case may start on, and how the game reaches each.
struct StartRow {
    Start start;
    std::vector<void (*)()> moves;
    const char* screen;
};

const StartRow kStarts[] = {
    {Start::Title, {}, "Splash"},
    {Start::LevelSelect, {&ScreenManager::onLevelSelect}, "LevelSelect"},
    {Start::Spa, {&ScreenManager::onSpaR}, "Spa"},
    {Start::Makeup, {&ScreenManager::onMakeupR}, "Makeup"},
    {Start::Dressup, {&ScreenManager::onMakeupR, &ScreenManager::onDressupR}, "Dressup"},
    {Start::LastScreen,
     {&ScreenManager::onMakeupR, &ScreenManager::onDressupR, &ScreenManager::onLastScreenR},
     "LastScreen"},
};

class PlayScriptCase : public GameTest {
protected:
    void TearDown() override
    {
        GameTest::TearDown();
        std::error_code ec;
        fs::remove_all(out_, ec);
    }

    // Starts the game at `size` and goes to `start` as the game goes there.
    void startAt(Start start, ScreenSize size = {768, 1024})
    {
        size_ = size;
        launch(size.width, size.height);
        host().runFrames(1);
        moveTo(start);
    }
    // Goes on from the running screen to `start` by its scene makers.
    void moveTo(Start start)
    {
        for (const StartRow& row : kStarts) {
            if (row.start != start) continue;
            for (void (*move)() : row.moves) {
                move();
                host().runFrames(1);
                finishSlide();
            }
            ASSERT_EQ(screenClass(), row.screen);
        }
    }
    // Plays `script` on the running game.
    void play(const std::string& script)
    {
        std::vector<engine::headless::ScriptCommand> commands;
        std::string error;
        ASSERT_TRUE(engine::headless::parsePlayScript(script, commands, &error)) << error;
        ASSERT_TRUE(engine::headless::playScript(host(), commands, out_.string(), &error)) << error;
    }
    // The classes of the screens switched to since event `from` of that kind.
    std::vector<std::string> scenesSince(size_t from)
    {
        std::vector<std::string> out;
        for (const Json& e : events("scene", from)) out.push_back(e["class"]);
        return out;
    }
    bool questionShown() { return !nodesOfClass("RingAlert").empty(); }
    // How many nodes of the running scene show `picture`.
    size_t showing(const std::string& picture)
    {
        return nodesWhere([&](const Json& n) { return n.value("picture", "") == picture; }).size();
    }
    engine::Vec2 grid(float x, float y) const { return size_.at(x, y); }
    float sm() const { return size_.sm(); }

    ScreenSize size_{768, 1024};
    fs::path out_ = fs::temp_directory_path() / ("glimmerly-faults-" + std::to_string(::getpid()));
};

// ---- A way out is taken once.

struct WayOutCase {
    const char* name;
    Start start;
    const char* script;
    std::vector<std::string> scenes;
};

const WayOutCase kWayOutCases[] = {
    {"TitlePlayTwice", Start::Title, "wait 2.5\ntap 261 125\nwait 0.1\ntap 261 125\nwait 1.5", {"LevelSelect"}},
    {"GirlThenOtherGirl", Start::LevelSelect, "wait 2\ntap 225 400\nwait 0.2\ntap 560 400\nwait 2", {"Spa"}},
    {"GirlThenBackKey", Start::LevelSelect, "wait 2\ntap 225 400\nwait 0.2\nkey back\nwait 2", {"Spa"}},
    {"SpaNextTwice", Start::Spa, "tap 720 910\nwait 0.1\ntap 720 910\nwait 1.5", {"Makeup"}},
    {"SpaNextThenBack", Start::Spa, "tap 720 910\nwait 0.1\ntap 645 910\nwait 1.5", {"Makeup"}},
    {"MakeupNextTwice", Start::Makeup, "tap 720 910\nwait 0.1\ntap 720 910\nwait 1.5", {"Dressup"}},
    {"MakeupNextThenBack", Start::Makeup, "tap 720 910\nwait 0.1\ntap 645 910\nwait 1.5", {"Dressup"}},
    {"DressupNextTwice", Start::Dressup, "tap 720 910\nwait 0.1\ntap 720 910\nwait 1.5", {"LastScreen"}},
    {"DressupNextThenBack", Start::Dressup, "tap 720 910\nwait 0.1\ntap 645 910\nwait 1.5", {"LastScreen"}},
    {"ReplayTwice", Start::LastScreen, "tap 68 890\nwait 0.6\ntap 68 670\nwait 0.1\ntap 68 670\nwait 1", {"Splash"}},
    {"ReplayThenHome",
     Start::LastScreen,
     "tap 68 890\nwait 0.6\ntap 68 670\nwait 0.1\ntap 178 890\nwait 1",
     {"Splash"}},
};

class WayOutOnceTest : public PlayScriptCase, public ::testing::WithParamInterface<WayOutCase> {};

TEST_P(WayOutOnceTest, SecondPressDuringTheWayOutIsIgnored)
{
    const WayOutCase& c = GetParam();
    startAt(c.start);
    size_t from = count("scene");
    play(c.script);
    EXPECT_EQ(scenesSince(from), c.scenes);
    EXPECT_FALSE(questionShown());
}

INSTANTIATE_TEST_SUITE_P(Screens, WayOutOnceTest, ::testing::ValuesIn(kWayOutCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- A question makes the screen under it inert.

// Pages the spa's tray to the tweezers, the steamer and the acne remover.
const char* const kToLastTrayPage = "tap 720 90\nwait 0.3\ntap 720 90\nwait 0.3\ntap 720 90\nwait 0.3\n"
                                    "tap 720 90\nwait 0.3\ntap 720 90\nwait 1.2\n";
// The acne remover dragged over the first pimple at (445, 626) of the face.
const char* const kAcneOverPimple = "drag 575 90 445 596 0.5\nwait 0.5\n";

TEST_F(PlayScriptCase, BackDuringAToolsFlightLeavesTheSpaInertUntilNo)
{
    startAt(Start::Spa);
    play(std::string(kToLastTrayPage) + "drag 575 90 500 400 0.3\nkey back\nwait 1.0\n" + kAcneOverPimple);
    ASSERT_TRUE(questionShown());
    EXPECT_TRUE(soundsOf("pimple_burst.mp3").empty()) << "a pimple burst under the question";
    expectNear(positionOf(nodeShowing("acne_remover_06.png")), grid(575, 90));

    tapPicture("no_button.png");
    play(std::string("wait 1.0\n") + kAcneOverPimple);
    EXPECT_FALSE(questionShown());
    EXPECT_EQ(soundsOf("pimple_burst.mp3").size(), 1u) << "touch did not come back after no";
}

struct InertCase {
    const char* name;
    Start start;
    const char* script; // a category chosen, then a question, then a thumbnail touched
    int32_t* index;
    int32_t expected;    // the look index after the script
    const char* recover; // after "no": the second thumbnail touched, which puts item 2 on
};

const InertCase kInertCases[] = {
    {"MakeupHomeQuestion", Start::Makeup,
     "tap 185 67\nwait 0.5\ntap 68 890\nwait 0.5\ntap 168 890\nwait 1.0\ntap 705 525\nwait 0.5", &indexLips, 3,
     "wait 1.0\ntap 705 525\nwait 0.5"},
    {"MakeupBackDuringAnItemsPulse", Start::Makeup,
     "tap 185 67\nwait 0.5\ntap 705 685\nkey back\nwait 1.0\ntap 705 525\nwait 0.5", &indexLips, 1,
     "wait 1.0\ntap 705 525\nwait 0.5"},
    {"DressupHomeQuestion", Start::Dressup,
     "tap 65 750\nwait 0.5\ntap 68 890\nwait 0.5\ntap 168 890\nwait 1.0\ntap 705 465\nwait 0.5", &indexDress, 1,
     "wait 1.0\ntap 705 465\nwait 0.5"},
    {"DressupBackDuringAnItemsPulse", Start::Dressup,
     "tap 65 750\nwait 0.5\ntap 705 625\nkey back\nwait 1.0\ntap 705 305\nwait 0.5", &indexDress, 1,
     "wait 1.0\ntap 705 465\nwait 0.5"},
};

class InertUnderQuestionTest : public PlayScriptCase, public ::testing::WithParamInterface<InertCase> {};

TEST_P(InertUnderQuestionTest, ItemsDoNotGoOnUnderTheQuestion)
{
    const InertCase& c = GetParam();
    startAt(c.start);
    play(c.script);
    ASSERT_TRUE(questionShown());
    EXPECT_EQ(*c.index, c.expected);

    tapPicture("no_button.png");
    play(c.recover);
    EXPECT_FALSE(questionShown());
    EXPECT_EQ(*c.index, 2) << "touch did not come back after no";
}

INSTANTIATE_TEST_SUITE_P(Screens, InertUnderQuestionTest, ::testing::ValuesIn(kInertCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Every sound is heard.

// No stop of every effect follows the request for `file` (the last one) in the event log.
void expectNotStoppedAfter(const std::vector<Json>& log, const std::string& file)
{
    long last = -1;
    for (size_t i = 0; i < log.size(); ++i)
        if (log[i]["event"] == "sound" && log[i]["file"] == file) last = long(i);
    ASSERT_GE(last, 0) << file << " was never played";
    for (size_t i = size_t(last) + 1; i < log.size(); ++i)
        EXPECT_NE(log[i]["event"], "stopEffects") << file << " stopped at t=" << log[i]["t"];
}

TEST_F(PlayScriptCase, TheHeartBurstAfterTheClockIsHeard)
{
    startAt(Start::Spa);
    play("tap 720 90\nwait 0.3\ntap 720 90\nwait 0.3\ntap 720 90\nwait 0.3\ntap 720 90\nwait 1.2\n"
         "tap 384 70\nwait 10");
    expectNotStoppedAfter(engine::Engine::get().events().events(), "bracelet.mp3");
}

TEST_F(PlayScriptCase, TheBackKeysClickIsHeardWhenItCutsADrag)
{
    startAt(Start::Spa);
    play("wait 1.2");
    host().touchDown(grid(265, 110));
    host().runFrames(2);
    host().touchMove(grid(300, 400));
    host().runFrames(5);
    host().keyRelease(engine::KeyCode::Back);
    host().runFrames(2);
    ASSERT_TRUE(questionShown());
    expectNotStoppedAfter(engine::Engine::get().events().events(), "click.mp3");
}

// ---- The sound button shows the real setting.

class SoundPictureTest : public PlayScriptCase, public ::testing::WithParamInterface<Start> {};

TEST_P(SoundPictureTest, ShowsSoundOffAndItsPressTurnsSoundOn)
{
    startAt(Start::Title);
    play("wait 2.5\ntap 626 970\nwait 0.3");
    ASSERT_FALSE(isSoundOn());
    moveTo(GetParam());
    EXPECT_EQ(showing("music_off.png"), 1u);
    EXPECT_EQ(showing("music_on.png"), 0u);

    play("tap 68 890\nwait 0.6\ntap 268 890\nwait 0.3");
    EXPECT_TRUE(isSoundOn());
    EXPECT_EQ(showing("music_on.png"), 1u);
    EXPECT_TRUE(engine::Engine::get().audio().isBackgroundMusicPlaying());
}

INSTANTIATE_TEST_SUITE_P(Screens, SoundPictureTest, ::testing::Values(Start::Makeup, Start::Dressup),
                         [](const auto& info) {
                             return std::string(info.param == Start::Makeup ? "Makeup" : "Dressup");
                         });

// ---- The photo shows the look she made.

struct HatCase {
    const char* name;
    const char* script; // on dress-up, to the final look
    bool hat;
};

const HatCase kHatCases[] = {
    {"NoHatChosen", "tap 65 750\nwait 0.5\ntap 705 465\nwait 1.2\ntap 720 910\nwait 1.5", false},
    {"HatChosen", "tap 65 200\nwait 0.5\ntap 705 625\nwait 0.5\ntap 720 910\nwait 1.5", true},
};

// The mean difference per channel between `photo` (the whole screen, stretched) and the opaque
// pixels of the picture `hat`, laid over the screen box [x, y, w, h] (origin bottom-left) of a
// `screenW` × `screenH` screen.
double differenceFromHat(const engine::Image& photo, const engine::Image& hat, const Json& box, float screenW,
                         float screenH)
{
    double sum = 0;
    long n = 0;
    float x0 = box[0].get<float>(), y0 = box[1].get<float>(), w = box[2].get<float>(), h = box[3].get<float>();
    for (int j = 0; j < hat.height; j += 2)
        for (int i = 0; i < hat.width; i += 2) {
            const uint8_t* a = hat.at(i, j);
            if (a[3] < 250) continue;
            float x = x0 + (float(i) + 0.5f) * w / float(hat.width);
            float y = y0 + h - (float(j) + 0.5f) * h / float(hat.height);
            if (x < 0 || y < 0 || x >= screenW || y >= screenH) continue;
            const uint8_t* b =
                photo.at(int(x / screenW * float(photo.width)), int((1 - y / screenH) * float(photo.height)));
            for (int c = 0; c < 3; ++c) sum += std::abs(int(a[c]) - int(b[c]));
            n += 3;
        }
    return n ? sum / double(n) : 255;
}

class PhotoLookTest : public PlayScriptCase, public ::testing::WithParamInterface<HatCase> {};

TEST_P(PhotoLookTest, TheFinalLookAndThePhotoShowAHatOnlyWhenOneWasChosen)
{
    const HatCase& c = GetParam();
    startAt(Start::Dressup);
    play(c.script);
    ASSERT_EQ(screenClass(), "LastScreen");
    Json hat = nodeShowing(engine::format("hat_%d.png", int(indexHat)));
    EXPECT_EQ(hat["visible"].get<bool>(), c.hat);

    play("tap 700 890\nwait 1.5");
    std::string error;
    engine::Image photo = engine::Image::load(engine().writableDir() + "/RenderedImage.jpg", &error);
    engine::Image hatPicture =
        engine::Image::load(std::string(GLIMMERLY_ASSET_DIR) + "/" + hat["picture"].get<std::string>(), &error);
    ASSERT_FALSE(photo.empty() || hatPicture.empty()) << error;
    double difference = differenceFromHat(photo, hatPicture, hat["box"], 768, 1024);
    if (c.hat) EXPECT_LT(difference, 20) << "the hat is missing from the photo";
    else EXPECT_GT(difference, 40) << "a hat is in the photo";
}

INSTANTIATE_TEST_SUITE_P(Passes, PhotoLookTest, ::testing::ValuesIn(kHatCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Pulses end at the button's own size.

class ArrowSizeTest : public PlayScriptCase, public ::testing::WithParamInterface<ScreenSize> {};

TEST_P(ArrowSizeTest, ArrowsKeepTheirSizeAfterTheirPulse)
{
    startAt(Start::Makeup, GetParam());
    // A category, down and up on the panel, then the bar's two arrows.
    play("tap 185 67\nwait 0.5\ntap 695 258\nwait 0.5\ntap 695 796\nwait 0.5\ntap 720 90\nwait 0.5\ntap 48 90\nwait "
         "0.5");
    std::vector<Json> arrows = nodesWhere([](const Json& n) {
        std::string p = n.value("picture", "");
        return p == "up_btn.png" || p == "down_btn.png";
    });
    ASSERT_EQ(arrows.size(), 4u);
    for (const Json& a : arrows) EXPECT_NEAR(a["scaleX"].get<float>(), sm(), 1e-4) << a["picture"] << " at " << a["x"];
}

INSTANTIATE_TEST_SUITE_P(Sizes, ArrowSizeTest,
                         ::testing::Values(ScreenSize{768, 1024}, ScreenSize{1080, 1920}, ScreenSize{1080, 2340}),
                         sizeName);

// ---- Music goes on where it paused.

struct ForegroundCase {
    const char* name;
    const char* before;             // on the title, before the game goes to the background
    std::vector<std::string> music; // the music's operations from the foreground on
};

const ForegroundCase kForegroundCases[] = {
    {"SoundOn", "wait 1", {"resume"}},
    {"SoundOff", "wait 2.5\ntap 626 970\nwait 0.3", {"pause"}},
};

class MusicPlaceTest : public PlayScriptCase, public ::testing::WithParamInterface<ForegroundCase> {};

TEST_P(MusicPlaceTest, MusicResumesWhereItPaused)
{
    const ForegroundCase& c = GetParam();
    startAt(Start::Title);
    play(std::string(c.before) + "\nbackground\nwait 1");
    size_t from = count("music");
    play("foreground\nwait 0.5");
    EXPECT_EQ(ops("music", from), c.music);
}

INSTANTIATE_TEST_SUITE_P(Sound, MusicPlaceTest, ::testing::ValuesIn(kForegroundCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Only Back asks.

class BackKeyOnlyTest : public PlayScriptCase, public ::testing::WithParamInterface<Start> {};

TEST_P(BackKeyOnlyTest, KeysOtherThanBackDoNothing)
{
    startAt(GetParam());
    size_t from = count("scene");
    play("wait 0.5\nkey letter\nwait 0.1\nkey space\nwait 0.1\nkey enter\nwait 0.1\nkey menu\nwait 0.1\n"
         "key tab\nwait 0.1\nkey left\nwait 0.1\nkey other\nwait 0.5");
    EXPECT_FALSE(questionShown());
    EXPECT_TRUE(scenesSince(from).empty());

    play("key back\nwait 0.6");
    if (GetParam() == Start::LevelSelect) EXPECT_EQ(scenesSince(from), std::vector<std::string>{"Splash"});
    else EXPECT_TRUE(questionShown());
}

INSTANTIATE_TEST_SUITE_P(Screens, BackKeyOnlyTest,
                         ::testing::Values(Start::Title, Start::LevelSelect, Start::Spa, Start::Makeup, Start::Dressup,
                                           Start::LastScreen),
                         [](const auto& info) {
                             for (const StartRow& row : kStarts)
                                 if (row.start == info.param) return std::string(row.screen);
                             return std::string("Unknown");
                         });

// ---- Phones look as finished as tablets.

// The box (x, y, w, h from the top-left) of the pixels of `image` in [x0, x1) × [y0, y1) that
// `match` takes; w and h are 0 when none does.
struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
};
template <typename Match>
PixelBox boxOf(const engine::Image& image, int x0, int y0, int x1, int y1, Match match)
{
    int left = x1, top = y1, right = x0 - 1, bottom = y0 - 1;
    for (int y = std::max(y0, 0); y < std::min(y1, image.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, image.width); ++x) {
            if (!match(image.at(x, y))) continue;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
    if (right < left) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}
// Within `tolerance` of the colour 0xrrggbb in every channel.
bool near(const uint8_t* p, uint32_t rgb, int tolerance)
{
    return std::abs(int(p[0]) - int(rgb >> 16)) <= tolerance &&
           std::abs(int(p[1]) - int((rgb >> 8) & 255)) <= tolerance &&
           std::abs(int(p[2]) - int(rgb & 255)) <= tolerance;
}

class TallScreenTest : public PlayScriptCase, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void expectRoundWindow();
    void expectRoundRobeOverHerShoulders();
};

// The spa's window is round over her seat.
void TallScreenTest::expectRoundWindow()
{
    // The window's pale blue sky shows beside her and over her head; inside its white frame it is
    // 478·sm across, so round it reaches that high over the rim's inner edge (row 444 + 11·sm).
    engine::Image shot = host().screenshot();
    const int w = shot.width, h = shot.height;
    PixelBox sky = boxOf(shot, 0, 0, w, h * 2 / 3, [](const uint8_t* p) {
        return p[2] >= 250 && p[0] >= 185 && p[0] <= 240 && p[1] >= 225 && p[1] <= 250 && p[0] < p[1];
    });
    ASSERT_GT(sky.w, 0);
    const float rimFromTop = float(h) - (grid(0, 444).y + 11 * sm());
    EXPECT_NEAR(rimFromTop - float(sky.y), 478 * sm(), 4.0f) << "window " << sky.w << " across";
    EXPECT_LE(float(sky.w), 478 * sm() + 4.0f);
}

// The spa robe's dots are round and it covers her shoulders.
void TallScreenTest::expectRoundRobeOverHerShoulders()
{
    engine::Image shot = host().screenshot();
    const int h = shot.height;
    // The robe of whichever shape the screen picked.
    std::vector<Json> robes =
        nodesWhere([](const Json& n) { return n.value("picture", "").rfind("spa-dress", 0) == 0; });
    ASSERT_EQ(robes.size(), 1u);
    const float rx = robes[0]["box"][0], ry = robes[0]["box"][1], rw = robes[0]["box"][2], rh = robes[0]["box"][3];
    const int robeTop = h - int(ry + rh), mid = int(rx + rw / 2);
    Json table = nodeShowing("table.png");
    const int tableTop = h - int(table["box"][1].get<float>() + table["box"][3].get<float>());
    // Left of her left lapel, the first dot that shows over the table is as high as wide.
    auto pink = [](const uint8_t* p) { return near(p, 0xffc4de, 10); };
    PixelBox first = boxOf(shot, int(rx), robeTop, mid - int(60 * sm()), tableTop, pink);
    if (GetParam().height * 3 > GetParam().width * 4) { ASSERT_GT(first.w, 0) << "no dot shows"; }
    if (first.w > 0) {
        const int reach = int(24 * sm());
        PixelBox dot = boxOf(shot, first.x - reach, first.y, first.x + reach, first.y + 2 * reach, pink);
        EXPECT_GE(float(dot.w), 8 * sm());
        EXPECT_NEAR(float(dot.h), float(dot.w), 2.0f) << "dot at " << dot.x << ", " << dot.y;
    }
    // No skin of her shoulders beside the robe, from its shoulder line (61 below its top) down
    // to the table: only her neck, between the lapels, shows skin there.
    const int neck = int(110 * sm());
    auto skin = [](const uint8_t* p) {
        return p[0] >= 235 && p[1] >= 180 && p[1] <= 232 && p[2] >= 150 && p[2] <= 215 && p[0] - p[2] >= 30;
    };
    for (PixelBox side : {boxOf(shot, 0, robeTop + int(61 * sm()), mid - neck, tableTop, skin),
                          boxOf(shot, mid + neck, robeTop + int(61 * sm()), shot.width, tableTop, skin)})
        EXPECT_EQ(side.w * side.h, 0) << "skin at " << side.x << ", " << side.y << " (" << side.w << " x " << side.h
                                      << ")";
}

TEST_P(TallScreenTest, TheDressupGirlStandsOnTheRug)
{
    startAt(Start::Dressup, GetParam());
    // Her shoes' lower edge is on the rug's row of the stretched background (grid row 108, as at 3:4).
    Json shoes = nodeShowing(engine::format("shoe_%d.png", int(indexShoes)));
    EXPECT_NEAR(shoes["box"][1].get<float>(), grid(0, 108).y, 0.01f * float(GetParam().height));
}

TEST_P(TallScreenTest, TheSpaGirlSitsInTheRoundWindowInHerRobe)
{
    startAt(Start::Spa, GetParam());
    // Her pimples and stray hairs lie in the box of the background's round window (grid x
    // 134–634, 500·sm high over its lower rim at row 444), and her lowest pimple as high over the
    // rim as at 3:4.
    const engine::Vec2 low = grid(134, 444), high = {grid(634, 0).x, low.y + 500 * sm()};
    float lowest = high.y;
    for (const char* picture : {"pimple_single.png", "un_hair_1.png", "un_hair_6.png"}) {
        std::vector<Json> nodes = nodesWhere([&](const Json& n) { return n.value("picture", "") == picture; });
        ASSERT_FALSE(nodes.empty()) << picture;
        for (const Json& n : nodes) {
            const float x = n["box"][0], y = n["box"][1], w = n["box"][2], h = n["box"][3];
            EXPECT_GE(x, low.x) << picture;
            EXPECT_LE(x + w, high.x) << picture;
            EXPECT_GE(y, low.y) << picture;
            EXPECT_LE(y + h, high.y) << picture;
            lowest = std::min(lowest, y);
        }
    }
    // At 3:4 the lowest pimple's box starts 120 grid units over the rim; here 120·sm.
    EXPECT_NEAR(lowest - low.y, 120 * sm(), 30 * sm());
    expectRoundWindow();
    expectRoundRobeOverHerShoulders();
}

TEST_P(TallScreenTest, TheFinalLooksSunIsRound)
{
    startAt(Start::LastScreen, GetParam());
    // The sun's centre stays at grid (640, 874); its top-left quarter, left of the buttons, tells
    // its size down and across: 75·sm each way round.
    engine::Image shot = host().screenshot();
    const engine::Vec2 centre = grid(640, 874);
    const int cx = int(centre.x), cy = shot.height - int(centre.y);
    PixelBox quarter =
        boxOf(shot, 0, 0, cx, cy, [](const uint8_t* p) { return near(p, 0xffe07a, 6) || near(p, 0xffd04a, 6); });
    ASSERT_GT(quarter.h, 0);
    EXPECT_NEAR(float(cy - quarter.y), 75 * sm(), 3.0f) << "down";
    EXPECT_NEAR(float(cx - quarter.x), 75 * sm(), 3.0f) << "across";
}

TEST_P(TallScreenTest, TheMakeupMirrorsBulbsAreRound)
{
    startAt(Start::Makeup, GetParam());
    // The mirror's top bulb, centred at grid (360, 940) of the stretched background, 14 units in
    // radius: its lemon fill inside the ink ring is as high as wide, 25·sm across.
    engine::Image shot = host().screenshot();
    const engine::Vec2 centre = grid(360, 940);
    const int cx = int(centre.x), cy = shot.height - int(centre.y);
    const int across = int(40 * sm()), down = int(40 * float(shot.height) / 1024);
    PixelBox bulb = boxOf(shot, cx - across, cy - down, cx + across, cy + down,
                          [](const uint8_t* p) { return near(p, 0xffe07a, 6); });
    ASSERT_GT(bulb.w, 0);
    EXPECT_NEAR(float(bulb.w), 25 * sm(), 3.0f) << "across";
    EXPECT_NEAR(float(bulb.h), float(bulb.w), 2.0f) << "down";
}

INSTANTIATE_TEST_SUITE_P(Sizes, TallScreenTest,
                         ::testing::Values(ScreenSize{768, 1024}, ScreenSize{1080, 1920}, ScreenSize{1080, 2340}),
                         sizeName);

} // namespace
} // namespace game_test
