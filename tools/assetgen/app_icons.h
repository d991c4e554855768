#pragma once

#include <filesystem>

namespace assetgen {

// Writes the app's icons into `outDir`/icons from the rendered title girl ("splash_char1.png"
// in `outDir`): "icon-192.png" and "icon-512.png" (a rounded square), and
// "icon-maskable-512.png" (full bleed, the girl inside the middle 80 % a launcher may keep).
// Skips icons newer than the picture; throws AssetError when the picture is missing.
void writeAppIcons(const std::filesystem::path& outDir);

}  // namespace assetgen
