#pragma once

#include <filesystem>
#include <vector>

namespace assetgen {

// Writes mono samples in [-1, 1] as a 16-bit PCM WAV file.
void writeWav(const std::filesystem::path& path, const std::vector<float>& samples, int rate);

}  // namespace assetgen
