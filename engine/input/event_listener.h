#pragma once

#include "engine/base/ref.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"

#include <functional>
#include <set>
#include <vector>

namespace engine {

class Node;

// A listener registered for a node; a switched-off listener gets nothing.
class EventListener : public Ref {
public:
    enum class Kind { TouchAllAtOnce, TouchOneByOne, Key };
    explicit EventListener(Kind k) : kind_(k) {}
    Kind kind() const { return kind_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    Node* node() const { return node_; }

private:
    friend class EventDispatcher;
    Kind kind_;
    bool enabled_ = true;
    Node* node_ = nullptr;
};

// Gets every touch that no one-by-one listener has swallowed, all at once.
class TouchAllAtOnceListener : public EventListener {
public:
    using Callback = std::function<void(const std::vector<Touch*>&, Event*)>;
    TouchAllAtOnceListener() : EventListener(Kind::TouchAllAtOnce) {}
    static RefPtr<TouchAllAtOnceListener> create() { return make<TouchAllAtOnceListener>(); }
    Callback onTouchesBegan, onTouchesMoved, onTouchesEnded, onTouchesCancelled;
};

// Is asked about each touch as it begins; a listener that answers true claims the touch and gets
// its moves and its end. With swallowing on, a claimed touch reaches no other listener.
class TouchOneByOneListener : public EventListener {
public:
    TouchOneByOneListener() : EventListener(Kind::TouchOneByOne) {}
    static RefPtr<TouchOneByOneListener> create() { return make<TouchOneByOneListener>(); }
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved, onTouchEnded, onTouchCancelled;
    bool swallowTouches = false;

private:
    friend class EventDispatcher;
    std::set<int> claimed_;
};

class KeyListener : public EventListener {
public:
    KeyListener() : EventListener(Kind::Key) {}
    static RefPtr<KeyListener> create() { return make<KeyListener>(); }
    std::function<void(KeyCode, Event*)> onKeyPressed, onKeyReleased;
};

} // namespace engine
