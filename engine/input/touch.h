#pragma once

#include "engine/base/math.h"
#include "engine/base/ref.h"

namespace engine {

// One finger on the screen, in engine coordinates (pixels, origin bottom-left).
class Touch : public Ref {
public:
    Touch(int id, Vec2 p) : id_(id), location_(p), previous_(p), start_(p) {}
    int id() const { return id_; }
    Vec2 location() const { return location_; }
    Vec2 previousLocation() const { return previous_; }
    Vec2 startLocation() const { return start_; }
    void moveTo(Vec2 p)
    {
        previous_ = location_;
        location_ = p;
    }

private:
    int id_;
    Vec2 location_, previous_, start_;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// A touch as a platform reports it.
struct TouchPoint {
    int id;
    Vec2 location;
};

// Handed to every listener callback; a callback may stop it reaching the listeners after it.
class Event {
public:
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    bool stopped_ = false;
};

} // namespace engine
