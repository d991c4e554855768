/*
 * Builds actions out of other actions. Sequence and Spawn turn their own fraction t back into
 * seconds and drive their children through update, bypassing the children's step; RepeatForever
 * steps its inner action with real time instead. Stopping the outer action passes the stop on to
 * children still under way. A null target_ means the action was stopped, possibly by a child's
 * call-back, so the loops test it again after each child.
 */
#include "engine/actions/composite_actions.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float totalDuration(const std::vector<RefPtr<FiniteTimeAction>>& actions)
{
    float d = 0;
    for (auto& a : actions) d += a ? a->duration() : 0;
    return d;
}

float longestDuration(const std::vector<RefPtr<FiniteTimeAction>>& actions)
{
    float d = 0;
    for (auto& a : actions) d = std::max(d, a ? a->duration() : 0.0f);
    return d;
}

} // namespace

// The durations are summed before the list is moved; null actions count as 0 and are then dropped.
Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions)
    : ActionInterval(totalDuration(actions)), actions_(std::move(actions))
{
    std::erase_if(actions_, [](const RefPtr<FiniteTimeAction>& a) { return !a; });
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    current_ = 0;
    started_ = false;
}

void Sequence::update(float t)
{
    // The point in time reached; every action that ends before it is finished in order, so an
    // action's end state (and a call-back) is never skipped by a long frame.
    float now = t * duration();
    float begin = 0;
    for (size_t i = 0; i < current_; ++i) begin += actions_[i]->duration();
    while (current_ < actions_.size() && target_) {
        FiniteTimeAction* a = actions_[current_].get();
        if (!started_) {
            a->startWithTarget(target_);
            started_ = true;
        }
        float d = a->duration();
        // At t = 1 all remaining children end, whatever the rounding of the summed durations. With
        // children of 0.2 s and 0.3 s, t = 0.6 is 0.3 s: the first is finished, and the second is
        // updated at (0.3 - 0.2) / 0.3, a third.
        bool ends = t >= 1.0f || now >= begin + d;
        if (!ends) {
            a->update(d > 0 ? (now - begin) / d : 1.0f);
            return;
        }
        a->update(1.0f);
        a->stop();
        begin += d;
        ++current_;
        started_ = false;
    }
}

void Sequence::stop()
{
    if (current_ < actions_.size() && started_) actions_[current_]->stop();
    ActionInterval::stop();
}

Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> actions)
    : ActionInterval(longestDuration(actions)), actions_(std::move(actions))
{
    std::erase_if(actions_, [](const RefPtr<FiniteTimeAction>& a) { return !a; });
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::update(float t)
{
    float now = t * duration();
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        float d = actions_[i]->duration();
        if (t >= 1.0f || now >= d) {
            actions_[i]->update(1.0f);
            actions_[i]->stop();
            finished_[i] = true;
        } else {
            // No division by zero here: a child of zero length has already ended in the branch
            // above, since now is never below 0.
            actions_[i]->update(now / d);
        }
    }
}

void Spawn::stop()
{
    // finished_ is empty until the first start, so stopping before that leaves the children alone.
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!finished_.empty() && !finished_[i]) actions_[i]->stop();
    ActionInterval::stop();
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt)
{
    if (!target_) return;
    inner_->step(dt);
    // A zero-length inner action would spin: it restarts once a frame.
    if (inner_->isDone() && target_) {
        // Read before the restart, which sets elapsed back to 0. An inner action of 0.5 s that has
        // reached 0.52 s starts its next round 0.02 s in; fmod drops whole rounds missed in a long
        // frame.
        float over = inner_->elapsed() - inner_->duration();
        inner_->stop();
        inner_->startWithTarget(target_);
        if (over > 0 && inner_->duration() > 0) inner_->step(std::fmod(over, inner_->duration()));
    }
}

void RepeatForever::stop()
{
    inner_->stop();
    Action::stop();
}

} // namespace engine
