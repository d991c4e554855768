/*
 * Works out how large round buttons must be drawn, and how far apart, for a finger to hit them.
 * buttonSm gives the scale, discPixels and fingerSpacing turn it into pixels, and the last
 * functions move buttons by those distances.
 */
#include "app/finger_size.h"

#include <algorithm>

float buttonSm(const DesignGrid& grid, float side, float scale)
{
    if (side <= 0 || scale <= 0) return grid.sm;
    // With side 96, scale 1 and density 2, the least factor is 96 / 87.5 ≈ 1.097, which makes the
    // disc 96 pixels, or 48 dp.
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
    // Two radii make one disc, so centre to centre is a disc plus the gap.
    return discPixels(grid, side, scale) + kFingerGapDp * grid.density;
}

engine::Vec2 keepDiscOnScreen(const DesignGrid& grid, engine::Vec2 place, float disc)
{
    const float r = disc / 2;
    // A button waiting off the screen (to slide in) stays where it waits.
    const bool onScreen = place.x >= 0 && place.x <= grid.W && place.y >= 0 && place.y <= grid.H;
    // A screen narrower than the disc would give std::clamp a lower bound above its upper one,
    // which is undefined.
    if (!onScreen || grid.W < disc || grid.H < disc) return place;
    return {std::clamp(place.x, r, grid.W - r), std::clamp(place.y, r, grid.H - r)};
}

engine::Vec2 partedPlace(const DesignGrid& grid, engine::Vec2 anchor, engine::Vec2 place, float side, float scale)
{
    const engine::Vec2 away = place - anchor;
    const float distance = away.length();
    const float spacing = fingerSpacing(grid, side, scale);
    // Coinciding centres give no direction to move in and would divide by zero.
    if (distance >= spacing || distance <= 0) return place;
    // With spacing 112, a button 100 pixels left of the anchor ends 112 pixels left of it.
    return anchor + away * (spacing / distance);
}

void partFrom(const DesignGrid& grid, const engine::ImageButton& anchor, engine::ImageButton& moving, float scale)
{
    moving.setPosition(partedPlace(grid, anchor.position(), moving.position(), anchor.contentSize().width, scale));
}
