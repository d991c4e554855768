// The tools under the finger: what a touch picks up, what each tool does while dragged, and how
// it flies back to the tray.
#include "scenes/spa/spa.h"

#include "app/game_sound.h"
#include "engine/actions/animate.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/engine.h"
#include "engine/base/log.h"
#include "engine/render/texture_cache.h"
#include "scenes/spa/spa_layouts.h"

#include <algorithm>

using engine::CallFunc;
using engine::Engine;
using engine::FiniteTimeAction;
using engine::RefPtr;
using engine::Sequence;
using engine::Spawn;
using engine::Sprite;
using engine::Vec2;

namespace {

enum ToolMode { kNone = 0, kHandWash = 1, kShower = 2, kSoap = 4, kMaskApplier = 5, kGreenApplier = 6, kTweezers = 7,
                kSteamer = 8, kAcneRemover = 9 };

constexpr int kHandShampoo = 1;
constexpr int kHandConditioner = 2;
constexpr int kSoapReady = 2;
constexpr int kPlateUsed = 1;
constexpr int kUntouched = 0;
constexpr int kDone = 1;
// A foam picture the shower has started to wash away.
constexpr int kFoamWashing = 1;
constexpr float kShowerTop = 852;

} // namespace

bool Spa::hit(const engine::Node* node) const { return node->isVisible() && node->boundingBox().containsPoint(touchPoint_); }

void Spa::setEyesShut(bool shut) { eyes_->setTexture(shut ? "eyes-shut.png" : "eyes.png"); }

void Spa::startLoopSound(const char* file)
{
    if (loopSoundOn_) return;
    loopSoundOn_ = true;
    playLoopedEffect(file);
}

void Spa::stopSounds()
{
    loopSoundOn_ = false;
    stopAllEffects();
}

void Spa::takeApplier(Sprite* applier, int mode, Sprite* overlay)
{
    toolMode_ = mode;
    setEyesShut(true);
    turnTo(applier, 0.5f, 35);
    if (!paintPrepared_) preparePainting(overlay);
}

void Spa::pulseWithClick(Sprite* tool)
{
    playClick();
    tool->runAction(Sequence::create({engine::ScaleTo::create(0.5f, 0.95f * sm), engine::ScaleTo::create(0.5f, sm)}));
}

void Spa::turnTo(Sprite* tool, float duration, float degrees) { tool->runAction(engine::RotateTo::create(duration, degrees)); }

void Spa::flyBack(Sprite* tool, Vec2 home, bool turnBack)
{
    RefPtr<FiniteTimeAction> flight = engine::MoveTo::create(0.3f, home);
    if (turnBack) flight = Spawn::create({flight, engine::RotateTo::create(0.3f, 0)});
    tool->runAction(Sequence::create({CallFunc::create([this] { TouchStatus(false); }), flight,
                                      CallFunc::create([this] { TouchStatus(true); })}));
}

void Spa::placeDetectionPoints(const Vec2 (&layout)[spa_layout::kDetectionPointCount])
{
    for (size_t i = 0; i < detectionPoints_.size(); ++i) detectionPoints_[i]->setPosition(face(layout[i].x, layout[i].y));
}

Vec2 Spa::sprayPlace() const { return shower_->position() + Vec2{-85 * sm, 390 * sm}; }

void Spa::newSpray()
{
    if (effectParticle_) effectParticle_->removeFromParent(true);
    effectParticle_ = engine::ParticleSystem::create("shower.plist");
    effectParticle_->setScale(sm);
    effectParticle_->setVisible(false);
    effectParticle_->setPosition(sprayPlace());
    addChild(effectParticle_, 300);
}

void Spa::preparePainting(Sprite* overlay)
{
    paintPrepared_ = true;
    overlay->setOpacity(255);
    GeneratingRenderTexture();
    overlay->setVisible(true);
}

void Spa::soapRule()
{
    if (soap_->tag() != kSoapReady) {
        soap_->setTag(kSoapReady);
        soap_->runAction(Sequence::create({CallFunc::create([this] { TouchStatus(false); }),
                                           engine::JumpTo::create(0.8f, soapHome_, 5 * sm, 2),
                                           CallFunc::create([this] { TouchStatus(true); })}));
        toolMode_ = kNone;
        return;
    }
    setEyesShut(true);
    if (!paintPrepared_) {
        soapBrush_ = Sprite::create("soap.png");
        soapBrush_->setPosition(100000, 100000);
        soapBrush_->setScale(1.08f * sm);
        soapBrush_->setBlendFunc(brush_->blendFunc());
        addChild(soapBrush_, -1);
        preparePainting(pinkOverlay_);
    }
}

void Spa::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*)
{
    if (touches.empty() || !touches.front()) return;
    noteTouch(touches, "X= %f  and  Y=%f");
    touchPoint_ = lastTouchPoint();
    beginTool();
}

void Spa::beginTool()
{
    if (hit(plate_) && plate_->tag() != kPlateUsed) {
        playClick();
        plate_->setTag(kPlateUsed);
        startClock();
    }
    if (hit(shampoo_)) {
        playClick();
        toolMode_ = kHandWash;
        hand_->setTag(kHandShampoo);
        placeDetectionPoints(spa_layout::kShampooLayout);
    }
    if (hit(conditioner_)) {
        playClick();
        toolMode_ = kHandWash;
        hand_->setTag(kHandConditioner);
        placeDetectionPoints(spa_layout::kConditionerLayout);
    }
    if (hit(showerBack_)) {
        playClick();
        toolMode_ = kShower;
        newSpray();
    }
    if (hit(soap_)) {
        toolMode_ = kSoap;
        soapRule();
        // The soap's first touch of a visit only sends it home: nothing else answers this touch.
        if (toolMode_ == kNone) return;
    }
    if (hit(soapStand_)) pulseWithClick(soap_);
    if (hit(maskApplier_)) takeApplier(maskApplier_, kMaskApplier, maskOverlay_);
    if (hit(maskJar_)) pulseWithClick(maskApplier_);
    if (hit(greenApplier_)) takeApplier(greenApplier_, kGreenApplier, greenOverlay_);
    if (hit(greenJar_)) pulseWithClick(greenApplier_);
    if (hit(tweezers_)) {
        toolMode_ = kTweezers;
        turnTo(tweezers_, 0.4f, 30);
    }
    if (hit(steamer_)) {
        toolMode_ = kSteamer;
        smokeParticle_ = engine::ParticleSystem::create("smoke.plist");
        smokeParticle_->setPosition(steamer_->position() + Vec2{0, 200 * sm});
        smokeParticle_->setScale(0.9f * sm);
        addChild(smokeParticle_, 11);
        playLoopedEffect("spa_steam.mp3");
    }
    if (hit(acneRemover_)) {
        toolMode_ = kAcneRemover;
        turnTo(acneRemover_, 0.2f, 25);
    }
}

void Spa::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*)
{
    std::optional<Vec2> at = touchInLayer(touches);
    if (!at) return;
    touchPoint_ = *at;
    moveTool();
}

void Spa::moveTool()
{
    const float x = touchPoint_.x, y = touchPoint_.y;
    switch (toolMode_) {
    case kHandWash: handWash(); break;
    case kShower: shower(); break;
    case kSoap:
        drawTextureRendering();
        soap_->setPosition(touchPoint_);
        soapBrush_->setPosition(x, y + 2 * sm);
        startLoopSound("drag.mp3");
        break;
    case kMaskApplier: paintWith(maskApplier_, {-67 * sm, -38 * sm}); break;
    case kGreenApplier: paintWith(greenApplier_, {-67 * sm, -38 * sm}); break;
    case kTweezers: pluckHairs(); break;
    case kSteamer:
        steamer_->setPosition(touchPoint_);
        if (smokeParticle_) smokeParticle_->setPosition(steamer_->position() + Vec2{0, 200 * sm});
        setEyesShut(true);
        break;
    case kAcneRemover: burstPimples(); break;
    default: break;
    }
}

void Spa::paintWith(Sprite* tool, Vec2 eraserOffset)
{
    // Painting comes first: each move erases where the previous one left the eraser.
    drawTextureRendering();
    tool->setPosition(touchPoint_);
    brush_->setPosition(touchPoint_ + eraserOffset);
    startLoopSound("drag.mp3");
}

void Spa::handWash()
{
    const bool shampoo = hand_->tag() == kHandShampoo;
    (shampoo ? shampoo_ : conditioner_)->setVisible(false);
    hand_->setVisible(true);
    hand_->setPosition(touchPoint_);
    hand_->setFlippedX(touchPoint_.x > 384 * sx);
    brush_->setPosition(touchPoint_.x, touchPoint_.y + 10 * sm);

    const engine::Rect brushBox = brush_->boundingBox();
    for (const auto& point : detectionPoints_) {
        if (!point->boundingBox().intersectsRect(brushBox)) continue;
        RefPtr<Sprite> foam = Sprite::create(shampoo ? "soap-foam.png" : "conditioner-foam.png");
        foam->setPosition(point->position());
        foam->setScale(0.2f * sm);
        foam->runAction(engine::ScaleTo::create(1.0f, shampoo ? 1.1f * sm : sm));
        addChild(foam, 12);
        foamList_.push_back(foam);
    }
}

void Spa::shower()
{
    const float x = touchPoint_.x, y = touchPoint_.y;
    if (y > kShowerTop * sm + faceLift_) return;
    showerBack_->setVisible(false);
    shower_->setVisible(true);
    shower_->setPosition(x + 20 * sm, y - 380 * sm);
    brush_->setPosition(x - 50 * sm, y);
    setEyesShut(true);
    if (effectParticle_) {
        effectParticle_->setPosition(sprayPlace());
        effectParticle_->setVisible(true);
    }
    startLoopSound("spa_shower.mp3");

    const engine::Rect brushBox = brush_->boundingBox();
    for (Sprite* overlay : {maskOverlay_, greenOverlay_, pinkOverlay_}) {
        if (!overlay->boundingBox().intersectsRect(brushBox) || overlay->opacity() <= 2) continue;
        overlay->setOpacity(uint8_t(overlay->opacity() - 2));
        engine::log(className(), engine::format("%hhu", overlay->opacity()));
    }

    // Foam that has washed away and left the layer is let go; foam under the shower starts to
    // fade once and then leaves the layer.
    std::erase_if(foamList_, [](const RefPtr<Sprite>& foam) { return foam->parent() == nullptr; });
    for (const auto& foam : foamList_) {
        if (foam->tag() == kFoamWashing || !foam->boundingBox().intersectsRect(brushBox)) continue;
        foam->setTag(kFoamWashing);
        foam->runAction(Sequence::create({engine::FadeTo::create(1.0f, 0), engine::RemoveSelf::create()}));
    }
}

void Spa::pluckHairs()
{
    const float x = touchPoint_.x, y = touchPoint_.y;
    tweezers_->setPosition(touchPoint_);
    pickPoint_->setPosition(x - 40 * sm, y + 40 * sm);
    const engine::Rect tip = pickPoint_->boundingBox();
    for (const auto& hair : hairList_) {
        if (hair->tag() != kUntouched || !hair->boundingBox().intersectsRect(tip)) continue;
        playEffect("tooth_pluck.wav");
        hair->runAction(engine::RepeatForever::create(engine::RotateBy::create(2.0f, 360)));
        hair->runAction(engine::MoveTo::create(4.0f, hair->position() - Vec2{0, 900 * sy}));
        hair->setTag(kDone);
        hair->setLocalZOrder(12);
        tweezers_->runAction(engine::Animate::create(engine::Animation::fromFiles({"tweezers_001.png", "tweezers_002.png"}, 0.2f)));
    }
}

void Spa::burstPimples()
{
    const float x = touchPoint_.x, y = touchPoint_.y;
    acneRemover_->setPosition(touchPoint_);
    pickPoint_->setPosition(x - 25 * sm, y + 45 * sm);
    const engine::Rect tip = pickPoint_->boundingBox();
    for (const auto& pimple : pimpleList_) {
        if (pimple->tag() != kUntouched || !pimple->boundingBox().intersectsRect(tip)) continue;
        playEffect("pimple_burst.mp3");
        pimple->runAction(engine::FadeTo::create(0.75f, 0));
        pimple->setTag(kDone);
    }
}

void Spa::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*)
{
    if (touches.empty() || !touches.front()) return;
    endTool();
}

// A touch the platform takes away (a call, the app leaving) ends the drag like a lift, so no
// tool stays off the tray and no loop keeps playing.
void Spa::onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event)
{
    onTouchesEnded(touches, event);
}

void Spa::touchesWillStop() { endTool(); }

void Spa::endTool()
{
    switch (toolMode_) {
    case kHandWash:
        stopSounds();
        (hand_->tag() == kHandShampoo ? shampoo_ : conditioner_)->setVisible(true);
        hand_->setVisible(false);
        break;
    case kShower:
        stopSounds();
        Engine::get().textures().removeUnusedTextures();
        stopAllEffects();
        showerBack_->setVisible(true);
        shower_->setVisible(false);
        if (effectParticle_) effectParticle_->setVisible(false);
        setEyesShut(false);
        break;
    case kSoap:
        setEyesShut(false);
        stopSounds();
        flyBack(soap_, soapHome_, false);
        break;
    case kMaskApplier:
        setEyesShut(false);
        stopSounds();
        flyBack(maskApplier_, maskApplierHome_, true);
        break;
    case kGreenApplier:
        setEyesShut(false);
        stopSounds();
        flyBack(greenApplier_, greenApplierHome_, true);
        break;
    case kTweezers: flyBack(tweezers_, tweezersHome_, true); break;
    case kSteamer:
        stopAllEffects();
        flyBack(steamer_, steamerHome_, false);
        if (smokeParticle_) smokeParticle_->setVisible(false);
        setEyesShut(false);
        break;
    case kAcneRemover: flyBack(acneRemover_, acneRemoverHome_, true); break;
    default: break;
    }
    toolMode_ = kNone;
}
