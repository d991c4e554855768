/*
 * Starts a headless engine for a test and supplies small picture helpers for pixel checks. Both
 * constructors end in start(), which settles the writable folder before the host starts, and the
 * destructor removes that folder only if it was made here. The helpers build on one another: a
 * solid picture is a painted one with a constant colour, and the solid texture and PNG come from
 * it.
 */
#include "tests/support/headless_engine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace engine::test {

namespace {

std::string makeTempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "glimmerly-test-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs the string's own writable buffer. A failure
    // comes back as an empty path.
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

} // namespace

HeadlessEngine::HeadlessEngine(int width, int height, std::string assetDir, Application* app, unsigned seed)
{
    headless::HeadlessOptions o;
    o.width = width;
    o.height = height;
    o.assetDir = std::move(assetDir);
    o.seed = seed;
    start(std::move(o), app);
}

HeadlessEngine::HeadlessEngine(headless::HeadlessOptions options, Application* app) { start(std::move(options), app); }

void HeadlessEngine::start(headless::HeadlessOptions o, Application* app)
{
    // Ownership is decided before the option is filled in; afterwards a given folder and a made
    // one look the same.
    ownsWritableDir_ = o.writableDir.empty();
    if (ownsWritableDir_) o.writableDir = makeTempDir();
    writableDir_ = o.writableDir;
    std::string error;
    // ADD_FAILURE marks the test failed but does not stop it, so the constructor still returns.
    if (!host_.start(o, app, &error)) ADD_FAILURE() << "headless engine did not start: " << error;
}

HeadlessEngine::~HeadlessEngine()
{
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    if (ownsWritableDir_ && !writableDir_.empty()) std::filesystem::remove_all(writableDir_, ec);
}

Scene* HeadlessEngine::runNewScene()
{
    RefPtr<Scene> s = Scene::create();
    runner().runWithScene(s);
    return s.get();
}

Image paintedImage(int w, int h, const std::function<Color4B(int x, int y)>& colour)
{
    Image img;
    img.width = w;
    img.height = h;
    img.pixels.resize(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color4B c = colour(x, y);
            uint8_t* p = img.at(x, y);
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    return img;
}

Image solidImage(int w, int h, Color4B c)
{
    return paintedImage(w, h, [c](int, int) { return c; });
}

RefPtr<Texture> solidTexture(int w, int h, Color4B c, const std::string& name)
{
    return Texture::fromImage(solidImage(w, h, c), name);
}

bool writeSolidPng(const std::string& path, int w, int h, Color4B c) { return solidImage(w, h, c).save(path); }

Color4B pixelAt(const Image& image, int x, int yFromBottom)
{
    // Image rows run from the top: with height 64, yFromBottom 0 is row 63. Outside the picture
    // the answer is transparent black.
    int y = image.height - 1 - yFromBottom;
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return {0, 0, 0, 0};
    const uint8_t* p = image.at(x, y);
    return {p[0], p[1], p[2], p[3]};
}

bool colorNear(Color4B a, Color4B b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

} // namespace engine::test
