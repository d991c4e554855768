#include "scenes/alert/ring_alert.h"

#include "app/game_sound.h"
#include "app/game_state.h"
#include "app/layer_factory.h"
#include "app/screen_manager.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/engine.h"
#include "engine/runner/scene_runner.h"

using engine::Engine;
using engine::ImageButton;
using engine::RefPtr;
using engine::Vec2;

namespace {

// One question: its box and its two buttons, placed in the box's own units.
struct AlertVariant {
    const char* box;
    const char* cancel;
    Vec2 cancelAt;
    const char* confirm;
    Vec2 confirmAt;
    void (RingAlert::*confirmHandler)(engine::Ref*);
};

const AlertVariant kHomeVariant{"bg4.png", "no_button.png", {285, 70}, "yes_button.png", {105, 70}, &RingAlert::onHome};
const AlertVariant kExitVariant{"box2.png", "not_now_button.png", {280, 65}, "exit_button.png", {110, 65},
                                &RingAlert::onQuit};

// Any AlertIndex but the exit question's asks the home question, so the screen always gets a
// box with a way back.
const AlertVariant& variantFor(int alertIndex) { return alertIndex == kExitQuestion ? kExitVariant : kHomeVariant; }

constexpr uint8_t kDimmerOpacity = 145;

} // namespace

RefPtr<RingAlert> RingAlert::create() { return buildLayer<RingAlert>(); }

RingAlert::~RingAlert() = default;

bool RingAlert::init()
{
    if (!Layer::init()) return false;
    computeGrid();

    RefPtr<engine::Sprite> dimmer = engine::Sprite::create("black_screen.png");
    dimmer->setPosition(at(384, 512));
    dimmer->setScale(sx, sy);
    addChild(dimmer);
    dimmer->setOpacity(kDimmerOpacity);
    dimmer_ = dimmer.get();

    const AlertVariant& v = variantFor(AlertIndex);
    RefPtr<engine::Sprite> box = engine::Sprite::create(v.box);
    box->setPosition(at(384, 512));
    box->setScale(0.9f * sa);
    addChild(box);
    box_ = box.get();

    auto button = [this](const char* file, Vec2 place, void (RingAlert::*handler)(engine::Ref*)) {
        RefPtr<ImageButton> b =
            ImageButton::create(file, file, [this, handler](engine::Ref* sender) { (this->*handler)(sender); });
        b->setPosition(place);
        return b;
    };
    RefPtr<ImageButton> cancel = button(v.cancel, v.cancelAt, &RingAlert::onResume);
    RefPtr<ImageButton> confirm = button(v.confirm, v.confirmAt, v.confirmHandler);
    cancelButton_ = cancel.get();
    confirmButton_ = confirm.get();
    RefPtr<engine::Menu> menu = engine::Menu::create();
    menu->setPosition(0, 0);
    menu->addItem(cancel);
    menu->addItem(confirm);
    box->addChild(menu);
    buttonMenu_ = menu.get();

    box->runAction(engine::Sequence::create({engine::ScaleTo::create(0.2f, 1.1f * sa), engine::ScaleTo::create(0.2f, sa),
                                             engine::CallFunc::create([this] { pauseScene(); })}));
    return true;
}

void RingAlert::pauseScene()
{
    // The screen may be leaving as the question finishes popping (play, then back): pausing then
    // would freeze the next screen with no question on it to answer. The screen's step on may
    // have been asked for in this very frame, before the pop-in's end: the slide is not running
    // yet, but it is on its way.
    engine::SceneRunner& runner = Engine::get().runner();
    const engine::Node* root = this;
    while (root->parent()) root = root->parent();
    if (runner.transition() || runner.hasPendingScene() || root != runner.runningScene()) return;
    runner.pause();
}

void RingAlert::onResume(engine::Ref*)
{
    RingIndex = kRingResumed;
    playClick();
    Engine::get().runner().resume();
    removeFromParent(true);
}

void RingAlert::onHome(engine::Ref*)
{
    playClick();
    Engine::get().runner().resume();
    removeFromParent(true);
    ScreenManager::onSplash();
}

void RingAlert::onQuit(engine::Ref*)
{
    playClick();
    removeFromParent(true);
    Engine::get().runner().end();
}
