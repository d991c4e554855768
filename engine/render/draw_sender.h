#pragma once

#include "engine/render/draw_record.h"
#include "engine/render/gl.h"
#include "engine/render/pixel_box.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

// What was sent to GL.
struct SendCounts {
    int drawCalls = 0;
    int quads = 0;
    size_t bytes = 0;
    // The pixels the quads cover, summed over the quads, as far as their boxes let them fill.
    long filled = 0;
};

// The GL side of drawing: the three sprite programs, the quad buffers, and the sending of
// recorded commands to the bound framebuffer.
class DrawSender {
public:
    DrawSender() = default;
    ~DrawSender();
    DrawSender(const DrawSender&) = delete;
    DrawSender& operator=(const DrawSender&) = delete;

    // Compiles the programs and makes the buffers; needs a current GL context. False on failure.
    bool init();
    // Binds the framebuffer of w × h and sets every program's projection to its pixels.
    void bindTarget(GLuint fbo, int w, int h);
    // Sends the commands, each held to its box (empty: not sent), into the bound target of
    // w × h; their quads come from `quads`. Gives the target's pixels touched.
    PixelBox send(const std::vector<DrawCommand>& commands, const std::vector<Quad>& quads,
                  const std::vector<PixelBox>& boxes, int w, int h, SendCounts& counts);

private:
    struct Program {
        GLuint id = 0;
        GLint projection = -1;
    };
    // Sets the bound texture's filter where it may differ: nearest for pixel-exact steps.
    void filter(const DrawCommand& c);

    Program programs_[3];
    // The filter each texture was last given, by serial (true: nearest); a texture not in it has
    // an unknown one.
    std::unordered_map<uint64_t, bool> nearest_;
    GLuint vbo_ = 0, ibo_ = 0;
};

} // namespace engine
