/*
 * Builds the spa layer: init() computes the grid, then adds the background, face, table, painting
 * canvas, menus, tray tools, blemishes and clock. Pictures needed only later are built here too
 * but hidden, so later steps just show and move them. Places come from at() for the plain grid,
 * face() for points on the girl and tray() for most tools, with sm as the even scale and sx, sy as
 * the stretching one. The sprite members are plain pointers to children of the layer, and the
 * tools' starting places are kept as their homes.
 */
#include "scenes/spa/spa.h"

#include "app/game_sound.h"
#include "app/game_state.h"
#include "app/layer_factory.h"
#include "app/shaped_picture.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/engine.h"
#include "scenes/spa/spa_layouts.h"

using engine::ImageButton;
using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;

namespace {

// Above the table and the resting tools at 13; the shower at 15 is drawn over the buttons.
constexpr int kMenuZ = 14;
constexpr Vec2 kOffScreen{100000, 100000};
// The grid row of the lower rim of the background's round window.
constexpr float kWindowRow = 444;
// The grid rows of the robe's lower edge at 3:4 (under the table's top) and its height.
constexpr float kRobeBottomRow = 73;
constexpr float kRobeHeight = 300;

} // namespace

RefPtr<Spa> Spa::create() { return buildLayer<Spa>(); }

RefPtr<engine::Scene> Spa::createScene() { return sceneWithLayer<Spa>(); }

Spa::Spa() : ScreenLayer(kSpaControls) {}

Spa::~Spa() = default;

// The returned pointer owns nothing: the layer's child list keeps the picture alive once the local
// reference ends, so it holds only while the picture stays a child.
Sprite* Spa::addPicture(const char* file, Vec2 position, float scale, int z, bool shown)
{
    RefPtr<Sprite> s = Sprite::create(file);
    s->setPosition(position);
    s->setScale(scale);
    s->setVisible(shown);
    addChild(s, z);
    return s.get();
}

bool Spa::init()
{
    if (!Layer::init()) return false;
    itemIndex = 0;
    computeGrid();

    // The picture made for this screen's shape keeps the window round, its lower rim at kWindowRow.
    background_ = addPicture(shapedPicture("spa_bg", *this).c_str(), at(384, 512), 1, 0, true);
    // addPicture() sets one scale for both axes, so the uneven stretch has to follow it.
    background_->setScale(sx, sy);
    addTouchListener();

    // The eraser stays visible but lies far off screen and behind the background until painting
    // moves it.
    brush_ = addPicture("doting.png", kOffScreen, sm, -1, true);
    brush_->setBlendFunc(engine::BlendFunc::erase());

    faceOffsetY = 30;
    // The stretched background lifts the window's rim to 444 * sy, while even scaling would leave
    // it at 444 * sm; the lift is the gap. With sm 1 and sy 1.2 that is 88.8 pixels, and with
    // equal scales 0. It must be set before addFacePictures(), which tests it.
    faceLift_ = kWindowRow * (sy - sm);
    addFacePictures();
    for (int i = 0; i < spa_layout::kDetectionPointCount; ++i)
        detectionPoints_.emplace_back(addPicture("blackDetect.png", {}, sm, 11, false));

    table_ = addPicture("table.png", at(384, 77), 1, 13, true);
    table_->setScale(sx, sy);

    paintCanvas_ = engine::RenderTarget::create(int(W), int(H));
    // Without a canvas the screen still opens; the painting methods return early when it is null.
    if (paintCanvas_) {
        paintCanvas_->setPosition(W / 2, H / 2);
        paintCanvas_->sprite()->setColor({255, 255, 255, 255});
        paintCanvas_->setVisible(false);
        // At 11 the snapshot covers the mask overlays at 1 but leaves the eyes, towel and hair at
        // 12 uncovered.
        addChild(paintCanvas_, 11);
    }

    addMenuItem();
    addSprites();
    SoundChecking();
    scheduleCheck();
    addKeyListener();
    return true;
}

void Spa::addFacePictures()
{
    girl_ = addPicture("1.png", face(384, 588), sm, 0, true);
    dress_ = addPicture(shapedPicture("spa-dress", *this).c_str(), face(395, 253), sm, 0, true);
    if (faceLift_ > 0) {
        // Lifted with her, the robe reaches down to where it ends at 3:4 on the stretched table;
        // the longer robe made for this shape spans that at about scale sm, so it stays round.
        const float top = dress_->position().y + kRobeHeight * sm / 2, bottom = kRobeBottomRow * sy;
        // A picture that reports no height would cause a division by zero below, so the 3:4 height
        // takes its place.
        const float height = dress_->contentSize().height > 0 ? dress_->contentSize().height : kRobeHeight;
        // With sm 1, sy 1.2 and a centre at 340, top is 490 and bottom 87.6: the centre moves to
        // 288.8, and a picture 400 high gets a y scale of 1.006 to span 402.4.
        dress_->setPosition(dress_->position().x, (top + bottom) / 2);
        dress_->setScale(sm, (top - bottom) / height);
    }
    // Eyes, lips and hair copy the girl's position, while the three overlays repeat her point 384,
    // 588, so moving her means changing theirs as well.
    eyes_ = addPicture("eyes.png", girl_->position(), sm, 12, true);
    towel_ = addPicture("towel.png", face(384, 610), sm, 12, false);
    lips_ = addPicture("lips.png", girl_->position(), sm, 0, true);
    greenOverlay_ = addPicture("face_green.png", face(384, 588), sm, 1, false);
    maskOverlay_ = addPicture("mask.png", face(384, 588), sm, 1, false);
    pinkOverlay_ = addPicture("face_pink.png", face(384, 588), sm, 1, false);
    hairOverlay_ = addPicture("hair_Shampoo.png", girl_->position(), sm, 12, true);
    pickPoint_ = addPicture("blackDetect.png", face(512, 384), sm, 11, false);
}

void Spa::addSprites()
{
    addTrayTools();
    addBlemishes();
    addClock();
}

// Only the shampoo and the resting shower head start visible. Each home is read back from the
// placed picture, so it is already in the layer's coordinates and follows any change of the place
// above it.
void Spa::addTrayTools()
{
    shampoo_ = addPicture("shampoo.png", tray(265, 110), sm, 13, true);
    shampooHome_ = shampoo_->position();
    hop(shampoo_, shampooHome_);
    hand_ = addPicture("spa_hand.png", tray(385, 525), sm, 14, false);
    hand_->setFlippedY(true);
    showerBack_ = addPicture("shower_back.png", at(540, 85), sm, 13, true);
    shower_ = addPicture("shower.png", at(530, 135), sm, 15, false);
    conditioner_ = addPicture("conditioner.png", tray(265, 115), 0.95f * sm, 13, false);
    conditionerHome_ = conditioner_->position();
    soapStand_ = addPicture("soap-stand.png", tray(265, 85), sm, 13, false);
    soap_ = addPicture("soap.png", tray(265, 100), sm, 13, false);
    soapHome_ = soap_->position();
    maskJar_ = addPicture("lotion_07.png", tray(255, 85), sm, 13, false);
    maskApplier_ = addPicture("applier_05.png", tray(275, 145), sm, 13, false);
    maskApplierHome_ = maskApplier_->position();
    greenJar_ = addPicture("lotion_04.png", tray(180, 90), sm, 13, false);
    greenApplier_ = addPicture("applier_04.png", tray(200, 150), sm, 13, false);
    greenApplierHome_ = greenApplier_->position();
    plate_ = addPicture("green8.png", at(384, 70), 0.65f * sm, 13, false);
    // The slices lie on the plate at 0.65 of sm; startClock() grows them to sm on their way to the
    // eyes.
    leftCuke_ = addPicture("cuke.png", at(345, 90), 0.65f * sm, 13, false);
    rightCuke_ = addPicture("cuke.png", at(420, 90), 0.65f * sm, 13, false);
    tweezers_ = addPicture("tweezers_002.png", tray(205, 90), sm, 13, false);
    tweezersHome_ = tweezers_->position();
    steamer_ = addPicture("steamer_06.png", at(384, 135), sm, 13, false);
    steamerHome_ = steamer_->position();
    acneRemover_ = addPicture("acne_remover_06.png", at(575, 90), sm, 13, false);
    acneRemoverHome_ = acneRemover_->position();
}

void Spa::addBlemishes()
{
    for (Vec2 p : spa_layout::kPimples) {
        Sprite* pimple = addPicture("pimple_single.png", face(p.x, p.y), sm, 0, true);
        // Tag 0 marks a blemish still in place; the picking tools set it to 1 once it is gone.
        pimple->setTag(0);
        pimpleList_.emplace_back(pimple);
    }
    for (const spa_layout::StrayHair& h : spa_layout::kStrayHairs) {
        Sprite* hair = addPicture(h.picture, face(h.place.x, h.place.y), sm, 0, true);
        hair->setTag(0);
        hairList_.emplace_back(hair);
    }
}

void Spa::addClock()
{
    // The dial and both hands share one point, so they stay centred on each other when
    // startClock() slides them to the same spot.
    clock_ = addPicture("clock.png", at(1000, 805), sm, 11, false);
    minuteHand_ = addPicture("minute.png", at(1000, 805), sm, 11, false);
    secondHand_ = addPicture("second.png", at(1000, 805), sm, 11, false);
}

void Spa::addMenuItem()
{
    addSettingsMenu();

    auto button = [this](const char* file, void (Spa::*handler)(engine::Ref*), Vec2 place, float rotation,
                         float scale) {
        RefPtr<ImageButton> b = makeButton(file, handler);
        b->setPosition(at(place));
        b->setRotation(rotation);
        b->setScale(scale);
        return b;
    };
    // One arrow picture serves both paging buttons, turned a quarter either way.
    RefPtr<ImageButton> prev = button("up_btn.png", &Spa::onPrevItem, {48, 90}, -90, sm);
    RefPtr<ImageButton> next = button("up_btn.png", &Spa::onNextItem, {720, 90}, 90, sm);
    RefPtr<ImageButton> back = button("back.png", &Spa::onPrevScene, {645, 910}, 0, 0.65f * sm);
    RefPtr<ImageButton> onward = button("next.png", &Spa::onNextScene, {720, 910}, 0, 0.65f * sm);
    // The tray opens on page 0, which has no page before it.
    prev->setVisible(false);

    RefPtr<engine::Menu> menu = engine::Menu::create();
    // With the menu at the origin, the buttons' grid places are also their places on the layer.
    menu->setPosition(0, 0);
    for (const auto& b : {prev, next, back, onward}) menu->addItem(b);
    addChild(menu, kMenuZ);
    secondMenu_ = menu.get();
    prevPageButton_ = prev.get();
    nextPageButton_ = next.get();
    nextButton_ = onward.get();
}

void Spa::onNextScene(engine::Ref*)
{
    // A refused way out drops the press before any click or animation.
    if (!takeWayOut()) return;
    playClick();
    // The button dips and recovers over 0.4 s before Next_Wait() runs. The last scale must match
    // the 0.65 * sm given in addMenuItem(), or the button would end at another size.
    nextButton_->runAction(engine::Sequence::create({engine::ScaleTo::create(0.2f, 0.6f * sm),
                                                     engine::ScaleTo::create(0.2f, 0.65f * sm),
                                                     engine::CallFunc::create([this] { Next_Wait(); })}));
}
