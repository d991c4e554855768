#pragma once

#include <filesystem>
#include <string_view>

namespace assetgen {

// Renders an SVG document at its intrinsic pixel size into an 8-bit RGBA PNG
// (straight alpha, as cairo writes it). Throws AssetError naming `name` on failure.
void renderSvgToPng(std::string_view svg, const std::filesystem::path& pngPath, std::string_view name);

}  // namespace assetgen
