/*
 * Steps a headless engine frame by frame and checks how the scene runner swaps scenes: at once,
 * through a slide or fade, or after pictures have loaded. A replacement asked for between frames
 * is carried out by the scene switch of the next step, so the tests compare runningScene() before
 * and after stepping. Outcomes are read from screenshots, from the recorded "scene" events and
 * from the dumped scene tree. Further tests cover the runner's clock, its end, the stats overlay
 * and the dump's world boxes. Frames last 1/60 s, which is what the frame counts are worked out
 * from.
 */
#include "engine/render/texture_cache.h"
#include "engine/runner/scene_dump.h"
#include "engine/runner/transition.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "tests/support/headless_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

using namespace engine;
using test::colorNear;
using test::pixelAt;

namespace {

// Counts how many of its kind are alive, to see when a scene's nodes die.
struct Tracked : Node {
    // Shared by the whole process, so a test that counts must set it to 0 before it makes its own
    // nodes.
    static inline int alive = 0;
    Tracked() { ++alive; }
    ~Tracked() override { --alive; }
};

RefPtr<Scene> colouredScene(Color4B c, Size size)
{
    RefPtr<Scene> s = Scene::create();
    RefPtr<Sprite> fill = Sprite::createWithTexture(test::solidTexture(4, 4, c));
    // A sprite's position is its centre, so half the size puts the fill over the whole scene: for
    // 100 × 100 the 4 × 4 texture is scaled by 25 and placed at (50, 50).
    fill->setScale(size.width / 4, size.height / 4);
    fill->setPosition(size.width / 2, size.height / 2);
    s->addChild(fill);
    return s;
}

// A folder of `count` 600 × 600 pictures named prefix0.png, prefix1.png, ...; their names.
std::vector<std::string> writePictures(const std::string& dir, const std::string& prefix, int count)
{
    std::filesystem::create_directories(dir);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.push_back(prefix + std::to_string(i) + ".png");
        test::paintedImage(600, 600, [&](int x, int y) {
            return Color4B{uint8_t(x * 7 + i), uint8_t(y * 3), uint8_t(x ^ y), 255};
        }).save(dir + "/" + names.back());
    }
    return names;
}

} // namespace

TEST(SceneRunner, ReplaceAtOnceTakesEffectAtTheSceneSwitchNotInsideTheCall)
{
    test::HeadlessEngine e(100, 100);
    RefPtr<Scene> first = colouredScene({255, 0, 0, 255}, {100, 100});
    e.runner().runWithScene(first);
    e.step();
    RefPtr<Scene> second = colouredScene({0, 0, 255, 255}, {100, 100});
    e.runner().replaceScene(second);
    // The call only leaves a request; the old scene is still the running one until the step below.
    EXPECT_EQ(e.runner().runningScene(), first.get());
    e.step();
    EXPECT_EQ(e.runner().runningScene(), second.get());
    EXPECT_TRUE(colorNear(pixelAt(e.screenshot(), 50, 50), {0, 0, 255, 255}, 2));
    auto scenes = e.events("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0]["op"], "run");
    EXPECT_EQ(scenes[1]["op"], "replace");
    EXPECT_EQ(scenes[1]["transition"], "none");
}

TEST(SceneRunner, MoveInDrawsBothKeepsTheOldRunningAndDestroysItAtTheEnd)
{
    test::HeadlessEngine e(100, 100);
    Tracked::alive = 0;
    {
        // The block drops this test's own reference to the old scene, so that the runner's hold
        // decides when it dies; a reference kept here would leave alive at 1 at the end.
        RefPtr<Scene> old = colouredScene({255, 0, 0, 255}, {100, 100});
        old->addChild(make<Tracked>());
        e.runner().runWithScene(old);
    }
    int oldTicks = 0;
    // Ticks are the sign that the old scene is still being updated while it is covered.
    e.runner().runningScene()->schedule(
        "tick", [&](float) { ++oldTicks; }, 0);
    e.step();

    RefPtr<Scene> next = colouredScene({0, 0, 255, 255}, {100, 100});
    e.runner().replaceScene(TransitionMoveIn::create(0.5f, next, TransitionMoveIn::Edge::Left));
    // The slide starts at the scene switch of the next frame; 14 frames later it is under halfway.
    e.step(15);
    Image mid = e.screenshot();
    // 14/60 s of 0.5 s is about 47 % of the way: the new scene coming from the left has passed x =
    // 20 but not reached x = 80, where the old one still shows in its place.
    EXPECT_TRUE(colorNear(pixelAt(mid, 20, 50), {0, 0, 255, 255}, 2));
    EXPECT_TRUE(colorNear(pixelAt(mid, 80, 50), {255, 0, 0, 255}, 2));
    EXPECT_EQ(Tracked::alive, 1);
    int ticksBefore = oldTicks;
    Json d = dumpScene(e.runner());
    EXPECT_EQ(d["transition"]["from"], "left");
    EXPECT_NEAR(d["transition"]["elapsed"].get<double>(), 14.0 / 60, 1e-5);

    // 31 frames in all: the first starts the slide and the other 30 make up its 0.5 s, so the last
    // of them ends it.
    e.step(16);
    EXPECT_GT(oldTicks, ticksBefore) << "the old scene kept running during the slide";
    EXPECT_EQ(e.runner().runningScene(), next.get());
    EXPECT_EQ(e.runner().transition(), nullptr);
    EXPECT_EQ(Tracked::alive, 0) << "the old scene and its nodes died at the end";
    EXPECT_EQ(next->position(), Vec2(0, 0));
    EXPECT_TRUE(colorNear(pixelAt(e.screenshot(), 20, 50), {0, 0, 255, 255}, 2));
    int ticksAfter = oldTicks;
    e.step(5);
    EXPECT_EQ(oldTicks, ticksAfter);
    auto scenes = e.events("scene");
    EXPECT_EQ(scenes.back()["transition"], "moveInLeft");
    EXPECT_FLOAT_EQ(scenes.back()["duration"].get<float>(), 0.5f);
}

TEST(SceneRunner, MoveInFromTheRightStartsOffTheRightEdge)
{
    test::HeadlessEngine e(100, 100);
    e.runner().runWithScene(colouredScene({255, 0, 0, 255}, {100, 100}));
    e.step();
    RefPtr<Scene> next = colouredScene({0, 255, 0, 255}, {100, 100});
    e.runner().replaceScene(TransitionMoveIn::create(0.3f, next, TransitionMoveIn::Edge::Right));
    // The first frame starts the slide and 8 of its 18 frames follow, about 44 % of the way: x =
    // 80 is covered from the right, x = 20 is not.
    e.step(9);
    Image mid = e.screenshot();
    EXPECT_TRUE(colorNear(pixelAt(mid, 20, 50), {255, 0, 0, 255}, 2));
    EXPECT_TRUE(colorNear(pixelAt(mid, 80, 50), {0, 255, 0, 255}, 2));
}

// Where the runner waits for pictures, a replacement once loaded is built when all of them are
// uploaded, the running scene going on until then; a replacement asked for meanwhile takes its place.
TEST(SceneRunner, AReplacementOnceLoadedWaitsOverFramesForItsPictures)
{
    std::string dir = ::testing::TempDir() + "/once_loaded";
    std::vector<std::string> names = writePictures(dir, "p", 4), others = writePictures(dir, "q", 2);
    test::HeadlessEngine e(100, 100, dir);
    // Off by default, in which case the builder would run inside the call below.
    e.runner().setWaitsForPictures(true);
    TextureCache& cache = e.runtime().textures();
    RefPtr<Scene> first = colouredScene({255, 0, 0, 255}, {100, 100});
    e.runner().runWithScene(first);
    e.step();
    RefPtr<Scene> second = colouredScene({0, 255, 0, 255}, {100, 100});
    bool built = false, allInWhenBuilt = false;
    e.runner().replaceSceneOnceLoaded(names, [&] {
        built = true;
        // Taken inside the builder, since a check after the step could not tell whether the
        // pictures were in before the scene was built.
        allInWhenBuilt =
            std::all_of(names.begin(), names.end(), [&](const std::string& n) { return cache.contains(n); });
        return second;
    });
    EXPECT_FALSE(built);
    EXPECT_TRUE(e.runner().hasPendingScene());
    // A frame's scene switch comes before its uploads: the first frame finds them not yet in.
    e.step();
    EXPECT_FALSE(built);
    EXPECT_EQ(e.runner().runningScene(), first.get());
    // The uploads between frames, without game time passing, until all are in.
    for (int i = 0; i < 2000 && !cache.arrived(names); ++i) {
        cache.update(0.004);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(built);
    e.step();
    ASSERT_TRUE(built);
    EXPECT_TRUE(allInWhenBuilt);
    EXPECT_EQ(e.runner().runningScene(), second.get());
    EXPECT_TRUE(colorNear(pixelAt(e.screenshot(), 50, 50), {0, 255, 0, 255}, 2));

    bool builtLater = false;
    e.runner().replaceSceneOnceLoaded(others, [&] {
        builtLater = true;
        return Scene::create();
    });
    RefPtr<Scene> third = colouredScene({0, 0, 255, 255}, {100, 100});
    e.runner().replaceScene(third);
    // Lets the second set of pictures finish loading, and two more frames pass after it, so a
    // builder that was still held would have had its chance to run.
    for (int i = 0; i < 200 && cache.pending() > 0; ++i) {
        e.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    e.step(2);
    EXPECT_FALSE(builtLater);
    EXPECT_EQ(e.runner().runningScene(), third.get());
}

// Where it does not (the default, for a virtual clock), the scene is built within the call.
TEST(SceneRunner, AReplacementOnceLoadedIsBuiltAtOnceWhereTheRunnerDoesNotWait)
{
    std::string dir = ::testing::TempDir() + "/once_loaded_at_once";
    std::vector<std::string> names = writePictures(dir, "p", 2);
    test::HeadlessEngine e(100, 100, dir);
    e.runNewScene();
    bool built = false;
    RefPtr<Scene> next = colouredScene({0, 255, 0, 255}, {100, 100});
    e.runner().replaceSceneOnceLoaded(names, [&] {
        built = true;
        for (const std::string& n : names) EXPECT_TRUE(Sprite::create(n)->texture()) << n;
        return next;
    });
    // Built within the call, though the switch to it still waits for the step.
    EXPECT_TRUE(built);
    e.step();
    EXPECT_EQ(e.runner().runningScene(), next.get());
}

// A job for after the slide runs at the end of the frame the slide ends in (or this frame's when
// none runs), in the order given.
TEST(SceneRunner, AJobForAfterTheSlideWaitsForTheSlideToEnd)
{
    test::HeadlessEngine e(100, 100);
    e.runner().runWithScene(colouredScene({255, 0, 0, 255}, {100, 100}));
    std::vector<int> ran;
    // No slide is under way, so the job runs in the very next step.
    e.runner().afterSlide([&] { ran.push_back(1); });
    e.step();
    EXPECT_EQ(ran, std::vector<int>{1});
    RefPtr<Scene> next = colouredScene({0, 255, 0, 255}, {100, 100});
    e.runner().replaceScene(TransitionMoveIn::create(0.3f, next, TransitionMoveIn::Edge::Right));
    // The slide has been asked for but not started, and the jobs must already wait for it.
    e.runner().afterSlide([&] { ran.push_back(2); });
    e.runner().afterSlide([&] { ran.push_back(3); });
    int frames = 0;
    while (e.runner().runningScene() != next.get() && frames < 100) {
        EXPECT_EQ(ran.size(), 1u) << frames;
        e.step();
        ++frames;
    }
    EXPECT_EQ(frames, 19) << "the slide's 18 frames and the one that asked for it";
    // The loop stops at the step that made next the running scene, so the jobs ran within that
    // same frame.
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST(SceneRunner, FromNoEdgeTheNextSceneFadesInWhereItStands)
{
    test::HeadlessEngine e(100, 100);
    e.runner().runWithScene(colouredScene({255, 0, 0, 255}, {100, 100}));
    e.step();
    RefPtr<Scene> next = colouredScene({0, 0, 255, 255}, {100, 100});
    e.runner().replaceScene(TransitionMoveIn::create(0.2f, next, TransitionMoveIn::Edge::None));
    // Started at the next frame's scene switch: 6 frames on it is halfway, on both sides alike.
    e.step(7);
    Image mid = e.screenshot();
    // An even mix of red and blue gives about 127.5 in each of the two channels, hence 128 and 127
    // with a tolerance of 3.
    for (int x : {5, 50, 95}) EXPECT_TRUE(colorNear(pixelAt(mid, x, 50), {128, 0, 127, 255}, 3)) << x;
    EXPECT_EQ(dumpScene(e.runner())["transition"]["from"], "none");
    // 13 frames in all, the starting one and the 12 that make up 0.2 s.
    e.step(6);
    EXPECT_EQ(e.runner().runningScene(), next.get());
    EXPECT_TRUE(colorNear(pixelAt(e.screenshot(), 50, 50), {0, 0, 255, 255}, 2));
    EXPECT_EQ(e.events("scene").back()["transition"], "fadeIn");
}

TEST(SceneRunner, StoppedAnimationStopsTimeUntilStartedAgain)
{
    test::HeadlessEngine e(64, 64);
    e.runNewScene();
    e.step(10);
    double t = e.runner().time();
    e.runner().stopAnimation();
    e.step(30);
    EXPECT_EQ(e.runner().time(), t);
    e.runner().startAnimation();
    e.step(30);
    EXPECT_NEAR(e.runner().time(), t + 0.5, 1e-9) << "exact frame steps";
}

TEST(SceneRunner, EndIsRecordedAndFinishesTheHost)
{
    test::HeadlessEngine e(64, 64);
    e.runNewScene();
    e.runner().end();
    EXPECT_TRUE(e.host().finished());
    EXPECT_EQ(e.events("runner").back()["op"], "end");
}

TEST(SceneRunner, StatsOverlayDrawsInTheCornerOnlyWhenSwitchedOn)
{
    test::HeadlessEngine e(200, 100);
    e.runNewScene();
    Image off = e.screenshot();
    e.runner().setDisplayStats(true);
    e.step();
    Image on = e.screenshot();
    int changed = 0;
    // y counts from the bottom, so this is the lower band of 30 rows; each pixel that differs at
    // all adds 1.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 200; ++x) changed += !colorNear(pixelAt(off, x, y), pixelAt(on, x, y), 0);
    EXPECT_GT(changed, 50);
    EXPECT_TRUE(colorNear(pixelAt(on, 150, 90), {0, 0, 0, 255}, 0));
}

TEST(SceneDump, DescribesNodesWithTheirWorldBoxes)
{
    test::HeadlessEngine e(100, 100);
    Scene* s = e.runNewScene();
    RefPtr<Layer> layer = make<Layer>();
    s->addChild(layer);
    RefPtr<Sprite> sprite = Sprite::createWithTexture(test::solidTexture(10, 20, {1, 1, 1, 255}, "thing.png"));
    sprite->setPosition(30, 40);
    sprite->setTag(7);
    layer->addChild(sprite, 3);
    layer->setPosition(5, 0);
    Json d = dumpScene(e.runner());
    EXPECT_EQ(d["size"][0], 100);
    EXPECT_EQ(d["paused"], false);
    EXPECT_TRUE(d["transition"].is_null());
    const Json& node = d["scene"]["children"][0]["children"][0];
    EXPECT_EQ(node["type"], "Sprite");
    EXPECT_EQ(node["picture"], "thing.png");
    EXPECT_EQ(node["z"], 3);
    EXPECT_EQ(node["tag"], 7);
    // The box is the sprite's centre less half its size plus the layer's offset: left 30 - 5 + 5 =
    // 30, bottom 40 - 10 + 0 = 30.
    EXPECT_EQ(node["box"][0], 30);
    EXPECT_EQ(node["box"][1], 30);
    EXPECT_EQ(node["box"][2], 10);
    EXPECT_FALSE(d["scene"]["children"][0].contains("enabled")) << "a layer without touch listener";
}
