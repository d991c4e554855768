#include "engine/runner/transition.h"

#include <algorithm>

namespace engine {

RefPtr<TransitionMoveIn> TransitionMoveIn::create(float duration, const RefPtr<Scene>& incoming, Edge from)
{
    if (!incoming) return {};
    RefPtr<TransitionMoveIn> t = make<TransitionMoveIn>();
    t->in_ = incoming;
    t->edge_ = from;
    t->duration_ = std::max(0.0f, duration);
    return t;
}

void TransitionMoveIn::begin(const RefPtr<Scene>& outgoing)
{
    out_ = outgoing;
    elapsed_ = 0;
    if (out_) addChild(out_, 0);
    addChild(in_, 1);
    advance(0);
}

bool TransitionMoveIn::advance(float dt)
{
    elapsed_ += dt;
    float t = duration_ > 0 ? std::min(1.0f, elapsed_ / duration_) : 1.0f;
    if (elapsed_ + 1e-5f >= duration_) t = 1.0f;
    float w = contentSize().width;
    float start = edge_ == Edge::Left ? -w : w;
    in_->setPosition(start * (1.0f - t), 0);
    return t >= 1.0f;
}

RefPtr<Scene> TransitionMoveIn::finish()
{
    RefPtr<Scene> in = in_;
    in->setPosition(0, 0);
    // Both leave through the release pool; the runner holds on to the incoming one.
    removeAllChildren(false);
    out_ = nullptr;
    in_ = nullptr;
    return in;
}

} // namespace engine
