#pragma once

#include "app/screen_layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

#include <cstdint>

// Girl selection: two girls slide in from the sides; the one touched hops to the middle while the
// other fades, and the spa slides in. Home and the Back key go straight to the title screen.
class LevelSelect : public ScreenLayer {
public:
    // A built girl selection layer; empty if building fails.
    static engine::RefPtr<LevelSelect> create();
    // A new scene holding a new girl selection layer.
    static engine::RefPtr<engine::Scene> createScene();
    // The pictures the screen's sheet lists, for decoding ahead.
    static std::vector<std::string> sheetPictures();

    LevelSelect();
    ~LevelSelect() override;
    std::string className() const override { return "LevelSelect"; }

    bool init() override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

    // Girl 1 chosen: she hops to the middle, girl 2 fades, the spa follows after 1.0 s.
    void onChar1(engine::Ref* sender);
    // Girl 2 chosen: as onChar1 with the girls swapped.
    void onChar2(engine::Ref* sender);

private:
    void addGirls();
    // `girl` (kFirstGirl or kSecondGirl) is the one she plays with from now on.
    void choose(engine::ImageButton* chosen, engine::ImageButton* other, int32_t girl);

    engine::Sprite* background_ = nullptr;
    engine::Menu* girlMenu_ = nullptr;
    engine::ImageButton* girl1_ = nullptr;
    engine::ImageButton* girl2_ = nullptr;
};
