#pragma once

#include "engine/scene/scene.h"
#include "scenes/wardrobe/wardrobe_layer.h"

// The makeup table: the close-up girl behind a table, seven makeup categories in a bar of two
// pages along the bottom, the thumbnail panel at the right. Back to the spa, on to dress-up.
class Makeup : public WardrobeLayer {
public:
    // A built makeup layer; empty if building fails.
    static engine::RefPtr<Makeup> create();
    // A new scene holding a new makeup layer.
    static engine::RefPtr<engine::Scene> createScene();
    // The pictures the screen's sheet lists for the look as it is now, for decoding ahead.
    static std::vector<std::string> sheetPictures();

    Makeup();
    ~Makeup() override;
    std::string className() const override { return "Makeup"; }

    bool init() override;

    // Builds the settings menu and the wardrobe menu.
    void addMenuItem();
    // Left bar arrow: back to category buttons 1 to 4.
    void onPrevItem(engine::Ref* sender);
    // Right bar arrow: on to category buttons 5 to 7.
    void onNextItem(engine::Ref* sender);

    // Buttons 5 to 7 are shown instead of 1 to 4.
    bool isSecondBarPage() const { return secondBarPage_; }

    // Grid y of the face placement's offset: face (X, Y) = (X·sx, (Y − 30)·sa).
    static constexpr int faceOffsetY = 30;

private:
    void addGirl();
    void addCategories();
    // Shows one bar page: its buttons at their places, the others waiting at x −200.
    void showBarPage(bool second);

    engine::Sprite* background_ = nullptr;
    engine::Sprite* table_ = nullptr;
    // The girl's layers: body, clothes, eye shadow, eyes, lashes, lenses, hair, lips, blusher,
    // earrings, in the order they are drawn.
    std::vector<engine::Sprite*> girl_;
    engine::ImageButton* prevItemButton_ = nullptr;
    engine::ImageButton* nextItemButton_ = nullptr;
    bool secondBarPage_ = false;
};
