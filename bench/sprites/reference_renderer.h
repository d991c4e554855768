#pragma once

#include "engine/render/gl.h"

#include <vector>

namespace bench {

// The yardstick: a hand-written GLES2 program that draws every quad from one vertex buffer with
// one draw call, with no scene graph, no batching decisions and no per-sprite objects.
class ReferenceRenderer {
public:
    ~ReferenceRenderer();
    bool init(GLuint texture, int width, int height);
    // Draws quads given as centre, half size and angle, computing the corners on the CPU.
    void draw(GLuint fbo, const std::vector<float>& xs, const std::vector<float>& ys, const std::vector<float>& angles,
              float halfSize, unsigned char alpha);

private:
    GLuint program_ = 0, vbo_ = 0, texture_ = 0;
    GLint projection_ = -1;
    int width_ = 0, height_ = 0;
    std::vector<float> vertices_;
};

} // namespace bench
