#pragma once

#include "engine/base/color.h"
#include "engine/base/event_log.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/platform/headless/headless_host.h"
#include "engine/runner/scene_runner.h"
#include "engine/scene/scene.h"

#include <functional>
#include <string>

namespace engine::test {

// A headless engine for one test: a real GL context and pixels, a virtual clock of exact 1/60 s
// frames, the fixtures folder as its assets and a fresh temporary writable folder.
class HeadlessEngine {
public:
    explicit HeadlessEngine(int width = 768, int height = 1024, std::string assetDir = GLIMMERLY_FIXTURES_DIR,
                            Application* app = nullptr, unsigned seed = 1);
    // With every option given; an empty writable folder in the options gets a fresh temporary one
    // (a given one is kept, so two engines on one folder are a first and a later launch).
    HeadlessEngine(headless::HeadlessOptions options, Application* app);
    ~HeadlessEngine();

    headless::HeadlessHost& host() { return host_; }
    EngineRuntime& runtime() { return host_.runtime(); }
    SceneRunner& runner() { return host_.runtime().runner(); }
    const std::string& writableDir() const { return writableDir_; }

    // Makes a scene, runs it as the first scene (or replaces the running one) and returns it.
    Scene* runNewScene();
    void step(int frames = 1) { host_.runFrames(frames); }
    void wait(double seconds) { host_.wait(seconds); }
    Image screenshot() { return host_.screenshot(); }
    // The recorded events of one kind ("sound", "scene", ...).
    std::vector<Json> events(const std::string& name) const { return host_.runtime().events().eventsNamed(name); }

private:
    void start(headless::HeadlessOptions options, Application* app);

    std::string writableDir_;
    bool ownsWritableDir_ = true;
    headless::HeadlessHost host_;
};

// A w × h picture (straight alpha) with each pixel's colour from `colour` (x, y from the top-left).
Image paintedImage(int w, int h, const std::function<Color4B(int x, int y)>& colour);
// A w × h picture of one colour (straight alpha).
Image solidImage(int w, int h, Color4B c);
// A w × h texture of one colour (straight alpha), made in code.
RefPtr<Texture> solidTexture(int w, int h, Color4B c, const std::string& name = {});
// Writes a w × h PNG of one colour; false when it cannot.
bool writeSolidPng(const std::string& path, int w, int h, Color4B c);

// The pixel at x, y counted from the bottom-left corner, as the engine's coordinates are.
Color4B pixelAt(const Image& image, int x, int yFromBottom);
// True when every channel is within tolerance.
bool colorNear(Color4B a, Color4B b, int tolerance);

} // namespace engine::test
