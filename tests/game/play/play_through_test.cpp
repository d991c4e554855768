// The front screens played from a script, as a tester runs them: title, girl selection, a girl
// chosen, the spa reached, back to girl selection, home and the exit question. Shots stay in
// $GLIMMERLY_SHOTS_DIR when set.
#include "game/start_hook.h"
#include "engine/platform/headless/script_player.h"
#include "tests/game/game_test.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace game_test {
namespace {

using engine::Json;
namespace fs = std::filesystem;

// The fixture holds no state: the test builds the application and the host itself, once for each
// ScreenSize in kSizes.
class PlayThroughTest : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(PlayThroughTest, FrontScreensScriptReachesTheSpaAndAsksTheExitQuestion)
{
    const ScreenSize& s = GetParam();
    resetGameState();
    const char* keep = std::getenv("GLIMMERLY_SHOTS_DIR");
    // The process id keeps test processes running side by side out of each other's temporary
    // folder; below it each size has its own, such as 768x1024.
    fs::path root =
        keep ? fs::path(keep) : fs::temp_directory_path() / ("glimmerly-play-" + std::to_string(::getpid()));
    fs::path out = root / (std::to_string(s.width) + "x" + std::to_string(s.height));
    fs::path data = out / "data";
    // Makes `out` as well, being the parent of `data`, so the folder for the shots is there before
    // the script plays.
    fs::create_directories(data);

    std::ifstream file(std::string(GLIMMERLY_GAME_SCRIPTS_DIR) + "/front_screens.txt");
    std::stringstream text;
    text << file.rdbuf();
    std::vector<engine::headless::ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(engine::headless::parsePlayScript(text.str(), commands, &error)) << error;

    // Outside the block below, so the names outlive the host whose event log they are copied from.
    std::vector<std::string> scenes;
    {
        // Declared before the host, which gets only a raw pointer to it: locals go in reverse
        // order, so the application outlives the host.
        std::unique_ptr<engine::Application> app = glimmerlyStartHook();
        engine::headless::HeadlessHost host;
        engine::headless::HeadlessOptions o;
        o.width = s.width;
        o.height = s.height;
        o.assetDir = GLIMMERLY_ASSET_DIR;
        o.writableDir = data.string();
        ASSERT_TRUE(host.start(o, app.get(), &error)) << error;
        ASSERT_TRUE(engine::headless::playScript(host, commands, out.string(), &error)) << error;
        for (const Json& e : host.runtime().events().eventsNamed("scene")) scenes.push_back(e["class"]);
    }
    // The whole list is compared, so a scene change that is extra, missing or out of order fails,
    // the two returns included.
    EXPECT_EQ(scenes, (std::vector<std::string>{"Splash", "LevelSelect", "Spa", "LevelSelect", "Splash"}));
    for (const char* shot : {"title_mid.png", "title_settled.png", "girl_selection.png", "spa.png", "alert.png"})
        EXPECT_TRUE(fs::exists(out / shot)) << shot;

    std::ifstream alertFile(out / "alert.json");
    Json alert = Json::parse(alertFile);
    EXPECT_TRUE(alert["paused"].get<bool>());
    std::vector<Json> overlays;
    for (const Json& n : flatten(alert["scene"]))
        if (n["class"] == "RingAlert") overlays.push_back(n);
    EXPECT_EQ(overlays.size(), 1u);

    // With an error code, remove_all reports a failed clean-up without throwing, so it cannot fail
    // the test.
    std::error_code ec;
    if (!keep) fs::remove_all(root, ec);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PlayThroughTest, kSizes, sizeName);

} // namespace
} // namespace game_test
