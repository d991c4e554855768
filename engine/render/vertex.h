#pragma once

#include <cstdint>

namespace engine {

// One corner of a textured quad in world pixels, with a premultiplied colour.
struct Vertex {
    float x, y;
    float u, v;
    uint8_t r, g, b, a;
};

// Corners in the order bottom-left, bottom-right, top-left, top-right.
struct Quad {
    Vertex bl, br, tl, tr;
};

} // namespace engine
