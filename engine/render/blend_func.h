#pragma once

#include "engine/render/gl.h"

namespace engine {

struct BlendFunc {
    GLenum src = GL_ONE;
    GLenum dst = GL_ONE_MINUS_SRC_ALPHA;
    bool operator==(const BlendFunc&) const = default;

    // Premultiplied alpha over: the default for every node.
    static constexpr BlendFunc alphaPremultiplied() { return {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}; }
    // Straight alpha over, for pictures that are not premultiplied.
    static constexpr BlendFunc alphaNonPremultiplied() { return {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}; }
    static constexpr BlendFunc additive() { return {GL_SRC_ALPHA, GL_ONE}; }
    // Multiplies the destination by 1 − source alpha: erases where the brush is opaque.
    static constexpr BlendFunc erase() { return {GL_ZERO, GL_ONE_MINUS_SRC_ALPHA}; }
};

} // namespace engine
