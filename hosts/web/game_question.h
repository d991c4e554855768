#pragma once

#include <string>

namespace engine {
class Scene;
}

class RingAlert;

namespace glimmerly {

// The game's own question (the alert a screen lays over itself: home or exit), drawn on the
// canvas, told to the page while it is shown: its words, and each answer's words and box on the
// canvas, so that the keyboard and screen readers reach it (page/page.js).
class GameQuestion {
public:
    // Every frame: tells the page when the question shows, moves (it pops in) or goes.
    void update(engine::Scene* running);
    // Presses answer `index` of the question shown: 0 its no / not now, 1 its yes / exit.
    void answer(engine::Scene* running, int index);

private:
    // What was last told to the page; empty while no question is shown.
    std::string told_;
};

} // namespace glimmerly
