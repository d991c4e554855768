#pragma once

#include "hosts/common/parental_gate.h"

#include <functional>

namespace glimmerly {

// The one question every host asks before the game leaves for the browser or shares a photo: the
// gate's sum, shown by the host in its way and answered later; what waited for it runs after the
// right answer only.
class GrownUpQuestion {
public:
    explicit GrownUpQuestion(ParentalGate& gate) : gate_(gate) {}

    // A new question, `then` to run on its right answer; one still open is dropped unanswered.
    const GateQuestion& ask(std::function<void()> then);
    // The grown-up's answer to the open question (0..2, or -1 for "Not now"): runs what waited on
    // the right one; the log says which it was.
    void answer(int index);

private:
    ParentalGate& gate_;
    std::function<void()> waiting_;
};

} // namespace glimmerly
