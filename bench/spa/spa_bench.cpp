// Spa benchmark, headless at 1080 × 1920 with the game's own spa and assets: the frame time of
// an idle spa, of a spa holding a prepared canvas, of a frame that paints one brush print, and
// of a frame with 5,000 foam pictures on screen; the cost of the painting snapshot; and how many
// pixel reads painting makes (goal: none, and a painting frame no dearer than a prepared idle
// frame plus one sprite draw).
//
// The idle and painting frames alternate, so that both see the same load on a shared machine.
//
//   spa_bench [--frames 120] [--warmup 10]
#include "../common/bench_host.h"
#include "app/game_state.h"
#include "app/screen_manager.h"
#include "engine/input/touch.h"
#include "engine/render/framebuffer.h"
#include "engine/render/gl.h"
#include "engine/render/renderer.h"
#include "engine/runner/scene_runner.h"
#include "game/start_hook.h"
#include "scenes/spa/spa.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int kWidth = 1080, kHeight = 1920;
constexpr size_t kFoam = 5000;

using Clock = std::chrono::steady_clock;

struct Figures {
    double frameMs = 0;
    int drawCalls = 0;
    int quads = 0;
    long pixels = 0;
};

// Times kinds of frame taking turns, `frames` of each after `warmup` of each.
std::vector<Figures> timeInTurns(headless::HeadlessHost& host, int warmup, int frames,
                                 const std::vector<std::function<void(int)>>& kinds)
{
    std::vector<std::vector<double>> times(kinds.size());
    std::vector<Figures> out(kinds.size());
    for (int i = 0; i < warmup + frames; ++i)
        for (size_t k = 0; k < kinds.size(); ++k) {
            auto t0 = Clock::now();
            kinds[k](i);
            glFinish();
            if (i >= warmup) times[k].push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            out[k].drawCalls = host.runtime().renderer().drawCallsThisFrame();
            out[k].quads = host.runtime().renderer().quadsThisFrame();
            out[k].pixels = host.runtime().renderer().pixelsDrawnThisFrame();
        }
    for (size_t k = 0; k < kinds.size(); ++k) out[k].frameMs = bench::median(times[k]);
    return out;
}

// Times `frame` (which runs one frame) with the GL work finished, median of the measured ones.
Figures timeFrames(headless::HeadlessHost& host, int warmup, int frames, const std::function<void(int)>& frame)
{
    return timeInTurns(host, warmup, frames, {frame}).front();
}

Spa* runningSpa(headless::HeadlessHost& host)
{
    Scene* scene = host.runtime().runner().runningScene();
    return scene && !scene->children().empty() ? dynamic_cast<Spa*>(scene->children().front().get()) : nullptr;
}

// A fresh spa, the slide over, on `page`.
Spa* enterSpa(headless::HeadlessHost& host, int page)
{
    ScreenManager::onSpaR();
    host.runFrames(40);
    Spa* spa = runningSpa(host);
    for (int i = 0; spa && i < page; ++i) spa->onNextItem(nullptr);
    host.runFrames(70);
    return spa;
}

// The centre of the first shown child of the spa that shows `picture`.
Vec2 centreOf(Spa* spa, const std::string& picture)
{
    for (const auto& child : spa->children())
        if (auto* s = dynamic_cast<Sprite*>(child.get()); s && s->isVisible() && s->pictureName() == picture)
            return {s->boundingBox().midX(), s->boundingBox().midY()};
    return {};
}

void printRow(const char* what, const Figures& f)
{
    std::printf("%-44s %10.3f %7d %7d %9ld\n", what, f.frameMs, f.drawCalls, f.quads, f.pixels);
}

} // namespace

int main(int argc, char** argv)
{
    int frames = 120, warmup = 10;
    bench::readFrameCounts(argc, argv, frames, warmup);

    std::unique_ptr<Application> app = glimmerlyStartHook();
    headless::HeadlessHost host;
    if (!bench::startHost(host, kWidth, kHeight, "spa_bench", app.get(), GLIMMERLY_ASSET_DIR)) return 1;
    host.runFrames(200);

    // Idle: page 0 as a visit starts.
    Spa* spa = enterSpa(host, 0);
    if (!spa) {
        std::fprintf(stderr, "spa_bench: Failed to enter 'Spa': no spa layer runs.\n");
        return 1;
    }
    Figures idle = timeFrames(host, warmup, frames, [&](int) { host.runFrames(1); });

    // Painting: page 3, the face-mask applier held down (the canvas prepared), then moved one
    // step a frame across the face, one brush print each.
    spa = enterSpa(host, 3);
    Vec2 applier = centreOf(spa, "applier_05.png");
    host.touchDown(applier);
    host.touchMove({kWidth * 0.3f, kHeight * 0.35f});
    host.runFrames(40);
    // One more picture of the brush's size drawn on screen, for the cost of one sprite draw.
    RefPtr<Sprite> extra = Sprite::create("doting.png");
    extra->setPosition(kWidth * 0.5f, kHeight * 0.6f);
    extra->setScale(float(kWidth) / 768);
    extra->setVisible(false);
    spa->addChild(extra, 20);
    unsigned long readsBefore = Framebuffer::pixelReads();
    std::vector<Figures> turns = timeInTurns(host, warmup, frames,
                                             {[&](int) { host.runFrames(1); },
                                              [&](int) {
                                                  spa->drawTextureRendering();
                                                  host.runFrames(1);
                                              },
                                              [&](int i) {
                                                  float t = float(i % 120) / 120.0f;
                                                  host.touchMove({kWidth * (0.3f + 0.4f * t), kHeight * 0.35f});
                                              },
                                              [&](int) {
                                                  extra->setVisible(true);
                                                  host.runFrames(1);
                                                  extra->setVisible(false);
                                              },
                                              [&](int) { spa->drawTextureRendering(); },
                                              // Not reported: a frame that shows the print, so
                                              // that the next turn starts from a drawn screen.
                                              [&](int) { host.runFrames(1); }});
    unsigned long paintingReads = Framebuffer::pixelReads() - readsBefore;
    const Figures &prepared = turns[0], &still = turns[1], &painting = turns[2], &oneSprite = turns[3],
                  &print = turns[4];
    host.touchUp({kWidth * 0.5f, kHeight * 0.35f});
    host.runFrames(30);

    // The snapshot on its own.
    std::vector<double> snapshots;
    for (int i = 0; i < warmup + frames; ++i) {
        auto t0 = Clock::now();
        spa->GeneratingRenderTexture();
        glFinish();
        if (i >= warmup) snapshots.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    double snapshotMs = bench::median(snapshots);

    // Foam: page 0, the hand rubbing the hair until 5,000 foam pictures lie on it, then held
    // still. The rubbing goes to the touch handler straight, many moves a frame.
    spa = enterSpa(host, 0);
    host.touchDown(centreOf(spa, "shampoo.png"));
    const Vec2 spots[] = {{0.27f, 0.25f}, {0.33f, 0.3f}, {0.7f, 0.3f}, {0.72f, 0.4f}, {0.3f, 0.4f}};
    Touch finger(0, {});
    Event moved;
    for (int i = 0; spa->foamCount() < kFoam && i < 100000; ++i) {
        Vec2 s = spots[i % 5];
        finger.moveTo({kWidth * s.x, kHeight * s.y});
        spa->onTouchesMoved({&finger}, &moved);
        if (i % 50 == 49) host.runFrames(1);
    }
    size_t foam = spa->foamCount();
    host.runFrames(70);
    Figures foamFrame = timeFrames(host, warmup, frames, [&](int) { host.runFrames(1); });
    host.touchUp({kWidth * 0.5f, kHeight * 0.5f});

    std::printf("spa at %d x %d, median of %d frames\n", kWidth, kHeight, frames);
    std::printf("%-44s %10s %7s %7s %9s\n", "frame", "ms", "draws", "quads", "pixels");
    printRow("idle spa (page 0)", idle);
    printRow("idle spa, canvas prepared (page 3)", prepared);
    printRow("one brush print a frame, the applier still", still);
    printRow("painting: one brush print a frame", painting);
    printRow("canvas prepared, one sprite more on screen", oneSprite);
    char foamLabel[64];
    std::snprintf(foamLabel, sizeof foamLabel, "%zu foam pictures on screen", foam);
    printRow(foamLabel, foamFrame);
    std::printf("painting - prepared idle: %+.3f ms a frame, the applier still: %+.3f ms (one sprite more: %+.3f ms)\n",
                painting.frameMs - prepared.frameMs, still.frameMs - prepared.frameMs,
                oneSprite.frameMs - prepared.frameMs);
    std::printf("one brush print on its own, between frames (drawTextureRendering): %.3f ms\n", print.frameMs);
    std::printf("snapshot (GeneratingRenderTexture): %.3f ms\n", snapshotMs);
    std::printf("pixel reads during %d turns of these frames: %lu\n", warmup + frames, paintingReads);
    return paintingReads == 0 ? 0 : 2;
}
