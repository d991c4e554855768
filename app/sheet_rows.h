#pragma once

#include "app/design_grid.h"
#include "engine/base/math.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The rows a screen's sheet is written in: one row per picture or button, in the order the
// screen builds them. The common screen layer builds them (ScreenLayer::addPicture, placeButton)
// and the composition root reads their files for decoding ahead (sheetFiles).

// How a row's place and scale become pixels; every screen places its pictures by one of these.
enum class Placement {
    Stretched, // at the grid point, scaled scale·sx by scale·sy: backgrounds, bars, overlays
    Grid,      // at the grid point, scaled scale·sm: buttons, tools, thumbnails
    GridMean,  // at the grid point, scaled scale·sa: the girls of the selection, the question box
    Tray,      // at (X·sx, Y·sm), scaled scale·sm: what stands on the bottom edge (the spa's tray)
    Lifted,    // at (X·sx, (Y − liftFrom)·sm + lift), scaled scale·sm: a girl whose proportions stay
               // and whose feet or face stay where a stretched background draws them (see Lift)
    Pixels,    // at the place in pixels as it stands, scaled by scale alone (a place in a parent
               // picture's own pixels, a place copied from another picture)
    CloseUp,   // at (X·sx, (Y − liftFrom)·c + lift), scaled scale·c (closeUpScale): the makeup's
               // close-up girl
};

// The close-up girl's factor: sa, but no more than sx, so that on a screen taller than 3:4 she
// stays as far left of what the grid stretches across (the item panel) as at 3:4.
float closeUpScale(const DesignGrid& grid);

// The Lifted and CloseUp placements' parameters of one screen: the grid row that the girl's units start from,
// and how far in pixels she rises on a screen taller than 3:4.
struct Lift {
    float liftFrom = 0;
    float lift = 0;
};

// A picture of a sheet. `file` is a picture name, or a pattern with one %d that the look index
// `*item` fills when the picture is built or listed (the child's choice at that moment).
struct PictureRow {
    const char* file = nullptr;
    Placement placement = Placement::Grid;
    engine::Vec2 place;
    float scale = 1;
    int z = 0;
    bool shown = true;
    int32_t* item = nullptr; // the look index the picture shows (a picker writes the child's choice to it)
    // `file` is a stem: the picture made for the screen's shape (shapedPicture) is used.
    bool shaped = false;
};

// A button of a sheet: its picture (normal and selected alike), place, scale and turn. The
// screen gives it its handler (ScreenLayer::makeButton) and its menu.
struct ButtonRow {
    const char* file = nullptr;
    Placement placement = Placement::Grid;
    engine::Vec2 place;
    float scale = 1;
    float rotation = 0;
    bool shown = true;
};

// A particle effect of a sheet: its description file and the picture that file names.
struct ParticleRow {
    const char* file = nullptr;
    const char* picture = nullptr;
};

// Turns rows' places and scales into pixels on one screen's grid.
struct SheetPlaces {
    const DesignGrid& grid;
    Lift lift;

    // The row's place in pixels.
    engine::Vec2 at(Placement placement, engine::Vec2 place) const;
    // The row's scale factors (x, y).
    engine::Vec2 scale(Placement placement, float scale) const;
};

// The picture file of `row` for the look as it is now, on a screen of the visible size.
std::string pictureFile(const PictureRow& row);
// The picture file of `row` for the look as it is now, on the screen of `grid`.
std::string pictureFile(const PictureRow& row, const DesignGrid& grid);

// The item a look index will show: a screen that puts first items on where the child has not
// chosen lists its pictures with its own answer.
using ShownItem = int32_t (*)(const int32_t* index);
// The picture file of `row` with the item `shown` gives (the look as it is now when null).
std::string pictureFile(const PictureRow& row, ShownItem shown);
std::string pictureFile(const PictureRow& row, const DesignGrid& grid, ShownItem shown);

// The files of a sheet's pictures and buttons for the look as it is now, in row order, each once.
std::vector<std::string> sheetFiles(std::span<const PictureRow> pictures, std::span<const ButtonRow> buttons = {});

// Adds the files of `more` to `files` that it does not hold yet, in their order.
void addFiles(std::vector<std::string>& files, const std::vector<std::string>& more);
