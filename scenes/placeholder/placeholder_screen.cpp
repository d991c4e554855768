/*
 * Builds a bare screen from one background picture and sends the player back to the title screen,
 * with a click, on the release of a key.
 */
#include "scenes/placeholder/placeholder_screen.h"

#include "app/game_sound.h"
#include "app/layer_factory.h"
#include "app/screen_manager.h"
#include "engine/scene/sprite.h"

using engine::RefPtr;

RefPtr<PlaceholderScreen> PlaceholderScreen::create(const std::string& screen, const std::string& background)
{
    return buildLayer<PlaceholderScreen>(screen, background);
}

RefPtr<engine::Scene> PlaceholderScreen::createScene(const std::string& screen, const std::string& background)
{
    return sceneWithLayer<PlaceholderScreen>(screen, background);
}

bool PlaceholderScreen::init()
{
    if (!Layer::init()) return false;
    // The grid comes first, because at(), sx and sy below depend on it.
    computeGrid();
    RefPtr<engine::Sprite> bg = engine::Sprite::create(background_);
    bg->setPosition(at(384, 512));
    bg->setScale(sx, sy);
    addChild(bg, 0);
    listenForKeys();
    return true;
}

// The key code is ignored, so no key is singled out here.
void PlaceholderScreen::onKeyReleased(engine::KeyCode, engine::Event*)
{
    playClick();
    ScreenManager::onSplash();
}
