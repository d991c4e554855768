#pragma once

#include "engine/render/draw_record.h"
#include "engine/render/pixel_box.h"

#include <vector>

namespace engine {

// The walk back from the last command of a record: each opaque, axis-aligned quad of some size
// hides what earlier commands would draw under it.
class Occlusion {
public:
    // Where each command of the record draws within limit (one box a command, empty where it need
    // not be sent), leaving out what later opaque quads hide.
    const std::vector<PixelBox>& place(const std::vector<DrawCommand>& commands, const std::vector<Quad>& quads,
                                       const PixelBox& limit);

private:
    std::vector<PixelBox> boxes_;
    std::vector<PixelBox> occluders_;
};

} // namespace engine
