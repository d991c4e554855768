#pragma once

#include "app/screen_layer.h"
#include "app/sheet_rows.h"
#include "scenes/spa/spa_sheet.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/render_target.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class Spa;

// What the current drag does; toolMode() reports these values.
enum class ToolMode : int {
    kNone = 0,         // moves do nothing
    kHandWash = 1,     // the hand lathers the hair with the touched bottle's product
    kShower = 2,       // the shower rinses the foam away and washes the masks off
    kSoap = 4,         // the soap paints the pink overlay
    kMaskApplier = 5,  // the applier paints the face mask
    kGreenApplier = 6, // the applier paints the green mask
    kTweezers = 7,     // the tweezers pluck stray hairs
    kSteamer = 8,      // the steamer steams the face
    kAcneRemover = 9,  // the acne remover bursts pimples
};

// The tray's pictures, in building order; each names its row of Spa::kTrayRows.
enum class TrayPart {
    kShampoo,
    kHand,
    kShowerHead,
    kShower,
    kConditioner,
    kSoapDish,
    kSoap,
    kMaskJar,
    kMaskApplier,
    kGreenJar,
    kGreenApplier,
    kPlate,
    kLeftCucumber,
    kRightCucumber,
    kTweezers,
    kSteamer,
    kAcneRemover,
    kCount
};

// How a tool goes back when its drag ends.
enum class Flight {
    kNone,           // it is put back at once (the bottles' hand, the shower)
    kHome,           // it flies back to its place
    kHomeTurningBack // it flies back and turns back to 0° on the way
};

// The tags the spa's pictures carry.
namespace spa_tag {
inline constexpr int kHandShampoo = 1;     // the hand washes with shampoo,
inline constexpr int kHandConditioner = 2; // or with conditioner
inline constexpr int kSoapReady = 2;       // the soap was touched once this visit and paints now
inline constexpr int kPlateUsed = 1;       // the relaxation clock has run this visit
inline constexpr int kInPlace = 0;         // a stray hair or pimple not yet plucked or burst,
inline constexpr int kGone = 1;            // and one that is
inline constexpr int kFoamWashing = 1;     // foam the shower has started to wash away
} // namespace spa_tag

// One picture of the tray and, for a tool, what a touch on it starts and how the drag goes.
struct TrayRow {
    // The tray page that shows it, or one of these.
    static constexpr int kNoPage = -1;  // shown only while another tool's drag uses it
    static constexpr int kButLast = -2; // on every page but the last (the shower head)

    TrayPart part;
    // Shown when built exactly if it is on page 0 or kButLast.
    PictureRow picture;
    int page = kNoPage;
    // Hops when its page arrives (and on page 0 when the spa is built).
    bool hops = false;
    // Where it stands in the order in which a touch asks the tools (1 first); 0: a touch passes.
    int touchOrder = 0;
    // The drag a touch on it starts (kNone: the touch only does `touched`).
    ToolMode mode = ToolMode::kNone;
    Flight flight = Flight::kNone;
    // What a jar or dish points at with a pulse, and what an applier paints.
    TrayPart partner = TrayPart::kCount;
    engine::Sprite* Spa::*overlay = nullptr;
    // A touch on it; false ends the touch there (no later tool is asked).
    bool (Spa::*touched)(const TrayRow&) = nullptr;
    // A move of its drag, after the touch point has been stored.
    void (Spa::*moved)(const TrayRow&) = nullptr;
    // The end of its drag, before the flight home.
    void (Spa::*ended)(const TrayRow&) = nullptr;
};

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

    // Every picture file the spa builds, for the look and screen as they are now, each once.
    static std::vector<std::string> sheetPictures();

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

    // What the current drag does, a ToolMode value (0 = nothing).
    int toolMode() const { return int(toolMode_); }
    // The painting canvas holds this page's snapshot.
    bool paintPrepared() const { return paintPrepared_; }
    // The foam pictures the hand wash has made and not yet given up.
    size_t foamCount() const { return foamList_.size(); }
    // The painting canvas.
    engine::RenderTarget* paintCanvas() const { return paintCanvas_.get(); }

private:
    using SpriteList = std::vector<engine::RefPtr<engine::Sprite>>;

    // The tray: its pictures in building order, their pages, the tools and their behaviour.
    static const TrayRow kTrayRows[size_t(TrayPart::kCount)];
    // The tray's rows that answer a touch, in the order a touch asks them.
    static const std::vector<const TrayRow*>& touchOrder();
    // The row of the tool whose drag is `mode`; null for kNone.
    static const TrayRow* rowOf(ToolMode mode);
    engine::Sprite* part(TrayPart p) const { return trayParts_[size_t(p)]; }

    // A face point in pixels: the sheet's Lifted placement, which rises with the girl on tall screens.
    engine::Vec2 face(float x, float y) const { return sheetPlaces().at(Placement::Lifted, {x, y}); }

    void addFacePictures();
    void addTray();
    void addBlemishes();
    void addClock();

    // Tray paging (spa_tray.cpp).
    void resetPainting();
    void showPage(int page, bool showShowerHead);
    void hop(TrayPart tool);

    // Touch handling (spa_tools.cpp); what each tool does is named in its row (spa_tray_rows.cpp).
    bool hit(const engine::Node* node) const;
    void beginTool();
    void moveTool();
    void endTool();
    // The tools' behaviour, as their rows call it.
    bool takeBottle(const TrayRow& bottle);
    void handWash(const TrayRow& bottle);
    void endHandWash(const TrayRow& bottle);
    bool takeShower(const TrayRow& showerHead);
    void shower(const TrayRow& showerHead);
    void endShower(const TrayRow& showerHead);
    // The soap's touch: false when it only sends the soap home (its first touch of a visit).
    bool takeSoap(const TrayRow& soap);
    void soap(const TrayRow& soap);
    // An applier picked up: eyes shut, a turn, and painting prepared with the row's overlay.
    bool takeApplier(const TrayRow& applier);
    void paintWithApplier(const TrayRow& applier);
    // The end of a painting drag: eyes open and the loop stopped.
    void endPainting(const TrayRow& tool);
    // A click and a pulse of the row's partner (a jar or dish pointing at what to pick up).
    bool pulsePartner(const TrayRow& jar);
    bool startClockOnce(const TrayRow& plate);
    bool takeTweezers(const TrayRow& tweezers);
    void pluckHairs(const TrayRow& tweezers);
    bool takeSteamer(const TrayRow& steamer);
    void steam(const TrayRow& steamer);
    void endSteam(const TrayRow& steamer);
    bool takeAcneRemover(const TrayRow& acneRemover);
    void burstPimples(const TrayRow& acneRemover);

    // The bottle whose product the hand washes with.
    engine::Sprite* washingBottle() const;
    engine::Vec2 steamPlace(const engine::Sprite* steamer) const;
    // Moves a picking tool to the finger and its tip to `tipOffset` from there; each picture of
    // `blemishes` still in place under the tip is marked gone and handed to `take`.
    void pickWith(engine::Sprite* tool, engine::Vec2 tipOffset,
                  const std::vector<engine::RefPtr<engine::Sprite>>& blemishes,
                  const std::function<void(engine::Sprite*)>& take);
    void placeDetectionPoints(const engine::Vec2 (&layout)[37]);
    void newSpray();
    void preparePainting(engine::Sprite* overlay);
    void startLoopSound(const char* file);
    void stopSounds();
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
    ToolMode toolMode_ = ToolMode::kNone;
    bool paintPrepared_ = false;
    bool loopSoundOn_ = false;
    // Where each tray picture was placed: the home a tool flies and hops back to.
    std::array<engine::Vec2, size_t(TrayPart::kCount)> homes_{};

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
    std::array<engine::Sprite*, size_t(TrayPart::kCount)> trayParts_{};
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
