#pragma once

#include "app/screen_layer.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

// The title screen: the welcome picture with three girls, the title dropping in, and the play,
// sound and store buttons. Play leads to girl selection; the Back key asks the exit question.
class Splash : public ScreenLayer {
public:
    // A built title layer; empty if building fails.
    static engine::RefPtr<Splash> create();
    // A new scene holding a new title layer.
    static engine::RefPtr<engine::Scene> createScene();
    // The pictures the screen's sheet lists, for decoding ahead.
    static std::vector<std::string> sheetPictures();

    Splash();
    ~Splash() override;
    std::string className() const override { return "Splash"; }

    bool init() override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

    // Play button: a click, a fireworks burst at the button, and girl selection 0.5 s later; a
    // pass read back at launch is no longer offered.
    void onPlay(engine::Ref* sender);
    // Album button: the album, which comes back here.
    void onAlbum(engine::Ref* sender);
    // Continue button, or a tap on her: the pass read back at launch goes on where she stopped.
    void onContinue(engine::Ref* sender);

private:
    void addSprites();
    void addMenuItem();
    // The pass read back at launch: her, as she was, and the continue button.
    void addSavedPass(engine::Menu& menu);

    engine::Sprite* background_ = nullptr;
    engine::Sprite* titleText_ = nullptr;
    engine::Sprite* girl1_ = nullptr;
    engine::Sprite* girl2_ = nullptr;
    engine::Sprite* girl3_ = nullptr;
    engine::ImageButton* playButton_ = nullptr;
    engine::ParticleSystem* fireworks_ = nullptr;
    // Her, when a pass is offered (the node holding her model, bag and hat).
    engine::Node* passGirl_ = nullptr;
    engine::Sprite* passModel_ = nullptr;
};
