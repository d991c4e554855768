#pragma once

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/render/blend_func.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Renderer;

// What a node shows of itself in a scene dump beyond its transform.
struct NodeDescription {
    std::optional<std::string> picture;
    std::optional<bool> enabled;
    std::optional<int> particles;
};

// The scene-graph node. Transform: translate(position) · rotate(rotation) · scale(sx, sy) ·
// translate(−anchor · size); positive rotation turns clockwise. A parent owns its children.
class Node : public Ref {
public:
    static RefPtr<Node> create() { return make<Node>(); }
    Node() = default;
    ~Node() override;

    // The engine class, as a dump shows it.
    virtual const char* typeName() const { return "Node"; }
    // The game's class where there is one; otherwise the engine class.
    virtual std::string className() const { return typeName(); }

    // Transform
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 position() const { return position_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    float rotation() const { return rotation_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy)
    {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float scale() const { return scaleX_; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 anchorPoint() const { return anchor_; }
    void setContentSize(Size s) { size_ = s; }
    Size contentSize() const { return size_; }

    // Appearance
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t opacity() const { return opacity_; }
    // Children multiply their opacity by this node's when on; off by default.
    void setCascadeOpacity(bool on) { cascadeOpacity_ = on; }
    bool cascadesOpacity() const { return cascadeOpacity_; }
    void setTag(int t) { tag_ = t; }
    int tag() const { return tag_; }
    void setLocalZOrder(int z);
    int localZOrder() const { return z_; }
    // Rank among its siblings in order of addition (equal z draws in this order).
    unsigned long arrivalOrder() const { return arrival_; }

    // Hierarchy
    void addChild(const RefPtr<Node>& child) { addChild(child, child ? child->z_ : 0); }
    void addChild(const RefPtr<Node>& child, int z);
    void addChild(const RefPtr<Node>& child, int z, int tag);
    // Detaches the child; with cleanup its actions and timers stop (and its subtree's). The
    // parent's reference is released at the end of the frame.
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    Node* parent() const { return parent_; }
    // Children in drawing order: by z, equal z in order of addition.
    const std::vector<RefPtr<Node>>& children() const { return children_; }
    // How many children are drawn before this node's own picture (those with z < 0). Drawing and
    // the order in which touches are offered both split the children here.
    size_t childrenBelowOwnPicture() const;
    Node* childByTag(int tag) const;

    // Coordinates
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
    Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
    // The content rectangle after position, scale and rotation, in the parent's coordinates.
    Rect boundingBox() const;
    // The same box in world coordinates.
    Rect worldBoundingBox() const;
    // True when this node and all its ancestors are visible.
    bool isVisibleInTree() const;

    // Actions (run by the engine's action runner; an action started now first advances next frame)
    template <typename A>
    A* runAction(const RefPtr<A>& action)
    {
        startAction(action.get());
        return action.get();
    }
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    int numberOfRunningActions() const;

    // Timers (the engine's scheduler, keyed by this node and a name)
    using TimerCallback = std::function<void(float dt)>;
    void schedule(const std::string& key, TimerCallback cb, float interval, unsigned repeat, float delay);
    void schedule(const std::string& key, TimerCallback cb, float interval);
    void scheduleOnce(const std::string& key, TimerCallback cb, float delay);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // Stops actions and timers of this node and its subtree.
    virtual void cleanup();

    // A composited node is drawn by an ancestor into a layer of its own (a slide's incoming
    // scene): visit passes over it, visitComposited draws it.
    void setComposited(bool c) { composited_ = c; }
    bool isComposited() const { return composited_; }
    void visitComposited(Renderer& r, const AffineTransform& parentWorld, uint8_t parentOpacity);

    // Drawing: visit draws the children with z < 0, the node's own picture, then the rest.
    void visit(Renderer& r, const AffineTransform& parentWorld, uint8_t parentOpacity);
    // Draws the node's own picture with its world transform and displayed opacity.
    virtual void draw(Renderer& r, const AffineTransform& world, uint8_t opacity);

    virtual void describe(NodeDescription& out) const;

protected:
    // Anchors the node at its bottom-left corner and gives it the visible size (scenes, layers, menus).
    void coverVisibleSize();
    // Called once a frame from visit, before drawing; for nodes that keep their own state.
    virtual void willDraw() {}

private:
    void startAction(Action* action);
    void insertChild(const RefPtr<Node>& child, int z);

    Vec2 position_;
    float rotation_ = 0;
    float scaleX_ = 1, scaleY_ = 1;
    Vec2 anchor_{0.5f, 0.5f};
    Size size_;
    bool visible_ = true;
    bool composited_ = false;
    uint8_t opacity_ = 255;
    bool cascadeOpacity_ = false;
    int tag_ = -1;
    int z_ = 0;
    unsigned long arrival_ = 0;
    Node* parent_ = nullptr;
    std::vector<RefPtr<Node>> children_;
    unsigned long nextArrival_ = 0;
};

} // namespace engine
