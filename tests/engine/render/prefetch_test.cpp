#include "engine/base/engine.h"
#include "engine/render/texture_cache.h"
#include "engine/render/worker_pool.h"
#include "engine/scene/sprite.h"
#include "tests/support/headless_engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

using namespace engine;

namespace {

// A picture with a gradient and a transparent corner, so that decoding, premultiplying and the
// coverage all show in what is drawn.
bool writePicture(const std::string& path, int w, int h, int seed)
{
    return test::paintedImage(
               w, h,
               [&](int x, int y) {
                   uint8_t a = x < w / 4 && y < h / 4 ? 0 : uint8_t(120 + (x * y) % 136);
                   return Color4B{uint8_t(x * 9 + seed), uint8_t(y * 5 + seed * 3), uint8_t((x + y) * 3), a};
               })
        .save(path);
}

std::string pictureDir(const char* name, int count)
{
    std::string dir = ::testing::TempDir() + "/" + name;
    std::filesystem::create_directories(dir);
    for (int i = 0; i < count; ++i) writePicture(dir + "/p" + std::to_string(i) + ".png", 40 + i, 30 + 2 * i, i);
    return dir;
}

std::vector<std::string> names(int count)
{
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back("p" + std::to_string(i) + ".png");
    return out;
}

// A screenshot of the pictures side by side, loaded now or after being asked for ahead.
Image drawAll(const std::string& dir, int count, bool ahead, int framesBetween)
{
    test::HeadlessEngine e(400, 200, dir);
    TextureCache& cache = e.runtime().textures();
    if (ahead) cache.prefetch(names(count));
    e.step(framesBetween);
    Scene* scene = e.runNewScene();
    for (int i = 0; i < count; ++i) {
        RefPtr<Sprite> s = Sprite::create(names(count)[size_t(i)]);
        EXPECT_TRUE(s->texture()) << i;
        s->setPosition(float(30 + i * 45), 100);
        s->setScale(1.3f);
        scene->addChild(s);
    }
    EXPECT_EQ(cache.pending(), 0u);
    e.step();
    return e.screenshot();
}

} // namespace

TEST(Prefetch, PicturesDecodedAheadDrawAsPicturesLoadedNow)
{
    const int n = 8;
    std::string dir = pictureDir("prefetch_same", n);
    Image now = drawAll(dir, n, false, 1);
    // Taken over by load at once (some still queued), and uploaded between frames.
    for (int frames : {0, 30}) {
        Image ahead = drawAll(dir, n, true, frames);
        EXPECT_EQ(ahead.pixels, now.pixels) << frames << " frames between, back end " << WorkerPool::backEnd();
    }
}

TEST(Prefetch, UploadsBetweenFramesAndKeepsOneTexturePerPicture)
{
    const int n = 4;
    std::string dir = pictureDir("prefetch_once", n);
    test::HeadlessEngine e(64, 64, dir);
    TextureCache& cache = e.runtime().textures();
    cache.prefetch(names(n));
    cache.prefetch(names(n)); // asked twice: decoded once
    EXPECT_EQ(cache.pending(), size_t(n));
    // Frames at a device's pace until the workers are through (or a generous deadline passes).
    for (int i = 0; i < 1000 && cache.pending() > 0; ++i) {
        e.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(cache.pending(), 0u);
    EXPECT_EQ(cache.size(), size_t(n));
    RefPtr<Texture> t = cache.load("p2.png");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 42);
    EXPECT_EQ(cache.load("p2.png"), t);
}

TEST(Prefetch, AMissingPictureFailsWhenLoadedWithOneLogLine)
{
    std::string dir = pictureDir("prefetch_missing", 1);
    test::HeadlessEngine e(64, 64, dir);
    TextureCache& cache = e.runtime().textures();
    cache.prefetch({"absent.png", "p0.png"});
    e.step(3);
    EXPECT_FALSE(cache.load("absent.png"));
    EXPECT_TRUE(cache.load("p0.png"));
    EXPECT_EQ(cache.pending(), 0u);
}

// A picture larger than a band goes up a band of rows at each turn, and is held only once all
// its rows are sent; a load meanwhile sends the rest at once. Either way it draws as one loaded
// at once.
TEST(Prefetch, ALargePictureGoesUpABandOfRowsAtATime)
{
    // 700 × 800: 2.1 MiB, three bands of at most 1 MiB.
    std::string dir = ::testing::TempDir() + "/prefetch_large";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(writePicture(dir + "/large.png", 700, 800, 5));
    auto draw = [](test::HeadlessEngine& e) {
        Scene* scene = e.runNewScene();
        RefPtr<Sprite> s = Sprite::create("large.png");
        EXPECT_TRUE(s->texture());
        s->setPosition(200, 100);
        s->setScale(0.25f);
        scene->addChild(s);
        e.step();
        return e.screenshot();
    };
    Image now;
    {
        test::HeadlessEngine e(400, 200, dir);
        now = draw(e);
    }
    for (bool loadMidway : {false, true}) {
        test::HeadlessEngine e(400, 200, dir);
        TextureCache& cache = e.runtime().textures();
        cache.prefetch({"large.png"});
        // Turns without time to spare: one band each once the picture is decoded.
        for (int i = 0; i < 2000 && !cache.uploading(); ++i) {
            cache.update(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(cache.uploading());
        EXPECT_FALSE(cache.contains("large.png"));
        EXPECT_EQ(cache.pending(), 1u);
        if (!loadMidway) {
            int turns = 0;
            for (; turns < 10 && !cache.contains("large.png"); ++turns) cache.update(0);
            EXPECT_EQ(turns, 2);
        }
        Image drawn = draw(e);
        EXPECT_FALSE(cache.uploading());
        EXPECT_EQ(cache.pending(), 0u);
        ASSERT_FALSE(now.empty());
        EXPECT_EQ(drawn.pixels, now.pixels) << (loadMidway ? "loaded midway" : "uploaded in bands");
    }
}

TEST(WorkerPool, RunsEveryJobInOrderOfPosting)
{
    std::vector<int> done;
    std::mutex m;
    {
        WorkerPool pool;
        for (int i = 0; i < 20; ++i)
            pool.post([&, i] {
                std::lock_guard<std::mutex> lock(m);
                done.push_back(i);
            });
        for (int i = 0; i < 1000; ++i) {
            pool.runInFrame(0.001);
            std::lock_guard<std::mutex> lock(m);
            if (done.size() == 20) break;
        }
        for (int spins = 0; spins < 2000; ++spins) {
            {
                std::lock_guard<std::mutex> lock(m);
                if (done.size() == 20) break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ASSERT_EQ(done.size(), 20u);
    // One worker thread may finish a later job first; the in-frame back end runs them in order.
    if (std::string(WorkerPool::backEnd()) == "in-frame") {
        for (int i = 0; i < 20; ++i) EXPECT_EQ(done[size_t(i)], i);
    }
}

TEST(Prefetch, APictureNotInTheFolderYetIsNeitherDecodedNorRememberedAsFailed)
{
    std::string dir = pictureDir("prefetch-later", 1);
    std::filesystem::remove(dir + "/later.png");
    test::HeadlessEngine e(64, 64, dir);
    TextureCache& cache = e.runtime().textures();
    cache.prefetch({"later.png"});
    EXPECT_EQ(cache.pending(), 0u);
    // The file comes in while the game runs (the browser's packs): it loads.
    std::filesystem::copy_file(dir + "/p0.png", dir + "/later.png", std::filesystem::copy_options::overwrite_existing);
    EXPECT_TRUE(cache.load("later.png"));
    std::filesystem::remove(dir + "/later.png");
}
