#pragma once

#include "app/dressup_girl.h"
#include "engine/scene/scene.h"
#include "scenes/wardrobe/wardrobe_layer.h"

// The wardrobe: the whole girl wearing her makeup, six clothing categories in a column at the
// left, the thumbnail panel at the right. Back to makeup, on to the final photo.
class Dressup : public WardrobeLayer {
public:
    // A built dress-up layer; empty if building fails.
    static engine::RefPtr<Dressup> create();
    // A new scene holding a new dress-up layer.
    static engine::RefPtr<engine::Scene> createScene();
    // The pictures the screen's sheet lists for the look as it is now, for decoding ahead.
    static std::vector<std::string> sheetPictures();

    Dressup();
    ~Dressup() override;
    std::string className() const override { return "Dressup"; }

    bool init() override;

    // Builds the settings menu and the wardrobe menu.
    void addMenuItem();

private:
    void addCategories();
    // The soft fade an item touched on `layer` shows: opacity 150 at once, back to 255 in 1.0 s.
    static void fadeIn(engine::Sprite* layer);

    engine::Sprite* background_ = nullptr;
    DressupGirl girl_;
};
