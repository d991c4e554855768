// Screen benchmark: the game itself, headless, following a play script frame by frame. Each frame
// is timed from the start of its work to the end of its GL work (glFinish), and reported by the
// screen it showed: the median and worst frame of each screen, then the worst frames of the pass
// with what they drew.
//
//   screen_bench [--size 1080x1920] [--script scripts/tour.play] [--plain] [--worst 8]
//
// --plain draws every frame as the renderer did before its shortcuts (everything blended, whole
// quads, every frame drawn): the comparison for the same pass on the same machine.
#include "game/game_app.h"

#include "app/game_state.h"
#include "app/host_methods.h"
#include "engine/base/engine.h"
#include "engine/host/host_bridge.h"
#include "engine/platform/headless/headless_host.h"
#include "engine/platform/headless/play_script.h"
#include "engine/render/renderer.h"
#include "engine/runner/scene_runner.h"
#include "engine/runner/transition.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct Frame {
    double ms;
    int drawCalls, quads;
    bool drawn;
    double share; // of the screen's pixels drawn
    std::string screen;
    int line; // the script line that ran it
};

// The screen a scene shows: the class of its first layer with a game class of its own.
std::string screenOf(Scene* scene)
{
    if (!scene) return "none";
    if (auto* t = dynamic_cast<TransitionMoveIn*>(scene))
        return screenOf(t->outgoing().get()) + " > " + screenOf(t->incoming().get());
    for (auto& c : scene->children())
        if (c->className() != c->typeName()) return c->className();
    return "Scene";
}

class Pass {
public:
    explicit Pass(headless::HeadlessHost& host) : host_(host) {}

    void step(int line)
    {
        using Clock = std::chrono::steady_clock;
        auto t0 = Clock::now();
        host_.runFrames(1);
        glFinish();
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        Renderer& r = Engine::get().renderer();
        SceneRunner& runner = host_.runtime().runner();
        Size screen = Engine::get().visibleSize();
        double share = double(r.pixelsDrawnThisFrame()) / (double(screen.width) * double(screen.height));
        frames_.push_back({ms, r.drawCallsThisFrame(), r.quadsThisFrame(), r.drewLastFrame(), share, screenOf(runner.runningScene()), line});
    }
    void inject(PlatformEvent e, int line)
    {
        host_.platform().inject(std::move(e));
        step(line);
    }
    void touch(TouchPhase phase, Vec2 p, int line) { inject({PlatformEvent::Kind::Touch, phase, {{0, p}}}, line); }

    void play(const std::vector<headless::ScriptCommand>& commands)
    {
        using K = headless::ScriptCommand::Kind;
        double dt = host_.runtime().runner().animationInterval();
        for (const auto& c : commands) {
            if (host_.finished()) break;
            Vec2 from = c.pixels ? c.from : host_.gridPoint(c.from.x, c.from.y);
            Vec2 to = c.pixels ? c.to : host_.gridPoint(c.to.x, c.to.y);
            switch (c.kind) {
            case K::Wait:
                for (long i = 0, n = std::lround(std::max(0.0, c.seconds) / dt); i < n && !host_.finished(); ++i) step(c.line);
                break;
            case K::Tap:
                touch(TouchPhase::Began, from, c.line);
                touch(TouchPhase::Ended, from, c.line);
                break;
            case K::Drag: {
                touch(TouchPhase::Began, from, c.line);
                int steps = std::max(1, int(std::lround(c.seconds / dt)));
                for (int i = 1; i <= steps; ++i) touch(TouchPhase::Moved, from + (to - from) * (float(i) / float(steps)), c.line);
                touch(TouchPhase::Ended, to, c.line);
                break;
            }
            case K::Key: {
                PlatformEvent e;
                e.kind = PlatformEvent::Kind::Key;
                e.key = c.key;
                e.pressed = false;
                inject(std::move(e), c.line);
                break;
            }
            case K::Background:
            case K::Foreground: {
                PlatformEvent e;
                e.kind = c.kind == K::Background ? PlatformEvent::Kind::Background : PlatformEvent::Kind::Foreground;
                inject(std::move(e), c.line);
                break;
            }
            case K::Shot:
            case K::Dump: break;
            }
        }
    }
    const std::vector<Frame>& frames() const { return frames_; }

private:
    headless::HeadlessHost& host_;
    std::vector<Frame> frames_;
};

double percentile(std::vector<double> v, double p)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

} // namespace

int main(int argc, char** argv)
{
    int width = 1080, height = 1920, worst = 8;
    std::string scriptPath = "scripts/tour.play", assets = GLIMMERLY_BENCH_ASSETS;
    bool plain = false;
    for (int i = 1; i < argc; ++i) {
        bool more = i + 1 < argc;
        if (!std::strcmp(argv[i], "--size") && more) std::sscanf(argv[++i], "%dx%d", &width, &height);
        else if (!std::strcmp(argv[i], "--script") && more) scriptPath = argv[++i];
        else if (!std::strcmp(argv[i], "--assets") && more) assets = argv[++i];
        else if (!std::strcmp(argv[i], "--worst") && more) worst = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--plain")) plain = true;
        else {
            std::fprintf(stderr, "screen_bench: Failed to read option '%s': unknown.\n", argv[i]);
            return 2;
        }
    }
    std::ifstream in(scriptPath);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<headless::ScriptCommand> commands;
    std::string error;
    if (!in || !headless::parsePlayScript(text.str(), commands, &error)) {
        std::fprintf(stderr, "screen_bench: Failed to read play script '%s': %s.\n", scriptPath.c_str(),
                     in ? error.c_str() : "file not found");
        return 2;
    }

    GameApp app;
    headless::HeadlessOptions o;
    o.width = width;
    o.height = height;
    o.assetDir = assets;
    o.writableDir = "/tmp/glimmerly-screen-bench";
    o.beforeLaunch = [](EngineRuntime& runtime) {
        for (const HostMethod& m : host_methods::all)
            runtime.host().registerMethod(AppActivityClassName, m.name, m.signature, [](const std::vector<std::string>&) {});
    };
    headless::HeadlessHost host;
    if (!host.start(o, &app, &error)) {
        std::fprintf(stderr, "screen_bench: Failed to start headless: %s.\n", error.c_str());
        return 1;
    }
    if (plain) Engine::get().renderer().setShortcuts(Renderer::Shortcuts::none());
    Pass pass(host);
    pass.play(commands);

    // Per screen, in order of first appearance.
    std::vector<std::string> order;
    std::map<std::string, std::vector<double>> byScreen;
    std::map<std::string, int> drawnFrames;
    double worstMs = 0;
    for (const Frame& f : pass.frames()) {
        if (!byScreen.count(f.screen)) order.push_back(f.screen);
        byScreen[f.screen].push_back(f.ms);
        drawnFrames[f.screen] += f.drawn ? 1 : 0;
        worstMs = std::max(worstMs, f.ms);
    }
    std::printf("# %dx%d, %s, %s, %zu frames, worst %.2f ms\n", width, height, scriptPath.c_str(),
                plain ? "plain drawing" : "with the renderer's shortcuts", pass.frames().size(), worstMs);
    std::printf("%-44s %7s %7s %9s %9s %9s\n", "screen", "frames", "drawn", "median ms", "p95 ms", "worst ms");
    for (const auto& s : order) {
        const auto& v = byScreen[s];
        std::printf("%-44s %7zu %7d %9.2f %9.2f %9.2f\n", s.c_str(), v.size(), drawnFrames[s], percentile(v, 0.5),
                    percentile(v, 0.95), *std::max_element(v.begin(), v.end()));
    }
    std::vector<size_t> idx(pass.frames().size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    std::sort(idx.begin(), idx.end(), [&](size_t a, size_t b) { return pass.frames()[a].ms > pass.frames()[b].ms; });
    std::printf("worst frames:\n%-7s %8s %6s %7s %7s %5s  %s\n", "frame", "ms", "draws", "quads", "drawn", "line", "screen");
    for (size_t k = 0; k < idx.size() && int(k) < worst; ++k) {
        const Frame& f = pass.frames()[idx[k]];
        std::printf("%-7zu %8.2f %6d %7d %6.0f%% %5d  %s\n", idx[k], f.ms, f.drawCalls, f.quads, f.share * 100, f.line, f.screen.c_str());
    }
    return 0;
}
