/*
 * Linear changes of a node's position, angle, scale and opacity. Each action reads its start value
 * in startWithTarget, not at creation, so it continues from whatever the node has by then, and
 * update mixes start and end by t.
 */
#include "engine/actions/interval_actions.h"

#include "engine/scene/node.h"

#include <cmath>

namespace engine {

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    from_ = target->position();
}

void MoveTo::update(float t)
{
    if (target_) target_->setPosition(from_ + (to_ - from_) * t);
}

void MoveBy::startWithTarget(Node* target)
{
    MoveTo::startWithTarget(target);
    // Worked out at each start, so a repeated move goes on by the same offset from the new place.
    to_ = from_ + by_;
}

void JumpTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    from_ = target->position();
}

void JumpTo::update(float t)
{
    if (!target_) return;
    // Each hop is a parabola reaching `height` halfway through it.
    float frac = t >= 1.0f ? 0.0f : std::fmod(t * float(jumps_), 1.0f);
    // The factor 4 makes the peak equal height_: with 2 hops and height 40, t = 0.25 gives frac
    // 0.5 and lift 40, and t = 0.125 gives 30.
    float lift = height_ * 4.0f * frac * (1.0f - frac);
    Vec2 p = from_ + (to_ - from_) * t;
    target_->setPosition(p.x, p.y + lift);
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    from_ = target->rotation();
    to_ = relative_ ? from_ + degrees_ : degrees_;
}

void RotateTo::update(float t)
{
    if (target_) target_->setRotation(from_ + (to_ - from_) * t);
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    fromX_ = target->scaleX();
    fromY_ = target->scaleY();
}

void ScaleTo::update(float t)
{
    if (target_) target_->setScale(fromX_ + (toX_ - fromX_) * t, fromY_ + (toY_ - fromY_) * t);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    from_ = target->opacity();
}

void FadeTo::update(float t)
{
    // Rounded, not cut off: 255 to 0 at t = 0.5 is 127.5, set as 128.
    if (target_) target_->setOpacity(uint8_t(std::lround(float(from_) + (float(to_) - float(from_)) * t)));
}

} // namespace engine
