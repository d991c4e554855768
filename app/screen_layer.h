#pragma once

#include "app/controls_lock.h"
#include "app/design_grid.h"
#include "app/screen_controls.h"
#include "app/sheet_rows.h"
#include "engine/input/event_listener.h"
#include "engine/scene/image_button.h"
#include "engine/scene/layer.h"
#include "engine/scene/menu.h"

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The base of every screen's layer: the design grid and the common controls (settings drop-down,
// sound toggle, store, home, Back key, the alert handshake's poll), driven by the screen's row.
// The screen builds its layer in init() and calls the building helpers below from there.
class ScreenLayer : public engine::Layer, protected DesignGrid {
public:
    // Settings button: unfolds or folds the drop-down and locks it for the move.
    void onMenu(engine::Ref* sender);
    // End of the settings button's delay: the drop-down answers again.
    void enableMenu();
    // Sound button: toggles and stores "isSound", the music and the sound button's pictures.
    void onSound(engine::Ref* sender);
    // Applies "isSound" to the music, the effects volume and the sound button.
    void SoundChecking();
    // Home button: to the title screen, or the home question.
    void onHome(engine::Ref* sender);
    // Store button: opens the publisher's store page.
    void onMoreGame(engine::Ref* sender);
    // The alert handshake's poll: takes the controls back once the overlay was resumed.
    void checkSchedule();
    // Switches the screen's touch listener on or off. It stays off, whoever asks, while a holder
    // keeps the touch locked (a question over the screen, the spa's clock).
    void TouchStatus(bool on);
    // Asks the host to load an advertisement.
    void CallIntertial();
    // The step to the next screen.
    void Next_Wait();
    // Back button: a click, and the screen before this one in the order (the first way out only).
    void onPrevScene(engine::Ref* sender);
    // The Back-key handler: other keys do nothing.
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // The drop-down is unfolded (from the press that opens it to the press that closes it).
    bool isDropDownOpen() const { return dropDownOpen_; }
    // Where the touch is, in layer space: the point noteTouch stored, then where followTouch saw it
    // move. The one home of the touch point every screen reads.
    engine::Vec2 lastTouchPoint() const { return lastTouch_; }
    // A way out of the screen (next, back, home, replay, play, a girl) has been taken.
    bool wayOutTaken() const { return wayOutTaken_; }

protected:
    // `controls` is the screen's row; it must outlive the layer.
    explicit ScreenLayer(const ScreenControls& controls) : controls_(controls) {}

    // The touch listener is about to be switched off: a drag in progress gets no end of its own
    // (the question over the screen, the clock). A screen whose drags hold something (a tool off
    // its tray, a looping sound) ends them here.
    virtual void touchesWillStop() {}
    // Switches `what` off for `holder` and keeps it off until the holder unlocks it.
    void lockControls(ControlsHolder holder, LockedControls what = {});
    // Releases `holder`'s lock of `what` and switches on each of those controls that no other
    // holder keeps off.
    void unlockControls(ControlsHolder holder, LockedControls what = {});
    // The clock's lock of the touch alone: lockControls(ControlsHolder::Clock, {true, false, false})
    // or its unlocking.
    void lockTouch(bool locked);
    // Some holder keeps the touch off.
    bool touchLocked() const;

    // Sets the Lifted placement of this screen's sheet rows.
    void setLift(Lift lift) { lift_ = lift; }
    // The places of this screen's sheet rows.
    SheetPlaces sheetPlaces() const { return {*this, lift_}; }
    // Adds the picture of `row` to the layer: placed, scaled, at its z, shown or hidden. A missing
    // file gives an empty picture (and one log line), as Sprite::create does.
    engine::Sprite* addPicture(const PictureRow& row);
    // Adds the pictures of `rows` in order and hands them back in that order.
    std::vector<engine::Sprite*> addPictures(std::span<const PictureRow> rows);
    // Places, scales, turns and shows or hides `button` as `row` says.
    void placeButton(engine::ImageButton& button, const ButtonRow& row) const;
    // Registers the touch listener (the touch hooks) that TouchStatus switches.
    void addTouchListener();
    // Registers the key listener whose key-released callback is the Back-key handler.
    void addKeyListener();
    // Builds the settings menu of the row and adds it: sound, home, store, the extra items (which
    // the screen places, replayButton_ excepted when it is in the drop-down), then settings.
    void addSettingsMenu(const std::vector<engine::RefPtr<engine::ImageButton>>& extraItems = {});
    // Schedules checkSchedule every 0.5 s.
    void scheduleCheck();
    // Schedules CallIntertial once after `delay`.
    void scheduleIntertial(float delay);
    // Schedules Next_Wait once after `delay`; a pending Next_Wait keeps its time.
    void scheduleNextWait(float delay);
    // Stores the first touch's point in layer space and writes it to the debug log with
    // `format`, a printf format taking x, then y; false (nothing stored) without a touch.
    bool noteTouch(const std::vector<engine::Touch*>& touches, const char* format);
    // The first touch moved: stores its point in layer space; false (nothing stored) without one.
    bool followTouch(const std::vector<engine::Touch*>& touches);

    // Every way out of a screen starts here: true for the first, false for any later one, which
    // the caller then ignores, so that one screen leads to one next screen.
    bool takeWayOut();

    // The button pulse of the row (0.2 s to 0.9·sm, 0.2 s to sm), then `then` if given; nothing
    // when the row has no pulse.
    void pulse(engine::ImageButton* button, std::function<void()> then = {});
    // How far the drop-down's open places spread from the settings button (1 or more) so that its
    // buttons' discs keep a finger's gap (app/finger_size.h).
    float dropDownSpread() const;

    // A button showing `file` as normal and selected picture that calls `handler` on this screen.
    template <class S>
    engine::RefPtr<engine::ImageButton> makeButton(const std::string& file, void (S::*handler)(engine::Ref*))
    {
        S* self = static_cast<S*>(this);
        return engine::ImageButton::create(file, file,
                                           [self, handler](engine::Ref* sender) { (self->*handler)(sender); });
    }
    // The button of `row`, placed, that calls `handler` on this screen.
    template <class S>
    engine::RefPtr<engine::ImageButton> makeButton(const ButtonRow& row, void (S::*handler)(engine::Ref*))
    {
        engine::RefPtr<engine::ImageButton> b = makeButton(row.file, handler);
        placeButton(*b, row);
        return b;
    }

    // Nodes the layer holds; null where the screen has none.
    engine::Menu* settingsMenu_ = nullptr;
    engine::ImageButton* settingsButton_ = nullptr;
    engine::ImageButton* soundButton_ = nullptr;
    engine::ImageButton* homeButton_ = nullptr;
    engine::ImageButton* storeButton_ = nullptr;
    engine::ImageButton* replayButton_ = nullptr;
    engine::Menu* secondMenu_ = nullptr;
    engine::TouchAllAtOnceListener* touchListener_ = nullptr;

private:
    // Switches the controls off, sets AlertIndex and lays the overlay over the screen at z 55.
    void openAlert(bool secondMenuOff, int alertIndex);
    // A click, then the title screen at once.
    void goToTitle();
    void showSoundPicture(const char* file);
    engine::ImageButton* dropDownButton(DropDownRole role) const;

    const ScreenControls& controls_;
    bool dropDownOpen_ = false;
    bool wayOutTaken_ = false;
    // Per holder, the controls it keeps off.
    std::array<LockedControls, std::size_t(ControlsHolder::Count)> locks_{
        {{false, false, false}, {false, false, false}, {false, false, false}}};
    Lift lift_;
    engine::Vec2 lastTouch_;
};
