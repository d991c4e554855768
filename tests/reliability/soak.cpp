// Plays the soak tour again and again in one process and prints the resident memory and the
// number of cached textures after each return to the title; or idles on the title and prints
// them every 10 s of game time. The allocator is set up as in the game's executable.
//
//   glimmerly_soak --assets DIR --tour FILE [--passes N | --idle SECONDS] [--size WxH] [--strict]
//                  [--clear-events]
//
// Exits 1 when a pass does not end on the title, when the texture count after a pass differs from
// the first pass's, or, with --strict, when resident memory ends more than 5 % above its level
// after the tenth round (the first, in a run of fewer), once the caches and the heap have filled.
#include "allocator.h"
#include "headless_main.h"

#include "game/start_hook.h"
#include "engine/base/event_log.h"
#include "engine/platform/headless/headless_host.h"
#include "engine/platform/headless/play_script.h"
#include "engine/platform/headless/script_player.h"
#include "engine/render/texture_cache.h"
#include "engine/runner/scene_runner.h"
#include "engine/scene/scene.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using namespace engine;

long residentKilobytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

std::string screenClass(const SceneRunner& runner)
{
    if (!runner.runningScene() || runner.transition()) return "";
    for (auto& c : runner.runningScene()->children())
        if (c->className() != c->typeName()) return c->className();
    return "";
}

struct Args {
    std::string assets, tour;
    int passes = 3, width = 240, height = 320;
    double idle = 0;
    bool strict = false;
    // Clears the engine's record of events after each pass: the game's own memory without it.
    bool clearEvents = false;
};

bool readArgs(int argc, char** argv, Args& a)
{
    for (int i = 1; i < argc; ++i) {
        std::string k = argv[i];
        if (k == "--strict") a.strict = true;
        else if (k == "--clear-events") a.clearEvents = true;
        else if (i + 1 >= argc) return false;
        else if (k == "--assets") a.assets = argv[++i];
        else if (k == "--tour") a.tour = argv[++i];
        else if (k == "--passes") a.passes = std::atoi(argv[++i]);
        else if (k == "--idle") a.idle = std::atof(argv[++i]);
        else if (k == "--size") {
            if (std::sscanf(argv[++i], "%dx%d", &a.width, &a.height) != 2) return false;
        } else return false;
    }
    return !a.assets.empty() && (!a.tour.empty() || a.idle > 0) && a.passes > 0;
}

} // namespace

// The round whose resident memory the last is held against.
constexpr int kSettledRound = 10;

int main(int argc, char** argv)
{
    // The allocator set up as the game's executable sets it: the memory measured is the game's.
    glimmerly::tuneAllocator();
    Args a;
    if (!readArgs(argc, argv, a)) {
        std::fprintf(stderr, "usage: glimmerly_soak --assets DIR --tour FILE [--passes N | --idle SECONDS] "
                             "[--size WxH] [--strict] [--clear-events]\n");
        return 2;
    }
    std::vector<headless::ScriptCommand> tour;
    std::string error;
    if (!a.tour.empty()) {
        std::stringstream text;
        text << std::ifstream(a.tour).rdbuf();
        if (!headless::parsePlayScript(text.str(), tour, &error)) {
            std::fprintf(stderr, "glimmerly_soak: %s: %s\n", a.tour.c_str(), error.c_str());
            return 2;
        }
    }
    char dir[] = "/tmp/glimmerly-soak-XXXXXX";
    if (!mkdtemp(dir)) return 1;
    int status = 0;
    {
        std::unique_ptr<Application> app = glimmerlyStartHook();
        headless::HeadlessHost host;
        glimmerly::Options o;
        o.width = a.width;
        o.height = a.height;
        o.assetDir = a.assets;
        o.dataDir = dir;
        if (!glimmerly::startHeadless(o, *app, host, &error)) {
            std::fprintf(stderr, "glimmerly_soak: Failed to start headless: %s.\n", error.c_str());
            return 1;
        }
        SceneRunner& runner = host.runtime().runner();
        host.wait(3); // the title settles
        long firstRss = 0, settledRss = 0;
        int settledRound = 1;
        size_t firstTextures = 0;
        int rounds = a.idle > 0 ? int(a.idle / 10) : a.passes;
        for (int pass = 1; pass <= rounds && status == 0; ++pass) {
            if (a.idle > 0) host.wait(10);
            else if (!headless::playScript(host, tour, std::string(dir) + "/out", &error)) {
                std::fprintf(stderr, "glimmerly_soak: pass %d: %s\n", pass, error.c_str());
                status = 1;
                break;
            }
            if (a.clearEvents) host.runtime().events().clear();
            // The title decodes the next screen's pictures ahead: once they are all in, what no
            // node holds is dropped, so the count is what the title's nodes hold (a node kept
            // alive by mistake keeps its texture and shows).
            for (int frame = 0; frame < 600 && host.runtime().textures().pending() > 0; ++frame) host.runFrames(1);
            host.runtime().textures().removeUnusedTextures();
            std::string screen = screenClass(runner);
            long rss = residentKilobytes();
            size_t textures = host.runtime().textures().size();
            if (pass == 1) firstRss = rss, settledRss = rss, firstTextures = textures;
            if (pass == kSettledRound) settledRss = rss, settledRound = pass;
            struct mallinfo2 heap = mallinfo2();
            std::printf("%s %d: t %.1f s, rss %ld KB, heap in use %zu KB (mapped %zu KB), textures %zu, on %s\n",
                        a.idle > 0 ? "idle" : "pass", pass, runner.time(), rss, heap.uordblks / 1024,
                        heap.hblkhd / 1024, textures, screen.c_str());
            if (screen != "Splash") {
                std::fprintf(stderr, "glimmerly_soak: pass %d ended on '%s', not the title\n", pass, screen.c_str());
                status = 1;
            } else if (textures != firstTextures) {
                std::fprintf(stderr, "glimmerly_soak: pass %d: %zu textures cached, %zu after the first\n", pass,
                             textures, firstTextures);
                status = 1;
            }
        }
        long lastRss = residentKilobytes();
        double growth = settledRss ? 100.0 * double(lastRss - settledRss) / double(settledRss) : 0;
        std::printf("rss: first %ld KB, after round %d %ld KB, last %ld KB (%+.1f %% from round %d); textures: %zu\n",
                    firstRss, settledRound, settledRss, lastRss, growth, settledRound,
                    host.runtime().textures().size());
        if (a.strict && growth > 5) {
            std::fprintf(stderr, "glimmerly_soak: resident memory grew %.1f %% (more than 5 %%)\n", growth);
            status = 1;
        }
    }
    std::filesystem::remove_all(dir);
    return status;
}
