#pragma once

#include "app/screen_manager.h"
#include "scenes/wardrobe/wardrobe_layer.h"
#include "tests/game/game_test.h"

#include <string>

namespace game_test {

// The makeup and dress-up screens, reached through scene navigation as the spa and the makeup
// screen leave for them.
class WardrobeTest : public GameTest {
public:
    // Starts the game and slides the makeup screen in.
    void launchAtMakeup(ScreenSize s = {768, 1024})
    {
        size_ = s;
        launch(s.width, s.height);
        enter(&ScreenManager::onMakeupR, "Makeup");
    }
    // Starts the game and slides the makeup, then the dress-up screen in.
    void launchAtDressup(ScreenSize s = {768, 1024})
    {
        launchAtMakeup(s);
        enter(&ScreenManager::onDressupR, "Dressup");
    }
    // Runs `move` and waits for its slide to end on `screen`.
    void enter(void (*move)(), const std::string& screen)
    {
        host().runFrames(1);
        move();
        host().runFrames(1);
        finishSlide();
        ASSERT_EQ(screenClass(), screen);
    }
    WardrobeLayer* wardrobe() { return dynamic_cast<WardrobeLayer*>(screenNode()); }
    const ScreenSize& size() const { return size_; }
    // Taps the design-grid point (x, y).
    void tapGrid(float x, float y) { host().tap(size_.at(x, y)); }
    // The layer's children showing `picture` (menus' buttons included).
    std::vector<engine::Json> showing(const std::string& picture)
    {
        return nodesWhere([&](const engine::Json& n) { return n.value("picture", "") == picture; });
    }

private:
    ScreenSize size_{768, 1024};
};

} // namespace game_test
