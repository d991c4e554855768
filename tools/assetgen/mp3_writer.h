#pragma once

#include <filesystem>
#include <vector>

namespace assetgen {

// Encodes mono samples in [-1, 1] as MP3 with libmp3lame. The file starts with a LAME info
// frame that records the encoder delay and padding, so gapless decoders return exactly the
// samples given (which looping sounds need).
void writeMp3(const std::filesystem::path& path, const std::vector<float>& samples, int rate);

}  // namespace assetgen
