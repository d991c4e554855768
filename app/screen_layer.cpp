#include "app/screen_layer.h"

#include "app/admob_helper.h"
#include "app/calm_motion.h"
#include "app/controls_sheet.h"
#include "app/finger_size.h"
#include "app/game_sound.h"
#include "app/game_state.h"
#include "app/sheet_building.h"
#include "app/screen_makers.h"
#include "app/screen_manager.h"
#include "app/sound_setting.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/engine.h"
#include "engine/base/log.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::Engine;
using engine::FiniteTimeAction;
using engine::ImageButton;
using engine::MoveTo;
using engine::RefPtr;
using engine::ScaleTo;
using engine::Sequence;

namespace {

constexpr const char* kMusicOn = controls_sheet::kSoundOn;
constexpr const char* kMusicOff = controls_sheet::kSoundOff;
constexpr int kAlertZ = 55;
constexpr float kPollInterval = 0.5f;

} // namespace

void ScreenLayer::addTouchListener() { touchListener_ = listenForTouches(); }

void ScreenLayer::addKeyListener() { listenForKeys(); }

void ScreenLayer::addSettingsMenu(const std::vector<RefPtr<ImageButton>>& extraItems)
{
    const ScreenControls& c = controls_;
    RefPtr<engine::Menu> menu = engine::Menu::create();
    menu->setPosition(0, 0);
    auto place = [&](const RefPtr<ImageButton>& b, engine::Vec2 gridPlace) {
        b->setPosition(at(gridPlace));
        b->setScale(c.buttonScale * buttonSm(*this, *b, c.buttonScale));
    };

    // The button shows the setting as it is, whether or not the screen touches the music.
    RefPtr<ImageButton> sound = makeButton(isSoundOn() ? kMusicOn : kMusicOff, &ScreenLayer::onSound);
    RefPtr<ImageButton> home = makeButton(controls_sheet::kHome, &ScreenLayer::onHome);
    RefPtr<ImageButton> store = makeButton(controls_sheet::kStore, &ScreenLayer::onMoreGame);
    RefPtr<ImageButton> settings = makeButton(controls_sheet::kSettings, &ScreenLayer::onMenu);
    soundButton_ = sound.get();
    homeButton_ = home.get();
    storeButton_ = store.get();
    settingsButton_ = settings.get();

    // Drop-down buttons wait under the settings button, which is added last to be drawn over them.
    place(sound, c.settingsPlace);
    place(home, c.settingsPlace);
    place(store, c.storePlace.value_or(c.settingsPlace));
    place(settings, c.settingsPlace);
    menu->addItem(sound);
    menu->addItem(home);
    menu->addItem(store);
    for (const auto& item : extraItems) {
        if (item.get() == replayButton_) place(item, c.settingsPlace);
        menu->addItem(item);
    }
    menu->addItem(settings);

    settingsMenu_ = menu.get();
    addChild(menu, c.settingsMenuZ);
}

ImageButton* ScreenLayer::dropDownButton(DropDownRole role) const
{
    switch (role) {
    case DropDownRole::Home: return homeButton_;
    case DropDownRole::Sound: return soundButton_;
    case DropDownRole::Store: return storeButton_;
    case DropDownRole::Replay: return replayButton_;
    }
    return nullptr;
}

bool ScreenLayer::takeWayOut()
{
    if (wayOutTaken_) return false;
    wayOutTaken_ = true;
    // The look is chosen now: the root decodes ahead what the next screens show of it.
    if (screenMakers().wayOutStarted) screenMakers().wayOutStarted(controls_.screen);
    return true;
}

void ScreenLayer::pulse(ImageButton* button, std::function<void()> then)
{
    if (!controls_.pulse || !button) return;
    // It settles at sm (above its starting scale), or more for a finger-sized disc there.
    const float rest = buttonSm(*this, *button, 1);
    float squeeze = calmMotion() ? 0.97f : 0.9f;
    std::vector<RefPtr<FiniteTimeAction>> steps{ScaleTo::create(0.2f, squeeze * rest), ScaleTo::create(0.2f, rest)};
    if (then) steps.push_back(CallFunc::create(std::move(then)));
    button->runAction(Sequence::create(std::move(steps)));
}

void ScreenLayer::onMenu(engine::Ref*)
{
    const ScreenControls& c = controls_;
    pulse(settingsButton_);
    playClick();
    bool opening = !dropDownOpen_;
    const float spread = dropDownSpread();
    const engine::Vec2 from = at(c.settingsPlace);
    for (const DropDownPath& path : c.dropDown) {
        ImageButton* b = dropDownButton(path.role);
        if (!b) continue;
        if (opening) {
            std::vector<RefPtr<FiniteTimeAction>> legs;
            for (size_t i = 0; i < path.openPlaces.size() && i < c.openingLegs.size(); ++i)
                legs.push_back(MoveTo::create(c.openingLegs[i], from + (at(path.openPlaces[i]) - from) * spread));
            b->runAction(Sequence::create(std::move(legs)));
        } else {
            b->runAction(MoveTo::create(c.closingMove, at(c.settingsPlace)));
        }
        b->setEnabled(false);
    }
    if (settingsButton_) {
        settingsButton_->setEnabled(false);
        float delay = opening ? c.reenableAfterOpening : c.reenableAfterClosing;
        settingsButton_->runAction(
            Sequence::create({DelayTime::create(delay), CallFunc::create([this] { enableMenu(); })}));
    }
    dropDownOpen_ = opening;
}

float ScreenLayer::dropDownSpread() const
{
    const ScreenControls& c = controls_;
    if (!settingsButton_) return 1;
    std::vector<engine::Vec2> open{at(c.settingsPlace)};
    for (const DropDownPath& path : c.dropDown)
        if (!path.openPlaces.empty()) open.push_back(at(path.openPlaces.back()));
    float nearest = 0;
    for (size_t i = 0; i < open.size(); ++i)
        for (size_t j = i + 1; j < open.size(); ++j) {
            const float d = (open[i] - open[j]).length();
            if (d > 0 && (nearest == 0 || d < nearest)) nearest = d;
        }
    if (nearest == 0) return 1;
    // Pulsed buttons settle at scale 1.
    const float scale = c.pulse ? 1.0f : c.buttonScale;
    return std::max(1.0f, fingerSpacing(*this, settingsButton_->contentSize().width, scale) / nearest);
}

void ScreenLayer::enableMenu()
{
    if (soundButton_ && !soundButton_->isEnabled())
        for (const DropDownPath& path : controls_.dropDown)
            if (ImageButton* b = dropDownButton(path.role)) b->setEnabled(true);
    if (settingsButton_) settingsButton_->setEnabled(true);
}

void ScreenLayer::showSoundPicture(const char* file)
{
    if (!soundButton_) return;
    soundButton_->setSelectedImage(file);
    soundButton_->setNormalImage(file);
}

void ScreenLayer::SoundChecking()
{
    if (isSoundOn()) {
        // Music already playing keeps the button as it was built.
        if (startMainMusicIfSilent()) showSoundPicture(kMusicOn);
    } else {
        silenceSound();
        showSoundPicture(kMusicOff);
    }
}

void ScreenLayer::onSound(engine::Ref*)
{
    playClick();
    if (isSoundOn()) {
        silenceSound();
        showSoundPicture(kMusicOff);
        storeSoundOn(false);
    } else {
        resumeMainMusic();
        showSoundPicture(kMusicOn);
        storeSoundOn(true);
    }
}

void ScreenLayer::onMoreGame(engine::Ref*)
{
    pulse(storeButton_);
    playClick();
    AdmobHelper::showMoreApps(StorePageLink);
}

void ScreenLayer::openAlert(bool secondMenuOff, int alertIndex)
{
    // Nothing under a question answers a touch until it is answered "no" (checkSchedule).
    lockControls(ControlsHolder::Question, {true, true, secondMenuOff});
    AlertIndex = alertIndex;
    if (screenMakers().alert)
        if (RefPtr<engine::Layer> alert = screenMakers().alert()) addChild(alert, kAlertZ);
}

void ScreenLayer::goToTitle()
{
    if (!takeWayOut()) return;
    playClick();
    ScreenManager::onSplash();
}

void ScreenLayer::onHome(engine::Ref*)
{
    const ScreenControls& c = controls_;
    switch (c.home) {
    case LeaveAction::None: return;
    case LeaveAction::ToTitle: goToTitle(); return;
    case LeaveAction::Question:
        // The screen is already on its way out: no question over it.
        if (wayOutTaken_) return;
        pulse(homeButton_);
        // Touch goes off first: a drag it cuts stops its sounds, and would stop the click too.
        openAlert(c.homeSwitchesSecondMenu, kHomeQuestion);
        playClick();
        return;
    }
}

void ScreenLayer::onKeyReleased(engine::KeyCode key, engine::Event*)
{
    // Every key reaches this listener; only Back (Escape, AC Back, Android Back) asks.
    if (key != engine::KeyCode::Back) return;
    const ScreenControls& c = controls_;
    switch (c.back) {
    case LeaveAction::None: return;
    case LeaveAction::ToTitle: goToTitle(); return;
    case LeaveAction::Question:
        if (wayOutTaken_) return;
        // A disabled settings menu means an overlay is up or the screen is busy.
        if (!settingsMenu_ || !settingsMenu_->isEnabled()) {
            playClick();
            return;
        }
        // Touch goes off first: a drag it cuts stops its sounds, and would stop the click too.
        openAlert(c.backSwitchesSecondMenu, c.backAlertIndex);
        playClick();
        return;
    }
}

void ScreenLayer::checkSchedule()
{
    if (RingIndex != kRingResumed) return;
    RingIndex = 0;
    unlockControls(ControlsHolder::Question, {true, true, controls_.pollGivesSecondMenu});
    // Where the poll leaves the second menu as it is (the final screen's photo menu), the
    // question's hold on it still ends: the screen turns it on when it is wanted.
    locks_[std::size_t(ControlsHolder::Question)].secondMenu = false;
}

void ScreenLayer::TouchStatus(bool on)
{
    // A sequence that ends by switching touch on (a tool's flight home, the soap's hop) may end
    // under a question or the clock: touch then stays off.
    if (touchLocked()) on = false;
    if (!on && touchListener_ && touchListener_->isEnabled()) touchesWillStop();
    if (touchListener_) touchListener_->setEnabled(on);
}

void ScreenLayer::lockTouch(bool locked)
{
    if (locked) lockControls(ControlsHolder::Clock, {true, false, false});
    else unlockControls(ControlsHolder::Clock, {true, false, false});
}

bool ScreenLayer::touchLocked() const
{
    for (const LockedControls& l : locks_)
        if (l.touch) return true;
    return false;
}

void ScreenLayer::lockControls(ControlsHolder holder, LockedControls what)
{
    LockedControls& held = locks_[std::size_t(holder)];
    held.touch |= what.touch;
    held.settingsMenu |= what.settingsMenu;
    held.secondMenu |= what.secondMenu;
    if (what.touch) TouchStatus(false);
    if (what.settingsMenu && settingsMenu_) settingsMenu_->setEnabled(false);
    if (what.secondMenu && secondMenu_) secondMenu_->setEnabled(false);
}

void ScreenLayer::unlockControls(ControlsHolder holder, LockedControls what)
{
    LockedControls& held = locks_[std::size_t(holder)];
    if (what.touch) held.touch = false;
    if (what.settingsMenu) held.settingsMenu = false;
    if (what.secondMenu) held.secondMenu = false;
    // A control another holder keeps off stays off.
    bool settingsHeld = false, secondHeld = false;
    for (const LockedControls& l : locks_) {
        settingsHeld |= l.settingsMenu;
        secondHeld |= l.secondMenu;
    }
    if (what.touch) TouchStatus(true);
    if (what.settingsMenu && !settingsHeld && settingsMenu_) settingsMenu_->setEnabled(true);
    if (what.secondMenu && !secondHeld && secondMenu_) secondMenu_->setEnabled(true);
}

engine::Sprite* ScreenLayer::addPicture(const PictureRow& row) { return addSheetPicture(*this, sheetPlaces(), row); }

std::vector<engine::Sprite*> ScreenLayer::addPictures(std::span<const PictureRow> rows)
{
    std::vector<engine::Sprite*> added;
    added.reserve(rows.size());
    for (const PictureRow& row : rows) added.push_back(addPicture(row));
    return added;
}

void ScreenLayer::placeButton(ImageButton& button, const ButtonRow& row) const
{
    placeSheetButton(button, sheetPlaces(), row);
}

void ScreenLayer::CallIntertial() { AdmobHelper::loadAdmob(); }

void ScreenLayer::Next_Wait() { ScreenManager::onNext(controls_.screen); }

void ScreenLayer::onPrevScene(engine::Ref*)
{
    if (!takeWayOut()) return;
    playClick();
    ScreenManager::onBack(controls_.screen);
}

void ScreenLayer::scheduleCheck()
{
    schedule(
        "checkSchedule", [this](float) { checkSchedule(); }, kPollInterval);
}

void ScreenLayer::scheduleIntertial(float delay)
{
    scheduleOnce(
        "CallIntertial", [this](float) { CallIntertial(); }, delay);
}

void ScreenLayer::scheduleNextWait(float delay)
{
    if (isScheduled("Next_Wait")) return;
    scheduleOnce(
        "Next_Wait", [this](float) { Next_Wait(); }, delay);
}

bool ScreenLayer::followTouch(const std::vector<engine::Touch*>& touches)
{
    // The first touch's point in the layer's space, where hit boxes are.
    if (touches.empty() || !touches.front()) return false;
    lastTouch_ = convertToNodeSpace(touches.front()->location());
    return true;
}

bool ScreenLayer::noteTouch(const std::vector<engine::Touch*>& touches, const char* format)
{
    if (!followTouch(touches)) return false;
    engine::log(className(), engine::format(format, double(lastTouch_.x), double(lastTouch_.y)));
    return true;
}
