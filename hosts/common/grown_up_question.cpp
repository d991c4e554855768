/*
 * Pairs the gate's open question with one waiting callback, which a right answer runs and any
 * other answer drops.
 */
#include "hosts/common/grown_up_question.h"

#include "engine/base/log.h"

namespace glimmerly {

const GateQuestion& GrownUpQuestion::ask(std::function<void()> then)
{
    waiting_ = std::move(then);
    return gate_.ask();
}

void GrownUpQuestion::answer(int index)
{
    // Taken out before it runs, so that `then` may itself ask a new question.
    auto then = std::move(waiting_);
    waiting_ = nullptr;
    if (!gate_.answer(index) || !then) {
        engine::log("host", index < 0 ? "The grown-up question was closed." : "The grown-up answer was wrong.");
        return;
    }
    engine::log("host", "The grown-up answer was right.");
    then();
}

} // namespace glimmerly
