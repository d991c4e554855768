#pragma once

#include "app/game_state.h"
#include "app/screen_manager.h"
#include "scenes/spa/spa.h"
#include "tests/game/game_test.h"

#include <string>
#include <vector>

namespace game_test {

// A game launched straight into the spa, with a fake host for the banner calls.
class SpaTest : public GameTest {
protected:
    // Launches at the size and slides into the spa from girl selection's side.
    void enterSpa(ScreenSize size = {768, 1024})
    {
        size_ = size;
        launch(size.width, size.height);
        registerHostMethods();
        navigate(&ScreenManager::onSpaR);
        ASSERT_NE(spa(), nullptr);
    }
    // Runs a navigation step and lets its slide finish.
    void navigate(void (*step)())
    {
        step();
        host().runFrames(1);
        finishSlide();
    }
    Spa* spa() { return dynamic_cast<Spa*>(screenNode()); }
    const ScreenSize& size() const { return size_; }
    float sm() const { return size_.sm(); }
    // Screen positions of the three position forms.
    engine::Vec2 grid(float x, float y) const { return size_.at(x, y); }
    engine::Vec2 tray(float x, float y) const { return {x * size_.sx(), y * sm()}; }
    // Face points sit higher on tall screens by 444·(sy − sm), the window's lower rim.
    engine::Vec2 face(float x, float y) const { return {x * size_.sx(), (y - 30) * sm() + 444 * (size_.sy() - sm())}; }

    // Every dumped node showing `picture`, in drawing order.
    std::vector<engine::Json> allShowing(const std::string& picture)
    {
        return nodesWhere([&](const engine::Json& n) { return n.value("picture", "") == picture; });
    }
    engine::Vec2 centreOf(const std::string& picture) { return boxCentre(nodeShowing(picture)); }
    bool shown(const std::string& picture) { return nodeShowing(picture)["visible"].get<bool>(); }

    // The eyes' picture file: "eyes.png" open, "eyes-shut.png" shut.
    std::string eyes()
    {
        std::vector<engine::Json> found = nodesWhere([](const engine::Json& n) {
            std::string pic = n.value("picture", "");
            return pic == "eyes.png" || pic == "eyes-shut.png";
        });
        EXPECT_EQ(found.size(), 1u);
        return found.empty() ? std::string() : found.front()["picture"].get<std::string>();
    }
    // The soap itself (the soap's eraser shows the same picture, behind the background).
    engine::Json soap()
    {
        for (engine::Json& n : allShowing("soap.png"))
            if (n["z"] == 13) return n;
        ADD_FAILURE() << "no soap in the tray";
        return engine::Json::object();
    }

    // The paging buttons: both show "up_btn.png", previous first.
    engine::Json pageButton(bool next) { return allShowing("up_btn.png").at(next ? 1 : 0); }
    void pressPage(bool next) { host().tap(boxCentre(pageButton(next))); }
    void goToPage(int page)
    {
        while (itemIndex < page) pressPage(true);
        while (itemIndex > page) pressPage(false);
        host().runFrames(60); // the arriving tool's hop ends
    }

    // A drag: press at `from`, one move event a frame through `path`, release at its end.
    void drag(engine::Vec2 from, const std::vector<engine::Vec2>& path)
    {
        host().touchDown(from);
        for (engine::Vec2 p : path) host().touchMove(p);
        host().touchUp(path.empty() ? from : path.back());
    }
    // `steps` points on the straight line from `a` to `b`, `b` included.
    static std::vector<engine::Vec2> line(engine::Vec2 a, engine::Vec2 b, int steps)
    {
        std::vector<engine::Vec2> out;
        for (int i = 1; i <= steps; ++i) out.push_back(a + (b - a) * (float(i) / float(steps)));
        return out;
    }
    // Lets a tool's flight home end (0.3 s, touch locked meanwhile).
    void letToolLand() { host().runFrames(20); }

private:
    ScreenSize size_{768, 1024};
};

} // namespace game_test
