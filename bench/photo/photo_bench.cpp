// Photo benchmark: the game's final look screen, headless, at 768 × 1024 and 1080 × 1920. For
// each size it presses the take-photo button on a fresh visit again and again and times the
// press frame, from the press to "RenderedImage.jpg" complete at its name (the save runs at the
// end of that frame), against a plain frame of the same screen. It then times the parts of the
// save on the same scene: the read-back of the render target, the JPEG encoding, and the write
// (to a hidden name, flushed to the disk, renamed). Medians of the runs, in milliseconds.
//
//   photo_bench [--runs 15] [--data-dir DIR]   (the writable folder; default /tmp/glimmerly-bench)
#include "../common/bench_host.h"
#include "app/game_state.h"
#include "app/screen_manager.h"
#include "engine/base/engine.h"
#include "engine/platform/headless/headless_host.h"
#include "engine/render/gl.h"
#include "engine/render/image.h"
#include "engine/runner/scene_runner.h"
#include "engine/scene/render_target.h"
#include "game/start_hook.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

using bench::median;

struct Figures {
    int width = 0, height = 0;
    double plainFrame = 0, pressFrame = 0, capture = 0, readBack = 0, encode = 0, write = 0, fsync = 0;
    uintmax_t fileBytes = 0;
    bool complete = false;
};

// The look the dress-up screen leaves, so every layer has its picture.
void dressTheGirl()
{
    for (int32_t* index : {&indexEyeShadow, &indexEyeLash, &indexLense, &indexHair, &indexLips, &indexBlusher,
                           &indexEaring, &indexDress, &indexNecklash, &indexShoes, &indexFlower, &indexHat})
        *index = 3;
}

// Slides the final look in and lets it settle.
void enterLastScreen(headless::HeadlessHost& host)
{
    ScreenManager::onLastScreenR();
    host.runFrames(40);
}

bool measure(int w, int h, int runs, const std::string& dataDir, Figures& f)
{
    f.width = w;
    f.height = h;
    std::unique_ptr<Application> app = glimmerlyStartHook();
    headless::HeadlessHost host;
    if (!bench::startHost(host, w, h, "photo_bench", app.get(), GLIMMERLY_ASSET_DIR, dataDir)) return false;
    host.runFrames(10);
    dressTheGirl();
    std::string photo = (fs::path(dataDir) / "RenderedImage.jpg").string();
    Vec2 button{700.0f * float(w) / 768, 890.0f * float(h) / 1024};

    std::vector<double> plain, press;
    f.complete = true;
    for (int i = 0; i < runs + 1; ++i) {
        enterLastScreen(host);
        // Each timed frame starts with the GPU idle and ends with its work done, so it pays for
        // its own drawing only.
        glFinish();
        auto t0 = Clock::now();
        host.runFrames(1);
        glFinish();
        double plainMs = msSince(t0);
        std::error_code ec;
        fs::remove(photo, ec);
        host.touchDown(button);
        glFinish();
        t0 = Clock::now();
        host.touchUp(button); // the press: capture, and the save at the end of the frame
        glFinish();
        double pressMs = msSince(t0);
        Image back = Image::load(photo);
        f.complete = f.complete && back.width == w && back.height == h;
        f.fileBytes = fs::file_size(photo, ec);
        if (i > 0) { // the first run warms the caches
            plain.push_back(plainMs);
            press.push_back(pressMs);
        }
        host.runFrames(30);
    }
    f.plainFrame = median(plain);
    f.pressFrame = median(press);

    // The save's parts, on a target holding the same scene.
    std::vector<double> capture, readBack, encode, write, fsyncs;
    for (int i = 0; i < runs; ++i) {
        glFinish();
        auto t0 = Clock::now();
        RefPtr<RenderTarget> rt = RenderTarget::create(w, h);
        if (!rt) return false;
        rt->beginWithClear({0, 0, 0, 0});
        rt->drawNode(Engine::get().runner().runningScene());
        rt->end();
        glFinish();
        capture.push_back(msSince(t0));

        t0 = Clock::now();
        Image img = rt->readPixels();
        readBack.push_back(msSince(t0));

        t0 = Clock::now();
        std::string bytes;
        img.encode(photo, bytes);
        encode.push_back(msSince(t0));

        t0 = Clock::now();
        img.save(photo);
        write.push_back(msSince(t0) - encode.back());

        // The flush alone: the same bytes to a scratch file.
        std::string scratch = (fs::path(dataDir) / ".bench-scratch").string();
        int fd = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0) {
            if (::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size())) {
                t0 = Clock::now();
                ::fsync(fd);
                fsyncs.push_back(msSince(t0));
            }
            ::close(fd);
            ::unlink(scratch.c_str());
        }
    }
    f.capture = median(capture);
    f.readBack = median(readBack);
    f.encode = median(encode);
    f.write = median(write);
    f.fsync = median(fsyncs);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 15;
    std::string dataDir = "/tmp/glimmerly-bench";
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--runs")) runs = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--data-dir")) dataDir = argv[i + 1];
    }
    std::error_code ec;
    fs::create_directories(dataDir, ec);

    std::vector<Figures> all;
    for (auto [w, h] : {std::pair{768, 1024}, std::pair{1080, 1920}}) {
        Figures f;
        if (!measure(w, h, runs, dataDir, f)) return 1;
        all.push_back(f);
    }
    std::printf("photo_bench: %d runs a size, medians in ms, writable folder %s\n\n", runs, dataDir.c_str());
    std::printf("| size | plain frame | press frame (to the file complete) | target + scene drawn | read-back | JPEG "
                "encode | write+flush+rename | of it flush | file |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|\n");
    for (const Figures& f : all)
        std::printf("| %d x %d | %.2f | %.2f | %.2f | %.2f | %.2f | %.2f | %.2f | %.0f KB%s |\n", f.width, f.height,
                    f.plainFrame, f.pressFrame, f.capture, f.readBack, f.encode, f.write, f.fsync,
                    double(f.fileBytes) / 1024.0, f.complete ? "" : " (INCOMPLETE)");
    return 0;
}
