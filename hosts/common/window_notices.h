#pragma once

#include "hosts/common/gate_panel.h"
#include "hosts/common/screen_overlay.h"
#include "hosts/common/text_font.h"

#include <string>

namespace glimmerly {

// The grown-up's question and the photo's notes of a host that draws them inside the game's own
// window: nothing waits for them, the frame loop goes on under them.
class WindowNotices {
public:
    // Reads the font: after the engine runtime is made.
    WindowNotices();

    // Shows the question over the screen; `answered` runs once, with the answer.
    void ask(const GateQuestion& question, GatePanel::Answered answered);
    // Shows the photo's note: the photo in the writable folder with a tick when `kept`, else with a
    // cross; `words` for a grown-up under it.
    void notePhoto(bool kept, const std::string& words);
    // Every frame, with the frame's step.
    void update(double dt) { overlays_.update(dt); }
    const ScreenOverlays& overlays() const { return overlays_; }

private:
    TextFont font_;
    ScreenOverlays overlays_;
};

} // namespace glimmerly
