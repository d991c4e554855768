// The tools under the finger: what a touch picks up, what each tool does while dragged, and how
// it goes back to the tray. Which tool does what is its row (spa_tray_rows.cpp).
#include "scenes/spa/spa.h"

#include "app/calm_motion.h"
#include "app/game_sound.h"
#include "app/girl_pictures.h"
#include "engine/actions/animate.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/engine.h"
#include "engine/base/log.h"
#include "engine/render/texture_cache.h"
#include "scenes/spa/spa_layouts.h"
#include "scenes/spa/spa_sheet.h"

#include <algorithm>

using engine::CallFunc;
using engine::Sequence;
using engine::Sprite;
using engine::Vec2;

namespace {

// The highest touch the shower follows, in sheet units. shower() scales it by sm and adds the face
// lift, so with sm 1 and no lift a touch at y 852 still counts and one at 853 is ignored.
constexpr float kShowerTop = 852;

} // namespace

// A hidden picture is never hit, even though its box still lies on the screen; this keeps tools
// that are not shown from answering a touch.
bool Spa::hit(const engine::Node* node) const
{
    return node->isVisible() && node->boundingBox().containsPoint(lastTouchPoint());
}

void Spa::setEyesShut(bool shut)
{
    eyes_->setTexture(girlPicture(shut ? spa_sheet::kEyesShut : spa_sheet::kPictures[spa_sheet::Eyes].file));
}

void Spa::startLoopSound(const char* file)
{
    // The drag handlers call this on every move, so the flag lets only the first move start the
    // loop instead of stacking a new one each time.
    if (loopSoundOn_) return;
    loopSoundOn_ = true;
    playLoopedEffect(file);
}

void Spa::stopSounds()
{
    // The flag has to fall together with the loop, or startLoopSound() would return early on the
    // next drag and leave it silent. The call below cuts every effect, not just the loop.
    loopSoundOn_ = false;
    stopAllEffects();
}

void Spa::turnTo(Sprite* tool, float duration, float degrees)
{
    tool->runAction(engine::RotateTo::create(duration, degrees));
}

void Spa::flyBack(Sprite* tool, Vec2 home, bool turnBack)
{
    engine::RefPtr<engine::FiniteTimeAction> flight = engine::MoveTo::create(0.3f, home);
    // Both actions take 0.3 s and run side by side, so touch comes back only when the tool is home
    // and upright.
    if (turnBack) flight = engine::Spawn::create({flight, engine::RotateTo::create(0.3f, 0)});
    tool->runAction(Sequence::create(
        {CallFunc::create([this] { TouchStatus(false); }), flight, CallFunc::create([this] { TouchStatus(true); })}));
}

void Spa::placeDetectionPoints(const Vec2 (&layout)[spa_layout::kDetectionPointCount])
{
    // The layout is indexed by the size of the list, so detectionPoints_ must not hold more
    // pictures than the layout has points.
    for (size_t i = 0; i < detectionPoints_.size(); ++i)
        detectionPoints_[i]->setPosition(face(layout[i].x, layout[i].y));
}

void Spa::preparePainting(Sprite* overlay)
{
    // Later pick-ups see this flag and skip the snapshot; a fresh one would cover again what has
    // already been painted.
    paintPrepared_ = true;
    // The shower may have faded this overlay, so it starts again at full strength. It shows only
    // where the canvas over it gets erased.
    overlay->setOpacity(255);
    GeneratingRenderTexture();
    overlay->setVisible(true);
}

void Spa::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*)
{
    if (touches.empty() || !touches.front()) return;
    noteTouch(touches, "X= %f  and  Y=%f");
    beginTool();
}

void Spa::beginTool()
{
    // Each tool is asked on its own, so one touch can answer several (an applier over its jar).
    for (const TrayRow* row : touchOrder()) {
        if (!hit(part(row->part))) continue;
        // The mode is set before the handler runs, so that takeSoap() can take it back. If several
        // tools with a mode are hit, the last one asked gets the drag; a row with kNone leaves the
        // mode as it is.
        if (row->mode != ToolMode::kNone) toolMode_ = row->mode;
        if (row->touched && !(this->*row->touched)(*row)) return;
    }
}

void Spa::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*)
{
    if (!followTouch(touches)) return;
    moveTool();
}

void Spa::moveTool()
{
    // With no tool in hand rowOf() gives null and the move does nothing.
    const TrayRow* row = rowOf(toolMode_);
    if (row && row->moved) (this->*row->moved)(*row);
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

// A second call in a row does nothing more: the first leaves kNone, for which there is no row. A
// tool whose flight is kNone has to be put back by its own `ended` handler.
void Spa::endTool()
{
    if (const TrayRow* row = rowOf(toolMode_)) {
        if (row->ended) (this->*row->ended)(*row);
        if (row->flight != Flight::kNone)
            flyBack(part(row->part), homes_[size_t(row->part)], row->flight == Flight::kHomeTurningBack);
    }
    toolMode_ = ToolMode::kNone;
}

// --- The bottles: the hand lathers the hair, foam where it rubs over the detection points.

bool Spa::takeBottle(const TrayRow& bottle)
{
    playClick();
    const bool shampoo = bottle.part == TrayPart::kShampoo;
    // Both bottles share the mode kHandWash, so the drag cannot tell them apart by mode. The
    // hand's tag carries the choice to handWash() and washingBottle(), and it stays after the lift
    // so that endHandWash() shows the right bottle again.
    part(TrayPart::kHand)->setTag(shampoo ? spa_tag::kHandShampoo : spa_tag::kHandConditioner);
    placeDetectionPoints(shampoo ? spa_layout::kShampooLayout : spa_layout::kConditionerLayout);
    return true;
}

Sprite* Spa::washingBottle() const
{
    return part(part(TrayPart::kHand)->tag() == spa_tag::kHandShampoo ? TrayPart::kShampoo : TrayPart::kConditioner);
}

void Spa::handWash(const TrayRow&)
{
    Sprite* hand = part(TrayPart::kHand);
    const bool shampoo = hand->tag() == spa_tag::kHandShampoo;
    washingBottle()->setVisible(false);
    hand->setVisible(true);
    hand->setPosition(lastTouchPoint());
    // The hand is mirrored right of the middle of the 768-unit wide sheet.
    hand->setFlippedX(lastTouchPoint().x > 384 * sx);
    // Here the eraser picture only lends its box as the rubbing area; nothing is erased during a
    // hand wash.
    brush_->setPosition(lastTouchPoint().x, lastTouchPoint().y + 10 * sm);

    const engine::Rect brushBox = brush_->boundingBox();
    for (const auto& point : detectionPoints_) {
        if (!point->boundingBox().intersectsRect(brushBox)) continue;
        // Each move that touches a point adds another foam there, even over an earlier one. It
        // grows from 0.2 to 1.1 times sm for shampoo, or to sm for conditioner, and foamList_
        // keeps it for shower() to find.
        engine::RefPtr<Sprite> foam = Sprite::create(shampoo ? spa_sheet::kShampooFoam : spa_sheet::kConditionerFoam);
        foam->setPosition(point->position());
        foam->setScale(0.2f * sm);
        foam->runAction(engine::ScaleTo::create(1.0f, shampoo ? 1.1f * sm : sm));
        addChild(foam, 12);
        foamList_.push_back(foam);
    }
}

void Spa::endHandWash(const TrayRow&)
{
    stopSounds();
    washingBottle()->setVisible(true);
    part(TrayPart::kHand)->setVisible(false);
}

// --- The shower: rinses the foam and washes the painted masks off.

Vec2 Spa::sprayPlace() const { return part(TrayPart::kShower)->position() + Vec2{-85 * sm, 390 * sm}; }

void Spa::newSpray()
{
    // The clock's hearts use the same slot, so hearts still in the layer go when the shower is
    // picked up.
    if (effectParticle_) effectParticle_->removeFromParent(true);
    effectParticle_ = engine::ParticleSystem::create(spa_sheet::kShowerDrops.file);
    effectParticle_->setScale(sm);
    // The drops stay hidden until a move below the height limit shows them.
    effectParticle_->setVisible(false);
    effectParticle_->setPosition(sprayPlace());
    addChild(effectParticle_, 300);
}

bool Spa::takeShower(const TrayRow&)
{
    playClick();
    newSpray();
    return true;
}

void Spa::shower(const TrayRow&)
{
    const float x = lastTouchPoint().x, y = lastTouchPoint().y;
    if (y > kShowerTop * sm + faceLift_) return;
    part(TrayPart::kShowerHead)->setVisible(false);
    part(TrayPart::kShower)->setVisible(true);
    // The shower must move before sprayPlace() is read, as the drops hang on its position. With sm
    // 1 and the finger at (400, 600), the shower goes to (420, 220), the drops to (335, 610) and
    // the washing box to (350, 600).
    part(TrayPart::kShower)->setPosition(x + 20 * sm, y - 380 * sm);
    brush_->setPosition(x - 50 * sm, y);
    setEyesShut(true);
    if (effectParticle_) {
        effectParticle_->setPosition(sprayPlace());
        effectParticle_->setVisible(true);
    }
    startLoopSound("spa_shower.mp3");

    const engine::Rect brushBox = brush_->boundingBox();
    for (Sprite* overlay : {maskOverlay_, greenOverlay_, pinkOverlay_}) {
        // Stopping at 2 keeps the subtraction from wrapping round to a high opacity. A full
        // overlay goes 255, 253 and so on down to 1 in 127 moves, then stays there.
        if (!overlay->boundingBox().intersectsRect(brushBox) || overlay->opacity() <= 2) continue;
        overlay->setOpacity(uint8_t(overlay->opacity() - 2));
        engine::log(className(), engine::format("%hhu", overlay->opacity()));
    }

    // Foam that has washed away and left the layer is let go; foam under the shower starts to
    // fade once and then leaves the layer.
    std::erase_if(foamList_, [](const engine::RefPtr<Sprite>& foam) { return foam->parent() == nullptr; });
    for (const auto& foam : foamList_) {
        // Without the tag, each further move would start another fade on the same foam.
        if (foam->tag() == spa_tag::kFoamWashing || !foam->boundingBox().intersectsRect(brushBox)) continue;
        foam->setTag(spa_tag::kFoamWashing);
        // RemoveSelf takes the foam out of the layer, but foamList_ still holds it until a later
        // shower move finds it without a parent.
        foam->runAction(Sequence::create({engine::FadeTo::create(1.0f, 0), engine::RemoveSelf::create()}));
    }
}

void Spa::endShower(const TrayRow&)
{
    stopSounds();
    engine::Engine::get().textures().removeUnusedTextures();
    stopAllEffects();
    part(TrayPart::kShowerHead)->setVisible(true);
    part(TrayPart::kShower)->setVisible(false);
    // The drops are only hidden; the next newSpray() removes them from the layer.
    if (effectParticle_) effectParticle_->setVisible(false);
    setEyesShut(false);
}

// --- The painting tools: the soap and the two appliers (spa_painting.cpp erases the snapshot).

bool Spa::takeSoap(const TrayRow& row)
{
    Sprite* soap = part(row.part);
    if (soap->tag() != spa_tag::kSoapReady) {
        // The soap's first touch of a visit only sends it home: nothing else answers this touch.
        soap->setTag(spa_tag::kSoapReady);
        soap->runAction(Sequence::create({CallFunc::create([this] { TouchStatus(false); }),
                                          engine::JumpTo::create(0.8f, homes_[size_t(row.part)], hopHeight(5 * sm), 2),
                                          CallFunc::create([this] { TouchStatus(true); })}));
        // beginTool() has already set the soap's mode. Clearing it keeps moves from painting and
        // the lift from starting a second flight against the jump.
        toolMode_ = ToolMode::kNone;
        return false;
    }
    setEyesShut(true);
    if (!paintPrepared_) {
        // soap() uses soapBrush_ unchecked, so it has to exist before the first move. It waits far
        // off screen, where its first print erases nothing, and borrows the brush's blend so that
        // it takes alpha out of the canvas.
        soapBrush_ = Sprite::create(row.picture.file);
        soapBrush_->setPosition(100000, 100000);
        soapBrush_->setScale(1.08f * sm);
        soapBrush_->setBlendFunc(brush_->blendFunc());
        addChild(soapBrush_, -1);
        preparePainting(pinkOverlay_);
    }
    return true;
}

void Spa::soap(const TrayRow& row)
{
    // The print falls where the previous move left soapBrush_, before it follows the finger.
    drawTextureRendering();
    part(row.part)->setPosition(lastTouchPoint());
    soapBrush_->setPosition(lastTouchPoint().x, lastTouchPoint().y + 2 * sm);
    startLoopSound("drag.mp3");
}

bool Spa::takeApplier(const TrayRow& applier)
{
    setEyesShut(true);
    turnTo(part(applier.part), 0.5f, 35);
    // A row that uses this handler must name an overlay, since the pointer is followed without a
    // check.
    if (!paintPrepared_) preparePainting(this->*applier.overlay);
    return true;
}

void Spa::paintWithApplier(const TrayRow& applier)
{
    // Painting comes first: each move erases where the previous one left the eraser.
    drawTextureRendering();
    part(applier.part)->setPosition(lastTouchPoint());
    // The eraser sits to the lower left of the finger: with sm 1 and a touch at (400, 600) it goes
    // to (333, 562).
    brush_->setPosition(lastTouchPoint() + Vec2{-67 * sm, -38 * sm});
    startLoopSound("drag.mp3");
}

// The canvas and paintPrepared_ are left alone, so the next drag carries on with the same mask.
void Spa::endPainting(const TrayRow&)
{
    setEyesShut(false);
    stopSounds();
}

bool Spa::pulsePartner(const TrayRow& jar)
{
    playClick();
    part(jar.partner)
        ->runAction(Sequence::create({engine::ScaleTo::create(0.5f, 0.95f * sm), engine::ScaleTo::create(0.5f, sm)}));
    // True lets the touch go on to later tools, such as an applier lying over its jar.
    return true;
}

// --- The plate, once a visit: the relaxation clock (spa_clock.cpp).

bool Spa::startClockOnce(const TrayRow& plate)
{
    Sprite* picture = part(plate.part);
    // A used plate stays silent and starts no second clock, but still lets later tools be asked.
    if (picture->tag() == spa_tag::kPlateUsed) return true;
    playClick();
    picture->setTag(spa_tag::kPlateUsed);
    startClock();
    return true;
}

// --- The last page: tweezers, steamer and acne remover.

void Spa::pickWith(Sprite* tool, Vec2 tipOffset, const SpriteList& blemishes, const std::function<void(Sprite*)>& take)
{
    // The pick point is moved before its box is read, so the test uses this move's tip. One move
    // can take several blemishes, and the tag set after `take` keeps each from being taken again
    // while the tip stays on it.
    tool->setPosition(lastTouchPoint());
    pickPoint_->setPosition(lastTouchPoint() + tipOffset);
    const engine::Rect tip = pickPoint_->boundingBox();
    for (const auto& blemish : blemishes) {
        if (blemish->tag() != spa_tag::kInPlace || !blemish->boundingBox().intersectsRect(tip)) continue;
        take(blemish.get());
        blemish->setTag(spa_tag::kGone);
    }
}

bool Spa::takeTweezers(const TrayRow& tweezers)
{
    turnTo(part(tweezers.part), 0.4f, 30);
    return true;
}

void Spa::pluckHairs(const TrayRow& row)
{
    Sprite* tweezers = part(row.part);
    pickWith(tweezers, {-40 * sm, 40 * sm}, hairList_, [&](Sprite* hair) {
        playEffect("tooth_pluck.wav");
        hair->runAction(engine::RepeatForever::create(engine::RotateBy::create(2.0f, 360)));
        // The fall ends below the screen: with a scale of 1 and no lift, a hair at y 724 stops at
        // -176.
        hair->runAction(engine::MoveTo::create(4.0f, hair->position() - Vec2{0, 900 * sy}));
        // 12 lifts the hair over the girl but keeps it under the table at 13, so it drops behind
        // the table.
        hair->setLocalZOrder(12);
        // The row's own picture comes last, so the tweezers close for 0.2 s and end up open again.
        tweezers->runAction(engine::Animate::create(
            engine::Animation::fromFiles({spa_sheet::kTweezersClosed, row.picture.file}, 0.2f)));
    });
}

Vec2 Spa::steamPlace(const Sprite* steamer) const { return steamer->position() + Vec2{0, 200 * sm}; }

bool Spa::takeSteamer(const TrayRow& steamer)
{
    smokeParticle_ = engine::ParticleSystem::create(spa_sheet::kSteam.file);
    smokeParticle_->setPosition(steamPlace(part(steamer.part)));
    smokeParticle_->setScale(0.9f * sm);
    addChild(smokeParticle_, 11);
    // This loop starts with the touch, once per drag, so it needs no loopSoundOn_; endSteam()
    // stops it directly.
    playLoopedEffect("spa_steam.mp3");
    return true;
}

void Spa::steam(const TrayRow& row)
{
    Sprite* steamer = part(row.part);
    steamer->setPosition(lastTouchPoint());
    if (smokeParticle_) smokeParticle_->setPosition(steamPlace(steamer));
    setEyesShut(true);
}

void Spa::endSteam(const TrayRow&)
{
    stopAllEffects();
    if (smokeParticle_) smokeParticle_->setVisible(false);
    setEyesShut(false);
}

bool Spa::takeAcneRemover(const TrayRow& acneRemover)
{
    turnTo(part(acneRemover.part), 0.2f, 25);
    return true;
}

void Spa::burstPimples(const TrayRow& row)
{
    // A burst pimple fades but stays in the list with its box in place, so only its tag keeps it
    // from bursting again.
    pickWith(part(row.part), {-25 * sm, 45 * sm}, pimpleList_, [](Sprite* pimple) {
        playEffect("pimple_burst.mp3");
        pimple->runAction(engine::FadeTo::create(0.75f, 0));
    });
}
