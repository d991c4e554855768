/*
 * Zero-length actions whose whole effect is in update, which ignores its argument. Stepped alone,
 * they act once through ActionInstant::step; inside a Sequence or Spawn, update is called
 * directly.
 */
#pragma once

#include "engine/actions/action.h"

#include <functional>

namespace engine {

class Hide : public ActionInstant {
public:
    static RefPtr<Hide> create() { return RefPtr<Hide>(new Hide); }
    void update(float) override;
};

class Show : public ActionInstant {
public:
    static RefPtr<Show> create() { return RefPtr<Show>(new Show); }
    void update(float) override;
};

// Removes the target from its parent, stopping its actions and timers.
class RemoveSelf : public ActionInstant {
public:
    static RefPtr<RemoveSelf> create() { return RefPtr<RemoveSelf>(new RemoveSelf); }
    void update(float) override;
};

// Calls a function.
class CallFunc : public ActionInstant {
public:
    // An empty function is accepted and does nothing. The call does not depend on the target.
    static RefPtr<CallFunc> create(std::function<void()> fn) { return RefPtr<CallFunc>(new CallFunc(std::move(fn))); }
    void update(float) override;

private:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    std::function<void()> fn_;
};

} // namespace engine
