/*
 * Keeps running actions in one list and steps them in order. Stopping only marks an entry dead;
 * compact() erases dead entries, but not while update() walks the list, so a step may stop any
 * action. beginFrame() has to advance the frame number before update(), or newly run actions are
 * skipped again.
 */
#include "engine/actions/action_runner.h"

#include <algorithm>

namespace engine {

void ActionRunner::run(Node* target, Action* action)
{
    if (!target || !action) return;
    action->startWithTarget(target);
    entries_.push_back({target, RefPtr<Action>(action), frame_, true});
}

void ActionRunner::stop(Node* target, Action* action)
{
    for (auto& e : entries_)
        if (e.live && e.target == target && e.action.get() == action) {
            e.live = false;
            e.action->stop();
        }
    compact();
}

void ActionRunner::stopByTag(Node* target, int tag)
{
    for (auto& e : entries_)
        if (e.live && e.target == target && e.action->tag() == tag) {
            e.live = false;
            e.action->stop();
            // Only the first live match in run order ends; later ones with the same tag go on.
            break;
        }
    compact();
}

void ActionRunner::stopAll(Node* target)
{
    for (auto& e : entries_)
        if (e.live && e.target == target) {
            e.live = false;
            e.action->stop();
        }
    compact();
}

int ActionRunner::running(const Node* target) const
{
    return int(
        std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.live && e.target == target; }));
}

size_t ActionRunner::size() const
{
    return size_t(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.live; }));
}

void ActionRunner::compact()
{
    if (!updating_) std::erase_if(entries_, [](const Entry& e) { return !e.live; });
}

void ActionRunner::update(float dt)
{
    updating_ = true;
    // Index loop: steps may run new actions (appended, first stepped next frame) or stop others.
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        if (!entries_[i].live || entries_[i].frameAdded == frame_) continue;
        // A step that runs a new action can reallocate the vector, so this keeps its own reference
        // and the code below indexes afresh.
        RefPtr<Action> a = entries_[i].action;
        a->step(dt);
        // The step may already have stopped this action; checking live avoids a second stop().
        if (entries_[i].live && a->isDone()) {
            entries_[i].live = false;
            a->stop();
        }
    }
    updating_ = false;
    compact();
}

} // namespace engine
