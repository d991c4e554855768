#pragma once

#include <filesystem>

namespace assetgen {

// Writes one PNG that shows every picture of `assetDir`, each fitted into a cell over a
// checkerboard (so transparency shows) with its name and size under it.
void writeContactSheet(const std::filesystem::path& assetDir, const std::filesystem::path& sheetPath);

}  // namespace assetgen
