#pragma once

#include "hosts/common/parental_gate.h"
#include "hosts/common/screen_overlay.h"
#include "hosts/common/text_font.h"

#include "engine/scene/image_button.h"

#include <array>
#include <functional>

namespace glimmerly {

// The grown-up's question drawn by the game itself over whatever screen runs: a dimmer that takes
// every touch and key, and a box with the sum, its three answers and "Not now". A tap or a click
// answers; Tab and the arrows move the ring between the answers, Enter or Space chooses the one
// ringed, Escape is "Not now" (ringed first, the safe one for a child's Enter). It answers once.
class GatePanel : public ScreenOverlay {
public:
    // The index of the answer chosen (0..2), or -1 for "Not now".
    using Answered = std::function<void(int)>;
    static constexpr int kNotNow = -1;

    static engine::RefPtr<GatePanel> create(const GateQuestion& question, const TextFont& font, Answered answered);
    std::string className() const override { return "GrownUpQuestion"; }

    // The ringed button: an answer's index, or kNotNow.
    int ringed() const { return ringed_ == 3 ? kNotNow : ringed_; }

private:
    void build(const GateQuestion& question, const TextFont& font);
    void key(engine::KeyCode key, bool released, engine::Event* e);
    void moveRing(int button);
    void choose(int index);

    Answered answered_;
    std::array<engine::ImageButton*, 4> buttons_{};
    engine::Sprite* ring_ = nullptr;
    int ringed_ = 3;
};

} // namespace glimmerly
