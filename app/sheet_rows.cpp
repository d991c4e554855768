/*
 * Converts sheet rows into pixel places, scales and picture file names. The pictureFile overloads
 * all end in fileOf, which fills in the look index first and adds the shape suffix last.
 * sheetFiles builds on them to list what a sheet needs, with addFiles dropping empty names and
 * repeats.
 */
#include "app/sheet_rows.h"

#include "app/shaped_picture.h"
#include "engine/base/log.h"

#include <algorithm>

engine::Vec2 SheetPlaces::at(Placement placement, engine::Vec2 place) const
{
    const DesignGrid& g = grid;
    switch (placement) {
    case Placement::Stretched:
    case Placement::Grid:
    case Placement::GridMean: return g.at(place);
    case Placement::Tray: return {place.x * g.sx, place.y * g.sm};
    // The row liftFrom lands exactly lift pixels up, whatever sm is. With liftFrom 100, sm 0.5 and
    // lift 40, a y of 300 gives 200 · 0.5 + 40 = 140.
    case Placement::Lifted: return {place.x * g.sx, (place.y - lift.liftFrom) * g.sm + lift.lift};
    case Placement::Pixels: return place;
    case Placement::CloseUp: return {place.x * g.sx, (place.y - lift.liftFrom) * g.sa + lift.lift};
    }
    return place;
}

engine::Vec2 SheetPlaces::scale(Placement placement, float scale) const
{
    const DesignGrid& g = grid;
    switch (placement) {
    case Placement::Stretched: return {scale * g.sx, scale * g.sy};
    case Placement::Grid:
    case Placement::Tray:
    case Placement::Lifted: return {scale * g.sm, scale * g.sm};
    case Placement::GridMean:
    case Placement::CloseUp: return {scale * g.sa, scale * g.sa};
    case Placement::Pixels: return {scale, scale};
    }
    return {scale, scale};
}

namespace {

// `grid` null: the grid of the visible size, read only for a shaped row.
std::string fileOf(const PictureRow& row, const DesignGrid* grid, ShownItem shown)
{
    if (!row.file) return {};
    // Without an item the name is used as it stands and `shown` is not asked; otherwise the index
    // is read at each call, so the name follows later choices.
    std::string file = row.item ? engine::format(row.file, int(shown ? shown(row.item) : *row.item)) : row.file;
    if (!row.shaped) return file;
    if (grid) return shapedPicture(file, *grid);
    DesignGrid visible;
    visible.computeGrid();
    return shapedPicture(file, visible);
}

} // namespace

std::string pictureFile(const PictureRow& row) { return fileOf(row, nullptr, nullptr); }

std::string pictureFile(const PictureRow& row, const DesignGrid& grid) { return fileOf(row, &grid, nullptr); }

std::string pictureFile(const PictureRow& row, ShownItem shown) { return fileOf(row, nullptr, shown); }

std::string pictureFile(const PictureRow& row, const DesignGrid& grid, ShownItem shown)
{
    return fileOf(row, &grid, shown);
}

void addFiles(std::vector<std::string>& files, const std::vector<std::string>& more)
{
    // Searching `files` as it grows also drops repeats within `more`: adding a, b, a to an empty
    // list gives a, b.
    for (const std::string& f : more)
        if (!f.empty() && std::find(files.begin(), files.end(), f) == files.end()) files.push_back(f);
}

std::vector<std::string> sheetFiles(std::span<const PictureRow> pictures, std::span<const ButtonRow> buttons)
{
    std::vector<std::string> files;
    // Hidden rows are listed too, and shaped ones take the visible size's shape.
    for (const PictureRow& row : pictures) addFiles(files, {pictureFile(row)});
    for (const ButtonRow& row : buttons)
        if (row.file) addFiles(files, {row.file});
    return files;
}
