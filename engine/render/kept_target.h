#pragma once

#include "engine/render/draw_record.h"
#include "engine/render/pixel_box.h"

#include <cstdint>

namespace engine {

// What a render target drawn every frame keeps from one frame to the next (Renderer::beginKept):
// the record its pixels were drawn by, the part of it that is up to date, and the last drawing
// into any texture it had seen then. Its owner holds it beside the target.
struct KeptTarget {
    DrawRecord last;
    PixelBox valid;
    uint64_t paintsSeen = 0;
    // The renderer's count of forgotten frames when it was drawn; it is no reference after another.
    uint64_t era = 0;
    bool drawn = false;
};

} // namespace engine
