#pragma once

#include "engine/base/ref.h"
#include "engine/render/texture.h"

namespace engine {

class Renderer;
class SceneRunner;

// Frame statistics in the bottom-left corner: frames per second, draw calls, frame time.
class StatsOverlay {
public:
    void draw(Renderer& r, const SceneRunner& runner);

private:
    RefPtr<Texture> font_;
    double smoothedSeconds_ = 1.0 / 60.0;
};

} // namespace engine
