/*
 * Parses the SVG text with librsvg, draws it onto a cairo image surface and saves that as a PNG.
 * Owning pointers hold the handle, surface and context, so every throw along the way releases what
 * was built so far. Nothing touches the target path until the final rename, so a failure before it
 * leaves an earlier picture in place.
 */
#include "picture_renderer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "text_file.h"

namespace assetgen {
namespace {

// The deleters let unique_ptr release C objects; it skips them for a null pointer, so a refused
// parse needs no cleanup of the handle.
struct GObjectUnref {
  void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
struct SurfaceDestroy {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDestroy {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};

}  // namespace

void renderSvgToPng(std::string_view svg, const std::filesystem::path& pngPath, std::string_view name, double scale) {
  GError* error = nullptr;
  std::unique_ptr<RsvgHandle, GObjectUnref> handle(
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
  if (!handle) {
    const std::string reason = error ? error->message : "librsvg refused the document";
    if (error) g_error_free(error);
    throw AssetError("parse SVG of", name, reason);
  }
  gdouble width = 0;
  gdouble height = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &width, &height) || width < 1 || height < 1) {
    throw AssetError("size", name, "the SVG root needs width and height in pixels");
  }
  // A side never falls below one pixel, however small the scale. A 33 pixel side at scale 0.5
  // gives 16.5, which rounds to 17.
  const int pixelWidth = std::max(1, static_cast<int>(std::lround(width * scale)));
  const int pixelHeight = std::max(1, static_cast<int>(std::lround(height * scale)));
  std::unique_ptr<cairo_surface_t, SurfaceDestroy> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight));
  std::unique_ptr<cairo_t, ContextDestroy> context(cairo_create(surface.get()));
  // Each side on its own: a side rounded to whole pixels keeps the drawing's edges on the picture's.
  const double unscaledWidth = std::lround(width), unscaledHeight = std::lround(height);
  // The factor comes from the rounded sides, not from scale itself: 33 units drawn into 17 pixels
  // use 17/33, about 0.515, so the drawing reaches the last pixel.
  if (scale != 1) cairo_scale(context.get(), pixelWidth / unscaledWidth, pixelHeight / unscaledHeight);
  const RsvgRectangle viewport{0, 0, scale != 1 ? unscaledWidth : pixelWidth,
                               scale != 1 ? unscaledHeight : pixelHeight};
  if (!rsvg_handle_render_document(handle.get(), context.get(), &viewport, &error)) {
    const std::string reason = error ? error->message : "librsvg could not draw it";
    if (error) g_error_free(error);
    throw AssetError("render", name, reason);
  }
  cairo_surface_flush(surface.get());
  // The temporary sits beside the target, so the rename does not cross file systems.
  std::filesystem::path temporary = pngPath;
  temporary += ".tmp";
  const cairo_status_t status = cairo_surface_write_to_png(surface.get(), temporary.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    throw AssetError("write", pngPath.string(), cairo_status_to_string(status));
  }
  std::error_code renameError;
  std::filesystem::rename(temporary, pngPath, renameError);
  if (renameError) throw AssetError("rename", pngPath.string(), renameError.message());
}

}  // namespace assetgen
