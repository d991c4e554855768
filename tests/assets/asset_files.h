#pragma once

#include <cairo.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace asset_test {

// The rendered asset folder: $GLIMMERLY_ASSET_DIR, or the build's folder.
std::filesystem::path assetDir();
// The repository, whose app/ and scenes/ hold the game's code.
std::filesystem::path repoDir();

struct PngHeader {
  int width = 0;
  int height = 0;
  int bitDepth = 0;
  int colourType = 0;  // 6 = RGBA
};

// Reads a PNG's header; throws std::runtime_error when the file is not a PNG.
PngHeader readPngHeader(const std::filesystem::path& path);

// A decoded picture with pixel access from its top-left corner.
class Picture {
 public:
  explicit Picture(const std::filesystem::path& path);
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // Alpha 0-255 of pixel (x, y), x right and y down from the top-left corner.
  int alphaAt(int x, int y) const;
  // Alpha at a point given the engine's way: from the picture's bottom-left corner, y up.
  int alphaFromBottomLeft(double x, double y) const;
  // Straight (unpremultiplied) red, green and blue of pixel (x, y) from the bottom-left, y up.
  std::array<int, 3> rgbFromBottomLeft(double x, double y) const;
  // The centre of the opaque pixels (alpha > 128) inside the box [x0, x1) x [y0, y1), from the
  // bottom-left, y up; {-1, -1} when there are none.
  std::array<double, 2> opaqueCentre(int x0, int y0, int x1, int y1) const;
  // True when every pixel's premultiplied red, green and blue are equal (greyscale).
  bool isGreyscale() const;

 private:
  unsigned pixel(int x, int y) const;
  cairo_surface_t* surface_;
  int width_;
  int height_;
};

struct Sound {
  std::vector<float> samples;  // mono (channels are averaged)
  int rate = 0;
  int format = 0;  // libsndfile's format word
};

// Decodes a sound with libsndfile; throws std::runtime_error when it cannot.
Sound readSound(const std::filesystem::path& path);

}  // namespace asset_test
