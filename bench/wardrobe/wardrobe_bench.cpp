// Wardrobe benchmark: how long the makeup and dress-up screens take to build, headless at
// 1080 × 1920 with the rendered assets, cold (empty texture cache) and warm (every picture
// cached), how much of a cold build is the decoding of its pictures, and the longest frame of the
// screen change into each screen (the frame whose button builds it, then the slide), cold and warm.
// Each figure is the median of the runs.
//
//   wardrobe_bench [--runs 15] [--size 1080x1920]
#include "../common/bench_host.h"

#include "app/screen_manager.h"
#include "engine/base/engine.h"
#include "engine/base/folders.h"
#include "engine/platform/headless/headless_host.h"
#include "engine/render/image.h"
#include "engine/render/texture_cache.h"
#include "engine/runner/scene_runner.h"
#include "engine/scene/image_button.h"
#include "engine/scene/sprite.h"
#include "game/start_hook.h"
#include "scenes/wardrobe/dressup.h"
#include "scenes/wardrobe/makeup.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Every picture file the nodes under `n` show.
void collectPictures(const Node& n, std::set<std::string>& out)
{
    if (auto* s = dynamic_cast<const Sprite*>(&n); s && !s->pictureName().empty()) out.insert(s->pictureName());
    if (auto* b = dynamic_cast<const ImageButton*>(&n)) {
        if (!b->normalImageName().empty()) out.insert(b->normalImageName());
        if (!b->selectedImageName().empty()) out.insert(b->selectedImageName());
    }
    for (const auto& c : n.children()) collectPictures(*c, out);
}

struct Screen {
    const char* name;
    RefPtr<Scene> (*make)();
    Vec2 leaveFrom;  // the button (design grid) of the other screen that leads here
    void (*other)(); // the slide to that other screen
};

struct Figures {
    double cold = 0, warm = 0, decode = 0, coldChange = 0, warmChange = 0;
    size_t pictures = 0, nodes = 0;
};

size_t countNodes(const Node& n)
{
    size_t k = 1;
    for (const auto& c : n.children()) k += countNodes(*c);
    return k;
}

class Bench {
public:
    bool start(int w, int h)
    {
        app_ = glimmerlyStartHook();
        if (!bench::startHost(host_, w, h, "wardrobe_bench", app_.get(), GLIMMERLY_ASSET_DIR)) return false;
        host_.runFrames(2);
        return true;
    }

    Figures measure(const Screen& s, int runs)
    {
        Figures f;
        TextureCache& cache = Engine::get().textures();
        std::vector<double> cold, warm, decode, coldChange, warmChange;
        for (int r = 0; r < runs; ++r) {
            cache.clear();
            Clock::time_point t0 = Clock::now();
            RefPtr<Scene> scene = s.make();
            cold.push_back(msSince(t0));

            t0 = Clock::now();
            RefPtr<Scene> again = s.make();
            warm.push_back(msSince(t0));

            std::set<std::string> pictures;
            collectPictures(*scene, pictures);
            f.pictures = pictures.size();
            f.nodes = countNodes(*scene);
            t0 = Clock::now();
            for (const std::string& p : pictures) Image::load(Engine::get().folders().assetPath(p));
            decode.push_back(msSince(t0));

            warmChange.push_back(change(s, false));
            coldChange.push_back(change(s, true));
        }
        f.cold = median(cold);
        f.warm = median(warm);
        f.decode = median(decode);
        f.coldChange = median(coldChange);
        f.warmChange = median(warmChange);
        return f;
    }

private:
    // From the other screen, the button that leads here: the longest frame until the slide ends.
    double change(const Screen& s, bool coldCache)
    {
        s.other();
        settle();
        if (coldCache) Engine::get().textures().clear();
        Vec2 p = host_.gridPoint(s.leaveFrom.x, s.leaveFrom.y);
        double longest = 0;
        auto frame = [&](const std::function<void()>& step) {
            step();
            longest = std::max(longest, Engine::get().runner().lastFrameSeconds() * 1000);
        };
        frame([&] { host_.touchDown(p); });
        frame([&] { host_.touchUp(p); });
        for (int i = 0; i < 90; ++i) frame([&] { host_.runFrames(1); });
        if (runningClass() != s.name)
            std::fprintf(stderr, "wardrobe_bench: the change ended on '%s', not '%s'\n", runningClass().c_str(),
                         s.name);
        return longest;
    }
    static std::string runningClass()
    {
        Scene* scene = Engine::get().runner().runningScene();
        return scene && !scene->children().empty() ? scene->children().front()->className() : std::string();
    }
    // The slide begins at the next frame's scene switch and ends 0.3 s later.
    void settle()
    {
        host_.runFrames(1);
        for (int i = 0; i < 90 && Engine::get().runner().transition(); ++i) host_.runFrames(1);
        host_.runFrames(2);
    }

    std::unique_ptr<Application> app_;
    headless::HeadlessHost host_;
};

} // namespace

int main(int argc, char** argv)
{
    int runs = 15, w = 1080, h = 1920;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--runs")) runs = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--size")) std::sscanf(argv[i + 1], "%dx%d", &w, &h);
    }
    Bench bench;
    if (!bench.start(w, h)) return 1;

    // Dress-up is reached by makeup's next button, makeup by dress-up's back button.
    const Screen screens[] = {{"Makeup", &Makeup::createScene, {645, 910}, &ScreenManager::onDressupR},
                              {"Dressup", &Dressup::createScene, {720, 910}, &ScreenManager::onMakeupR}};
    std::printf("wardrobe_bench: %dx%d, median of %d runs, times in ms\n\n", w, h, runs);
    std::printf(
        "| screen  | nodes | pictures | build cold | decoding | share | build warm | change cold | change warm |\n");
    std::printf(
        "|---------|------:|---------:|-----------:|---------:|------:|-----------:|------------:|------------:|\n");
    for (const Screen& s : screens) {
        Figures f = bench.measure(s, runs);
        std::printf("| %-7s | %5zu | %8zu | %10.2f | %8.2f | %4.0f%% | %10.2f | %11.2f | %11.2f |\n", s.name, f.nodes,
                    f.pictures, f.cold, f.decode, f.cold > 0 ? 100 * f.decode / f.cold : 0, f.warm, f.coldChange,
                    f.warmChange);
    }
    std::printf(
        "\nbuild: the screen's createScene; decoding: the same pictures decoded from their files alone;\n"
        "change: the longest frame from the press of the button that leads to the screen to the slide's end.\n");
    return 0;
}
