// What each screen's sheet lists against what it shows: every picture from the asset folder that
// a node of a running screen holds, at every frame of a play script, is on that screen's list for
// the look at that frame; and what is decoded ahead of a screen is the look the child chose.
#include "app/game_state.h"
#include "app/screen_makers.h"
#include "app/screen_order.h"
#include "engine/base/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/platform/headless/script_player.h"
#include "engine/render/texture_cache.h"
#include "engine/runner/scene_runner.h"
#include "engine/runner/transition.h"
#include "engine/scene/image_button.h"
#include "engine/scene/sprite.h"
#include "game/game_screens.h"
#include "tests/game/game_test.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <unordered_set>
#include <sstream>
#include <thread>
#include <chrono>

#include <unistd.h>

namespace game_test {
namespace {

namespace fs = std::filesystem;
using engine::headless::ScriptCommand;

// The screen a layer class is.
std::optional<ScreenId> screenOf(const std::string& cls)
{
    static const std::map<std::string, ScreenId> screens{
        {"Splash", ScreenId::Title},  {"LevelSelect", ScreenId::GirlSelection}, {"Spa", ScreenId::Spa},
        {"Makeup", ScreenId::Makeup}, {"Dressup", ScreenId::Dressup},           {"LastScreen", ScreenId::LastScreen},
        {"Album", ScreenId::Album}};
    auto it = screens.find(cls);
    return it == screens.end() ? std::nullopt : std::optional(it->second);
}

const char* const kScreenNames[] = {"title", "girl selection", "spa", "makeup", "dress-up", "final", "album"};
std::string nameOf(ScreenId id) { return kScreenNames[std::size_t(id)]; }

std::vector<ScriptCommand> readScript(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    std::vector<ScriptCommand> commands;
    std::string error;
    EXPECT_TRUE(engine::headless::parsePlayScript(text.str(), commands, &error)) << path << ": " << error;
    return commands;
}

class SheetPicturesTest : public GameTest {
protected:
    // Pictures the nodes under `node` hold, by the screen they are part of.
    void collect(const engine::Node& node, std::optional<ScreenId> screen)
    {
        if (std::optional<ScreenId> own = screenOf(node.className())) screen = own;
        std::vector<std::string> names;
        if (auto* s = dynamic_cast<const engine::Sprite*>(&node)) names.push_back(s->pictureName());
        if (auto* b = dynamic_cast<const engine::ImageButton*>(&node)) {
            names.push_back(b->normalImageName());
            names.push_back(b->selectedImageName());
        }
        if (auto* p = dynamic_cast<const engine::ParticleSystem*>(&node); p && p->texture())
            names.push_back(p->texture()->name());
        for (const std::string& name : names)
            // Pictures made in the game (the photo, render targets) are not the cache's.
            if (screen && !name.empty() && engine::Engine::get().textures().contains(name)) held_[*screen].insert(name);
        for (const auto& child : node.children()) collect(*child, screen);
    }

    // Holds this frame's pictures against the lists of the screens showing them.
    void check(const std::string& when)
    {
        held_.clear();
        engine::SceneRunner& runner = engine().runner();
        if (engine::TransitionMoveIn* t = runner.transition()) {
            if (t->outgoing()) collect(*t->outgoing(), std::nullopt);
            if (t->incoming()) collect(*t->incoming(), std::nullopt);
        } else if (runner.runningScene()) {
            collect(*runner.runningScene(), std::nullopt);
        }
        for (const auto& [screen, pictures] : held_) {
            seen_.insert(screen);
            std::vector<std::string> list = screenPictures(screen);
            const std::unordered_set<std::string> listed(list.begin(), list.end());
            for (const std::string& p : pictures) {
                ++checked_[screen];
                if (!listed.count(p)) missing_.emplace(nameOf(screen) + ": " + p, when);
            }
        }
    }

    // Plays `commands`, checking after every frame of a wait and after every other command.
    void play(const std::vector<ScriptCommand>& commands)
    {
        fs::path out = fs::temp_directory_path() / ("glimmerly-sheets-" + std::to_string(::getpid()));
        fs::create_directories(out);
        for (const ScriptCommand& c : commands) {
            if (c.kind == ScriptCommand::Kind::Shot || c.kind == ScriptCommand::Kind::Dump) continue;
            std::string when = "line " + std::to_string(c.line);
            if (c.kind == ScriptCommand::Kind::Wait) {
                long long frames = 0;
                ASSERT_TRUE(host().framesIn(c.seconds, frames)) << when;
                for (long long i = 0; i < frames; ++i) {
                    host().runFrames(1);
                    check(when);
                }
            } else {
                std::string error;
                ASSERT_TRUE(engine::headless::playScript(host(), {c}, out.string(), &error)) << when << ": " << error;
                check(when);
            }
        }
        std::error_code ec;
        fs::remove_all(out, ec);
    }

    std::map<ScreenId, std::set<std::string>> held_;
    std::set<ScreenId> seen_;
    std::map<ScreenId, int> checked_;
    // "screen picture" → the script line it was first held at.
    std::map<std::string, std::string> missing_;
};

// The tour's walks through every screen but the spa's tools (its pictures are checked as it is
// built): or the script in GLIMMERLY_SHEETS_SCRIPT, such as scripts/tour.play (half a minute here).
std::vector<ScriptCommand> sheetsScript()
{
    if (const char* script = std::getenv("GLIMMERLY_SHEETS_SCRIPT")) return readScript(script);
    std::vector<ScriptCommand> commands;
    for (const std::string& path : {std::string(GLIMMERLY_GAME_SCRIPTS_DIR) + "/sheets_front.play",
                                    std::string(GLIMMERLY_PLAY_SCRIPTS_DIR) + "/walks/wardrobe.play",
                                    std::string(GLIMMERLY_PLAY_SCRIPTS_DIR) + "/walks/final.play",
                                    std::string(GLIMMERLY_GAME_SCRIPTS_DIR) + "/sheets_end.play"}) {
        std::vector<ScriptCommand> part = readScript(path);
        commands.insert(commands.end(), part.begin(), part.end());
    }
    return commands;
}

TEST_F(SheetPicturesTest, EveryPictureAScreenHoldsOnTheTourIsOnItsSheetForTheLookAtThatMoment)
{
    // Small, as each frame is drawn; a phone's shape, so the pictures made per shape are those of
    // 9:16 ("last-bg1-9x16.png"), which the lists must name as the screens do.
    launch(108, 192);
    play(sheetsScript());

    for (const ScreenOrderRow& row : kScreenOrder) EXPECT_TRUE(seen_.count(row.id)) << nameOf(row.id) << " not reached";
    for (const ScreenOrderRow& row : kScreenOrder) EXPECT_GT(checked_[row.id], 0) << nameOf(row.id);
    for (const auto& [picture, when] : missing_)
        ADD_FAILURE() << "not on the sheet of the " << picture << " (first at " << when << ")";
}

// Runs frames with the game paused until the pictures asked for ahead are uploaded: the decoding
// takes real time, the frames none. False after about 30 s.
bool settleDecoding(engine::headless::HeadlessHost& host, engine::SceneRunner& runner)
{
    engine::TextureCache& cache = engine::Engine::get().textures();
    runner.pause();
    for (int i = 0; i < 6000 && cache.pending() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        host.runFrames(1);
    }
    runner.resume();
    return cache.pending() == 0;
}

// Makeup, its hair changed to 7, leaves by its next button: before dress-up is built, the
// hair decoded ahead is dress-up's picture of hair 7, not of the hair the screen was built with.
TEST_F(SheetPicturesTest, TheLookDecodedAheadOfDressUpIsTheOneChosenOnMakeup)
{
    launch();
    engine::SceneRunner& runner = engine().runner();
    runner.replaceScene(screenMakers().scene(ScreenId::Makeup)());
    host().runFrames(2);
    ASSERT_EQ(screenClass(), "Makeup");
    engine::TextureCache& cache = engine::Engine::get().textures();
    ASSERT_TRUE(settleDecoding(host(), runner));
    ASSERT_EQ(indexHair, 1);
    EXPECT_TRUE(cache.contains("hair_big_1.png"));
    EXPECT_FALSE(cache.contains("hair_big_7.png"));

    indexHair = 7;
    host().tap(ScreenSize{768, 1024}.at(720, 910)); // next
    ASSERT_TRUE(settleDecoding(host(), runner));
    EXPECT_EQ(screenClass(), "Makeup");
    EXPECT_TRUE(cache.contains("hair_big_7.png"));
}

} // namespace
} // namespace game_test
