/*
 * Lays out the PNG files found directly in a folder as a grid on one sheet, sorted by path, and
 * writes the sheet as a PNG. Each cell gets a checkerboard, then the picture shrunk to fit and
 * centred, then a text label. Pictures in subfolders are not visited. An unreadable picture is
 * marked in its label and the sheet goes on; only a failed write of the sheet throws.
 */
#include "contact_sheet.h"

#include <cairo.h>

#include <algorithm>
#include <string>
#include <vector>

#include "text_file.h"

namespace fs = std::filesystem;

namespace assetgen {
namespace {

// The sheet is 20 * 180 = 3600 pixels wide. In a cell the box spans y 6 to 166 and the label's
// baseline is at 184, so a change to one size must leave room for the others.
constexpr int kColumns = 20;
constexpr int kCellWidth = 180;
constexpr int kCellHeight = 200;
constexpr int kPictureBox = 160;

// The clip cuts tiles that would stick out when a side is not a multiple of 10; the save and
// restore pair removes it again for later drawing.
void drawCheckerboard(cairo_t* context, double x, double y, double width, double height) {
  cairo_save(context);
  cairo_rectangle(context, x, y, width, height);
  cairo_clip(context);
  for (int row = 0; row * 10 < height; ++row) {
    for (int column = 0; column * 10 < width; ++column) {
      const double shade = (row + column) % 2 ? 0.86 : 0.97;
      cairo_set_source_rgb(context, shade, shade, shade);
      cairo_rectangle(context, x + column * 10, y + row * 10, 10, 10);
      cairo_fill(context);
    }
  }
  cairo_restore(context);
}

}  // namespace

void writeContactSheet(const fs::path& assetDir, const fs::path& sheetPath) {
  std::vector<fs::path> pictures;
  for (const auto& entry : fs::directory_iterator(assetDir)) {
    // A sheet from an earlier run may lie in the same folder and must not show itself.
    if (entry.path().extension() == ".png" && fs::absolute(entry.path()) != fs::absolute(sheetPath)) {
      pictures.push_back(entry.path());
    }
  }
  std::sort(pictures.begin(), pictures.end());
  // Rounds up: 41 pictures give (41 + 19) / 20 = 3 rows. An empty folder gives 0, which is raised
  // to 1 below so that the surface has a height.
  const int rows = static_cast<int>((pictures.size() + kColumns - 1) / kColumns);
  cairo_surface_t* sheet =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, kColumns * kCellWidth, std::max(1, rows) * kCellHeight);
  cairo_t* context = cairo_create(sheet);
  cairo_set_source_rgb(context, 1, 1, 1);
  cairo_paint(context);
  cairo_select_font_face(context, "Comfortaa", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(context, 11);

  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const double cellX = static_cast<double>(i % kColumns) * kCellWidth;
    const double cellY = static_cast<double>(i / kColumns) * kCellHeight;
    const double boxX = cellX + (kCellWidth - kPictureBox) / 2.0;
    const double boxY = cellY + 6;
    drawCheckerboard(context, boxX, boxY, kPictureBox, kPictureBox);
    cairo_surface_t* picture = cairo_image_surface_create_from_png(pictures[i].c_str());
    std::string label = pictures[i].filename().string();
    if (cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS) {
      const int width = cairo_image_surface_get_width(picture);
      const int height = cairo_image_surface_get_height(picture);
      // Only shrinks, never enlarges: a 320x200 picture gets 0.5 and becomes 160x100, with 30
      // pixels free above and below.
      const double scale = std::min(1.0, static_cast<double>(kPictureBox) / std::max(width, height));
      cairo_save(context);
      // Translating before scaling keeps the offset in sheet pixels.
      cairo_translate(context, boxX + (kPictureBox - width * scale) / 2, boxY + (kPictureBox - height * scale) / 2);
      cairo_scale(context, scale, scale);
      cairo_set_source_surface(context, picture, 0, 0);
      cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_GOOD);
      cairo_paint(context);
      cairo_restore(context);
      label += " " + std::to_string(width) + "x" + std::to_string(height);
    } else {
      label += " (unreadable)";
    }
    cairo_surface_destroy(picture);
    cairo_set_source_rgb(context, 0.25, 0.15, 0.3);
    cairo_move_to(context, cellX + 6, cellY + kPictureBox + 24);
    cairo_show_text(context, label.substr(0, 28).c_str());
  }
  cairo_destroy(context);
  const cairo_status_t status = cairo_surface_write_to_png(sheet, sheetPath.c_str());
  cairo_surface_destroy(sheet);
  if (status != CAIRO_STATUS_SUCCESS) throw AssetError("write", sheetPath.string(), cairo_status_to_string(status));
}

}  // namespace assetgen
