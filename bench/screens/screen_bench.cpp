// Screen benchmark: the game itself, headless, following a play script frame by frame. Each frame
// is timed from the start of its work to the end of its GL work (glFinish), and reported by the
// screen it showed: the median and worst frame of each screen, then the worst frames of the pass
// with what they drew. Passes with the renderer's shortcuts alternate with plain passes (every
// frame drawn whole, everything blended, no trims), the comparison on the same machine's load.
//
//   screen_bench [--size 1080x1920] [--script scripts/tour.play] [--repeat 2] [--worst 8]
//                [--shortcuts-only]   no plain passes: the shortcut passes alone, for comparing builds
//                [--frames-out FILE]  every frame of the last shortcut pass, one a line
//   screen_bench --builds     each screen built cold, warm, and after its pictures were decoded ahead
//   screen_bench --startup [--launched-at NS]   main (and, given the wall clock in ns just before
//                             the process started, the process's start) to the first drawn title frame
//   screen_bench --memory [--unused-mb N]   peak resident memory of a pass, where it went at its highest,
//                             textures held at its end, each screen's pictures alone and with the
//                             next screen's (N: the bound on pictures nothing holds, MB)
#include "game/game_app.h"
#include "game/game_screens.h"

#include "app/game_state.h"
#include "app/host_methods.h"
#include "app/screen_makers.h"
#include "engine/render/texture_cache.h"
#include "engine/base/engine.h"
#include "engine/host/host_bridge.h"
#include "engine/platform/headless/headless_host.h"
#include "engine/platform/headless/play_script.h"
#include "engine/render/renderer.h"
#include "engine/runner/scene_runner.h"
#include "engine/runner/transition.h"

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace engine;

namespace {

struct Frame {
    double ms;
    int drawCalls, quads;
    bool drawn;
    double share;  // of the screen's pixels drawn
    double filled; // pixels filled, in screens
    double layer;  // of the screen's pixels copied from the kept layer
    bool idle;     // 1.5 s or more into a wait: the screen has settled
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

// The pixels the frame copied from the renderer's kept layer; none for a renderer without one
// (the same program builds against the renderer before it had one, to compare builds).
long fromLayer(const auto& r)
{
    if constexpr (requires { r.pixelsFromLayerThisFrame(); }) return r.pixelsFromLayerThisFrame();
    else return 0;
}

class Pass {
public:
    explicit Pass(headless::HeadlessHost& host, std::function<void()> afterFrame = {})
        : host_(host), afterFrame_(std::move(afterFrame))
    {
    }

    void step(int line, bool idle = false)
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
        double layer = double(fromLayer(r)) / (double(screen.width) * double(screen.height));
        frames_.push_back({ms, r.drawCallsThisFrame(), r.quadsThisFrame(), r.drewLastFrame(), share, filled, layer,
                           idle, screenOf(runner.runningScene()), line});
        if (afterFrame_) afterFrame_();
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
                for (long i = 0, n = std::lround(std::max(0.0, c.seconds) / dt); i < n && !host_.finished(); ++i)
                    step(c.line, double(i) * dt >= 1.5);
                break;
            case K::Tap:
                touch(TouchPhase::Began, from, c.line);
                touch(TouchPhase::Ended, from, c.line);
                break;
            case K::Drag: {
                touch(TouchPhase::Began, from, c.line);
                int steps = std::max(1, int(std::lround(c.seconds / dt)));
                for (int i = 1; i <= steps; ++i)
                    touch(TouchPhase::Moved, from + (to - from) * (float(i) / float(steps)), c.line);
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
    std::function<void()> afterFrame_;
    std::vector<Frame> frames_;
};

std::string format(const char* f, double v)
{
    char text[32];
    std::snprintf(text, sizeof text, f, v);
    return text;
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

struct Setup {
    int width = 1080, height = 1920;
    std::string assets = GLIMMERLY_ASSET_DIR;
    std::vector<headless::ScriptCommand> commands;
    // The bound on pictures nothing holds, in MB (--unused-mb); negative: the cache's own.
    long unusedMb = -1;
};

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// Starts the game headless; `ready` runs once the engine exists, before the game launches.
bool startGame(headless::HeadlessHost& host, GameApp& app, const Setup& setup, bool plain,
               std::function<void()> ready = {})
{
    headless::HeadlessOptions o;
    o.width = setup.width;
    o.height = setup.height;
    o.assetDir = setup.assets;
    o.writableDir = "/tmp/glimmerly-screen-bench";
    o.beforeLaunch = [plain, ready](EngineRuntime& runtime) {
        for (const HostMethod& m : host_methods::all)
            runtime.host().registerMethod(AppActivityClassName, m.name, m.signature,
                                          [](const std::vector<std::string>&) {});
        if (plain) runtime.renderer().setShortcuts(Renderer::Shortcuts::none());
        if (ready) ready();
    };
    std::string error;
    if (host.start(o, &app, &error)) return true;
    std::fprintf(stderr, "screen_bench: Failed to start headless: %s.\n", error.c_str());
    return false;
}

// One pass through the script on a fresh game; false when the game cannot start.
bool runPass(const Setup& setup, bool plain, std::vector<Frame>& frames)
{
    GameApp app;
    headless::HeadlessHost host;
    if (!startGame(host, app, setup, plain)) return false;
    Pass pass(host);
    pass.play(setup.commands);
    frames = pass.frames();
    return true;
}

struct ScreenFigures {
    std::vector<double> ms, idle;
    int drawn = 0;
    double area = 0, filled = 0, layer = 0; // summed over the frames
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
            if (f.idle) it->second.idle.push_back(f.ms);
            it->second.drawn += f.drawn;
            it->second.area += f.share;
            it->second.filled += f.filled;
            it->second.layer += f.layer;
        }
    return out;
}

// Runs frames, at most 60 a second as a device would, until the pictures asked for ahead are
// all uploaded (ten seconds at most).
void settle(headless::HeadlessHost& host)
{
    auto start = Clock::now();
    while (Engine::get().textures().pending() > 0 && msSince(start) < 10000) {
        host.runFrames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(16667));
    }
}

// Each screen built cold (none of its pictures decoded), warm (all in the cache), and after its
// pictures were decoded ahead while another screen was shown, as the game does.
int screenBuilds(const Setup& setup)
{
    GameApp app;
    headless::HeadlessHost host;
    if (!startGame(host, app, setup, false)) return 1;
    SceneRunner& runner = host.runtime().runner();
    TextureCache& cache = Engine::get().textures();
    const ScreenMakers& m = screenMakers();
    struct Screen {
        const char* name;
        ScreenMakers::SceneMaker make;
        ScreenId id;
    } screens[] = {{"title", m.scene(ScreenId::Title), ScreenId::Title},
                   {"girls", m.scene(ScreenId::GirlSelection), ScreenId::GirlSelection},
                   {"spa", m.scene(ScreenId::Spa), ScreenId::Spa},
                   {"makeup", m.scene(ScreenId::Makeup), ScreenId::Makeup},
                   {"dress-up", m.scene(ScreenId::Dressup), ScreenId::Dressup},
                   {"final", m.scene(ScreenId::LastScreen), ScreenId::LastScreen}};
    auto forget = [&] {
        runner.replaceScene(Scene::create());
        host.runFrames(2);
        settle(host);
        cache.removeUnusedTextures();
    };
    std::printf("| screen (%dx%d) | cold build ms | warm build ms | build after decoding ahead ms | pictures "
                "|\n|---|---|---|---|---|\n",
                setup.width, setup.height);
    for (const Screen& s : screens) {
        if (!s.make) continue;
        forget();
        auto t = Clock::now();
        RefPtr<Scene> cold = s.make();
        double coldMs = msSince(t);
        t = Clock::now();
        RefPtr<Scene> warm = s.make();
        double warmMs = msSince(t);
        cold = warm = nullptr;
        forget();
        cache.prefetch(screenPictures(s.id));
        settle(host);
        t = Clock::now();
        RefPtr<Scene> ahead = s.make();
        double aheadMs = msSince(t);
        std::printf("| %s | %.2f | %.3f | %.2f | %zu |\n", s.name, coldMs, warmMs, aheadMs,
                    screenPictures(s.id).size());
        ahead = nullptr;
    }
    return 0;
}

// Process start to the first title frame drawn (its GL work finished), and where the time goes.
int startUp(const Setup& setup, Clock::time_point mainStarted, long long launchedAtNs)
{
    GameApp app;
    headless::HeadlessHost host;
    auto t0 = Clock::now();
    Clock::time_point engineReady;
    if (!startGame(host, app, setup, false, [&] { engineReady = Clock::now(); })) return 1;
    auto launched = Clock::now();
    host.runFrames(1);
    glFinish();
    auto drawn = Clock::now();
    auto ms = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    };
    std::printf("| step (%dx%d) | ms |\n|---|---|\n", setup.width, setup.height);
    std::printf("| main to the GL context and engine (EGL, shader compilation) | %.2f |\n", ms(t0, engineReady));
    std::printf("| the game's launch: settings, the title built (its pictures decoded) | %.2f |\n",
                ms(engineReady, launched));
    std::printf("| the first frame, GL work finished (the rasteriser compiles its shaders here) | %.2f |\n",
                ms(launched, drawn));
    std::printf("| main to the first drawn title frame | %.2f |\n", ms(mainStarted, drawn));
    if (launchedAtNs > 0) {
        // The shell's clock just before it started this process: loading and what runs before main too.
        long long now =
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        std::printf("| process start to the first drawn title frame | %.2f |\n",
                    double(now - launchedAtNs) / 1e6 - ms(drawn, Clock::now()));
    }
    return 0;
}

// Kilobytes of a field of /proc/self/status ("VmRSS", "RssAnon", ...); 0 where there is none.
long statusKb(const std::string& text, const char* field)
{
    size_t at = text.find(std::string("\n") + field + ":");
    return at == std::string::npos ? 0 : std::atol(text.c_str() + at + std::strlen(field) + 2);
}

// Where the resident memory of a moment goes.
struct MemorySplit {
    long rssKb = 0, anonKb = 0, fileKb = 0;
    size_t heapUsed = 0, heapHeld = 0, mapped = 0, textures = 0, ownTextures = 0, framebuffer = 0;
    int frame = 0;
    std::string screen;
};

MemorySplit memoryNow()
{
    std::ifstream in("/proc/self/status");
    std::stringstream text;
    text << in.rdbuf();
    std::string s = "\n" + text.str();
    MemorySplit m;
    m.rssKb = statusKb(s, "VmRSS");
    m.anonKb = statusKb(s, "RssAnon");
    m.fileKb = statusKb(s, "RssFile") + statusKb(s, "RssShmem");
    struct mallinfo2 mi = mallinfo2();
    m.heapUsed = mi.uordblks + mi.hblkhd;
    m.heapHeld = mi.arena + mi.hblkhd;
    m.mapped = mi.hblkhd;
    m.textures = Engine::get().textures().bytes();
    m.ownTextures = Engine::get().renderer().ownTextureBytes();
    Size screen = Engine::get().visibleSize();
    m.framebuffer = size_t(screen.width) * size_t(screen.height) * 4;
    return m;
}

// Peak resident memory of one pass with the shortcuts, where it went at its highest moment, and
// the textures held at its end. The resident set is sampled after every frame.
int memory(const Setup& setup)
{
    // The allocator as the game's executable sets it up (hosts/desktop/allocator.cpp); its trim
    // every five seconds is a trim every 300 frames here.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_ARENA_MAX, 2);
    GameApp app;
    headless::HeadlessHost host;
    if (!startGame(host, app, setup, false, [&] {
            if (setup.unusedMb >= 0) Engine::get().textures().setUnusedBound(size_t(setup.unusedMb) << 20);
        }))
        return 1;
    MemorySplit peak;
    int frame = 0;
    Pass pass(host, [&] {
        MemorySplit m = memoryNow();
        if (m.rssKb > peak.rssKb) {
            peak = m;
            peak.frame = frame;
            peak.screen = screenOf(host.runtime().runner().runningScene());
        }
        if (++frame % 300 == 0) malloc_trim(0);
    });
    pass.play(setup.commands);
    settle(host);
    TextureCache& cache = Engine::get().textures();
    size_t bytes = cache.bytes(), count = cache.size();
    cache.removeUnusedTextures();
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    auto mb = [](double bytes) { return bytes / 1048576.0; };
    std::printf("| figure (%dx%d) | value |\n|---|---|\n", setup.width, setup.height);
    std::printf("| peak resident memory of the pass | %.1f MB |\n", double(use.ru_maxrss) / 1024.0);
    std::printf("| highest sampled, after frame %d (%s) | %.1f MB |\n", peak.frame, peak.screen.c_str(),
                peak.rssKb / 1024.0);
    std::printf(
        "| of it mapped files (code: the rasteriser's LLVM, Mesa, the C++ and C libraries, the game) | %.1f MB |\n",
        peak.fileKb / 1024.0);
    std::printf("| of it anonymous (heap, the rasteriser's buffers, stacks) | %.1f MB |\n", peak.anonKb / 1024.0);
    std::printf("| heap in use (malloc), held, of it mapped blocks | %.1f MB, %.1f MB, %.1f MB |\n",
                mb(double(peak.heapUsed)), mb(double(peak.heapHeld)), mb(double(peak.mapped)));
    std::printf("| of the heap: pictures' textures (the cache) | %.1f MB |\n", mb(double(peak.textures)));
    std::printf("| of the heap: the renderer's kept layer | %.1f MB |\n", mb(double(peak.ownTextures)));
    std::printf("| of the heap: one screen of pixels (the screen's buffer, a slide's layer, each) | %.1f MB |\n",
                mb(double(peak.framebuffer)));
    std::printf("| textures at the end of the pass | %zu, %.1f MB |\n", count, mb(double(bytes)));
    std::printf("| of them held by the screen shown | %zu, %.1f MB |\n", cache.size(), mb(double(cache.bytes())));
    // What each screen's pictures hold once uploaded, with the look the pass left: the screen
    // shown holds the next one's decoded ahead, and a slide holds both.
    std::printf("\n| screen's pictures (%dx%d) | pictures | MB | with the next screen's, MB |\n|---|---|---|---|\n",
                setup.width, setup.height);
    auto bytesOf = [&](std::vector<std::string> names) {
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        size_t n = 0;
        for (const std::string& name : names)
            if (RefPtr<Texture> t = cache.load(name)) n += size_t(t->width()) * size_t(t->height()) * 4;
        cache.removeUnusedTextures();
        return n;
    };
    const char* screenNames[kScreenCount] = {"title", "girls", "spa", "makeup", "dress-up", "final", "album"};
    for (const ScreenOrderRow& row : kScreenOrder) {
        std::vector<std::string> own = screenPictures(row.id), both = own, next = screenPictures(row.next);
        both.insert(both.end(), next.begin(), next.end());
        std::printf("| %s | %zu | %.1f | %.1f |\n", screenNames[size_t(row.id)], own.size(), mb(double(bytesOf(own))),
                    mb(double(bytesOf(both))));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    auto mainStarted = Clock::now();
    Setup setup;
    int worst = 8, repeat = 2;
    bool shortcutsOnly = false;
    std::string framesOut;
    std::string mode = "frames";
    long long launchedAtNs = 0;
    std::string scriptPath = "scripts/tour.play";
    for (int i = 1; i < argc; ++i) {
        bool more = i + 1 < argc;
        if (!std::strcmp(argv[i], "--size") && more) std::sscanf(argv[++i], "%dx%d", &setup.width, &setup.height);
        else if (!std::strcmp(argv[i], "--script") && more) scriptPath = argv[++i];
        else if (!std::strcmp(argv[i], "--assets") && more) setup.assets = argv[++i];
        else if (!std::strcmp(argv[i], "--worst") && more) worst = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--repeat") && more) repeat = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--builds")) mode = "builds";
        else if (!std::strcmp(argv[i], "--startup")) mode = "startup";
        else if (!std::strcmp(argv[i], "--launched-at") && more) launchedAtNs = std::atoll(argv[++i]);
        else if (!std::strcmp(argv[i], "--memory")) mode = "memory";
        else if (!std::strcmp(argv[i], "--unused-mb") && more) setup.unusedMb = std::atol(argv[++i]);
        else if (!std::strcmp(argv[i], "--shortcuts-only")) shortcutsOnly = true;
        else if (!std::strcmp(argv[i], "--frames-out") && more) framesOut = argv[++i];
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

    if (mode == "builds") return screenBuilds(setup);
    if (mode == "startup") return startUp(setup, mainStarted, launchedAtNs);
    if (mode == "memory") return memory(setup);

    // Plain and shortcut passes alternate, so that both meet the same load on the machine.
    std::vector<std::vector<Frame>> plain{size_t(repeat)}, fast{size_t(repeat)};
    for (int r = 0; r < repeat; ++r)
        if ((!shortcutsOnly && !runPass(setup, true, plain[size_t(r)])) || !runPass(setup, false, fast[size_t(r)]))
            return 1;

    auto plainScreens = byScreen(plain), fastScreens = byScreen(fast);
    auto worstOf = [](const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); };
    double worstMs = 0;
    for (const auto& frames : fast)
        for (const Frame& f : frames) worstMs = std::max(worstMs, f.ms);
    std::printf("# %dx%d, %s, %d passes of %zu frames each way; worst frame with the shortcuts %.2f ms\n", setup.width,
                setup.height, scriptPath.c_str(), repeat, fast[0].size(), worstMs);
    // Every frame after the first (which builds the title and compiles the rasteriser's shaders).
    std::vector<double> all;
    for (const auto& frames : fast)
        for (size_t i = 1; i < frames.size(); ++i) all.push_back(frames[i].ms);
    long over = std::count_if(all.begin(), all.end(), [](double ms) { return ms > 16.7; });
    std::printf("all frames after the first: %zu, p50 %.2f, p95 %.2f, p99 %.2f, worst %.2f ms; over 16.7 ms: %ld\n",
                all.size(), percentile(all, 0.5), percentile(all, 0.95), percentile(all, 0.99), worstOf(all), over);
    std::printf(
        "| screen | frames | plain median | plain worst | median | p95 | worst | idle median | idle worst | drawn | "
        "area "
        "| filled | from layer | median ÷ plain |\n|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (const auto& [name, f] : fastScreens) {
        auto p = std::find_if(plainScreens.begin(), plainScreens.end(), [&](auto& e) { return e.first == name; });
        double pm = p != plainScreens.end() ? percentile(p->second.ms, 0.5) : 0;
        double px = p != plainScreens.end() ? worstOf(p->second.ms) : 0;
        double fm = percentile(f.ms, 0.5), frames = double(f.ms.size());
        std::string idleMedian = f.idle.empty() ? "" : format("%.2f", percentile(f.idle, 0.5));
        std::string idleWorst = f.idle.empty() ? "" : format("%.2f", worstOf(f.idle));
        std::printf(
            "| %s | %zu | %.2f | %.2f | %.2f | %.2f | %.2f | %s | %s | %.0f%% | %.0f%% | %.2f× | %.0f%% | %.2f |\n",
            name.c_str(), f.ms.size() / size_t(repeat), pm, px, fm, percentile(f.ms, 0.95), worstOf(f.ms),
            idleMedian.c_str(), idleWorst.c_str(), 100.0 * f.drawn / frames, 100.0 * f.area / frames, f.filled / frames,
            100.0 * f.layer / frames, pm > 0 ? fm / pm : 0);
    }
    const std::vector<Frame>& last = fast.back();
    if (!framesOut.empty()) {
        std::ofstream out(framesOut);
        out << "frame ms draws quads drawn filled layer line screen\n";
        for (size_t i = 0; i < last.size(); ++i)
            out << i << ' ' << last[i].ms << ' ' << last[i].drawCalls << ' ' << last[i].quads << ' ' << last[i].share
                << ' ' << last[i].filled << ' ' << last[i].layer << ' ' << last[i].line << ' ' << last[i].screen
                << '\n';
    }
    std::vector<size_t> idx(last.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    std::sort(idx.begin(), idx.end(), [&](size_t a, size_t b) { return last[a].ms > last[b].ms; });
    std::printf("worst frames of the last pass with the shortcuts:\n%-7s %8s %6s %7s %7s %7s %7s %5s  %s\n", "frame",
                "ms", "draws", "quads", "drawn", "filled", "layer", "line", "screen");
    for (size_t k = 0; k < idx.size() && int(k) < worst; ++k) {
        const Frame& f = last[idx[k]];
        std::printf("%-7zu %8.2f %6d %7d %6.0f%% %6.2fx %6.0f%% %5d  %s\n", idx[k], f.ms, f.drawCalls, f.quads,
                    f.share * 100, f.filled, f.layer * 100, f.line, f.screen.c_str());
    }
    return 0;
}
