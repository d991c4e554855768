#pragma once

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

// A rectangle of whole pixels of a target: columns x0 to x1 − 1, rows y0 to y1 − 1.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    static PixelBox everything() { return {INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2}; }
    // Every pixel a shape within these bounds can touch, with one pixel more for the rasteriser's rounding.
    static PixelBox around(float minX, float minY, float maxX, float maxY)
    {
        return {int(std::floor(clampf(minX))) - 1, int(std::floor(clampf(minY))) - 1, int(std::ceil(clampf(maxX))) + 1,
                int(std::ceil(clampf(maxY))) + 1};
    }
    // Only pixels whose centres lie inside these bounds, by more than the rasteriser's rounding.
    static PixelBox inside(float minX, float minY, float maxX, float maxY)
    {
        constexpr float kMargin = 0.49f;
        return {int(std::ceil(clampf(minX) - kMargin)), int(std::ceil(clampf(minY) - kMargin)),
                int(std::floor(clampf(maxX) + kMargin)), int(std::floor(clampf(maxY) + kMargin))};
    }

    bool empty() const { return x0 >= x1 || y0 >= y1; }
    long area() const { return empty() ? 0 : long(x1 - x0) * long(y1 - y0); }
    bool contains(const PixelBox& o) const { return o.x0 >= x0 && o.x1 <= x1 && o.y0 >= y0 && o.y1 <= y1; }
    PixelBox intersection(const PixelBox& o) const
    {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    // What is left of this box outside o, where that is a box; this box itself where it is not.
    PixelBox minus(const PixelBox& o) const
    {
        if (o.empty() || intersection(o).empty()) return *this;
        PixelBox r = *this;
        if (o.y0 <= y0 && o.y1 >= y1) {
            if (o.x0 <= x0) r.x0 = std::max(x0, o.x1);
            else if (o.x1 >= x1) r.x1 = std::min(x1, o.x0);
        } else if (o.x0 <= x0 && o.x1 >= x1) {
            if (o.y0 <= y0) r.y0 = std::max(y0, o.y1);
            else if (o.y1 >= y1) r.y1 = std::min(y1, o.y0);
        }
        return r;
    }
    // The smallest box holding both; an empty box adds nothing.
    PixelBox merged(const PixelBox& o) const
    {
        if (o.empty()) return *this;
        if (empty()) return o;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    bool operator==(const PixelBox&) const = default;

private:
    static float clampf(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, -1e8f, 1e8f); }
};

} // namespace engine
