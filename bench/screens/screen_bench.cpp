// Screen benchmark: the game itself, headless, following a play script frame by frame. Each frame
// is timed from the start of its work to the end of its GL work (glFinish), and reported by the
// screen it showed: the median and worst frame of each screen, then the worst frames of the pass
// with what they drew. Passes with the renderer's shortcuts alternate with plain passes (every
// frame drawn whole, everything blended, no trims), the comparison on the same machine's load.
//
//   screen_bench [--size 1080x1920] [--script scripts/tour.play] [--repeat 2] [--worst 8]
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
    double filled; // pixels filled, in screens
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
        double filled = double(r.pixelsFilledThisFrame()) / (double(screen.width) * double(screen.height));
        frames_.push_back({ms, r.drawCallsThisFrame(), r.quadsThisFrame(), r.drewLastFrame(), share, filled,
                           screenOf(runner.runningScene()), line});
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

struct Setup {
    int width = 1080, height = 1920;
    std::string assets = GLIMMERLY_BENCH_ASSETS;
    std::vector<headless::ScriptCommand> commands;
};

// One pass through the script on a fresh game; false when the game cannot start.
bool runPass(const Setup& setup, bool plain, std::vector<Frame>& frames)
{
    GameApp app;
    headless::HeadlessOptions o;
    o.width = setup.width;
    o.height = setup.height;
    o.assetDir = setup.assets;
    o.writableDir = "/tmp/glimmerly-screen-bench";
    o.beforeLaunch = [plain](EngineRuntime& runtime) {
        for (const HostMethod& m : host_methods::all)
            runtime.host().registerMethod(AppActivityClassName, m.name, m.signature, [](const std::vector<std::string>&) {});
        if (plain) runtime.renderer().setShortcuts(Renderer::Shortcuts::none());
    };
    headless::HeadlessHost host;
    std::string error;
    if (!host.start(o, &app, &error)) {
        std::fprintf(stderr, "screen_bench: Failed to start headless: %s.\n", error.c_str());
        return false;
    }
    Pass pass(host);
    pass.play(setup.commands);
    frames = pass.frames();
    return true;
}

struct ScreenFigures {
    std::vector<double> ms;
    int drawn = 0;
    double area = 0, filled = 0; // summed over the frames
};

// Per screen, in order of first appearance.
std::vector<std::pair<std::string, ScreenFigures>> byScreen(const std::vector<std::vector<Frame>>& passes)
{
    std::vector<std::pair<std::string, ScreenFigures>> out;
    for (const auto& frames : passes)
        for (const Frame& f : frames) {
            auto it = std::find_if(out.begin(), out.end(), [&](auto& e) { return e.first == f.screen; });
            if (it == out.end()) it = out.insert(out.end(), {f.screen, {}});
            it->second.ms.push_back(f.ms);
            it->second.drawn += f.drawn;
            it->second.area += f.share;
            it->second.filled += f.filled;
        }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    Setup setup;
    int worst = 8, repeat = 2;
    std::string scriptPath = "scripts/tour.play";
    for (int i = 1; i < argc; ++i) {
        bool more = i + 1 < argc;
        if (!std::strcmp(argv[i], "--size") && more) std::sscanf(argv[++i], "%dx%d", &setup.width, &setup.height);
        else if (!std::strcmp(argv[i], "--script") && more) scriptPath = argv[++i];
        else if (!std::strcmp(argv[i], "--assets") && more) setup.assets = argv[++i];
        else if (!std::strcmp(argv[i], "--worst") && more) worst = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--repeat") && more) repeat = std::max(1, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "screen_bench: Failed to read option '%s': unknown.\n", argv[i]);
            return 2;
        }
    }
    std::ifstream in(scriptPath);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!in || !headless::parsePlayScript(text.str(), setup.commands, &error)) {
        std::fprintf(stderr, "screen_bench: Failed to read play script '%s': %s.\n", scriptPath.c_str(),
                     in ? error.c_str() : "file not found");
        return 2;
    }

    // Plain and shortcut passes alternate, so that both meet the same load on the machine.
    std::vector<std::vector<Frame>> plain{size_t(repeat)}, fast{size_t(repeat)};
    for (int r = 0; r < repeat; ++r)
        if (!runPass(setup, true, plain[size_t(r)]) || !runPass(setup, false, fast[size_t(r)])) return 1;

    auto plainScreens = byScreen(plain), fastScreens = byScreen(fast);
    double worstMs = 0;
    for (const auto& frames : fast)
        for (const Frame& f : frames) worstMs = std::max(worstMs, f.ms);
    std::printf("# %dx%d, %s, %d passes of %zu frames each way; worst frame with the shortcuts %.2f ms\n", setup.width,
                setup.height, scriptPath.c_str(), repeat, fast[0].size(), worstMs);
    std::printf("%-36s %7s | %9s %9s | %7s %6s %7s %9s %9s %9s | %6s\n", "screen", "frames", "plain med", "plain max", "drawn",
                "area", "filled", "median ms", "p95 ms", "worst ms", "ratio");
    for (const auto& [name, f] : fastScreens) {
        auto p = std::find_if(plainScreens.begin(), plainScreens.end(), [&](auto& e) { return e.first == name; });
        double pm = p != plainScreens.end() ? percentile(p->second.ms, 0.5) : 0;
        double px = p != plainScreens.end() ? *std::max_element(p->second.ms.begin(), p->second.ms.end()) : 0;
        double fm = percentile(f.ms, 0.5);
        double frames = double(f.ms.size());
        std::printf("%-36s %7zu | %9.2f %9.2f | %6.0f%% %5.0f%% %6.2fx %9.2f %9.2f %9.2f | %6.2f\n", name.c_str(), f.ms.size() / size_t(repeat), pm, px,
                    100.0 * f.drawn / frames, 100.0 * f.area / frames, f.filled / frames, fm, percentile(f.ms, 0.95),
                    *std::max_element(f.ms.begin(), f.ms.end()), pm > 0 ? fm / pm : 0);
    }
    const std::vector<Frame>& last = fast.back();
    std::vector<size_t> idx(last.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    std::sort(idx.begin(), idx.end(), [&](size_t a, size_t b) { return last[a].ms > last[b].ms; });
    std::printf("worst frames of the last pass with the shortcuts:\n%-7s %8s %6s %7s %7s %7s %5s  %s\n", "frame", "ms", "draws",
                "quads", "drawn", "filled", "line", "screen");
    for (size_t k = 0; k < idx.size() && int(k) < worst; ++k) {
        const Frame& f = last[idx[k]];
        std::printf("%-7zu %8.2f %6d %7d %6.0f%% %6.2fx %5d  %s\n", idx[k], f.ms, f.drawCalls, f.quads, f.share * 100, f.filled, f.line,
                    f.screen.c_str());
    }
    return 0;
}
