#include "scenes/placeholder/placeholder_screen.h"

#include "app/game_sound.h"
#include "app/screen_manager.h"
#include "engine/scene/sprite.h"

using engine::RefPtr;

RefPtr<PlaceholderScreen> PlaceholderScreen::create(const std::string& screen, const std::string& background)
{
    RefPtr<PlaceholderScreen> layer = engine::make<PlaceholderScreen>(screen, background);
    return layer->init() ? layer : RefPtr<PlaceholderScreen>();
}

RefPtr<engine::Scene> PlaceholderScreen::createScene(const std::string& screen, const std::string& background)
{
    RefPtr<engine::Scene> scene = engine::Scene::create();
    if (RefPtr<PlaceholderScreen> layer = create(screen, background)) scene->addChild(layer);
    return scene;
}

bool PlaceholderScreen::init()
{
    if (!Layer::init()) return false;
    computeGrid();
    RefPtr<engine::Sprite> bg = engine::Sprite::create(background_);
    bg->setPosition(at(384, 512));
    bg->setScale(sx, sy);
    addChild(bg, 0);
    listenForKeys();
    return true;
}

void PlaceholderScreen::onKeyReleased(engine::KeyCode, engine::Event*)
{
    playClick();
    ScreenManager::onSplash();
}
