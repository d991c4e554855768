/*
 * Gives the asset tests their folders and turns files into plain values to check. readPngHeader
 * takes size and colour type straight from a file's bytes, while Picture keeps a decoded cairo
 * surface for its whole life and answers questions about single pixels or areas of it. Sounds are
 * decoded whole and mixed down to one channel. A picture or sound that cannot be read raises
 * std::runtime_error with its path in the message.
 */
#include "asset_files.h"

#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace asset_test {

std::filesystem::path assetDir() {
  // A variable that is set but empty counts as unset, so the compiled-in folder is used.
  if (const char* dir = std::getenv("GLIMMERLY_ASSET_DIR"); dir && *dir) return dir;
  return GLIMMERLY_ASSET_DIR;
}

std::filesystem::path repoDir() { return GLIMMERLY_REPO_DIR; }

PngHeader readPngHeader(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char bytes[26] = {};
  // The 26 bytes hold the 8-byte signature, the IHDR chunk's length and name, then width at 16,
  // height at 20, bit depth at 24 and colour type at 25. A shorter file fails the read.
  if (!in.read(reinterpret_cast<char*>(bytes), sizeof(bytes)) || bytes[1] != 'P' || bytes[2] != 'N' ||
      bytes[3] != 'G') {
    throw std::runtime_error("Failed to read PNG header '" + path.string() + "': not a PNG file.");
  }
  // PNG stores numbers high byte first: 0, 0, 3, 0 gives 3 << 8 = 768.
  auto big = [&](int at) { return (bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3]; };
  return {big(16), big(20), bytes[24], bytes[25]};
}

Picture::Picture(const std::filesystem::path& path)
    : surface_(cairo_image_surface_create_from_png(path.c_str())), width_(0), height_(0) {
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
    // The destructor does not run when a constructor throws, so the surface has to be released
    // here.
    cairo_surface_destroy(surface_);
    throw std::runtime_error("Failed to decode picture '" + path.string() + "': cairo could not read it.");
  }
  width_ = cairo_image_surface_get_width(surface_);
  height_ = cairo_image_surface_get_height(surface_);
}

Picture::~Picture() { cairo_surface_destroy(surface_); }

unsigned Picture::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  // Rows are stepped by the stride because cairo may pad them beyond width * 4 bytes.
  return *reinterpret_cast<const unsigned*>(data + y * stride + x * 4);
}

int Picture::alphaAt(int x, int y) const {
  // RGB24 leaves the top byte of each pixel unused, so it cannot be read as alpha.
  if (cairo_image_surface_get_format(surface_) == CAIRO_FORMAT_RGB24) return 255;
  return static_cast<int>(pixel(x, y) >> 24);
}

int Picture::alphaFromBottomLeft(double x, double y) const {
  // In a picture 1024 high, y = 0.5 is row 1023. Floor sends -0.5 to -1, outside the picture,
  // where a plain cast would give 0.
  return alphaAt(static_cast<int>(std::floor(x)), height_ - 1 - static_cast<int>(std::floor(y)));
}

std::array<int, 3> Picture::rgbFromBottomLeft(double x, double y) const {
  const unsigned value = pixel(static_cast<int>(std::floor(x)), height_ - 1 - static_cast<int>(std::floor(y)));
  const unsigned alpha = value >> 24;
  if (alpha == 0) return {0, 0, 0};
  // Undoes cairo's premultiplication, with alpha / 2 added to round: channel 64 at alpha 128 gives
  // (16320 + 64) / 128 = 128. Alpha 0 has returned already, as it would divide by zero.
  auto straight = [&](unsigned channel) { return static_cast<int>((channel * 255 + alpha / 2) / alpha); };
  return {straight((value >> 16) & 0xff), straight((value >> 8) & 0xff), straight(value & 0xff)};
}

std::array<double, 2> Picture::opaqueCentre(int x0, int y0, int x1, int y1) const {
  double sumX = 0, sumY = 0, count = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      // The 0.5 counts each pixel at its middle, so columns 10 and 11 average to 11.
      if (alphaFromBottomLeft(x, y) > 128) sumX += x + 0.5, sumY += y + 0.5, count += 1;
    }
  }
  if (count == 0) return {-1, -1};
  return {sumX / count, sumY / count};
}

bool Picture::isGreyscale() const {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const unsigned value = pixel(x, y);
      const unsigned r = (value >> 16) & 0xff, g = (value >> 8) & 0xff, b = value & 0xff;
      if (r != g || g != b) return false;
    }
  }
  return true;
}

Sound readSound(const std::filesystem::path& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) throw std::runtime_error("Failed to open sound '" + path.string() + "': " + sf_strerror(nullptr) + ".");
  std::vector<float> interleaved(static_cast<std::size_t>(info.frames * info.channels));
  const sf_count_t read = sf_readf_float(file, interleaved.data(), info.frames);
  sf_close(file);
  Sound sound;
  sound.rate = info.samplerate;
  sound.format = info.format;
  // Sized by the frames really decoded, which can be fewer than the header announced.
  sound.samples.resize(static_cast<std::size_t>(read));
  for (sf_count_t frame = 0; frame < read; ++frame) {
    float sum = 0;
    for (int c = 0; c < info.channels; ++c) sum += interleaved[static_cast<std::size_t>(frame * info.channels + c)];
    sound.samples[static_cast<std::size_t>(frame)] = sum / static_cast<float>(info.channels);
  }
  return sound;
}

}  // namespace asset_test
