/*
 * Checks that neighbouring sprites with the same texture and blend share a draw call, and that the
 * texture cache loads a picture once, drops it when unheld and logs a missing one once. Draw calls
 * are read from the runner after a step, the rest from the cache and the engine's log events.
 */
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/sprite.h"
#include "tests/support/headless_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace engine;

namespace {

const Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

} // namespace

TEST(Batching, OneTextureAndBlendRunIsOneDrawCall)
{
    test::HeadlessEngine e(100, 100);
    Scene* scene = e.runNewScene();
    RefPtr<Texture> t = test::solidTexture(4, 4, kRed);
    for (int i = 0; i < 500; ++i) {
        RefPtr<Sprite> s = Sprite::createWithTexture(t);
        // The integer division puts five sprites in each row, so the last, 499, sits at 99, 99 and
        // all stay on the 100 by 100 screen.
        s->setPosition(float(i % 100), float(i / 5));
        scene->addChild(s);
    }
    e.step();
    EXPECT_EQ(e.runner().lastDrawCalls(), 1);
    RefPtr<Sprite> other = Sprite::createWithTexture(test::solidTexture(4, 4, kBlue));
    scene->addChild(other);
    RefPtr<Sprite> again = Sprite::createWithTexture(t);
    again->setBlendFunc(BlendFunc::additive());
    scene->addChild(again);
    e.step();
    // The last sprite has the first texture again but adds a third call: the blue sprite is drawn
    // in between, and its blend differs as well.
    EXPECT_EQ(e.runner().lastDrawCalls(), 3);
}

TEST(TextureCache, LoadsOnceAndDropsWhatNoNodeHolds)
{
    std::string dir = ::testing::TempDir() + "/cache_pictures";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(test::writeSolidPng(dir + "/a.png", 8, 8, kRed));
    ASSERT_TRUE(test::writeSolidPng(dir + "/b.png", 8, 8, kGreen));
    test::HeadlessEngine e(100, 100, dir);
    RefPtr<Sprite> a = Sprite::create("a.png");
    RefPtr<Sprite> a2 = Sprite::create("a.png");
    EXPECT_EQ(a->texture(), a2->texture());
    {
        // The sprite goes at the end of this block, so by the time of the cleanup no node holds
        // b.png.
        RefPtr<Sprite> b = Sprite::create("b.png");
    }
    auto& cache = e.runtime().textures();
    // Three sprites made two entries, and b.png is still counted: losing its last sprite does not
    // remove a texture until removeUnusedTextures runs.
    EXPECT_EQ(cache.size(), 2u);
    cache.removeUnusedTextures();
    EXPECT_TRUE(cache.contains("a.png"));
    EXPECT_FALSE(cache.contains("b.png"));
}

TEST(TextureCache, AMissingPictureIsLoggedOnceHoweverOftenItIsAskedFor)
{
    test::HeadlessEngine e(100, 100);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(e.runtime().textures().load("no_such_picture.png"));
    std::vector<Json> lines = e.events("log");
    long failures = std::count_if(lines.begin(), lines.end(), [](const Json& l) {
        return l["text"].get<std::string>().find("'no_such_picture.png'") != std::string::npos;
    });
    EXPECT_EQ(failures, 1);
}
