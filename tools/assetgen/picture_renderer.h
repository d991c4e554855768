#pragma once

#include <filesystem>
#include <string_view>

namespace assetgen {

// Renders an SVG document at its intrinsic pixel size times `scale` (each side rounded to whole
// pixels, the drawing stretched to fill them) into an 8-bit RGBA PNG (straight alpha, as cairo
// writes it). Throws AssetError naming `name` on failure.
void renderSvgToPng(std::string_view svg, const std::filesystem::path& pngPath, std::string_view name,
                    double scale = 1);

}  // namespace assetgen
