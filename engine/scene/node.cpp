/*
 * Keeps the node tree, works out transforms, draws a subtree and forwards actions and timers to
 * the engine. Everything that walks children_ relies on its order, by z and then by arrival, which
 * insertChild and setLocalZOrder maintain. Parents hold references to their children, while
 * parent_ is a plain back pointer that has to be cleared whenever the link ends. Calls into the
 * engine are made only while one exists, so nodes also work without it.
 */
#include "engine/scene/node.h"

#include "engine/base/engine.h"
#include "engine/base/release_pool.h"
#include "engine/scene/action_driver.h"
#include "engine/timing/scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Siblings are ordered by z, equal z by arrival.
bool drawsBefore(const RefPtr<Node>& a, const RefPtr<Node>& b)
{
    return a->localZOrder() != b->localZOrder() ? a->localZOrder() < b->localZOrder()
                                                : a->arrivalOrder() < b->arrivalOrder();
}
} // namespace

Node::~Node()
{
    // A child may outlive this node through another reference, and its plain parent_ pointer would
    // then dangle.
    for (auto& c : children_) c->parent_ = nullptr;
    if (Engine::exists()) {
        Engine& e = Engine::get();
        e.actions().stopAll(this);
        e.scheduler().unscheduleAll(this);
        e.notifyNodeDestroyed(this);
    }
}

void Node::setLocalZOrder(int z)
{
    if (z == z_) return;
    z_ = z;
    if (!parent_) return;
    auto& sib = parent_->children_;
    // The arrival number stays the same, so a child sent from z 0 to 1 and back returns to its old
    // place among its equals.
    std::stable_sort(sib.begin(), sib.end(), drawsBefore);
}

void Node::insertChild(const RefPtr<Node>& child, int z)
{
    child->z_ = z;
    // Must be set before the search below, which compares z and arrival. The counter only grows,
    // so a newly added child goes after those of equal z: with z values 0, 0, 5, a new 0 lands at
    // index 2.
    child->arrival_ = nextArrival_++;
    child->parent_ = this;
    // Children stay sorted by z, then by arrival.
    auto at = std::upper_bound(children_.begin(), children_.end(), child, drawsBefore);
    children_.insert(at, child);
}

void Node::addChild(const RefPtr<Node>& child, int z)
{
    if (!child || child.get() == this) return;
    // Moving to another parent skips cleanup, so the child's actions and timers carry on.
    if (child->parent_) child->removeFromParent(false);
    insertChild(child, z);
}

void Node::addChild(const RefPtr<Node>& child, int z, int tag)
{
    if (!child) return;
    child->tag_ = tag;
    addChild(child, z);
}

void Node::removeChild(Node* child, bool cleanupChild)
{
    auto it = std::find_if(children_.begin(), children_.end(), [&](const RefPtr<Node>& c) { return c.get() == child; });
    if (it == children_.end()) return;
    // Holds a reference across the erase, which may drop the last other one; the child is still
    // used afterwards.
    RefPtr<Node> keep = *it;
    if (cleanupChild) keep->cleanup();
    keep->parent_ = nullptr;
    children_.erase(it);
    // The child may be running one of its own handlers right now: let it live to the frame's end.
    if (Engine::exists()) Engine::get().releasePool().add(keep.get());
}

void Node::removeFromParent(bool cleanupSelf)
{
    if (parent_) parent_->removeChild(this, cleanupSelf);
}

// Takes children from the back, so no erase has to shift the remaining ones.
void Node::removeAllChildren(bool cleanupChildren)
{
    while (!children_.empty()) removeChild(children_.back().get(), cleanupChildren);
}

// Searches direct children only and returns the first match in drawing order. Untagged nodes carry
// -1, so asking for -1 finds one of those.
Node* Node::childByTag(int tag) const
{
    for (auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

void Node::coverVisibleSize()
{
    setAnchorPoint({0, 0});
    if (Engine::exists()) setContentSize(Engine::get().visibleSize());
}

AffineTransform Node::nodeToParentTransform() const
{
    // translate(position) · rotate · scale · translate(−anchor · size), composed by hand.
    float r = degreesToRadians(rotation_);
    float cs = std::cos(r), sn = std::sin(r);
    float ax = anchor_.x * size_.width, ay = anchor_.y * size_.height;
    AffineTransform t;
    t.a = cs * scaleX_;
    t.b = -sn * scaleX_;
    t.c = sn * scaleY_;
    t.d = cs * scaleY_;
    // Makes the anchor point land on position_. With position (200, 100), size 100 × 50, a centred
    // anchor, scale 2 and no rotation, the corner goes to (200 - 2 · 50, 100 - 2 · 25) = (100,
    // 50).
    t.tx = position_.x - (t.a * ax + t.c * ay);
    t.ty = position_.y - (t.b * ax + t.d * ay);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const
{
    AffineTransform t = nodeToParentTransform();
    // Each ancestor is applied on the left, nearest first, up to the root. Nothing is cached, so
    // the cost grows with depth.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Rect Node::boundingBox() const { return nodeToParentTransform().applyToRect({0, 0, size_.width, size_.height}); }

Rect Node::worldBoundingBox() const { return nodeToWorldTransform().applyToRect({0, 0, size_.width, size_.height}); }

bool Node::isVisibleInTree() const
{
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

void Node::startAction(Action* action)
{
    if (action && Engine::exists()) Engine::get().actions().run(this, action);
}

void Node::stopAction(Action* action)
{
    if (Engine::exists()) Engine::get().actions().stop(this, action);
}

void Node::stopActionByTag(int tag)
{
    if (Engine::exists()) Engine::get().actions().stopByTag(this, tag);
}

void Node::stopAllActions()
{
    if (Engine::exists()) Engine::get().actions().stopAll(this);
}

int Node::numberOfRunningActions() const { return Engine::exists() ? Engine::get().actions().running(this) : 0; }

void Node::schedule(const std::string& key, TimerCallback cb, float interval, unsigned repeat, float delay)
{
    if (Engine::exists()) Engine::get().scheduler().schedule(this, key, std::move(cb), interval, repeat, delay);
}

void Node::schedule(const std::string& key, TimerCallback cb, float interval)
{
    schedule(key, std::move(cb), interval, Scheduler::kRepeatForever, 0.0f);
}

void Node::scheduleOnce(const std::string& key, TimerCallback cb, float delay)
{
    if (Engine::exists()) Engine::get().scheduler().scheduleOnce(this, key, std::move(cb), delay);
}

void Node::unschedule(const std::string& key)
{
    if (Engine::exists()) Engine::get().scheduler().unschedule(this, key);
}

void Node::unscheduleAllCallbacks()
{
    if (Engine::exists()) Engine::get().scheduler().unscheduleAll(this);
}

bool Node::isScheduled(const std::string& key) const
{
    return Engine::exists() && Engine::get().scheduler().isScheduled(this, key);
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAllCallbacks();
    for (auto& c : children_) c->cleanup();
}

void Node::visitComposited(Renderer& r, const AffineTransform& parentWorld, uint8_t parentOpacity)
{
    // visit returns early for a composited node, so the flag is lifted for this one pass. It is
    // set again whatever it was before, so call this only on nodes already marked composited.
    composited_ = false;
    visit(r, parentWorld, parentOpacity);
    composited_ = true;
}

void Node::visit(Renderer& r, const AffineTransform& parentWorld, uint8_t parentOpacity)
{
    if (!visible_ || composited_) return;
    // Runs before the transform, opacity and child split are read, so changes made there show in
    // the same frame.
    willDraw();
    AffineTransform world = parentWorld * nodeToParentTransform();
    // Adding 127 rounds to nearest: 200 and 200 give 40127 / 255 = 157, where plain division would
    // give 156.
    uint8_t shown = uint8_t((unsigned(opacity_) * parentOpacity + 127) / 255);
    // Without cascading, children start again from 255, so opacity inherited from further up stops
    // here too.
    uint8_t forChildren = cascadeOpacity_ ? shown : 255;
    size_t below = childrenBelowOwnPicture(), i = 0;
    for (; i < below; ++i) children_[i]->visit(r, world, forChildren);
    draw(r, world, shown);
    for (; i < children_.size(); ++i) children_[i]->visit(r, world, forChildren);
}

size_t Node::childrenBelowOwnPicture() const
{
    // Counting can stop at the first z of 0 or more because the children are sorted: -2, -1, 0, 3
    // gives 2.
    size_t n = 0;
    while (n < children_.size() && children_[n]->z_ < 0) ++n;
    return n;
}

void Node::draw(Renderer&, const AffineTransform&, uint8_t) {}

void Node::describe(NodeDescription&) const {}

} // namespace engine
