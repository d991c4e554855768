#pragma once

#include "engine/actions/action.h"
#include "engine/base/math.h"

#include <cstdint>

namespace engine {

// Moves the target in a straight line from where it is to a position.
class MoveTo : public ActionInterval {
public:
    static RefPtr<MoveTo> create(float duration, Vec2 to) { return RefPtr<MoveTo>(new MoveTo(duration, to)); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveTo(float d, Vec2 to) : ActionInterval(d), to_(to) {}
    Vec2 from_, to_;
};

// Moves the target by an offset from where it is.
class MoveBy : public MoveTo {
public:
    static RefPtr<MoveBy> create(float duration, Vec2 by) { return RefPtr<MoveBy>(new MoveBy(duration, by)); }
    void startWithTarget(Node* target) override;

private:
    MoveBy(float d, Vec2 by) : MoveTo(d, {}), by_(by) {}
    Vec2 by_;
};

// Moves the target to a position in `jumps` hops of the given height.
class JumpTo : public ActionInterval {
public:
    static RefPtr<JumpTo> create(float duration, Vec2 to, float height, int jumps)
    {
        return RefPtr<JumpTo>(new JumpTo(duration, to, height, jumps));
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    JumpTo(float d, Vec2 to, float h, int n) : ActionInterval(d), to_(to), height_(h), jumps_(n > 0 ? n : 1) {}
    Vec2 from_, to_;
    float height_;
    int jumps_;
};

// Turns the target linearly from its angle to another, without wrapping: −360° to 0° is one full
// clockwise turn.
class RotateTo : public ActionInterval {
public:
    static RefPtr<RotateTo> create(float duration, float degrees)
    {
        return RefPtr<RotateTo>(new RotateTo(duration, degrees, false));
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // `relative`: `degrees` is added to the angle the target has at the start.
    RotateTo(float d, float degrees, bool relative) : ActionInterval(d), degrees_(degrees), relative_(relative) {}

private:
    float degrees_;
    bool relative_;
    float from_ = 0, to_ = 0;
};

// Turns the target by an angle (positive clockwise).
class RotateBy : public RotateTo {
public:
    static RefPtr<RotateBy> create(float duration, float degrees)
    {
        return RefPtr<RotateBy>(new RotateBy(duration, degrees));
    }

private:
    RotateBy(float d, float degrees) : RotateTo(d, degrees, true) {}
};

// Scales the target to a uniform or per-axis scale.
class ScaleTo : public ActionInterval {
public:
    static RefPtr<ScaleTo> create(float duration, float s) { return RefPtr<ScaleTo>(new ScaleTo(duration, s, s)); }
    static RefPtr<ScaleTo> create(float duration, float sx, float sy)
    {
        return RefPtr<ScaleTo>(new ScaleTo(duration, sx, sy));
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ScaleTo(float d, float sx, float sy) : ActionInterval(d), toX_(sx), toY_(sy) {}
    float fromX_ = 1, fromY_ = 1, toX_, toY_;
};

// Changes the target's opacity to a value from 0 to 255.
class FadeTo : public ActionInterval {
public:
    static RefPtr<FadeTo> create(float duration, uint8_t opacity)
    {
        return RefPtr<FadeTo>(new FadeTo(duration, opacity));
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    FadeTo(float d, uint8_t o) : ActionInterval(d), to_(o) {}
    uint8_t from_ = 255, to_;
};

// Does nothing for a while.
class DelayTime : public ActionInterval {
public:
    static RefPtr<DelayTime> create(float duration) { return RefPtr<DelayTime>(new DelayTime(duration)); }
    void update(float) override {}

private:
    explicit DelayTime(float d) : ActionInterval(d) {}
};

} // namespace engine
