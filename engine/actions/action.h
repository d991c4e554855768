#pragma once

#include "engine/base/ref.h"

namespace engine {

class Node;

// Something a node does over time. The action runner starts it on its target when it is run and
// steps it once a frame until it is done.
class Action : public Ref {
public:
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    virtual void stop() { target_ = nullptr; }

    Node* target() const { return target_; }
    void setTag(int t) { tag_ = t; }
    int tag() const { return tag_; }

protected:
    Node* target_ = nullptr;

private:
    int tag_ = -1;
};

// An action with a known duration, driven by update(t) with t from 0 to 1.
class FiniteTimeAction : public Action {
public:
    float duration() const { return duration_; }
    // Applies the state at fraction t of the duration.
    virtual void update(float t) = 0;

protected:
    explicit FiniteTimeAction(float d) : duration_(d > 0 ? d : 0) {}

private:
    float duration_;
};

// An action that runs over its duration.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override
    {
        FiniteTimeAction::startWithTarget(target);
        elapsed_ = 0;
    }
    void step(float dt) override;
    bool isDone() const override;
    float elapsed() const { return elapsed_; }

protected:
    explicit ActionInterval(float d) : FiniteTimeAction(d) {}

private:
    float elapsed_ = 0;
};

// An action that takes effect at once when it is stepped.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override
    {
        FiniteTimeAction::startWithTarget(target);
        done_ = false;
    }
    void step(float) override
    {
        update(1);
        done_ = true;
    }
    bool isDone() const override { return done_; }

protected:
    ActionInstant() : FiniteTimeAction(0) {}

private:
    bool done_ = false;
};

} // namespace engine
