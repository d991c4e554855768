/*
 * Gathers quads into drawing commands over one shared array, with the tests on quads and blend
 * functions beside it. Adding quads extends the last command while its state agrees and it has
 * room, and otherwise opens a new one. Each joining quad can raise the command's shade or end its
 * pixel exactness, so one demanding quad decides for the whole run.
 */
#include "engine/render/draw_record.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool untinted(const Vertex& v) { return v.r == v.a && v.g == v.a && v.b == v.a; }

bool tintedQuad(const Quad& q) { return !untinted(q.bl) || !untinted(q.br) || !untinted(q.tl) || !untinted(q.tr); }

// The simplest program that gives this quad's pixels (programs are ordered by what they do).
uint8_t shadeOf(const Quad& q) { return tintedQuad(q) ? kTinted : opaqueQuad(q) ? kPlain : kOpacityOnly; }

bool readsDestinationAlpha(GLenum factor)
{
    // GL_SRC_ALPHA_SATURATE belongs here because its colour factor is min(source alpha, 1 −
    // destination alpha).
    return factor == GL_DST_ALPHA || factor == GL_ONE_MINUS_DST_ALPHA || factor == GL_SRC_ALPHA_SATURATE;
}

} // namespace

bool pixelExactQuad(const Quad& q, int w, int h)
{
    // Closer than this to whole pixels and texels, a linear sample weighs its neighbours by
    // nothing the rasteriser's 8-bit weights can hold.
    constexpr float kSlack = 1.0f / 1024;
    auto whole = [](float v) { return std::fabs(v - std::round(v)) < kSlack; };
    auto same = [](float a, float b) { return std::fabs(a - b) < kSlack; };
    float fw = float(w), fh = float(h);
    bool unturned = q.bl.x == q.tl.x && q.br.x == q.tr.x && q.bl.y == q.br.y && q.tl.y == q.tr.y && q.bl.u == q.tl.u &&
                    q.br.u == q.tr.u && q.bl.v == q.br.v && q.tl.v == q.tr.v;
    // Only the bottom-left texel is tested for wholeness; equal extents carry that to the other
    // corners. On a texture 64 texels wide, u from 0 to 0.5 spans 32 texels, so x from 10 to 42
    // passes and 10 to 74 fails. Absolute values let mirrored quads pass.
    return unturned && whole(q.bl.x) && whole(q.bl.y) && whole(q.tr.x) && whole(q.tr.y) && whole(q.bl.u * fw) &&
           whole(q.bl.v * fh) && same(std::fabs(q.br.x - q.bl.x), std::fabs(q.br.u - q.bl.u) * fw) &&
           same(std::fabs(q.tl.y - q.bl.y), std::fabs(q.tl.v - q.bl.v) * fh) && q.br.x != q.bl.x && q.tl.y != q.bl.y;
}

bool opaqueQuad(const Quad& q) { return (q.bl.a & q.br.a & q.tl.a & q.tr.a) == 255; }

bool coversBelow(BlendFunc b)
{
    // At source alpha one, each accepted pair comes to source × 1 + destination × 0.
    return (b.src == GL_ONE || b.src == GL_SRC_ALPHA) && (b.dst == GL_ONE_MINUS_SRC_ALPHA || b.dst == GL_ZERO);
}

bool readsDestinationAlpha(BlendFunc b) { return readsDestinationAlpha(b.src) || readsDestinationAlpha(b.dst); }

bool DrawCommand::sameStepAs(const DrawCommand& o) const
{
    // Reach and quad count are left out, so callers that need them equal compare them themselves.
    return isClear == o.isClear && color == o.color && textureSerial == o.textureSerial && blend == o.blend &&
           opaque == o.opaque && shade == o.shade && pixelExact == o.pixelExact;
}

void DrawRecord::clear()
{
    quads.clear();
    commands.clear();
}

void DrawRecord::addClear(Color4F color)
{
    DrawCommand cmd;
    cmd.isClear = true;
    cmd.color = color;
    commands.push_back(cmd);
}

void DrawRecord::addQuads(const Quad* q, size_t count, const Texture* texture, BlendFunc blend, bool opaque,
                          const PixelBox& reach, bool nearest)
{
    // Each pass fills one command: 20000 quads into an empty record become commands of 16384 and
    // 3616.
    while (count > 0) {
        DrawCommand* open = commands.empty() ? nullptr : &commands.back();
        if (!open || open->isClear || open->textureSerial != texture->serial() || !(open->blend == blend) ||
            open->opaque != opaque || !(open->reach == reach) || open->count == kMaxQuadsPerCommand) {
            DrawCommand cmd;
            cmd.texture = texture->id();
            cmd.textureSerial = texture->serial();
            cmd.blend = blend;
            cmd.opaque = opaque;
            cmd.reach = reach;
            cmd.first = uint32_t(quads.size());
            cmd.pixelExact = nearest;
            commands.push_back(cmd);
            // push_back may move the commands, so the pointer is taken afresh.
            open = &commands.back();
        }
        size_t n = std::min(count, kMaxQuadsPerCommand - open->count);
        // The shade only rises, so the scan can stop at kTinted.
        for (size_t i = 0; i < n && open->shade < kTinted; ++i) open->shade = std::max(open->shade, shadeOf(q[i]));
        for (size_t i = 0; i < n && open->pixelExact; ++i)
            open->pixelExact = pixelExactQuad(q[i], texture->width(), texture->height());
        quads.insert(quads.end(), q, q + n);
        open->count += uint32_t(n);
        q += n;
        count -= n;
    }
}

} // namespace engine
