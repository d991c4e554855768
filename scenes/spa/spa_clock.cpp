// The cucumber relaxation: slices on the eyes, a clock that runs 6.5 s, and hearts at the end.
#include "scenes/spa/spa.h"

#include "app/game_sound.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/engine.h"
#include "engine/timing/scheduler.h"
#include "scenes/spa/spa_sheet.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::FiniteTimeAction;
using engine::MoveTo;
using engine::RefPtr;
using engine::ScaleTo;
using engine::Sequence;
using engine::Spawn;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr const char* kTickKey = "clockSound";

} // namespace

void Spa::startClock()
{
    // The slices settle, the clock slides in, runs and ticks.
    constexpr float kSettle = 1.5f, kSlideIn = 0.5f, kRun = 6.5f, kTickEvery = 0.5f, kFirstTick = 2.0f;
    part(TrayPart::kLeftCucumber)
        ->runAction(
            Sequence::create({CallFunc::create([this] { TouchStatus(false); }),
                              Spawn::create({MoveTo::create(kSettle, face(327, 675)), ScaleTo::create(kSettle, sm)})}));
    part(TrayPart::kRightCucumber)
        ->runAction(Spawn::create({MoveTo::create(kSettle, face(468, 675)), ScaleTo::create(kSettle, sm)}));

    // Locked for the whole clock: a tool's flight home ending meanwhile leaves touch off.
    lockControls(ControlsHolder::Clock);

    const Vec2 dial = at(670, 805);
    auto slideIn = [&](Sprite* part, std::vector<RefPtr<FiniteTimeAction>> then) {
        part->setVisible(true);
        std::vector<RefPtr<FiniteTimeAction>> steps{DelayTime::create(kSettle), MoveTo::create(kSlideIn, dial)};
        for (auto& step : then) steps.push_back(std::move(step));
        part->runAction(Sequence::create(std::move(steps)));
    };
    slideIn(clock_, {});
    slideIn(minuteHand_, {engine::RotateBy::create(kRun, 33)});
    slideIn(secondHand_, {engine::RotateBy::create(kRun, 360), CallFunc::create([this] { stopClock(); })});

    schedule(
        kTickKey, [this](float) { clockSound(); }, kTickEvery, engine::Scheduler::kRepeatForever, kFirstTick);
}

void Spa::clockSound()
{
    setEyesShut(true);
    playEffect("Tick-Quillhaven-397275646.mp3");
}

void Spa::stopClock()
{
    setEyesShut(false);
    unlockControls(ControlsHolder::Clock);
    for (Sprite* piece :
         {part(TrayPart::kLeftCucumber), part(TrayPart::kRightCucumber), clock_, minuteHand_, secondHand_})
        piece->runAction(Sequence::create({engine::FadeTo::create(1.0f, 0), engine::Hide::create()}));
    unschedule(kTickKey);
    // The ticks stop before the burst's sound starts, so that it is heard.
    stopAllEffects();
    scheduleParticalEffect(spa_sheet::kHearts.file, face(394, 667));
}

void Spa::scheduleParticalEffect(const std::string& file, Vec2 position)
{
    playEffect("bracelet.mp3");
    effectParticle_ = engine::ParticleSystem::create(file);
    effectParticle_->setPosition(position);
    effectParticle_->setScale(sm);
    addChild(effectParticle_, 15);
}
