#pragma once

#include "engine/platform/headless/headless_host.h"

#include <string>

namespace bench {

// The shared sprite scene (../shared/bench/README.md): N sprites of one 64 × 64 picture at scale
// k, bouncing and turning, on a 768 × 1024 screen cleared to (51, 76, 102), drawn as Sprite nodes
// of one Scene through the runner's frame.
struct SharedSceneResult {
    double ms = 0;        // a frame: update, drawing and glFinish, over the measured frames
    double drawCalls = 0; // a frame, on average
    double bytesUploaded = 0;
};

SharedSceneResult runSharedScene(engine::headless::HeadlessHost& host, const std::string& picture, int sprites,
                                 double k, int warmup = 60, int frames = 300);

} // namespace bench
