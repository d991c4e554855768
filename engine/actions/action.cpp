#include "engine/actions/action.h"

#include <algorithm>

namespace engine {

namespace {
// Frame steps are sums of 1/60 s: a little slack lets 30 steps complete a 0.5 s action.
constexpr float kSlack = 1e-5f;
} // namespace

void ActionInterval::step(float dt)
{
    elapsed_ += dt;
    float d = duration();
    float t = d > 0 ? std::clamp(elapsed_ / d, 0.0f, 1.0f) : 1.0f;
    if (elapsed_ + kSlack >= d) t = 1.0f;
    update(t);
}

bool ActionInterval::isDone() const { return elapsed_ + kSlack >= duration(); }

} // namespace engine
