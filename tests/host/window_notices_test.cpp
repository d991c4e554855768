// The notes and the question a host draws in its window, over the real game on the headless
// engine: the photo's note over the final screen (drawn, gone by itself, a tap under it reaching
// the screen), and the grown-up's question answered by keys without the screen under it hearing them.
#include "hosts/common/photo_note.h"
#include "hosts/common/window_notices.h"

#include "app/screen_manager.h"
#include "engine/host/host_bridge.h"
#include "game/start_hook.h"
#include "scenes/final/last_screen.h"
#include "tests/support/headless_engine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace glimmerly {
namespace {

using engine::Json;

constexpr double kFrame = 1.0 / 60;

// The first node of the scene dump whose picture is `picture`, or null.
const Json* findPicture(const Json& node, const std::string& picture)
{
    if (node.value("picture", "") == picture) return &node;
    for (const Json& child : node.value("children", Json::array()))
        if (const Json* found = findPicture(child, picture)) return found;
    return nullptr;
}

// The mean difference, per channel, of two shots over a rectangle (from the top-left).
double difference(const engine::Image& a, const engine::Image& b, int x0, int y0, int w, int h)
{
    double sum = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            for (int c = 0; c < 3; ++c) sum += std::abs(int(a.at(x, y)[c]) - int(b.at(x, y)[c]));
    return sum / (3.0 * w * h);
}

class WindowNoticesTest : public ::testing::Test {
protected:
    WindowNoticesTest() : app(glimmerlyStartHook()), engine(384, 512, GLIMMERLY_ASSET_DIR, app.get())
    {
        engine.runtime().host().setMessageBoxPresenter([this](const std::string& message, const std::string&) {
            notices->notePhoto(message == LastScreen::kSavedMessage, message);
        });
        notices.emplace();
    }

    // Runs frames as the window's loop does: the game's frame, then the notices'.
    void run(double seconds)
    {
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) {
            engine.step(1);
            notices->update(kFrame);
        }
    }
    const Json* shown(const std::string& picture) { return findPicture(engine.host().dump()["scene"], picture); }
    void tapGrid(float x, float y) { engine.host().tap(engine.host().gridPoint(x, y)); }
    size_t touchLines(const std::string& screen)
    {
        size_t n = 0;
        for (const Json& e : engine.events("log"))
            n += e["tag"] == screen && e["text"].get<std::string>().find("X=") != std::string::npos;
        return n;
    }

    std::unique_ptr<engine::Application> app;
    engine::test::HeadlessEngine engine;
    std::optional<WindowNotices> notices;
};

TEST_F(WindowNoticesTest, APhotosNoteShowsItWithATickGoesByItselfAndTheScreenUnderItStaysLive)
{
    run(0.5);
    ScreenManager::onLastScreenR();
    run(1.5);
    tapGrid(700, 890); // take the photo
    run(1.5);
    engine::Image before = engine.screenshot();
    tapGrid(634, 75); // save it
    run(0.5);

    ASSERT_EQ(engine.events("messageBox").size(), 1u) << "the trace keeps the game's message";
    EXPECT_EQ(engine.events("messageBox")[0]["message"], LastScreen::kSavedMessage);
    const Json* tick = shown("note_tick.png");
    ASSERT_NE(tick, nullptr) << "a tick on the note";
    EXPECT_EQ(shown("note_cross.png"), nullptr);
    ASSERT_NE(shown("note_card.png"), nullptr);
    // The card is drawn over the photo's middle (design (384, 600): 84..300 × 104..320 here).
    engine::Image withNote = engine.screenshot();
    EXPECT_GT(difference(before, withNote, 130, 150, 124, 100), 30) << "the note is not drawn";

    // A tap on the card reaches the final screen, whose touches log their point.
    size_t touches = touchLines("LastScreen");
    tapGrid(384, 600);
    run(0.1);
    EXPECT_EQ(touchLines("LastScreen"), touches + 1) << "the tap under the note did not reach the screen";

    run(PhotoNote::kSavedSeconds - 0.5);
    EXPECT_EQ(shown("note_card.png"), nullptr) << "the note did not go by itself";
    EXPECT_LT(difference(before, engine.screenshot(), 130, 150, 124, 100), 8) << "the screen is not back as it was";
}

TEST_F(WindowNoticesTest, AFailedPhotosNoteHasACrossAndStaysLongerForItsWords)
{
    run(0.5);
    notices->notePhoto(false, "The photo could not be saved in /nowhere: the folder cannot be made.");
    run(0.1);
    EXPECT_NE(shown("note_cross.png"), nullptr);
    EXPECT_EQ(shown("note_tick.png"), nullptr);
    run(PhotoNote::kSavedSeconds + 1);
    EXPECT_NE(shown("note_cross.png"), nullptr) << "the failure's words went before they could be read";
    run(PhotoNote::kFailedSeconds - PhotoNote::kSavedSeconds);
    EXPECT_EQ(shown("note_cross.png"), nullptr);
}

// Each key sequence on the question, and the answer it gives (-1: "Not now").
struct KeyCase {
    const char* name;
    std::vector<engine::KeyCode> keys;
    int answer;
};

TEST_F(WindowNoticesTest, TheQuestionAnswersToTheKeysAndNothingUnderItHearsThem)
{
    using K = engine::KeyCode;
    const std::vector<KeyCase> cases{
        {"Escape", {K::Back}, -1},
        {"Enter on the ring's first place", {K::Enter}, -1},
        {"Tab, Enter", {K::Tab, K::Enter}, 0},
        {"Tab Tab Tab, Space", {K::Tab, K::Tab, K::Tab, K::Space}, 2},
        {"Right, Right, Left, Enter", {K::Right, K::Right, K::Left, K::Enter}, 0},
        {"Up, Enter", {K::Up, K::Enter}, 2},
        {"Down around to Not now, Enter", {K::Down, K::Down, K::Down, K::Down, K::Enter}, -1},
    };
    ParentalGate gate(3);
    run(3); // the title, its buttons dropped in
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> answers;
        notices->ask(gate.ask(), [&](int i) { answers.push_back(i); });
        run(0.1);
        size_t sounds = engine.events("sound").size();
        for (K k : c.keys) {
            engine.host().keyRelease(k);
            run(0.05);
        }
        ASSERT_EQ(answers, std::vector<int>{c.answer});
        run(0.6);
        EXPECT_EQ(engine.events("sound").size(), sounds) << "a key reached the title under the question";
        EXPECT_EQ(shown("gate_box.png"), nullptr) << "the question stayed after its answer";
    }
}

} // namespace
} // namespace glimmerly
