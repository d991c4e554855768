#pragma once

#include "app/design_grid.h"
#include "engine/scene/image_button.h"
#include "engine/scene/layer.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "scenes/alert/ring_alert_sheet.h"

#include <string>
#include <vector>

// The modal question a screen lays over itself: the home question (AlertIndex 1) or the exit
// question (AlertIndex 2), read when it is built. It pops in, then pauses the scene runner; its
// resume button hands the screen its controls back through RingIndex. It takes no touches or
// keys of its own: its button menu does.
class RingAlert : public engine::Layer, protected DesignGrid {
public:
    // The overlay for the question in AlertIndex; empty if building fails.
    static engine::RefPtr<RingAlert> create();
    // The pictures the sheet lists for the question `alertIndex` (as AlertIndex), for decoding ahead.
    static std::vector<std::string> sheetPictures(int alertIndex);
    ~RingAlert() override;
    std::string className() const override { return "RingAlert"; }

    bool init() override;
    // End of the pop-in: pauses the scene runner.
    void pauseScene();
    // No / not now: sets RingIndex to 20, resumes the runner and removes the overlay.
    void onResume(engine::Ref* sender);
    // Yes: resumes the runner, removes the overlay and goes to the title screen.
    void onHome(engine::Ref* sender);
    // Exit: removes the overlay and ends the game without resuming the runner.
    void onQuit(engine::Ref* sender);

    // The question asked, with its words; its no / not now and its yes / exit buttons.
    const ring_alert_sheet::Question& question() const { return *question_; }
    engine::ImageButton* cancelButton() const { return cancelButton_; }
    engine::ImageButton* confirmButton() const { return confirmButton_; }

private:
    const ring_alert_sheet::Question* question_ = &ring_alert_sheet::kHomeQuestion;
    engine::Sprite* dimmer_ = nullptr;
    engine::Sprite* box_ = nullptr;
    engine::Menu* buttonMenu_ = nullptr;
    engine::ImageButton* cancelButton_ = nullptr;
    engine::ImageButton* confirmButton_ = nullptr;
};
