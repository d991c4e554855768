// Every round button a screen shows is finger-sized: its visible disc at least 48 dp across and at
// least 8 dp from the nearest other disc, measured on the screen's nodes at a typical device's
// density for the size, with the settings drop-down open.
#include "app/finger_size.h"
#include "app/screen_manager.h"
#include "engine/platform/headless/headless_host.h"
#include "tests/game/game_test.h"

#include <cmath>
#include <functional>
#include <set>

namespace game_test {
namespace {

using engine::Json;

// The pictures of the round buttons (assets/families/buttons.table).
const std::set<std::string> kRoundButtons{
    "menu.png",  "music_on.png",   "music_off.png", "home.png",      "store.png",     "replay.png",
    "back.png",  "next.png",       "play.png",      "up_btn.png",    "down_btn.png",  "bt_home.png",
    "bt_fb.png", "bt_twitter.png", "bt_email.png",  "bt_photos.png", "bg_change.png",
};

struct Disc {
    std::string picture;
    engine::Vec2 centre;
    float diameter; // pixels
};

// The visible round buttons of the running scene (a hidden parent hides its children).
std::vector<Disc> visibleDiscs(const Json& scene)
{
    std::vector<Disc> out;
    std::function<void(const Json&)> walk = [&](const Json& n) {
        if (!n.is_object() || !n.value("visible", true)) return;
        const std::string picture = n.value("picture", "");
        if (n.value("type", "") == "ImageButton" && kRoundButtons.count(picture) && n.value("opacity", 255) > 0) {
            const Json& b = n["box"];
            out.push_back({picture, boxCentre(n), b[2].get<float>() * kRoundDisc});
        }
        if (n.contains("children"))
            for (const Json& c : n["children"]) walk(c);
    };
    walk(scene);
    return out;
}

class FingerSizeTest : public GameTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        launch(GetParam().width, GetParam().height);
        registerHostMethods();
        density_ = engine::headless::typicalDensity(GetParam().width, GetParam().height);
    }
    void go(void (*move)(), const std::string& screen)
    {
        move();
        host().runFrames(1);
        finishSlide();
        ASSERT_EQ(screenClass(), screen);
    }
    // Opens the settings drop-down where there is one, lets everything settle, and checks every disc.
    void check(const std::string& screen)
    {
        host().wait(2.5);
        if (!nodesWhere([](const Json& n) { return n.value("picture", "") == "menu.png"; }).empty()) {
            tapPicture("menu.png");
            host().wait(1.0);
        }
        const std::vector<Disc> discs = visibleDiscs(dump()["scene"]);
        EXPECT_GE(discs.size(), 3u) << screen;
        for (size_t i = 0; i < discs.size(); ++i) {
            const Disc& d = discs[i];
            EXPECT_GE(d.diameter / density_, kFingerDp - 0.05f) << screen << ": " << d.picture << " disc in dp";
            float nearest = 1e9f;
            std::string neighbour;
            for (size_t j = 0; j < discs.size(); ++j) {
                if (j == i) continue;
                const Disc& o = discs[j];
                const float gap = (d.centre - o.centre).length() - (d.diameter + o.diameter) / 2;
                if (gap < nearest) {
                    nearest = gap;
                    neighbour = o.picture;
                }
            }
            EXPECT_GE(nearest / density_, kFingerGapDp - 0.05f)
                << screen << ": " << d.picture << " to " << neighbour << ", gap in dp";
        }
    }
    float density_ = 1;
};

TEST_P(FingerSizeTest, EveryRoundButtonIsADiscOfAtLeast48DpAtLeast8DpFromItsNeighbours)
{
    check("Splash");
    goToLevelSelect();
    check("LevelSelect");
    go(&ScreenManager::onSpaR, "Spa");
    check("Spa");
    go(&ScreenManager::onMakeupR, "Makeup");
    check("Makeup");
    go(&ScreenManager::onDressupR, "Dressup");
    check("Dressup");
    go(&ScreenManager::onLastScreenR, "LastScreen");
    check("LastScreen");
}

INSTANTIATE_TEST_SUITE_P(Phones, FingerSizeTest,
                         ::testing::Values(ScreenSize{720, 1280}, ScreenSize{1080, 1920}, ScreenSize{1440, 3200},
                                           ScreenSize{768, 1024}),
                         sizeName);

} // namespace
} // namespace game_test
