/*
 * Reads the screen's measures on construction; the scale factors stay 1 until computeGrid() is
 * called.
 */
#include "app/design_grid.h"

#include "engine/base/engine.h"

#include <algorithm>

DesignGrid::DesignGrid()
{
    engine::Size s = engine::Engine::get().visibleSize();
    W = s.width;
    H = s.height;
    density = engine::Engine::get().displayDensity();
}

// On 768 × 1280, sx = 1, sy = 1.25, sm = 1 and sa = 1.125.
void DesignGrid::computeGrid()
{
    sx = W / 768.0f;
    sy = H / 1024.0f;
    sm = std::min(sx, sy);
    sa = (sx + sy) / 2.0f;
}
