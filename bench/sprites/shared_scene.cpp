/*
 * Measures the engine drawing many bouncing, turning sprites of one picture. A fixed-seed
 * generator fills the bodies, each body drives one sprite node, and every frame moves the bodies,
 * copies them to the nodes and runs the host. Time, draw calls and uploaded bytes are averaged
 * over the frames after warm-up.
 */
#include "shared_scene.h"

#include "engine/base/engine.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/runner/scene_runner.h"
#include "engine/scene/sprite.h"

#include <chrono>
#include <cmath>
#include <vector>

using namespace engine;

namespace bench {

namespace {

constexpr double kWidth = 768, kHeight = 1024;

// MINSTD, exact in doubles.
struct Minstd {
    // The fixed seed gives each run the same scene. The product stays below about 1.04e14, well
    // under 2^53, so no bits are lost; the first value is 595905495 / 2147483647, about 0.277.
    double seed = 12345;
    double next()
    {
        seed = std::fmod(seed * 48271, 2147483647);
        return seed / 2147483647;
    }
};

struct Body {
    double x, y, vx, vy, r, vr, s;
};

// Off an edge of 0 to `edge`: back onto it, moving the other way.
void bounce(double& p, double& v, double edge)
{
    // Without the clamp a body still outside after its next step would flip again and stick. At
    // edge 768, p = 769.5 with v = 1.5 becomes 768 and -1.5.
    if (p < 0 || p > edge) {
        p = p < 0 ? 0 : edge;
        v = -v;
    }
}

} // namespace

SharedSceneResult runSharedScene(headless::HeadlessHost& host, const std::string& picture, int sprites, double k,
                                 int warmup, int frames)
{
    SceneRunner& runner = host.runtime().runner();
    Renderer& renderer = Engine::get().renderer();
    RefPtr<Texture> texture = Engine::get().textures().load(picture);
    // The zeroed result, with `ms` at 0, is how the caller recognises a failed load.
    if (!texture) return {};
    Minstd rng;
    std::vector<Body> bodies(static_cast<size_t>(sprites), Body{});
    // The order of the draws is part of the scene: swapping two lines gives other bodies. Speeds
    // are in pixels a frame, not a second.
    for (Body& b : bodies) {
        b.x = rng.next() * kWidth;
        b.y = rng.next() * kHeight;
        b.vx = (rng.next() * 2 - 1) * 2;
        b.vy = (rng.next() * 2 - 1) * 2;
        b.r = rng.next() * 6.2831853;
        b.vr = (rng.next() * 2 - 1) * 0.05;
        b.s = (0.8 + 0.4 * rng.next()) * k;
    }
    RefPtr<Scene> scene = Scene::create();
    std::vector<Sprite*> nodes;
    for (const Body& b : bodies) {
        RefPtr<Sprite> s = Sprite::createWithTexture(texture);
        s->setScale(float(b.s));
        scene->addChild(s);
        // Plain pointers will do, as `scene` holds the sprites until the function ends.
        nodes.push_back(s.get());
    }
    runner.setClearColor({51 / 255.0f, 76 / 255.0f, 102 / 255.0f, 1});
    runner.replaceScene(scene);
    // Shows the new scene once before the loop, keeping the switch out of the timing even with no
    // warm-up.
    host.runFrames(1);
    glFinish();

    using Clock = std::chrono::steady_clock;
    Clock::time_point start;
    SharedSceneResult out;
    for (int f = 0; f < warmup + frames; ++f) {
        // The previous frame's GL work is finished here, so none of it is counted. `frames` must
        // be at least 1, for the divisions below.
        if (f == warmup) start = Clock::now();
        for (size_t i = 0; i < bodies.size(); ++i) {
            Body& b = bodies[i];
            b.x += b.vx;
            b.y += b.vy;
            b.r += b.vr;
            bounce(b.x, b.vx, kWidth);
            bounce(b.y, b.vy, kHeight);
            // The scene's y grows downwards, the engine's upwards; its turn is clockwise on screen, as ours.
            nodes[i]->setPosition(float(b.x), float(kHeight - b.y));
            nodes[i]->setRotation(float(b.r * 57.29577951308232));
        }
        host.runFrames(1);
        glFinish();
        if (f >= warmup) {
            out.drawCalls += renderer.drawCallsThisFrame();
            out.bytesUploaded += double(renderer.bytesUploadedThisFrame());
        }
    }
    // A mean over the whole span, moving the bodies included, not a median.
    out.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / frames;
    out.drawCalls /= frames;
    out.bytesUploaded /= frames;
    runner.replaceScene(Scene::create());
    host.runFrames(2);
    runner.setClearColor({0, 0, 0, 1});
    return out;
}

} // namespace bench
