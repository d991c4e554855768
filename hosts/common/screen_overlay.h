#pragma once

#include "engine/base/ref.h"
#include "engine/scene/layer.h"

#include <vector>

namespace glimmerly {

// What a host draws over the game inside its window (the grown-up's question, the photo's note):
// a layer that stays over whatever scene runs until it closes itself or its time is up.
class ScreenOverlay : public engine::Layer {
public:
    bool closed() const { return closed_; }

protected:
    // Takes the overlay off the screen for good.
    void close();

private:
    bool closed_ = false;
};

// The host's overlays over the running scene, above everything the game draws: when the game
// switches scenes, they move to the new one once its slide is over.
class ScreenOverlays {
public:
    static constexpr int kZ = 10000;

    // Shows `overlay` at once, for `seconds` of the host's time (0: until it closes itself).
    void show(const engine::RefPtr<ScreenOverlay>& overlay, double seconds = 0);
    // Every frame: counts the shown ones' time down and keeps the rest in the running scene.
    void update(double dt);
    // The overlays shown now, the last shown on top.
    std::vector<ScreenOverlay*> shown() const;

private:
    struct Shown {
        engine::RefPtr<ScreenOverlay> overlay;
        double left = 0;
        bool timed = false;
    };
    void keepOnTop(ScreenOverlay& overlay);

    std::vector<Shown> shown_;
};

} // namespace glimmerly
