#pragma once

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/render/blend_func.h"
#include "engine/render/draw_record.h"
#include "engine/render/draw_sender.h"
#include "engine/render/frame_changes.h"
#include "engine/render/framebuffer.h"
#include "engine/render/gl.h"
#include "engine/render/kept_layer.h"
#include "engine/render/kept_target.h"
#include "engine/render/occlusion.h"
#include "engine/render/pixel_box.h"
#include "engine/render/texture.h"
#include "engine/render/vertex.h"

#include <vector>

namespace engine {

// Batched GLES2 quad renderer. Consecutive quads with the same texture, blend function and
// opacity go out as one draw call; a batch also closes at 16,384 quads, the reach of 16-bit
// indices. Coordinates are pixels of the current target, origin bottom-left.
//
// Drawing is recorded and sent to GL when the target changes, on flush, and at the frame's end.
// A screen frame whose record equals the last drawn one (same quads, same textures, nothing drawn
// into a texture it shows since) is not sent at all: the screen still holds it.
class Renderer {
public:
    // Ways to do less work for the same pixels; all on by default.
    struct Shortcuts {
        // Pictures without a transparent pixel, drawn so that they cover what is below, go
        // without blending.
        bool opaque = true;
        // Sprites fill only the part of their picture that has alpha.
        bool trim = true;
        // A screen frame equal to the last one drawn is not drawn again.
        bool skipUnchanged = true;
        // A screen frame that differs from the last one only in some quads, or in texels drawn
        // into a texture it shows, is drawn only where those quads were and are and where the
        // texels show, when the screen is a framebuffer object (which keeps its pixels from frame
        // to frame, unlike a window's buffers after a swap).
        bool redrawChangedOnly = true;
        // The part of the screen's drawing that has stayed the same for some frames, below what
        // changes, is kept in a layer and copied instead of drawn again; a target kept from
        // frame to frame (beginKept) is drawn only where it changed, and so is a target drawn
        // again whole from a clear (a snapshot of the screen into a canvas) where its last such
        // drawing and what was drawn into it since allow (all need skipUnchanged).
        bool keptLayer = true;
        // Pictures laid one to one onto whole pixels, unturned, sample nearest texels (the same
        // pixels as linear filtering there).
        bool nearest = true;
        static Shortcuts none() { return {false, false, false, false, false, false}; }
    };

    Renderer() = default;
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the shader and makes the buffers; needs a current GL context. False on failure.
    bool init();

    void setShortcuts(Shortcuts s);
    const Shortcuts& shortcuts() const { return shortcuts_; }

    // Starts drawing a frame into framebuffer fbo of w × h and resets the frame counters.
    void beginFrame(GLuint fbo, int w, int h);
    // Sends the frame to GL, or leaves the screen as it is when the frame equals the last one.
    void endFrame();
    // True when the last frame was sent to GL; false when it was skipped as unchanged.
    bool drewLastFrame() const { return drewLastFrame_; }
    // The screen no longer holds the last frame (a window was uncovered): the next is drawn.
    void invalidate() { forgetLastFrame(); }

    // Redirects drawing into another framebuffer (a render target) until popTarget. Drawn into
    // between screen frames, its texture changes the next frame only where that shows it.
    void pushTarget(const Framebuffer& fb);
    void popTarget();
    GLuint currentFramebuffer() const { return targets_.empty() ? screen_.fbo : targets_.back().fbo; }
    Size currentTargetSize() const;

    // Draws into a target kept from frame to frame, until endKept: only the pixels of `needed`
    // are wanted, and of those only the ones where this drawing differs from the last one into it
    // (or that it did not hold yet) are drawn. Called before the screen frame's first drawing.
    void beginKept(const Framebuffer& fb, KeptTarget& kept, const PixelBox& needed);
    void endKept();

    void clear(Color4F color);
    // Quads to draw; reach, when given, holds the pixels they can change (the rest of them is
    // fully transparent).
    void drawQuads(const Quad* quads, size_t count, const Texture* texture, BlendFunc blend,
                   const PixelBox* reach = nullptr);
    void drawQuad(const Quad& q, const Texture* texture, BlendFunc blend) { drawQuads(&q, 1, texture, blend); }
    // Sends what is recorded to GL now (before reading pixels back, say); a screen frame flushed
    // this way is drawn, never skipped.
    void flush();

    // A 1 × 1 white texture, for untextured shapes.
    const Texture* whiteTexture() const { return white_.get(); }

    // Draw calls and quads sent to GL during this frame (none for a skipped frame).
    int drawCallsThisFrame() const { return counts_.drawCalls; }
    int quadsThisFrame() const { return counts_.quads; }
    // Vertex bytes sent to GL during this frame.
    size_t bytesUploadedThisFrame() const { return counts_.bytes; }
    // The screen's pixels drawn this frame: all of them, those of the changed area, or none.
    long pixelsDrawnThisFrame() const { return pixelsDrawn_; }
    // The pixels the quads sent to GL this frame cover, summed over the quads (their boxes, as
    // far as their scissors let them fill): the rasteriser's work, roughly.
    long pixelsFilledThisFrame() const { return counts_.filled; }
    // The screen's pixels this frame copied from the kept layer rather than drawn from below.
    long pixelsFromLayerThisFrame() const { return pixelsFromLayer_; }
    // Bytes of texture the renderer holds for itself (the kept layer).
    size_t ownTextureBytes() const { return layer_.bytes(); }

    static constexpr size_t kMaxQuadsPerBatch = DrawRecord::kMaxQuadsPerCommand;

private:
    struct Target {
        GLuint fbo;
        int w, h;
        // The serial of the texture it draws into; 0 for none.
        uint64_t texture = 0;
        bool operator==(const Target&) const = default;
    };
    void applyTarget(const Target& t) { sender_.bindTarget(t.fbo, t.w, t.h); }
    // Sends the record of the target on top: where it is drawn whole from a clear as before, only
    // where that drawing differs from the last and where the target was drawn into since.
    void sendTarget();
    // Sends the recorded commands to the current target, within limit; submit also forgets them.
    void send(const PixelBox& limit);
    void submit();
    // Sends the screen frame within box, from the kept layer where it holds the screen.
    void sendScreen(const PixelBox& box, const RecordDifference& difference);
    // From here on the frame is drawn as it goes and is no reference for the next.
    void stopRecordingFrame();
    void forgetLastFrame();

    // The kept target being drawn into, between beginKept and endKept.
    struct OpenKept {
        KeptTarget* kept = nullptr;
        PixelBox needed;
        // Something was drawn into another target meanwhile: the record went out as it was.
        bool broken = false;
    };
    OpenKept openKept_;
    // The last whole drawing (from a clear) into each of the latest few targets drawn so.
    struct Redrawn {
        uint64_t texture = 0;
        int w = 0, h = 0;
        DrawRecord last;
        uint64_t paintsSeen = 0;
    };
    std::vector<Redrawn> redrawn_;
    static constexpr size_t kRedrawnKept = 4;
    // Counts the times a target's record went out before its end (another target pushed over it,
    // a flush); beside each open target, the count when it was pushed.
    uint64_t breaks_ = 0;
    std::vector<uint64_t> pushedAt_;
    PaintHistory paints_;
    uint64_t era_ = 1;
    DrawSender sender_;
    Occlusion occlusion_;
    KeptLayer layer_;
    RefPtr<Texture> white_;
    Shortcuts shortcuts_;
    DrawRecord record_;
    PaintLog painted_;
    // The last screen frame drawn whole, for comparison with the next.
    DrawRecord last_;
    // One flag a command of the record and of the last: hidden wholly by later opaque pictures.
    std::vector<bool> hidden_, lastHidden_;
    Target lastScreen_{0, 0, 0};
    bool lastValid_ = false;
    // The current screen frame is still only recorded, so it may yet be skipped.
    bool recordingFrame_ = false;
    bool drewLastFrame_ = true;
    Target screen_{0, 1, 1};
    std::vector<Target> targets_;
    SendCounts counts_;
    // Pixels of the screen drawn this frame.
    long pixelsDrawn_ = 0;
    long pixelsFromLayer_ = 0;
};

} // namespace engine
