#include "engine/base/engine.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/sprite.h"
#include "tests/support/headless_engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

using namespace engine;

namespace {

// 16 × 16 pictures of different colours: 1 KiB of texture each.
std::string boundPictures(int count)
{
    std::string dir = ::testing::TempDir() + "/bound_pictures";
    std::filesystem::create_directories(dir);
    for (int i = 0; i < count; ++i)
        test::paintedImage(16, 16, [&](int x, int y) {
            return Color4B{uint8_t(40 * i + x), uint8_t(255 - 30 * i), uint8_t(y * 9), 255};
        }).save(dir + "/p" + std::to_string(i) + ".png");
    return dir;
}

Image drawPicture(test::HeadlessEngine& e, const std::string& name)
{
    Scene* scene = e.runNewScene();
    RefPtr<Sprite> s = Sprite::create(name);
    s->setPosition(20, 20);
    s->setScale(2.5f);
    scene->addChild(s);
    e.step();
    return e.screenshot();
}

} // namespace

// Past the bound, the pictures nothing holds go oldest first; those on screen and those decoded
// ahead (the newest) stay, and a dropped picture loads again to the same pixels.
TEST(TextureBound, DropsTheOldestUnusedPicturesBetweenFrames)
{
    test::HeadlessEngine e(60, 60, boundPictures(5));
    TextureCache& cache = e.runtime().textures();
    cache.setUnusedBound(2 * 1024 + 512);
    Image before = drawPicture(e, "p1.png");
    RefPtr<Sprite> held = Sprite::create("p0.png");
    for (const char* name : {"p2.png", "p3.png"}) ASSERT_TRUE(Sprite::create(name)->texture());
    e.runNewScene();
    cache.prefetch({"p4.png"});
    for (int i = 0; i < 10 && cache.pending() > 0; ++i) e.step();
    ASSERT_EQ(cache.pending(), 0u);
    e.step();
    EXPECT_TRUE(cache.contains("p0.png"));
    EXPECT_FALSE(cache.contains("p1.png"));
    EXPECT_FALSE(cache.contains("p2.png"));
    EXPECT_TRUE(cache.contains("p3.png"));
    EXPECT_TRUE(cache.contains("p4.png"));
    EXPECT_EQ(cache.unusedBytes(), 2u * 1024u);
    Image after = drawPicture(e, "p1.png");
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(after.pixels, before.pixels);
}

// What the latest prefetch asked for (the next screen's pictures) stays past the bound however
// much it holds, until a later prefetch asks for others.
TEST(TextureBound, KeepsWhatTheLatestPrefetchAskedForUntilAnotherAsks)
{
    test::HeadlessEngine e(60, 60, boundPictures(4));
    TextureCache& cache = e.runtime().textures();
    cache.setUnusedBound(1024 + 512);
    auto settle = [&] {
        // Frames at a device's pace until the workers are through (or a generous deadline passes).
        for (int i = 0; i < 1000 && cache.pending() > 0; ++i) {
            e.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_EQ(cache.pending(), 0u);
        e.step();
    };
    cache.prefetch({"p0.png", "p1.png", "p2.png"});
    settle();
    for (const char* name : {"p0.png", "p1.png", "p2.png"}) EXPECT_TRUE(cache.contains(name)) << name;
    cache.prefetch({"p3.png"});
    settle();
    for (const char* name : {"p0.png", "p1.png", "p2.png"}) EXPECT_FALSE(cache.contains(name)) << name;
    EXPECT_TRUE(cache.contains("p3.png"));
    EXPECT_EQ(cache.unusedBytes(), 1024u);
}
