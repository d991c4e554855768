/*
 * Runs actions on a scene node, steps the engine by whole frames and compares the node with values
 * worked out by hand. The numbers rest on 60 frames to a second, so step(15) is a quarter of a
 * second. An action does nothing inside runAction: it advances with the frames that follow, and
 * numberOfRunningActions falls to 0 once it has ended. The fixture supplies the engine, the scene
 * and the node.
 */
#include "engine/actions/animate.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/scene/sprite.h"
#include "engine/actions/action_runner.h"
#include "tests/support/node_in_scene.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

using ActionsTest = test::NodeInScene;

TEST_F(ActionsTest, MoveToReachesItsTargetAfterItsDuration)
{
    node->setPosition(0, 0);
    node->runAction(MoveTo::create(0.5f, {30, 60}));
    e.step(15);
    EXPECT_NEAR(node->position().x, 15, 0.01f);
    EXPECT_NEAR(node->position().y, 30, 0.01f);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    e.step(15);
    EXPECT_EQ(node->position(), Vec2(30, 60));
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionsTest, JumpReachesItsHeightOncePerHopAndLandsOnTarget)
{
    // Two hops in one second take 30 frames each, so their tops fall on frames 15 and 45 and
    // sampling once per frame meets the full height of 15.
    node->setPosition(10, 100);
    node->runAction(JumpTo::create(1.0f, {10, 100}, 15, 2));
    float highest = 0;
    int peaks = 0;
    float previous = 100, rising = true;
    for (int i = 0; i < 60; ++i) {
        e.step();
        float y = node->position().y;
        highest = std::max(highest, y - 100);
        // A peak counts on the first falling frame after a rise. Equal heights keep the former
        // direction, so a flat top counts once.
        if (rising && y < previous) ++peaks;
        rising = y > previous || (y == previous && rising);
        previous = y;
    }
    EXPECT_NEAR(highest, 15, 0.1f);
    EXPECT_EQ(peaks, 2);
    EXPECT_EQ(node->position(), Vec2(10, 100));
}

TEST_F(ActionsTest, RotateToFromMinus360ToZeroIsOneFullClockwiseTurn)
{
    // The angle runs through the plain numbers, -360 to -180 to 0. Taking the shortest way would
    // not turn the node at all, as both ends look the same.
    node->setRotation(-360);
    node->runAction(RotateTo::create(1.0f, 0));
    e.step(30);
    EXPECT_NEAR(node->rotation(), -180, 0.01f);
    e.step(30);
    EXPECT_FLOAT_EQ(node->rotation(), 0);
}

TEST_F(ActionsTest, DurationZeroMoveTakesEffectNextFrameNotInsideTheHandler)
{
    node->setPosition(0, 0);
    node->runAction(MoveTo::create(0, {40, 40}));
    EXPECT_EQ(node->position(), Vec2(0, 0)) << "not inside the call that starts it";
    e.step();
    EXPECT_EQ(node->position(), Vec2(40, 40));
}

TEST_F(ActionsTest, ActionStartedDuringAFrameFirstAdvancesInTheNext)
{
    node->setPosition(0, 0);
    // Started from a timer, i.e. during frame 1's timer phase.
    node->scheduleOnce(
        "start",
        [this](float) {
            node->runAction(MoveTo::create(1.0f, {60, 0}));
        },
        0);
    // The timer fires in this frame, yet the move gains no time from it. The next frame is its
    // first: 60 units over 60 frames give x = 1.
    e.step();
    EXPECT_EQ(node->position().x, 0);
    e.step();
    EXPECT_NEAR(node->position().x, 1, 0.01f);
}

TEST_F(ActionsTest, SequenceCallsBackAtTheEndOfEachPart)
{
    std::vector<std::pair<int, Vec2>> calls;
    // id is copied because the callback runs long after mark has returned.
    auto mark = [&](int id) { return CallFunc::create([&, id] { calls.push_back({id, node->position()}); }); };
    node->setPosition(0, 0);
    node->runAction(Sequence::create(
        {MoveTo::create(0.25f, {10, 0}), mark(1), DelayTime::create(0.25f), MoveTo::create(0.25f, {10, 20}), mark(2)}));
    // The first move lasts 15 frames and its callback runs in that same 15th frame. Delay and
    // second move take 30 more, so mark(2) runs in frame 45.
    e.step(14);
    EXPECT_TRUE(calls.empty());
    e.step(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].second, Vec2(10, 0));
    e.step(30);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].second, Vec2(10, 20));
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionsTest, RunTogetherLastsAsLongAsItsLongestPart)
{
    node->setPosition(0, 0);
    node->runAction(
        Spawn::create({MoveTo::create(0.5f, {20, 0}), ScaleTo::create(1.0f, 2.0f), FadeTo::create(0.25f, 0)}));
    // At half a second the move is just done, the fade has held 0 since frame 15 and the scale is
    // halfway from 1 to 2. The group counts as one action.
    e.step(30);
    EXPECT_EQ(node->position(), Vec2(20, 0));
    EXPECT_EQ(node->opacity(), 0);
    EXPECT_NEAR(node->scale(), 1.5f, 0.01f);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    e.step(30);
    EXPECT_FLOAT_EQ(node->scale(), 2.0f);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionsTest, RepeatForeverKeepsGoingWithoutDrift)
{
    node->setRotation(-20);
    node->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(1.0f), RotateTo::create(1.0f, 0), RotateTo::create(1.0f, -20)})));
    // A round is 180 frames. Frame 90 is 1.5 s in: one second of waiting, then half the turn from
    // -20 to 0. The next 1800 frames are whole rounds, so the angle must match again.
    e.step(90);
    EXPECT_NEAR(node->rotation(), -10, 0.05f);
    e.step(60 * 30);
    EXPECT_NEAR(node->rotation(), -10, 0.05f) << "30 rounds later, at the same point of the round";
    EXPECT_EQ(node->numberOfRunningActions(), 1);
}

TEST_F(ActionsTest, HideShowAndRemoveSelf)
{
    node->runAction(Sequence::create({Hide::create(), DelayTime::create(0.1f), Show::create()}));
    e.step();
    EXPECT_FALSE(node->isVisible());
    // The delay of 0.1 s is 6 frames.
    e.step(6);
    EXPECT_TRUE(node->isVisible());
    node->runAction(RemoveSelf::create());
    e.step();
    EXPECT_EQ(node->parent(), nullptr);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionsTest, ScaleToPerAxis)
{
    node->runAction(ScaleTo::create(0.5f, 2.0f, 0.5f));
    e.step(30);
    EXPECT_FLOAT_EQ(node->scaleX(), 2.0f);
    EXPECT_FLOAT_EQ(node->scaleY(), 0.5f);
}

TEST_F(ActionsTest, StopAllActionsStopsThemWhereTheyAre)
{
    node->setPosition(0, 0);
    node->runAction(MoveTo::create(1.0f, {60, 0}));
    e.step(30);
    node->stopAllActions();
    e.step(30);
    EXPECT_NEAR(node->position().x, 30, 0.01f);
}

TEST_F(ActionsTest, FrameAnimationShowsEachFrameInTurnKeepingTheRectangle)
{
    RefPtr<Sprite> s = Sprite::createWithTexture(test::solidTexture(10, 10, {255, 0, 0, 255}, "first"));
    scene->addChild(s);
    Animation a;
    a.delayPerFrame = 0.5f;
    a.frames = {test::solidTexture(20, 20, {0, 255, 0, 255}, "second"),
                test::solidTexture(20, 20, {0, 0, 255, 255}, "third")};
    s->runAction(Animate::create(a));
    e.step();
    EXPECT_EQ(s->pictureName(), "second");
    e.step(30);
    EXPECT_EQ(s->pictureName(), "third");
    // The new pictures are 20 by 20, but the sprite keeps the size of its first texture.
    EXPECT_EQ(s->contentSize(), Size(10, 10));
}

TEST_F(ActionsTest, ActionsOfADestroyedNodeAreDropped)
{
    RefPtr<Node> n = Node::create();
    n->runAction(MoveTo::create(1.0f, {1, 1}));
    EXPECT_EQ(e.runtime().actionRunner().size(), 1u);
    // Releasing the node must empty the runner at once, before a frame runs; the step afterwards
    // would otherwise advance an action whose node is gone.
    n = nullptr;
    EXPECT_EQ(e.runtime().actionRunner().size(), 0u);
    e.step();
}
