#include "engine/timing/scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Frame steps are sums of 1/60 s; a little slack keeps 30 steps from falling short of 0.5 s.
constexpr double kSlack = 1e-6;
} // namespace

void Scheduler::schedule(const void* target, const std::string& key, Callback callback, float interval, unsigned repeat,
                         float delay)
{
    unschedule(target, key);
    unsigned fires = repeat == kRepeatForever ? kRepeatForever : repeat + 1;
    timers_.push_back(Timer{target, key, std::move(callback), std::max(0.0, double(interval)),
                            std::max(0.0, double(delay)), fires, frame_});
}

void Scheduler::unschedule(const void* target, const std::string& key)
{
    for (auto& t : timers_)
        if (t.live && t.target == target && t.key == key) t.live = false;
    if (!updating_) std::erase_if(timers_, [](const Timer& t) { return !t.live; });
}

void Scheduler::unscheduleAll(const void* target)
{
    for (auto& t : timers_)
        if (t.target == target) t.live = false;
    if (!updating_) std::erase_if(timers_, [](const Timer& t) { return !t.live; });
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const
{
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return t.live && t.target == target && t.key == key; });
}

size_t Scheduler::count(const void* target) const
{
    return size_t(
        std::count_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.live && t.target == target; }));
}

void Scheduler::update(float dt)
{
    updating_ = true;
    // Index loop: callbacks may add timers, which land at the end and wait for the next frame.
    size_t n = timers_.size();
    for (size_t i = 0; i < n; ++i) {
        if (!timers_[i].live || timers_[i].frameAdded == frame_) continue;
        timers_[i].elapsed += dt;
        while (timers_[i].live) {
            Timer& t = timers_[i];
            double due = t.firstPending && t.delay > 0 ? t.delay : t.interval;
            if (t.elapsed + kSlack < due) break;
            t.elapsed = std::max(0.0, t.elapsed - due);
            t.firstPending = false;
            if (t.firesLeft != kRepeatForever && --t.firesLeft == 0) t.live = false;
            Callback cb = t.callback; // the callback may unschedule itself or add timers
            cb(float(due > 0 ? due : dt));
            if (due <= 0) break; // every-frame timers fire once a frame
        }
    }
    updating_ = false;
    std::erase_if(timers_, [](const Timer& t) { return !t.live; });
}

} // namespace engine
