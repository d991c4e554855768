#pragma once

#include "engine/base/math.h"

// The 768 × 1024 design grid laid over the visible size W × H: a grid point (X, Y) sits at
// (X·sx, Y·sy); pictures scale by multiples of sm (the smaller factor) or sa (the mean).
struct DesignGrid {
    float W = 0, H = 0;
    float sx = 1, sy = 1, sm = 1, sa = 1;
    // Pixels per dp (1/160 inch) on the display.
    float density = 1;

    // Reads the visible size and the display density.
    DesignGrid();
    // Computes sx, sy, sm and sa from W and H.
    void computeGrid();
    // The grid point (X, Y) in pixels.
    engine::Vec2 at(float x, float y) const { return {x * sx, y * sy}; }
    engine::Vec2 at(engine::Vec2 p) const { return at(p.x, p.y); }
};
