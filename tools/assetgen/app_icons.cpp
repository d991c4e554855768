/*
 * Draws launcher icons with cairo by laying a crop of the rendered title picture over a pink
 * gradient and adding two sparkles. One loaded picture surface is shared by the whole batch, and
 * each icon gets its own surface and context. All measures are fractions of the icon's size, so
 * the same drawing code serves 192 and 512 pixels. The title picture must already be in the output
 * folder, because its modification time also decides whether there is anything to do.
 */
#include "app_icons.h"

#include <cairo.h>

#include <cmath>
#include <string>

#include "text_file.h"

namespace fs = std::filesystem;

namespace assetgen {

namespace {

// The girl's head and shoulders in the 320 × 704 title picture.
constexpr double kCropX = 74, kCropY = 52, kCropSize = 172;

// Leaves a closed path for the caller to fill or clip. The new sub-path drops the current point,
// and cairo joins the four arcs with the straight edges.
void roundedSquare(cairo_t* cr, double size, double radius) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, size - radius, radius, radius, -M_PI / 2, 0);
  cairo_arc(cr, size - radius, size - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, radius, size - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, radius, radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// A four-pointed sparkle centred at (x, y).
void sparkle(cairo_t* cr, double x, double y, double r) {
  cairo_move_to(cr, x, y - r);
  // Both control points coincide near the centre, which pulls each side inwards: with r = 100 they
  // lie 12 units from it on both axes.
  cairo_curve_to(cr, x + r * 0.12, y - r * 0.12, x + r * 0.12, y - r * 0.12, x + r, y);
  cairo_curve_to(cr, x + r * 0.12, y + r * 0.12, x + r * 0.12, y + r * 0.12, x, y + r);
  cairo_curve_to(cr, x - r * 0.12, y + r * 0.12, x - r * 0.12, y + r * 0.12, x - r, y);
  cairo_curve_to(cr, x - r * 0.12, y - r * 0.12, x - r * 0.12, y - r * 0.12, x, y - r);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 1.0, 0.965, 0.66);
  cairo_fill(cr);
}

// One icon of `size` pixels; a maskable one fills its square to the edges.
void writeIcon(cairo_surface_t* girl, int size, bool maskable, const fs::path& file) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  const double s = size;
  if (maskable)
    cairo_rectangle(cr, 0, 0, s, s);
  else
    roundedSquare(cr, s, s * 0.22);
  // The outer circle's radius of 0.75 s reaches past the corners, which are about 0.71 s from the
  // centre.
  cairo_pattern_t* bg = cairo_pattern_create_radial(s * 0.5, s * 0.35, s * 0.05, s * 0.5, s * 0.5, s * 0.75);
  cairo_pattern_add_color_stop_rgb(bg, 0, 1.0, 0.94, 0.97);
  cairo_pattern_add_color_stop_rgb(bg, 0.55, 1.0, 0.84, 0.925);
  cairo_pattern_add_color_stop_rgb(bg, 1, 1.0, 0.435, 0.71);
  cairo_set_source(cr, bg);
  cairo_fill(cr);
  cairo_pattern_destroy(bg);

  // The girl rises from the bottom edge. A launcher may cut a maskable icon to the circle of the
  // middle 80 %: her head stays inside it.
  const double content = maskable ? 0.72 : 0.86;
  const double side = s * content, scale = side / kCropSize;
  // For the 512 maskable icon, side is 368.64, left 71.68 and top 143.36, so the crop touches the
  // bottom edge.
  const double left = (s - side) / 2, top = s - side;
  cairo_save(cr);
  if (!maskable) {
    roundedSquare(cr, s, s * 0.22);
    cairo_clip(cr);
  }
  // Translating before scaling keeps left and top in icon pixels; after both, one unit is one
  // picture pixel.
  cairo_translate(cr, left, top);
  cairo_scale(cr, scale, scale);
  cairo_rectangle(cr, 0, 0, kCropSize, kCropSize);
  cairo_clip(cr);
  cairo_set_source_surface(cr, girl, -kCropX, -kCropY);
  // The filter belongs to the source pattern, so it has to be set after the source.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
  cairo_paint(cr);
  cairo_restore(cr);
  const double inset = maskable ? s * 0.2 : s * 0.1;
  sparkle(cr, inset + s * 0.06, inset + s * 0.06, s * 0.07);
  sparkle(cr, s - inset - s * 0.04, inset + s * 0.14, s * 0.045);

  cairo_destroy(cr);
  cairo_surface_flush(surface);
  // Writing under a temporary name keeps a half-written icon from passing the freshness check
  // later.
  const fs::path tmp = file.string() + ".tmp";
  const cairo_status_t status = cairo_surface_write_to_png(surface, tmp.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) throw AssetError("write icon", file.string(), cairo_status_to_string(status));
  fs::rename(tmp, file);
}

}  // namespace

void writeAppIcons(const fs::path& outDir) {
  const fs::path picture = outDir / "splash_char1.png";
  if (!fs::exists(picture)) throw AssetError("make app icons", picture.string(), "the title girl is not rendered");
  const fs::path dir = outDir / "icons";
  fs::create_directories(dir);
  struct Icon {
    const char* name;
    int size;
    bool maskable;
  };
  const Icon icons[] = {
      {"icon-192.png", 192, false}, {"icon-512.png", 512, false}, {"icon-maskable-512.png", 512, true}};
  bool fresh = true;
  for (const Icon& icon : icons) {
    const fs::path file = dir / icon.name;
    // One missing or older icon makes the whole batch be drawn again; equal times count as fresh.
    fresh = fresh && fs::exists(file) && fs::last_write_time(file) >= fs::last_write_time(picture);
  }
  if (fresh) return;
  cairo_surface_t* girl = cairo_image_surface_create_from_png(picture.c_str());
  if (cairo_surface_status(girl) != CAIRO_STATUS_SUCCESS) {
    const std::string reason = cairo_status_to_string(cairo_surface_status(girl));
    cairo_surface_destroy(girl);
    throw AssetError("read picture", picture.string(), reason);
  }
  for (const Icon& icon : icons) writeIcon(girl, icon.size, icon.maskable, dir / icon.name);
  cairo_surface_destroy(girl);
}

}  // namespace assetgen
