#include "app/finger_size.h"

#include <algorithm>

float buttonSm(const DesignGrid& grid, float side, float scale)
{
    if (side <= 0 || scale <= 0) return grid.sm;
    return std::max(grid.sm, kFingerDp * grid.density / (kRoundDisc * side * scale));
}

float buttonSm(const DesignGrid& grid, const engine::Node& button, float scale)
{
    return buttonSm(grid, button.contentSize().width, scale);
}

float discPixels(const DesignGrid& grid, float side, float scale)
{
    return kRoundDisc * side * scale * buttonSm(grid, side, scale);
}

float fingerSpacing(const DesignGrid& grid, float side, float scale)
{
    return discPixels(grid, side, scale) + kFingerGapDp * grid.density;
}

engine::Vec2 keepDiscOnScreen(const DesignGrid& grid, engine::Vec2 place, float disc)
{
    const float r = disc / 2;
    // A button waiting off the screen (to slide in) stays where it waits.
    const bool onScreen = place.x >= 0 && place.x <= grid.W && place.y >= 0 && place.y <= grid.H;
    if (!onScreen || grid.W < disc || grid.H < disc) return place;
    return {std::clamp(place.x, r, grid.W - r), std::clamp(place.y, r, grid.H - r)};
}

void partBackAndNext(const DesignGrid& grid, engine::ImageButton& back, engine::ImageButton& next, float scale)
{
    engine::Vec2 b = back.position();
    b.x = std::min(b.x, next.position().x - fingerSpacing(grid, next.contentSize().width, scale));
    back.setPosition(b);
}
