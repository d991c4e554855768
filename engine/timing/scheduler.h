#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Per-target timers, stepped once a frame by the scene runner.
// A timer fires once for every interval that has elapsed; a timer added during a frame first
// counts time in the next frame.
class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = ~0u;

    // Fires `callback` every `interval` seconds (0: every frame) after a first `delay`, `repeat`
    // more times after the first (kRepeatForever: until unscheduled). A timer with the same
    // target and key is replaced.
    void schedule(const void* target, const std::string& key, Callback callback, float interval,
                  unsigned repeat = kRepeatForever, float delay = 0.0f);
    void scheduleOnce(const void* target, const std::string& key, Callback callback, float delay)
    {
        schedule(target, key, std::move(callback), 0.0f, 0, delay);
    }
    void unschedule(const void* target, const std::string& key);
    void unscheduleAll(const void* target);
    bool isScheduled(const void* target, const std::string& key) const;
    size_t count(const void* target) const;

    // Marks the start of a frame: timers added from now on first count time in the next frame.
    void beginFrame() { ++frame_; }
    // Advances every timer by dt, firing those that are due.
    void update(float dt);

private:
    struct Timer {
        const void* target;
        std::string key;
        Callback callback;
        double interval;
        double delay;
        unsigned firesLeft; // kRepeatForever for endless
        unsigned long frameAdded;
        double elapsed = 0;
        bool firstPending = true;
        bool live = true;
    };
    std::vector<Timer> timers_;
    unsigned long frame_ = 0;
    bool updating_ = false;
};

} // namespace engine
