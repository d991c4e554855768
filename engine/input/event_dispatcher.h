#pragma once

#include "engine/base/engine.h"
#include "engine/base/ref.h"
#include "engine/input/event_listener.h"

#include <functional>
#include <map>
#include <vector>

namespace engine {

class Node;

// Delivers touches and keys to listeners in scene-graph priority: the listener whose node is
// drawn on top is asked first. Nodes are ordered by a provider that walks the running scene.
class EventDispatcher : public NodeObserver {
public:
    // Fills `nodes` with the running scene's nodes from the top-most drawn to the bottom-most.
    using OrderProvider = std::function<void(std::vector<Node*>& nodes)>;

    void setOrderProvider(OrderProvider p) { order_ = std::move(p); }

    // Registers the listener for the node; it hears events while the node is in the running scene.
    void addListener(const RefPtr<EventListener>& listener, Node* node);
    void removeListener(EventListener* listener);
    void removeListenersFor(Node* node);
    std::vector<EventListener*> listenersFor(const Node* node) const;

    // While blocked (a transition runs) no event is delivered.
    void setBlocked(bool b) { blocked_ = b; }
    bool isBlocked() const { return blocked_; }

    void dispatchTouches(TouchPhase phase, const std::vector<TouchPoint>& points);
    void dispatchKey(KeyCode key, bool pressed);

    // Touches that are down now.
    size_t activeTouches() const { return touches_.size(); }

    void nodeDestroyed(Node* node) override { removeListenersFor(node); }

private:
    std::vector<RefPtr<EventListener>> orderedListeners(EventListener::Kind kind);

    OrderProvider order_;
    std::vector<RefPtr<EventListener>> listeners_;
    std::map<int, RefPtr<Touch>> touches_;
    bool blocked_ = false;
};

} // namespace engine
