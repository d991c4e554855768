#pragma once

#include "engine/base/color.h"
#include "engine/platform/headless/headless_host.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace bench {

// Starts a headless engine of w × h for a benchmark, running `app` when one is given, with its
// assets in `assetDir` and its files in `dataDir`; false (and a line on stderr) on failure.
inline bool startHost(engine::headless::HeadlessHost& host, int w, int h, const char* program,
                      engine::Application* app = nullptr, const std::string& assetDir = {},
                      const std::string& dataDir = "/tmp/glimmerly-bench")
{
    engine::headless::HeadlessOptions o;
    o.width = w;
    o.height = h;
    o.assetDir = assetDir;
    o.writableDir = dataDir;
    std::string error;
    if (host.start(o, app, &error)) return true;
    std::fprintf(stderr, "%s: Failed to start headless: %s.\n", program, error.c_str());
    return false;
}

// Reads `--frames N` and `--warmup N` from the command line.
inline void readFrameCounts(int argc, char** argv, int& frames, int& warmup)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--frames")) frames = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--warmup")) warmup = std::max(0, std::atoi(argv[i + 1]));
    }
}

// A side × side disc of one colour whose alpha falls off towards its edge.
inline engine::RefPtr<engine::Texture> softDisc(int side, engine::Color4B c, const char* name)
{
    engine::Image img;
    img.width = img.height = side;
    img.pixels.resize(size_t(side) * size_t(side) * 4);
    float r = float(side) / 2;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            float d = std::hypot(float(x) + 0.5f - r, float(y) + 0.5f - r) / r;
            uint8_t* p = img.at(x, y);
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = uint8_t(d < 1 ? float(c.a) * (1 - d * d) : 0);
        }
    return engine::Texture::fromImage(img, name);
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace bench
