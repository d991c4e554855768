#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/base/engine.h"

#include <memory>
#include <string>

namespace engine {

class ActionRunner;
class AudioBackend;

struct RuntimeOptions {
    // Pixels of the drawing surface; both sides must be positive.
    Size visibleSize;
    // Pixels per dp (Platform::displayDensity); 1 when not positive.
    float displayDensity = 1;
    std::string assetDir;
    std::string writableDir;
    // Where frames are drawn: a framebuffer (0 for a window's own).
    unsigned framebuffer = 0;
    // The audio device; the recording back end when empty.
    std::unique_ptr<AudioBackend> audio;
    // A trace file to write, or empty.
    std::string tracePath;
    // Above 0: the trace is one launch of several in a row (1 empties it, later ones append), each marked.
    int traceLaunch = 0;
    // Seed for anything random.
    unsigned seed = 1;
};

// Owns every engine service and makes itself the Engine context for its lifetime. Needs a current
// GL context; check ok() after construction.
class EngineRuntime : public Engine {
public:
    explicit EngineRuntime(RuntimeOptions options);
    ~EngineRuntime();

    // False when the renderer could not start (no usable GL); the reason has been logged.
    bool ok() const { return ok_; }
    ActionRunner& actionRunner() const { return *actionRunner_; }

private:
    struct Services;
    std::unique_ptr<Services> services_;
    ActionRunner* actionRunner_ = nullptr;
    bool ok_ = false;
};

} // namespace engine
