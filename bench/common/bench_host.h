#pragma once

#include "engine/platform/headless/headless_host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace bench {

// Starts a headless engine of w × h for a benchmark; false (and a line on stderr) on failure.
inline bool startHost(engine::headless::HeadlessHost& host, int w, int h, const char* program)
{
    engine::headless::HeadlessOptions o;
    o.width = w;
    o.height = h;
    o.writableDir = "/tmp/glimmerly-bench";
    std::string error;
    if (host.start(o, nullptr, &error)) return true;
    std::fprintf(stderr, "%s: %s\n", program, error.c_str());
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

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace bench
