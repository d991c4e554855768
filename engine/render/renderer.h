#pragma once

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/render/blend_func.h"
#include "engine/render/gl.h"
#include "engine/render/texture.h"
#include "engine/render/vertex.h"

#include <vector>

namespace engine {

// Batched GLES2 quad renderer. Consecutive quads with the same texture and blend function go out
// as one draw call; a batch also closes when its buffer is full (16,384 quads, the reach of 16-bit
// indices). Coordinates are pixels of the current target, origin bottom-left.
class Renderer {
public:
    Renderer() = default;
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the shader and makes the buffers; needs a current GL context. False on failure.
    bool init();

    // Starts drawing a frame into framebuffer fbo of w × h and resets the frame counters.
    void beginFrame(GLuint fbo, int w, int h);
    // Flushes what is pending.
    void endFrame() { flush(); }

    // Redirects drawing into another framebuffer (a render target) until popTarget.
    void pushTarget(GLuint fbo, int w, int h);
    void popTarget();
    GLuint currentFramebuffer() const { return targets_.empty() ? screen_.fbo : targets_.back().fbo; }
    Size currentTargetSize() const;

    void clear(Color4F color);
    void drawQuads(const Quad* quads, size_t count, const Texture* texture, BlendFunc blend);
    void drawQuad(const Quad& q, const Texture* texture, BlendFunc blend) { drawQuads(&q, 1, texture, blend); }
    void flush();

    // A 1 × 1 white texture, for untextured shapes.
    const Texture* whiteTexture() const { return white_.get(); }

    int drawCallsThisFrame() const { return drawCalls_; }
    int quadsThisFrame() const { return quadsDrawn_; }

    static constexpr size_t kMaxQuadsPerBatch = 16384;

private:
    struct Target {
        GLuint fbo;
        int w, h;
    };
    void applyTarget(const Target& t);

    struct Program {
        GLuint id = 0;
        GLint projection = -1;
    };
    enum { kTinted, kOpacityOnly };
    Program programs_[2];
    bool batchTinted_ = false;
    GLuint vbo_ = 0, ibo_ = 0;
    RefPtr<Texture> white_;
    std::vector<Quad> pending_;
    GLuint batchTexture_ = 0;
    BlendFunc batchBlend_;
    Target screen_{0, 1, 1};
    std::vector<Target> targets_;
    int drawCalls_ = 0;
    int quadsDrawn_ = 0;
};

} // namespace engine
