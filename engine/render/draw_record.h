#pragma once

#include "engine/base/color.h"
#include "engine/render/blend_func.h"
#include "engine/render/gl.h"
#include "engine/render/pixel_box.h"
#include "engine/render/texture.h"
#include "engine/render/vertex.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// The programs, by what they do, the simplest first: texture only; texture times opacity; times a tint.
enum Shade : uint8_t { kPlain, kOpacityOnly, kTinted };

// One recorded drawing step: a clear, or a run of quads with one texture, blend and program.
struct DrawCommand {
    bool isClear = false;
    Color4F color;
    GLuint texture = 0;
    uint64_t textureSerial = 0;
    BlendFunc blend;
    // Drawn without blending: every pixel it covers takes the source as it is.
    bool opaque = false;
    // The simplest program that gives every quad's pixels.
    uint8_t shade = kPlain;
    // Every quad lays its texels one to one onto whole pixels, unturned: nearest texels give the
    // same pixels as linear filtering there, for less work.
    bool pixelExact = true;
    uint32_t first = 0, count = 0;
    PixelBox reach = PixelBox::everything();
    // The same kind of drawing step as o: the same texture and state, perhaps other quads.
    bool sameStepAs(const DrawCommand& o) const;
};

// The bounds of some quads' corners.
// Inline: every recorded quad passes through here several times a frame (changes, occlusion, sending).
struct QuadBounds {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    void add(float x, float y)
    {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    void add(const Quad& q)
    {
        x0 = std::min({x0, q.bl.x, q.br.x, q.tl.x, q.tr.x});
        y0 = std::min({y0, q.bl.y, q.br.y, q.tl.y, q.tr.y});
        x1 = std::max({x1, q.bl.x, q.br.x, q.tl.x, q.tr.x});
        y1 = std::max({y1, q.bl.y, q.br.y, q.tl.y, q.tr.y});
    }
    // Every pixel the quads can touch; empty when nothing was added.
    PixelBox box() const { return x0 > x1 ? PixelBox{} : PixelBox::around(x0, y0, x1, y1); }
};

// A target's drawing as recorded: commands over one array of quads.
struct DrawRecord {
    std::vector<Quad> quads;
    std::vector<DrawCommand> commands;

    bool empty() const { return commands.empty(); }
    void clear();
    void addClear(Color4F color);
    // Appends quads, joining the last command where texture, blend, opacity and reach agree;
    // opaque says they cover what is below them (no blending needed), nearest that pixel-exact
    // quads may sample nearest texels.
    void addQuads(const Quad* quads, size_t count, const Texture* texture, BlendFunc blend, bool opaque,
                  const PixelBox& reach, bool nearest = true);

    // The most quads one command holds: the reach of 16-bit indices.
    static constexpr size_t kMaxQuadsPerCommand = 16384;
};

// True when the quad lays a texture of w × h texels one to one onto whole pixels, unturned.
bool pixelExactQuad(const Quad& q, int w, int h);
// True when all four corners are fully opaque.
bool opaqueQuad(const Quad& q);
// True when the blend function gives the source itself where the source alpha is one.
bool coversBelow(BlendFunc b);
// True when the blend function reads the destination's alpha.
bool readsDestinationAlpha(BlendFunc b);

} // namespace engine
