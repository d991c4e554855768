/*
 * Holds colours as bytes or floats, opaque white by default; converting bytes to floats turns 51
 * into 0.2.
 */
#pragma once

#include <cstdint>

namespace engine {

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color4F&) const = default;
    static Color4F fromBytes(Color4B c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }
};

} // namespace engine
