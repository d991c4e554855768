// The pass in progress outlives the process: its text, its file, and a later launch that brings
// her back to her screen with her choices.
#include "app/game_state.h"
#include "app/girl_pictures.h"
#include "app/pass_keeper.h"
#include "app/saved_pass.h"
#include "app/screen_manager.h"
#include "engine/runner/application.h"
#include "tests/game/game_test.h"

#include <fstream>
#include <sstream>

namespace game_test {
namespace {

using engine::Json;

// Follows a pass from text to file to a second launch. The text tests use passText and
// passFromText alone; the others change the global look indices directly, as a touch would, and
// read the file pass_keeper leaves in the launch folder. A second launch() on the same
// LaunchSequence plays the later process, because both use that folder. A pass starts at the spa,
// so tests that need a file go there first, and a changed index needs a frame or a move to the
// background before it can be read back.
std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    // Inserting the buffer of a file that did not open adds no characters, so a missing file reads
    // as an empty string and raises no error.
    s << in.rdbuf();
    return s.str();
}

// The temporary stream closes at the end of the statement, so the text is complete on disk when
// this returns. An existing file is overwritten.
void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string passPath(const LaunchSequence& launches) { return launches.dir() + "/" + pass_keeper::kFileName; }

// Matches the words anywhere in a line, so a message can be counted whatever details follow it.
std::vector<Json> logLinesWith(engine::headless::HeadlessHost& host, const std::string& words)
{
    std::vector<Json> out;
    for (const Json& e : host.runtime().events().eventsNamed("log"))
        if (e["text"].get<std::string>().find(words) != std::string::npos) out.push_back(e);
    return out;
}

// Shows `id` and lets its slide finish.
void goTo(engine::headless::HeadlessHost& host, ScreenId id)
{
    ScreenManager::show(id, true);
    host.wait(1.0);
}

TEST(SavedPassText, ReadsBackAsWritten)
{
    SavedPass pass;
    pass.girl = 2;
    pass.screen = ScreenId::Dressup;
    // A different value in each slot makes two swapped indices show up in the comparison.
    for (std::size_t i = 0; i < pass.look.size(); ++i) pass.look[i] = int32_t(i + 1);
    pass.hatChosen = true;
    pass.spaPage = 4;
    std::optional<SavedPass> back = passFromText(passText(pass));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, pass);
}

TEST(SavedPassText, RefusesWhatIsNotAPassOfThisVersion)
{
    std::string good = passText(SavedPass{});
    // Fails when the text to replace is not there. Otherwise a change in how passes are written
    // would leave a case testing the untouched, valid text.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        std::size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? t : t.replace(at, from.size(), to);
    };
    struct Case {
        const char* what;
        std::string text;
    };
    // Apart from the first two, the cases spoil one thing in an otherwise valid default pass, so a
    // refusal can be traced to that one rule.
    const Case cases[] = {
        {"not JSON", good.substr(0, good.size() / 2)},
        {"not an object", "[1, 2]"},
        {"another version", replaced("\"version\": 1", "\"version\": 2")},
        {"a screen a pass does not stop on", replaced("\"spa\"", "\"title\"")},
        {"a look index out of its range", replaced("\"indexLips\": 0", "\"indexLips\": 100")},
        {"a look index of another type", replaced("\"indexHair\": 0", "\"indexHair\": \"1\"")},
        {"a girl there is not", replaced("\"girl\": 1", "\"girl\": 3")},
        {"a spa page past the last", replaced("\"spaPage\": 0", "\"spaPage\": 6")},
        {"no look", replaced("\"look\"", "\"lock\"")},
    };
    for (const Case& c : cases) {
        std::string reason;
        EXPECT_FALSE(passFromText(c.text, &reason)) << c.what;
        EXPECT_FALSE(reason.empty()) << c.what;
    }
}

TEST(SavedPass, NothingIsWrittenBeforeThePassBeginsAtTheSpa)
{
    LaunchSequence launches;
    engine::headless::HeadlessHost& host = launches.launch();
    goTo(host, ScreenId::GirlSelection);
    // Choosing a girl does not begin a pass yet; the same path is read once the spa is shown.
    EXPECT_FALSE(std::filesystem::exists(passPath(launches)));
    goTo(host, ScreenId::Spa);
    std::optional<SavedPass> written = passFromText(readText(passPath(launches)));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->screen, ScreenId::Spa);
}

TEST(SavedPass, EveryChoiceIsWrittenInItsFrameAndALaterLaunchBringsHerBack)
{
    LaunchSequence launches;
    {
        engine::headless::HeadlessHost& host = launches.launch();
        // What a tap on the second girl on girl selection does.
        indexGirl = kSecondGirl;
        goTo(host, ScreenId::Spa);
        goTo(host, ScreenId::Makeup);
        // What a thumbnail's touch does.
        indexLips = 5;
        indexHair = 3;
        // One frame is all the keeper gets to notice the changed indices and write them.
        host.runFrames(1);
        std::optional<SavedPass> written = passFromText(readText(passPath(launches)));
        ASSERT_TRUE(written);
        EXPECT_EQ(written->screen, ScreenId::Makeup);
        EXPECT_EQ(written->girl, kSecondGirl);
        // In look, slot 4 holds indexLips and slot 3 indexHair; the background test below finds
        // indexDress in slot 7.
        EXPECT_EQ(written->look[4], 5);
        EXPECT_EQ(written->look[3], 3);
    }
    engine::headless::HeadlessHost& later = launches.launch();
    // Her choices are expected before resume() is called. The launch brings them back by itself,
    // while her screen stays an offer until it is taken up.
    EXPECT_EQ(indexLips, 5);
    EXPECT_EQ(indexHair, 3);
    EXPECT_EQ(indexGirl, kSecondGirl);
    std::optional<SavedPass> offered = pass_keeper::offered();
    ASSERT_TRUE(offered);
    EXPECT_EQ(offered->screen, ScreenId::Makeup);

    pass_keeper::resume();
    later.wait(1.0);
    EXPECT_FALSE(pass_keeper::offered());
    std::vector<Json> scenes = later.runtime().events().eventsNamed("scene");
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.back()["class"], "Makeup");
    bool lipsShown = false, secondGirlShown = false;
    // One walk over the whole tree looks for both: the lips by exact file name, the girl by the
    // ending "-girl2.png" on any picture.
    for (const Json& n : flatten(later.dump()["scene"])) {
        const std::string picture = n.value("picture", "");
        lipsShown |= picture == "lip_5.png";
        secondGirlShown |= picture.find("-girl2.png") != std::string::npos;
    }
    EXPECT_TRUE(lipsShown);
    EXPECT_TRUE(secondGirlShown);
}

// The nodes of the running scene showing `picture`.
std::vector<Json> showing(engine::headless::HeadlessHost& host, const std::string& picture)
{
    std::vector<Json> out;
    for (const Json& n : flatten(host.dump()["scene"]))
        if (n.value("picture", "") == picture) out.push_back(n);
    return out;
}

TEST(SavedPass, TheTitleOffersThePassWithHerAsSheWasAndItsContinueButtonGoesOnWhereSheStopped)
{
    LaunchSequence launches;
    {
        engine::headless::HeadlessHost& host = launches.launch();
        host.wait(2.5);
        EXPECT_TRUE(showing(host, "continue.png").empty()) << "a first launch offers nothing";
        goTo(host, ScreenId::Spa);
        goTo(host, ScreenId::Makeup);
        goTo(host, ScreenId::Dressup);
        indexDress = 4;
        host.runFrames(1);
    }
    engine::headless::HeadlessHost& later = launches.launch();
    later.wait(2.5);
    // Her dress, drawn from her own layers, and the title's third girl gone for her.
    EXPECT_EQ(showing(later, "dress_4.png").size(), 1u);
    // Her node has to stay in the tree, merely hidden: at(0) throws if no node shows the picture.
    EXPECT_FALSE(showing(later, "splash_char3.png").at(0)["visible"].get<bool>());
    std::vector<Json> button = showing(later, "continue.png");
    ASSERT_EQ(button.size(), 1u);
    later.tap(boxCentre(button[0]));
    later.wait(1.0);
    EXPECT_EQ(later.runtime().events().eventsNamed("scene").back()["class"], "Dressup");
    EXPECT_EQ(showing(later, "dress_4.png").size(), 1u);
}

TEST(SavedPass, GoingToTheBackgroundWritesThePassAtOnce)
{
    LaunchSequence launches;
    engine::headless::HeadlessHost& host = launches.launch();
    goTo(host, ScreenId::Spa);
    goTo(host, ScreenId::Dressup);
    indexDress = 4;
    // No frame runs between the new dress and this call, so a 4 in the file can come from the
    // background handler alone.
    engine::Application::instance()->applicationDidEnterBackground();
    std::optional<SavedPass> written = passFromText(readText(passPath(launches)));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->screen, ScreenId::Dressup);
    EXPECT_EQ(written->look[7], 4);
}

TEST(SavedPass, ADamagedOrUnknownPassIsKeptAsideAndTheGameStartsFresh)
{
    std::string newer = passText(SavedPass{});
    // 12 is the length of "version": 1 with its quotes, colon and space, so just the number
    // changes and the text stays well formed.
    newer.replace(newer.find("\"version\": 1"), 12, "\"version\": 7");
    // The first text breaks off in the middle of a key; the second is sound JSON with another
    // version. Both must end the same way.
    for (const std::string& damaged : {std::string("{\"version\": 1, \"scr"), newer}) {
        LaunchSequence launches;
        // The folder and the bad file must exist before launch(), since the offer is checked right
        // after it with no frame run.
        std::filesystem::create_directories(launches.dir());
        writeText(passPath(launches), damaged);
        engine::headless::HeadlessHost& host = launches.launch();
        EXPECT_FALSE(pass_keeper::offered()) << damaged;
        // The old text must survive unchanged under the new name, so a pass from another version
        // is not lost.
        EXPECT_EQ(readText(passPath(launches) + ".damaged"), damaged);
        EXPECT_EQ(logLinesWith(host, "Failed to read pass").size(), 1u) << damaged;
        host.runFrames(2);
        EXPECT_EQ(host.runtime().events().eventsNamed("scene").back()["class"], "Splash");
    }
}

} // namespace
} // namespace game_test
