// Sprite benchmark: N moving, rotating, alpha-blended 64 × 64 sprites of one texture, headless at
// 768 × 1024, against a hand-written GLES2 reference drawing the same quads in one draw call.
// Reports the median frame time of the measured frames (after warm-up) and draw calls per frame;
// engine and reference frames alternate so that both meet the same machine load.
//
//   sprite_bench [--frames 300] [--warmup 30] [--counts 1000,10000,50000]
//
// With --shared-scene it draws the shared sprite scene (../shared/bench/README.md) instead, for
// each size and count, and prints one RESULT line each (bench/shared_scene.sh alternates these
// runs with LÖVE's and makes the table):
//
//   sprite_bench --shared-scene [--picture ../shared/bench/sprite.png] [--sizes 64,8]
//                [--counts 10000,20000,50000] [--frames 300] [--warmup 60]
//
// 64 px sprites run at the counts up to 20,000 and 8 px ones at those from 20,000, as the shared
// table has them; --all runs every size at every count.
#include "reference_renderer.h"
#include "shared_scene.h"

#include "../common/bench_host.h"

#include "engine/platform/headless/headless_host.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/runner/scene_runner.h"
#include "engine/scene/sprite.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int kWidth = 768, kHeight = 1024, kSide = 64;
constexpr unsigned char kAlpha = 200;

// Sprite motion shared by both sides: positions bounce inside the screen, angles turn.
struct Motion {
    std::vector<float> x, y, vx, vy, angle, spin;
    explicit Motion(size_t n)
    {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> ux(0, kWidth), uy(0, kHeight), uv(-120, 120), us(-3, 3);
        for (size_t i = 0; i < n; ++i) {
            x.push_back(ux(rng));
            y.push_back(uy(rng));
            vx.push_back(uv(rng));
            vy.push_back(uv(rng));
            angle.push_back(0);
            spin.push_back(us(rng));
        }
    }
    void step(float dt)
    {
        for (size_t i = 0; i < x.size(); ++i) {
            x[i] += vx[i] * dt;
            y[i] += vy[i] * dt;
            if (x[i] < 0 || x[i] > kWidth) vx[i] = -vx[i];
            if (y[i] < 0 || y[i] > kHeight) vy[i] = -vy[i];
            angle[i] += spin[i] * dt;
        }
    }
};

using bench::median;

struct Result {
    double engineMs, referenceMs;
    int drawCalls;
};

// Engine and reference frames alternate, so that both see the same load on the machine.
Result run(headless::HeadlessHost& host, const RefPtr<Texture>& tex, size_t n, int warmup, int frames)
{
    SceneRunner& runner = host.runtime().runner();
    RefPtr<Scene> scene = Scene::create();
    std::vector<Sprite*> sprites;
    for (size_t i = 0; i < n; ++i) {
        RefPtr<Sprite> s = Sprite::createWithTexture(tex);
        s->setOpacity(kAlpha);
        scene->addChild(s);
        sprites.push_back(s.get());
    }
    runner.replaceScene(scene);
    host.runFrames(2);
    bench::ReferenceRenderer ref;
    if (!ref.init(tex->id(), kWidth, kHeight)) std::fprintf(stderr, "reference shader did not link\n");
    Motion ours(n), theirs(n);
    std::vector<double> engineTimes, referenceTimes;
    int calls = 0;
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    };
    for (int f = 0; f < warmup + frames; ++f) {
        auto t0 = Clock::now();
        ours.step(1.0f / 60);
        for (size_t i = 0; i < n; ++i) {
            sprites[i]->setPosition(ours.x[i], ours.y[i]);
            sprites[i]->setRotation(ours.angle[i] * 57.29578f);
        }
        runner.frame(1.0 / 60);
        glFinish();
        auto t1 = Clock::now();
        theirs.step(1.0f / 60);
        ref.draw(host.platform().framebuffer(), theirs.x, theirs.y, theirs.angle, kSide / 2.0f, kAlpha);
        glFinish();
        auto t2 = Clock::now();
        if (f >= warmup) {
            engineTimes.push_back(ms(t0, t1));
            referenceTimes.push_back(ms(t1, t2));
        }
        calls = runner.lastDrawCalls();
    }
    runner.replaceScene(Scene::create());
    host.runFrames(2);
    return {median(engineTimes), median(referenceTimes), calls};
}

} // namespace

std::vector<size_t> readList(const char* text)
{
    std::vector<size_t> out;
    std::stringstream list(text);
    for (std::string c; std::getline(list, c, ',');) out.push_back(std::stoul(c));
    return out;
}

int sharedScene(int argc, char** argv)
{
    int frames = 300, warmup = 60;
    std::vector<size_t> sizes = {64, 8}, counts = {10000, 20000, 50000};
    std::string picture = "../shared/bench/sprite.png";
    bool all = false;
    for (int i = 1; i < argc; ++i) {
        bool more = i + 1 < argc;
        if (!std::strcmp(argv[i], "--sizes") && more) sizes = readList(argv[++i]);
        else if (!std::strcmp(argv[i], "--counts") && more) counts = readList(argv[++i]);
        else if (!std::strcmp(argv[i], "--picture") && more) picture = argv[++i];
        else if (!std::strcmp(argv[i], "--frames") && more) frames = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--warmup") && more) warmup = std::max(0, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--all")) all = true;
    }
    headless::HeadlessHost host;
    if (!bench::startHost(host, 768, 1024, "sprite_bench")) return 1;
    std::string absolute = std::filesystem::absolute(picture).string();
    for (size_t size : sizes)
        for (size_t n : counts) {
            if (!all && ((size >= 64 && n > 20000) || (size < 64 && n < 20000))) continue;
            bench::SharedSceneResult r =
                bench::runSharedScene(host, absolute, int(n), double(size) / 64.0, warmup, frames);
            if (r.ms <= 0) {
                std::fprintf(stderr, "sprite_bench: Failed to load picture '%s': not a picture.\n", picture.c_str());
                return 1;
            }
            std::printf("RESULT peer=glimmerly size=%zu N=%zu frames=%d ms=%.3f draws=%.1f bytes=%.0f\n", size, n,
                        frames, r.ms, r.drawCalls, r.bytesUploaded);
            std::fflush(stdout);
        }
    return 0;
}

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--shared-scene")) return sharedScene(argc, argv);
    int frames = 300, warmup = 30;
    bench::readFrameCounts(argc, argv, frames, warmup);
    std::vector<size_t> counts = {1000, 10000, 50000};
    for (int i = 1; i + 1 < argc; i += 2)
        if (!std::strcmp(argv[i], "--counts")) counts = readList(argv[i + 1]);
    headless::HeadlessHost host;
    if (!bench::startHost(host, kWidth, kHeight, "sprite_bench")) return 1;
    RefPtr<Texture> tex = bench::softDisc(kSide, {255, 170, 200, 255}, "ball");
    std::printf("%-8s %12s %10s %12s %8s\n", "sprites", "engine ms", "draws", "reference ms", "ratio");
    for (size_t n : counts) {
        Result r = run(host, tex, n, warmup, frames);
        std::printf("%-8zu %12.3f %10d %12.3f %8.3f\n", n, r.engineMs, r.drawCalls, r.referenceMs,
                    r.referenceMs > 0 ? r.engineMs / r.referenceMs : 0);
        std::fflush(stdout);
    }
    return 0;
}
