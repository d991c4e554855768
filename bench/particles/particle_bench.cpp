// Particle benchmark: 10 systems of 500 live particles each (64 × 64 quads of one texture),
// updated and drawn every frame, headless at 768 × 1024, against the engine's sprite path drawing
// the same number of quads (5,000 moving, turning sprites of one 64 × 64 texture) in the same
// run. Reports median frame times of the measured frames and their ratio (goal: ≤ 1.5), and the
// CPU part of the particle frame (simulation and quad building) on its own.
//
//   particle_bench [--frames 300] [--warmup 30]
#include "../common/bench_host.h"
#include "engine/platform/headless/headless_host.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/runner/scene_runner.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int kWidth = 768, kHeight = 1024, kSide = 64;
constexpr int kSystems = 10, kParticlesEach = 500;
constexpr float kFrame = 1.0f / 60;

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

using bench::median;

// A fountain that keeps 500 particles alive: 250 a second living 2 s each, with every
// per-particle term of gravity mode in use.
ParticleConfig fountain()
{
    ParticleConfig c;
    c.maxParticles = kParticlesEach;
    c.lifespan = 2;
    c.angle = 90;
    c.angleVariance = 60;
    c.speed = 60;
    c.speedVariance = 20;
    c.gravity = {0, -20};
    c.radialAcceleration = 5;
    c.tangentialAcceleration = 5;
    c.sourcePositionVariance = {20, 20};
    c.startSize = kSide;
    c.finishSize = kSide;
    c.rotationStart = 0;
    c.rotationStartVariance = 180;
    c.rotationEnd = 180;
    c.startColor = {1, 1, 1, 0.8f};
    c.finishColor = {1, 1, 1, 0.8f};
    return c;
}

struct Figures {
    double frameMs = 0;
    int drawCalls = 0;
    int quads = 0;
};

// Runs frames through the scene runner and times each one, GL work included.
Figures timeFrames(headless::HeadlessHost& host, int warmup, int frames, const std::function<void()>& beforeFrame)
{
    SceneRunner& runner = host.runtime().runner();
    std::vector<double> times;
    Figures f;
    for (int i = 0; i < warmup + frames; ++i) {
        auto t0 = Clock::now();
        if (beforeFrame) beforeFrame();
        runner.frame(kFrame);
        glFinish();
        if (i >= warmup) times.push_back(millisecondsSince(t0));
        f.drawCalls = host.runtime().renderer().drawCallsThisFrame();
        f.quads = host.runtime().renderer().quadsThisFrame();
    }
    f.frameMs = median(times);
    return f;
}

Figures runSprites(headless::HeadlessHost& host, const RefPtr<Texture>& tex, int warmup, int frames)
{
    RefPtr<Scene> scene = Scene::create();
    std::vector<Sprite*> sprites;
    std::vector<Vec2> velocity;
    const int n = kSystems * kParticlesEach;
    for (int i = 0; i < n; ++i) {
        RefPtr<Sprite> s = Sprite::createWithTexture(tex);
        s->setOpacity(204);
        s->setPosition(float((i * 37) % kWidth), float((i * 91) % kHeight));
        scene->addChild(s);
        sprites.push_back(s.get());
        velocity.push_back({float(i % 7) * 10 - 30, float(i % 5) * 10 - 20});
    }
    host.runtime().runner().replaceScene(scene);
    host.runFrames(2);
    Figures f = timeFrames(host, warmup, frames, [&] {
        for (int i = 0; i < n; ++i) {
            Vec2 p = sprites[i]->position() + velocity[i] * kFrame;
            if (p.x < 0 || p.x > kWidth) velocity[i].x = -velocity[i].x;
            if (p.y < 0 || p.y > kHeight) velocity[i].y = -velocity[i].y;
            sprites[i]->setPosition(p);
            sprites[i]->setRotation(sprites[i]->rotation() + 1.5f);
        }
    });
    host.runtime().runner().replaceScene(Scene::create());
    host.runFrames(2);
    return f;
}

Figures runParticles(headless::HeadlessHost& host, const RefPtr<Texture>& tex, int warmup, int frames, double* cpuMs,
                     int* live)
{
    RefPtr<Scene> scene = Scene::create();
    std::vector<ParticleSystem*> systems;
    for (int i = 0; i < kSystems; ++i) {
        RefPtr<ParticleSystem> s = ParticleSystem::createWithConfig(fountain(), "fountain");
        s->setTexture(tex);
        s->setPosition(float(100 + (i % 5) * 140), float(300 + (i / 5) * 400));
        scene->addChild(s);
        systems.push_back(s.get());
    }
    host.runtime().runner().replaceScene(scene);
    // Until every system holds its 500: lives are 2 s.
    host.runFrames(int(2.5f / kFrame));
    Figures f = timeFrames(host, warmup, frames, {});
    *live = 0;
    for (ParticleSystem* s : systems) *live += int(s->particleCount());

    // The CPU part alone: the same update and quad building, without GL.
    std::vector<double> times;
    std::vector<Quad> quads;
    for (int i = 0; i < warmup + frames; ++i) {
        auto t0 = Clock::now();
        quads.clear();
        for (ParticleSystem* s : systems) {
            s->update(kFrame);
            s->appendQuads(s->nodeToWorldTransform(), 255, quads);
        }
        if (i >= warmup) times.push_back(millisecondsSince(t0));
    }
    *cpuMs = median(times);
    host.runtime().runner().replaceScene(Scene::create());
    host.runFrames(2);
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    int frames = 300, warmup = 30;
    bench::readFrameCounts(argc, argv, frames, warmup);
    headless::HeadlessHost host;
    if (!bench::startHost(host, kWidth, kHeight, "particle_bench")) return 1;
    RefPtr<Texture> tex = bench::softDisc(kSide, {255, 255, 255, 255}, "disc");
    double cpuMs = 0;
    int live = 0;
    Figures sprites = runSprites(host, tex, warmup, frames);
    Figures particles = runParticles(host, tex, warmup, frames, &cpuMs, &live);

    std::printf("%-34s %10s %7s %7s\n", "path (median of frames)", "frame ms", "draws", "quads");
    std::printf("%-34s %10.3f %7d %7d\n", "sprites: 5000 sprites", sprites.frameMs, sprites.drawCalls, sprites.quads);
    std::printf("%-34s %10.3f %7d %7d\n", "particles: 10 systems x 500 live", particles.frameMs, particles.drawCalls,
                particles.quads);
    std::printf("particles / sprites: %.3f (goal <= 1.5); %d particles live\n",
                sprites.frameMs > 0 ? particles.frameMs / sprites.frameMs : 0.0, live);
    std::printf("particle CPU part (update + quads, no GL): %.3f ms a frame\n", cpuMs);
    return 0;
}
