#pragma once

#include "app/design_grid.h"
#include "engine/scene/image_button.h"

// Round buttons a child's finger can hit: on every screen each visible disc is at least kFingerDp
// across and kFingerGapDp from its neighbours', at the display's density. Where the grid draws a
// button smaller it grows; where neighbours would come closer they move apart. Where neither is
// needed, nothing changes.

inline constexpr float kFingerDp = 48;
inline constexpr float kFingerGapDp = 8;
// A round button's visible disc over its picture's side (a circle of radius 42 with a 3.5 outline
// in 96).
inline constexpr float kRoundDisc = 87.5f / 96.0f;

// What a round button of picture side `side` drawn at `scale` grid factors scales by instead of
// sm: sm, or more where its disc would be under kFingerDp.
float buttonSm(const DesignGrid& grid, float side, float scale);
// The same for a built button (its picture's side).
float buttonSm(const DesignGrid& grid, const engine::Node& button, float scale);
// The visible disc's diameter in pixels of a round button of picture side `side` drawn at `scale`.
float discPixels(const DesignGrid& grid, float side, float scale);
// The least distance in pixels between the centres of two such buttons side by side.
float fingerSpacing(const DesignGrid& grid, float side, float scale);

// `place`, moved in from the edges only as far as a disc `disc` pixels across needs to be whole
// on the screen (a button that grew near an edge); a place off the screen stays.
engine::Vec2 keepDiscOnScreen(const DesignGrid& grid, engine::Vec2 place, float disc);

// `place` of a round button beside one at `anchor` (both of picture side `side` drawn at `scale`),
// moved away from it along the line between them until their discs are kFingerGapDp apart.
engine::Vec2 partedPlace(const DesignGrid& grid, engine::Vec2 anchor, engine::Vec2 place, float side, float scale);
// The same for built buttons: `moving` parts from `anchor` (back from next, left of it).
void partFrom(const DesignGrid& grid, const engine::ImageButton& anchor, engine::ImageButton& moving, float scale);
