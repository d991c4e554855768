/*
 * Checks node timers against simulated time, which moves only when a test asks for frames, so
 * firing counts are exact. A stepped frame lasts a sixtieth of a second, so 30 frames make half a
 * second. Each test counts callback calls and compares them with what the elapsed time allows.
 */
#include "engine/actions/interval_actions.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/layer.h"
#include "tests/support/node_in_scene.h"

#include <gtest/gtest.h>

using namespace engine;

using TimersTest = test::NodeInScene;

TEST_F(TimersTest, RepeatingTimerFiresOncePerInterval)
{
    int fired = 0;
    node->schedule(
        "poll", [&](float) { ++fired; }, 0.5f);
    e.step(29);
    EXPECT_EQ(fired, 0);
    e.step(1);
    EXPECT_EQ(fired, 1);
    // Ten more seconds at two firings a second give 20, plus the one above.
    e.step(60 * 10);
    EXPECT_EQ(fired, 21);
}

TEST_F(TimersTest, TimerWithFirstDelayAndRepeatCount)
{
    int fired = 0;
    node->schedule(
        "t", [&](float) { ++fired; }, 0.25f, 2, 1.0f); // first at 1.0 s, then two more
    e.step(59);
    EXPECT_EQ(fired, 0);
    e.step(1);
    EXPECT_EQ(fired, 1);
    // The repeats fall at 1.25 s and 1.5 s; without the limit of 2, this second would bring four.
    e.step(60);
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(node->isScheduled("t"));
}

TEST_F(TimersTest, OneShotFiresOnceAfterItsDelay)
{
    int fired = 0;
    node->scheduleOnce(
        "once", [&](float) { ++fired; }, 2.1f);
    e.wait(2.0);
    EXPECT_EQ(fired, 0);
    e.wait(0.2);
    EXPECT_EQ(fired, 1);
    e.wait(5);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimersTest, UnscheduledTimerNeverFires)
{
    int fired = 0;
    node->schedule(
        "poll", [&](float) { ++fired; }, 0.5f);
    e.step(10);
    node->unschedule("poll");
    e.step(120);
    EXPECT_EQ(fired, 0);
}

TEST_F(TimersTest, ALongFrameFiresOncePerElapsedInterval)
{
    int fired = 0;
    node->schedule(
        "poll", [&](float) { ++fired; }, 0.1f);
    e.step();
    // A single frame of 1.0 s spans ten intervals of 0.1 s.
    e.runner().frame(1.0f);
    EXPECT_EQ(fired, 10);
}

TEST_F(TimersTest, PausedRunnerFreezesTimersAndActionsWhileEventsStillArrive)
{
    int fired = 0, touches = 0;
    node->schedule(
        "poll", [&](float) { ++fired; }, 0.5f);
    node->setPosition(0, 0);
    node->runAction(MoveTo::create(1.0f, {60, 0}));
    RefPtr<Layer> layer = make<Layer>();
    scene->addChild(layer);
    TouchAllAtOnceListener* l = layer->listenForTouches();
    l->onTouchesBegan = [&](const std::vector<Touch*>&, Event*) { ++touches; };
    e.step(15);
    e.runner().pause();
    // Unpaused, these two seconds would finish the move and fire the poll four times.
    e.step(120);
    EXPECT_EQ(fired, 0);
    EXPECT_NEAR(node->position().x, 15, 0.01f);
    e.host().tap({10, 10});
    EXPECT_EQ(touches, 1);
    e.runner().resume();
    // Together with the 15 frames before the pause this makes 0.5 s: the first firing is due and
    // the move is halfway.
    e.step(15);
    EXPECT_EQ(fired, 1);
    EXPECT_NEAR(node->position().x, 30, 0.01f);
}

TEST_F(TimersTest, TimersOfACleanedUpNodeStop)
{
    int fired = 0;
    node->schedule(
        "poll", [&](float) { ++fired; }, 0.1f);
    node->removeFromParent(true);
    e.step(60);
    EXPECT_EQ(fired, 0);
}
