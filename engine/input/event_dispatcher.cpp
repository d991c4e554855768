/*
 * Turns the touches and keys a platform reports into calls on registered listeners, those of the
 * top-most node first. For each event orderedListeners picks from listeners_ those of one kind
 * whose node the order provider names, sorted by place in the provider's list. dispatchTouches
 * brings touches_ up to date, offers the touches to the one-by-one listeners, then passes what
 * they leave to the all-at-once listeners. Keys take a shorter path that keeps no state between
 * events.
 */
#include "engine/input/event_dispatcher.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

void EventDispatcher::addListener(const RefPtr<EventListener>& listener, Node* node)
{
    if (!listener || !node) return;
    // Removing first keeps a listener in the list at most once: adding it again moves it to the
    // new node and to the end of the list.
    removeListener(listener.get());
    listener->node_ = node;
    listeners_.push_back(listener);
}

void EventDispatcher::removeListener(EventListener* listener)
{
    std::erase_if(listeners_, [&](const RefPtr<EventListener>& l) { return l.get() == listener; });
}

void EventDispatcher::removeListenersFor(Node* node)
{
    std::erase_if(listeners_, [&](const RefPtr<EventListener>& l) { return l->node_ == node; });
}

std::vector<EventListener*> EventDispatcher::listenersFor(const Node* node) const
{
    std::vector<EventListener*> out;
    for (auto& l : listeners_)
        if (l->node_ == node) out.push_back(l.get());
    return out;
}

std::vector<RefPtr<EventListener>> EventDispatcher::orderedListeners(EventListener::Kind kind)
{
    std::vector<RefPtr<EventListener>> out;
    if (!order_) return out;
    std::vector<Node*> nodes;
    order_(nodes);
    std::unordered_map<const Node*, size_t> rank;
    for (size_t i = 0; i < nodes.size(); ++i) rank.emplace(nodes[i], i);
    // A node the provider leaves out has no rank, so its listeners are skipped. The filter also
    // keeps the sort's rank[] lookups from inserting a missing node with rank 0, the top place.
    for (auto& l : listeners_)
        if (l->kind() == kind && rank.count(l->node_)) out.push_back(l);
    // Stable: listeners of one node keep the order they were added in.
    std::stable_sort(out.begin(), out.end(), [&](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
        return rank[a->node_] < rank[b->node_];
    });
    return out;
}

void EventDispatcher::dispatchTouches(TouchPhase phase, const std::vector<TouchPoint>& points)
{
    // The touch objects are kept up to date even while blocked, so that a touch that began
    // during a transition does not look new afterwards.
    std::vector<RefPtr<Touch>> touches;
    for (auto& p : points) {
        auto it = touches_.find(p.id);
        if (phase == TouchPhase::Began) {
            RefPtr<Touch> t = make<Touch>(p.id, p.location);
            touches_[p.id] = t;
            touches.push_back(t);
        } else if (it != touches_.end()) {
            it->second->moveTo(p.location);
            touches.push_back(it->second);
        }
    }
    // Finished touches leave the map before any callback runs, so activeTouches() no longer counts
    // them there; the references in touches keep the objects alive until the dispatch is over.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
        for (auto& p : points) touches_.erase(p.id);
    if (blocked_ || touches.empty()) return;

    // One-by-one listeners first: they may claim and swallow touches.
    std::vector<Touch*> remaining;
    for (auto& t : touches) remaining.push_back(t.get());
    // The returned vector holds its own references, so a callback may add or remove listeners
    // without disturbing this loop.
    for (auto& base : orderedListeners(EventListener::Kind::TouchOneByOne)) {
        auto* l = static_cast<TouchOneByOneListener*>(base.get());
        for (auto it = remaining.begin(); it != remaining.end();) {
            Touch* t = *it;
            bool claimedHere = false;
            if (phase == TouchPhase::Began) {
                Event e;
                if (l->isEnabled() && l->onTouchBegan && l->onTouchBegan(t, &e)) {
                    l->claimed_.insert(t->id());
                    claimedHere = true;
                }
            } else if (l->claimed_.count(t->id())) {
                claimedHere = true;
                Event e;
                auto& cb = phase == TouchPhase::Moved   ? l->onTouchMoved
                           : phase == TouchPhase::Ended ? l->onTouchEnded
                                                        : l->onTouchCancelled;
                // The claim is dropped even when the listener is disabled, or a later touch with
                // the same id would seem to be claimed already.
                if (phase != TouchPhase::Moved) l->claimed_.erase(t->id());
                if (l->isEnabled() && cb) cb(t, &e);
            }
            // With touches 1 and 2 beginning and a swallowing listener claiming 1, remaining
            // becomes {2}, and the listeners after it are asked about 2 alone.
            if (claimedHere && l->swallowTouches) it = remaining.erase(it);
            else ++it;
        }
        if (remaining.empty()) return;
    }

    for (auto& base : orderedListeners(EventListener::Kind::TouchAllAtOnce)) {
        auto* l = static_cast<TouchAllAtOnceListener*>(base.get());
        if (!l->isEnabled()) continue;
        auto& cb = phase == TouchPhase::Began   ? l->onTouchesBegan
                   : phase == TouchPhase::Moved ? l->onTouchesMoved
                   : phase == TouchPhase::Ended ? l->onTouchesEnded
                                                : l->onTouchesCancelled;
        Event e;
        if (cb) cb(remaining, &e);
        if (e.isStopped()) break;
    }
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed)
{
    // Keys that arrive while blocked are dropped, not kept for later.
    if (blocked_) return;
    for (auto& base : orderedListeners(EventListener::Kind::Key)) {
        auto* l = static_cast<KeyListener*>(base.get());
        if (!l->isEnabled()) continue;
        Event e;
        auto& cb = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (cb) cb(key, &e);
        if (e.isStopped()) break;
    }
}

} // namespace engine
