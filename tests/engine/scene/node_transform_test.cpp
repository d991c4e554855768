/*
 * Checks the geometry of nodes without drawing: how position, scale, anchor, rotation and parents
 * combine into bounding boxes and world points, and how the tree orders and releases its children.
 * The y axis points up, and a box is given by its bottom-left corner and size. A sprite takes its
 * size from its texture and has its anchor in the middle until that is changed, so the expected
 * numbers follow from the texture sizes.
 */
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "tests/support/headless_engine.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The tolerance absorbs float rounding, mostly from the sines and cosines of rotated nodes.
void expectRect(const Rect& r, float x, float y, float w, float h)
{
    EXPECT_NEAR(r.origin.x, x, 1e-3f);
    EXPECT_NEAR(r.origin.y, y, 1e-3f);
    EXPECT_NEAR(r.size.width, w, 1e-3f);
    EXPECT_NEAR(r.size.height, h, 1e-3f);
}

} // namespace

TEST(NodeTransform, BoundingBoxFollowsPositionScaleAndAnchor)
{
    test::HeadlessEngine e;
    RefPtr<Sprite> s = Sprite::createWithTexture(test::solidTexture(100, 50, {255, 0, 0, 255}));
    s->setPosition(200, 300);
    // The corner is the position less half the size: (200 - 50, 300 - 25).
    expectRect(s->boundingBox(), 150, 275, 100, 50);
    s->setScale(2, 0.5f);
    // Scaling works around the anchor, so the centre stays at (200, 300): the size is 200 × 25 and
    // the corner (200 - 100, 300 - 12.5).
    expectRect(s->boundingBox(), 100, 287.5f, 200, 25);
    s->setAnchorPoint({0, 0});
    // With the anchor at the bottom left, the corner is the position itself and the scale does not
    // move it.
    expectRect(s->boundingBox(), 200, 300, 200, 25);
}

TEST(NodeTransform, PositiveRotationTurnsClockwise)
{
    test::HeadlessEngine e;
    RefPtr<Node> n = Node::create();
    n->setContentSize({10, 10});
    n->setAnchorPoint({0, 0});
    n->setRotation(90);
    // A point to the right of the origin goes below it when turned clockwise with y up.
    Vec2 p = n->convertToWorldSpace({10, 0});
    EXPECT_NEAR(p.x, 0, 1e-4f);
    EXPECT_NEAR(p.y, -10, 1e-4f);
}

TEST(NodeTransform, RotatedBoxIsTheAxisAlignedHull)
{
    test::HeadlessEngine e;
    RefPtr<Sprite> s = Sprite::createWithTexture(test::solidTexture(100, 50, {0, 0, 255, 255}));
    s->setPosition(0, 0);
    s->setRotation(90);
    // A quarter turn about the centre swaps the sides, so 100 × 50 becomes 50 × 100.
    expectRect(s->boundingBox(), -25, -50, 50, 100);
    s->setRotation(45);
    // At 45° each side of the hull is (100 + 50) · 0.7071 = 106.07, so the box reaches 53.03 from
    // the centre each way.
    float half = (100 + 50) * std::sqrt(0.5f) / 2;
    expectRect(s->boundingBox(), -half, -half, 2 * half, 2 * half);
}

// Flipping mirrors the picture inside the same rectangle, so the box is compared exactly and not
// within a tolerance.
TEST(NodeTransform, FlipsDoNotChangeTheBox)
{
    test::HeadlessEngine e;
    RefPtr<Sprite> s = Sprite::createWithTexture(test::solidTexture(40, 20, {0, 255, 0, 255}));
    s->setPosition(100, 100);
    Rect before = s->boundingBox();
    s->setFlippedX(true);
    s->setFlippedY(true);
    EXPECT_EQ(s->boundingBox(), before);
}

TEST(NodeTransform, ChildPositionIsInParentUnscaledUnitsFromItsBottomLeft)
{
    test::HeadlessEngine e;
    RefPtr<Sprite> parent = Sprite::createWithTexture(test::solidTexture(200, 100, {255, 255, 255, 255}));
    parent->setPosition(400, 500);
    parent->setScale(2);
    RefPtr<Node> child = Node::create();
    child->setPosition(50, 25);
    parent->addChild(child);
    // Parent's bottom-left is at (400 - 200, 500 - 100); the child sits 2 · (50, 25) above it.
    Vec2 w = child->convertToWorldSpace({0, 0});
    EXPECT_NEAR(w.x, 300, 1e-3f);
    EXPECT_NEAR(w.y, 450, 1e-3f);
    Rect box = child->worldBoundingBox();
    EXPECT_NEAR(box.origin.x, 300, 1e-3f);
}

TEST(NodeTransform, HiddenNodesKeepTheirBoxes)
{
    test::HeadlessEngine e;
    RefPtr<Sprite> s = Sprite::createWithTexture(test::solidTexture(30, 30, {1, 2, 3, 255}));
    s->setPosition(50, 60);
    Rect shown = s->boundingBox();
    s->setVisible(false);
    EXPECT_EQ(s->boundingBox(), shown);
}

TEST(NodeTree, ChildrenSortByZThenArrival)
{
    test::HeadlessEngine e;
    RefPtr<Node> root = Node::create();
    RefPtr<Node> a = Node::create(), b = Node::create(), c = Node::create(), d = Node::create();
    // Added out of order on purpose: a and c share z 1, so a comes before c only because it was
    // added first.
    root->addChild(a, 1);
    root->addChild(b, -1);
    root->addChild(c, 1);
    root->addChild(d, 0);
    const auto& order = root->children();
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0], b);
    EXPECT_EQ(order[1], d);
    EXPECT_EQ(order[2], a);
    EXPECT_EQ(order[3], c);
    // A change of z after adding has to count as well: a moves from third place to the front.
    a->setLocalZOrder(-5);
    EXPECT_EQ(root->children()[0], a);
}

TEST(NodeTree, RemovedNodeLivesWhileAHandleHoldsIt)
{
    test::HeadlessEngine e;
    Scene* scene = e.runNewScene();
    RefPtr<Node> n = Node::create();
    scene->addChild(n);
    Node* raw = n.get();
    // Drops the test's handle first, so that the scene is the node's owner when it is removed.
    // From here on the node is reached through the raw pointer alone.
    n = nullptr;
    raw->removeFromParent();
    // Still alive until the end of the frame: the release pool holds it.
    EXPECT_EQ(raw->parent(), nullptr);
    EXPECT_EQ(raw->referenceCount(), 1);
    // The end of the frame empties the pool, so raw must not be used after this step.
    e.step();
}
