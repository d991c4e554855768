#pragma once

#include "engine/render/image.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// RGBA pixels through the bundled stb decoder (PNG, and JPEG where the build has no other codec);
// empty with a reason when it cannot decode. It refuses a size beyond sizeWithinBounds before it
// allocates the pixels.
Image stbDecode(const uint8_t* data, size_t size, std::string* error);

} // namespace engine
