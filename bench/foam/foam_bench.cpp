// Foam benchmark, headless with the game's own spa and assets: frames of a drag of the shampoo
// over hair that holds N foam pictures (they build up on every move, so the drag adds more), and
// frames with the hand held still over them. Each frame is timed to the end of its GL work.
//
//   foam_bench [--size 1080x1920] [--counts 5000,20000] [--frames 120]
#include "../common/bench_host.h"
#include "app/screen_manager.h"
#include "engine/input/touch.h"
#include "engine/render/gl.h"
#include "engine/render/renderer.h"
#include "engine/runner/scene_runner.h"
#include "game/start_hook.h"
#include "scenes/spa/spa.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;

double percentile(std::vector<double> v, double p)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

Spa* runningSpa(headless::HeadlessHost& host)
{
    Scene* scene = host.runtime().runner().runningScene();
    return scene && !scene->children().empty() ? dynamic_cast<Spa*>(scene->children().front().get()) : nullptr;
}

Vec2 centreOf(Spa* spa, const std::string& picture)
{
    for (const auto& child : spa->children())
        if (auto* s = dynamic_cast<Sprite*>(child.get()); s && s->isVisible() && s->pictureName() == picture)
            return {s->boundingBox().midX(), s->boundingBox().midY()};
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    int w = 1080, h = 1920, frames = 120;
    std::vector<size_t> counts{5000, 20000};
    for (int i = 1; i < argc; ++i) {
        bool more = i + 1 < argc;
        if (!std::strcmp(argv[i], "--size") && more) std::sscanf(argv[++i], "%dx%d", &w, &h);
        else if (!std::strcmp(argv[i], "--frames") && more) frames = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--counts") && more) {
            counts.clear();
            std::stringstream list(argv[++i]);
            for (std::string n; std::getline(list, n, ',');) counts.push_back(size_t(std::atol(n.c_str())));
        } else {
            std::fprintf(stderr, "foam_bench: Failed to read option '%s': unknown.\n", argv[i]);
            return 2;
        }
    }
    std::printf("| foam pictures (%dx%d) | drag p50 ms | drag p95 | drag worst | held still p50 | still worst | quads "
                "a drag frame |\n"
                "|---|---|---|---|---|---|---|\n",
                w, h);
    for (size_t count : counts) {
        std::unique_ptr<Application> app = glimmerlyStartHook();
        headless::HeadlessHost host;
        if (!bench::startHost(host, w, h, "foam_bench", app.get(), GLIMMERLY_ASSET_DIR, "/tmp/glimmerly-foam-bench"))
            return 1;
        host.runFrames(200);
        ScreenManager::onSpaR();
        host.runFrames(110);
        Spa* spa = runningSpa(host);
        if (!spa) {
            std::fprintf(stderr, "foam_bench: Failed to enter 'Spa': no spa layer runs.\n");
            return 1;
        }
        // The hand rubs the hair until the foam is there (many moves a frame, straight to the
        // touch handler), then drags over it one step a frame.
        Vec2 at = centreOf(spa, "shampoo.png");
        host.touchDown(at);
        const Vec2 spots[] = {{0.27f, 0.25f}, {0.33f, 0.3f}, {0.7f, 0.3f}, {0.72f, 0.4f}, {0.3f, 0.4f}};
        Touch finger(0, {});
        Event moved;
        for (int i = 0; spa->foamCount() < count && i < 400000; ++i) {
            Vec2 s = spots[i % 5];
            finger.moveTo({float(w) * s.x, float(h) * s.y});
            spa->onTouchesMoved({&finger}, &moved);
            if (i % 50 == 49) host.runFrames(1);
        }
        host.runFrames(70);
        Renderer& r = host.runtime().renderer();
        std::vector<double> drag, still;
        long quads = 0;
        for (int i = 0; i < frames; ++i) {
            // Round the hair, a step a frame, over the foam.
            float a = float(i) * 0.12f;
            host.touchMove({float(w) * (0.5f + 0.2f * std::cos(a)), float(h) * (0.33f + 0.08f * std::sin(a))});
            auto t0 = Clock::now();
            host.runFrames(1);
            glFinish();
            drag.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            quads += r.quadsThisFrame();
        }
        for (int i = 0; i < frames; ++i) {
            auto t0 = Clock::now();
            host.runFrames(1);
            glFinish();
            still.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
        std::printf("| %zu (%zu at the end) | %.2f | %.2f | %.2f | %.2f | %.2f | %ld |\n", count, spa->foamCount(),
                    percentile(drag, 0.5), percentile(drag, 0.95), percentile(drag, 1.0), percentile(still, 0.5),
                    percentile(still, 1.0), quads / frames);
        host.touchUp(at);
    }
    return 0;
}
