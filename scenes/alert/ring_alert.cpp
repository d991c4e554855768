#include "scenes/alert/ring_alert.h"

#include "app/game_sound.h"
#include "app/game_state.h"
#include "app/layer_factory.h"
#include "app/sheet_building.h"
#include "app/screen_manager.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/engine.h"
#include "engine/runner/scene_runner.h"
#include "scenes/alert/ring_alert_sheet.h"

#include <array>

using engine::Engine;
using engine::ImageButton;
using engine::RefPtr;
using engine::Vec2;

namespace {

// One question: its sheet and what its confirm button does.
struct AlertVariant {
    const ring_alert_sheet::Question& sheet;
    void (RingAlert::*confirmHandler)(engine::Ref*);
};

const AlertVariant kHomeVariant{ring_alert_sheet::kHomeQuestion, &RingAlert::onHome};
const AlertVariant kExitVariant{ring_alert_sheet::kExitQuestion, &RingAlert::onQuit};

// Any AlertIndex but the exit question's asks the home question, so the screen always gets a
// box with a way back.
const AlertVariant& variantFor(int alertIndex) { return alertIndex == kExitQuestion ? kExitVariant : kHomeVariant; }

constexpr uint8_t kDimmerOpacity = 145;

} // namespace

RefPtr<RingAlert> RingAlert::create() { return buildLayer<RingAlert>(); }

RingAlert::~RingAlert() = default;

std::vector<std::string> RingAlert::sheetPictures(int alertIndex)
{
    const ring_alert_sheet::Question& q = variantFor(alertIndex).sheet;
    const std::array<PictureRow, 2> pictures{ring_alert_sheet::kDimmer, q.box};
    const std::array<ButtonRow, 2> buttons{q.cancel, q.confirm};
    return sheetFiles(pictures, buttons);
}

bool RingAlert::init()
{
    if (!Layer::init()) return false;
    computeGrid();

    const SheetPlaces places{*this, {}};
    dimmer_ = addSheetPicture(*this, places, ring_alert_sheet::kDimmer);
    dimmer_->setOpacity(kDimmerOpacity);

    const AlertVariant& v = variantFor(AlertIndex);
    question_ = &v.sheet;
    engine::Sprite* box = addSheetPicture(*this, places, v.sheet.box);
    box_ = box;

    auto button = [this, &places](const ButtonRow& row, void (RingAlert::*handler)(engine::Ref*)) {
        RefPtr<ImageButton> b =
            ImageButton::create(row.file, row.file, [this, handler](engine::Ref* sender) { (this->*handler)(sender); });
        placeSheetButton(*b, places, row);
        return b;
    };
    RefPtr<ImageButton> cancel = button(v.sheet.cancel, &RingAlert::onResume);
    RefPtr<ImageButton> confirm = button(v.sheet.confirm, v.confirmHandler);
    cancelButton_ = cancel.get();
    confirmButton_ = confirm.get();
    RefPtr<engine::Menu> menu = engine::Menu::create();
    menu->setPosition(0, 0);
    menu->addItem(cancel);
    menu->addItem(confirm);
    box->addChild(menu);
    buttonMenu_ = menu.get();

    box->runAction(
        engine::Sequence::create({engine::ScaleTo::create(0.2f, 1.1f * sa), engine::ScaleTo::create(0.2f, sa),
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
