#pragma once

#include "app/screen_layer.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/render_target.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

#include <string>
#include <vector>

// The spa: the girl over the spa background and a table whose tray of tools pages through six
// pages. Tools follow the finger: bottles lather the hair, the shower washes foam and masks off,
// the soap and the two appliers paint masks on, tweezers pluck stray hairs, the steamer steams,
// the acne remover bursts pimples, and the cucumber plate runs a relaxation clock.
class Spa : public ScreenLayer {
public:
    // A built spa layer; empty if building fails.
    static engine::RefPtr<Spa> create();
    // A new scene holding a new spa layer.
    static engine::RefPtr<engine::Scene> createScene();

    Spa();
    ~Spa() override;
    std::string className() const override { return "Spa"; }

    bool init() override;
    // Adds the spa's buttons: the settings menu and menu 2 (paging, back, next).
    void addMenuItem();
    // Adds the tray tools, the pimples, the stray hairs and the clock.
    void addSprites();

    // Paging buttons: one tray page back or on.
    void onPrevItem(engine::Ref* sender);
    void onNextItem(engine::Ref* sender);
    // Next button: its press animation, then the makeup screen.
    void onNextScene(engine::Ref* sender);

    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    // A drag cut off by the question over the screen ends like a lift: the tool goes home and
    // its loop stops.
    void touchesWillStop() override;

    // Covers the scene with a snapshot of itself that painting then erases.
    void GeneratingRenderTexture();
    // Erases one print of the current eraser from the snapshot.
    void drawTextureRendering();
    // A clock tick: eyes shut and the tick sound.
    void clockSound();
    // End of the clock: unlocks touch and menus, fades the clock away and bursts hearts.
    void stopClock();
    // A particle burst from `file` at `position`, with the bracelet sound.
    void scheduleParticalEffect(const std::string& file, engine::Vec2 position);

    // What the current drag does (0 = nothing).
    int toolMode() const { return toolMode_; }
    // The painting canvas holds this page's snapshot.
    bool paintPrepared() const { return paintPrepared_; }
    // The foam pictures the hand wash has made and not yet given up.
    size_t foamCount() const { return foamList_.size(); }
    // The painting canvas.
    engine::RenderTarget* paintCanvas() const { return paintCanvas_.get(); }

private:
    using SpriteList = std::vector<engine::RefPtr<engine::Sprite>>;

    // Screen positions of the three position forms.
    engine::Vec2 tray(float x, float y) const { return {x * sx, y * sm}; }
    engine::Vec2 face(float x, float y) const { return {x * sx, (y - float(faceOffsetY)) * sm + faceLift_}; }

    // Adds a picture at `position`, scaled, at z, shown or hidden.
    engine::Sprite* addPicture(const char* file, engine::Vec2 position, float scale, int z, bool shown);
    void addFacePictures();
    void addTrayTools();
    void addBlemishes();
    void addClock();

    // Tray paging (spa_tray.cpp).
    void resetPainting();
    void showPage(int page, bool showShowerHead);
    void hop(engine::Sprite* tool, engine::Vec2 home);

    // Touch handling (spa_tools.cpp).
    bool hit(const engine::Node* node) const;
    void beginTool();
    void moveTool();
    void endTool();
    void handWash();
    void shower();
    void pluckHairs();
    void burstPimples();
    void placeDetectionPoints(const engine::Vec2 (&layout)[37]);
    void newSpray();
    void soapRule();
    void preparePainting(engine::Sprite* overlay);
    void paintWith(engine::Sprite* tool, engine::Vec2 eraserOffset);
    void startLoopSound(const char* file);
    void stopSounds();
    // Picks up an applier: `mode` for the drag, eyes shut, and painting prepared with `overlay`.
    void takeApplier(engine::Sprite* applier, int mode, engine::Sprite* overlay);
    // A click and a pulse of the tool (a jar or dish pointing at what to pick up).
    void pulseWithClick(engine::Sprite* tool);
    void turnTo(engine::Sprite* tool, float duration, float degrees);
    void flyBack(engine::Sprite* tool, engine::Vec2 home, bool turnBack);
    void setEyesShut(bool shut);
    engine::Vec2 sprayPlace() const;

    // Relaxation clock (spa_clock.cpp).
    void startClock();

    int faceOffsetY = 0;
    // How far the girl sits higher than at 3:4, so her face stays as high over the lower rim of
    // the background's round window, which a tall screen stretches; 0 on 3:4 and wider screens.
    float faceLift_ = 0;
    int toolMode_ = 0;
    bool paintPrepared_ = false;
    bool loopSoundOn_ = false;
    engine::Vec2 touchPoint_;
    engine::Vec2 shampooHome_, conditionerHome_, soapHome_, maskApplierHome_, greenApplierHome_, tweezersHome_, acneRemoverHome_, steamerHome_;

    // Pictures the layer keeps for its whole life.
    engine::Sprite* background_ = nullptr;
    engine::Sprite* girl_ = nullptr;
    engine::Sprite* dress_ = nullptr;
    engine::Sprite* eyes_ = nullptr;
    engine::Sprite* towel_ = nullptr;
    engine::Sprite* lips_ = nullptr;
    engine::Sprite* greenOverlay_ = nullptr;
    engine::Sprite* maskOverlay_ = nullptr;
    engine::Sprite* pinkOverlay_ = nullptr;
    engine::Sprite* hairOverlay_ = nullptr;
    engine::Sprite* pickPoint_ = nullptr;
    engine::Sprite* table_ = nullptr;
    engine::Sprite* brush_ = nullptr;
    engine::Sprite* shampoo_ = nullptr;
    engine::Sprite* hand_ = nullptr;
    engine::Sprite* showerBack_ = nullptr;
    engine::Sprite* shower_ = nullptr;
    engine::Sprite* conditioner_ = nullptr;
    engine::Sprite* soapStand_ = nullptr;
    engine::Sprite* soap_ = nullptr;
    engine::Sprite* maskJar_ = nullptr;
    engine::Sprite* maskApplier_ = nullptr;
    engine::Sprite* greenJar_ = nullptr;
    engine::Sprite* greenApplier_ = nullptr;
    engine::Sprite* plate_ = nullptr;
    engine::Sprite* leftCuke_ = nullptr;
    engine::Sprite* rightCuke_ = nullptr;
    engine::Sprite* tweezers_ = nullptr;
    engine::Sprite* steamer_ = nullptr;
    engine::Sprite* acneRemover_ = nullptr;
    engine::Sprite* clock_ = nullptr;
    engine::Sprite* minuteHand_ = nullptr;
    engine::Sprite* secondHand_ = nullptr;
    engine::ImageButton* prevPageButton_ = nullptr;
    engine::ImageButton* nextPageButton_ = nullptr;
    engine::ImageButton* nextButton_ = nullptr;

    SpriteList pimpleList_, hairList_, detectionPoints_, foamList_;
    engine::RefPtr<engine::RenderTarget> paintCanvas_;
    // Slots whose former content stays in the layer when refilled: each holds its own
    // reference, so a node that left the layer on its own is never reached through a dead pointer.
    engine::RefPtr<engine::Sprite> soapBrush_;
    engine::RefPtr<engine::ParticleSystem> effectParticle_, smokeParticle_;
};
