#pragma once

#include "engine/actions/action.h"

#include <initializer_list>
#include <vector>

namespace engine {

// Runs actions one after another; each starts on the target when the one before it ends.
class Sequence : public ActionInterval {
public:
    static RefPtr<Sequence> create(std::initializer_list<RefPtr<FiniteTimeAction>> actions)
    {
        return RefPtr<Sequence>(new Sequence(std::vector<RefPtr<FiniteTimeAction>>(actions)));
    }
    static RefPtr<Sequence> create(std::vector<RefPtr<FiniteTimeAction>> actions)
    {
        return RefPtr<Sequence>(new Sequence(std::move(actions)));
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> actions);
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    size_t current_ = 0;   // the first action not yet finished
    bool started_ = false; // whether actions_[current_] has been started
};

// Runs actions together; it lasts as long as the longest of them.
class Spawn : public ActionInterval {
public:
    static RefPtr<Spawn> create(std::initializer_list<RefPtr<FiniteTimeAction>> actions)
    {
        return RefPtr<Spawn>(new Spawn(std::vector<RefPtr<FiniteTimeAction>>(actions)));
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    explicit Spawn(std::vector<RefPtr<FiniteTimeAction>> actions);
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
};

// Restarts an action each time it ends, for ever; time left over from one round goes to the next.
class RepeatForever : public Action {
public:
    static RefPtr<RepeatForever> create(const RefPtr<ActionInterval>& inner)
    {
        return RefPtr<RepeatForever>(new RepeatForever(inner));
    }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;

private:
    explicit RepeatForever(RefPtr<ActionInterval> inner) : inner_(std::move(inner)) {}
    RefPtr<ActionInterval> inner_;
};

} // namespace engine
