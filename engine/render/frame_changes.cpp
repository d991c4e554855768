#include "engine/render/frame_changes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

namespace engine {

void PaintLog::note(uint64_t texture, int w, int h, const PixelBox& texels)
{
    for (PaintedTexels& e : entries_)
        if (e.texture == texture) {
            e.texels = e.texels.merged(texels);
            return;
        }
    entries_.push_back({texture, w, h, texels});
}

const PaintedTexels* PaintLog::find(uint64_t texture) const
{
    for (const PaintedTexels& e : entries_)
        if (e.texture == texture) return &e;
    return nullptr;
}

uint64_t PaintHistory::note(uint64_t texture, int w, int h, const PixelBox& texels)
{
    // Drawings one after another into the same texture are one entry, numbered by the last.
    if (!sealed_ && !entries_.empty() && entries_.back().texels.texture == texture) {
        entries_.back().number = next_;
        entries_.back().texels.texels = entries_.back().texels.texels.merged(texels);
        return next_++;
    }
    if (entries_.size() == kKept) {
        forgotten_ = entries_.front().number;
        entries_.erase(entries_.begin());
    }
    entries_.push_back({next_, {texture, w, h, texels}});
    sealed_ = false;
    return next_++;
}

bool PaintHistory::since(uint64_t since, PaintLog& out) const
{
    out.clear();
    if (forgotten_ > since) return false;
    for (const Entry& e : entries_)
        if (e.number > since) out.note(e.texels.texture, e.texels.w, e.texels.h, e.texels.texels);
    return true;
}

RecordCut endOf(const DrawRecord& r) { return {r.commands.size(), 0}; }

PixelBox paintedPart(const Quad& q, const PaintedTexels& p)
{
    QuadBounds whole;
    whole.add(q);
    // The picture lies on the quad by one affine map when the quad is a parallelogram in both
    // position and texture coordinates (a sprite's is); otherwise the whole quad may show them.
    constexpr float kSlack = 1.0f / 64;
    float ex = q.br.x - q.bl.x, ey = q.br.y - q.bl.y, fx = q.tl.x - q.bl.x, fy = q.tl.y - q.bl.y;
    float a = q.br.u - q.bl.u, b = q.br.v - q.bl.v, c = q.tl.u - q.bl.u, d = q.tl.v - q.bl.v;
    float det = a * d - b * c;
    float su = kSlack / float(p.w), sv = kSlack / float(p.h);
    bool affine = std::fabs(det) > su * sv && std::fabs(q.tr.x - (q.br.x + fx)) < kSlack &&
                  std::fabs(q.tr.y - (q.br.y + fy)) < kSlack && std::fabs(q.tr.u - (q.br.u + c)) < su &&
                  std::fabs(q.tr.v - (q.br.v + d)) < sv;
    if (!affine) return whole.box();
    // Linear filtering reaches half a texel beyond the painted ones: one texel more on each side.
    float u0 = float(p.texels.x0 - 1) / float(p.w), u1 = float(p.texels.x1 + 1) / float(p.w);
    float v0 = float(p.texels.y0 - 1) / float(p.h), v1 = float(p.texels.y1 + 1) / float(p.h);
    // Clamped to the edge, the texture shows its edge texels on beyond it, as far as the quad goes.
    auto beyondEdges = [](float& lo, float& hi, int first, int end, int size, std::initializer_list<float> quad) {
        if (first <= 0) lo = std::min(lo, std::min(quad));
        if (end >= size) hi = std::max(hi, std::max(quad));
    };
    beyondEdges(u0, u1, p.texels.x0, p.texels.x1, p.w, {q.bl.u, q.br.u, q.tl.u, q.tr.u});
    beyondEdges(v0, v1, p.texels.y0, p.texels.y1, p.h, {q.bl.v, q.br.v, q.tl.v, q.tr.v});
    QuadBounds part;
    for (float u : {u0, u1})
        for (float v : {v0, v1}) {
            // The corner of the painted texels in the quad's own coordinates (s along bl→br, t
            // along bl→tl), then on screen.
            float du = u - q.bl.u, dv = v - q.bl.v;
            float s = (du * d - dv * c) / det, t = (dv * a - du * b) / det;
            part.add(q.bl.x + s * ex + t * fx, q.bl.y + s * ey + t * fy);
        }
    return part.box().intersection(whole.box());
}

bool changedArea(const DrawRecord& nowRecord, const DrawRecord& thenRecord, const PaintLog& painted, PixelBox& box)
{
    // Commands are paired from the front and from the back while they are the same steps; what
    // is left between on either side counts as changed wherever its quads lie. Outside the box,
    // every pixel is then made by the same quads in the same order as in the last frame.
    const auto& now = nowRecord.commands;
    const auto& then = thenRecord.commands;
    size_t n = now.size(), m = then.size();
    if (n == 0 || m == 0) return false;
    auto paired = [](const DrawCommand& a, const DrawCommand& b) { return a.sameStepAs(b) && a.count == b.count; };
    size_t front = 0;
    while (front < n && front < m && paired(now[front], then[front])) ++front;
    size_t back = 0;
    while (back < n - front && back < m - front && paired(now[n - 1 - back], then[m - 1 - back])) ++back;
    // A clear left unpaired changes every pixel.
    for (size_t k = front; k < n - back; ++k)
        if (now[k].isClear) return false;
    for (size_t k = front; k < m - back; ++k)
        if (then[k].isClear) return false;
    QuadBounds changed;
    // Where unchanged quads show texels drawn into since.
    PixelBox repainted;
    auto compare = [&](const DrawCommand& a, const DrawCommand& b) {
        // A sprite's reach moves with it: where it differs, so may every pixel of its quads.
        bool moved = !(a.reach == b.reach);
        const PaintedTexels* p = painted.find(a.textureSerial);
        for (uint32_t i = 0; i < a.count; ++i) {
            const Quad &qa = nowRecord.quads[a.first + i], &qb = thenRecord.quads[b.first + i];
            if (!moved && std::memcmp(&qa, &qb, sizeof(Quad)) == 0) {
                if (p) repainted = repainted.merged(paintedPart(qa, *p));
                continue;
            }
            changed.add(qa);
            changed.add(qb);
        }
    };
    for (size_t k = 0; k < front; ++k) compare(now[k], then[k]);
    for (size_t k = 0; k < back; ++k) compare(now[n - 1 - k], then[m - 1 - k]);
    auto all = [&changed](const DrawRecord& r, const DrawCommand& c) {
        for (uint32_t i = 0; i < c.count; ++i) changed.add(r.quads[c.first + i]);
    };
    for (size_t k = front; k < n - back; ++k) all(nowRecord, now[k]);
    for (size_t k = front; k < m - back; ++k) all(thenRecord, then[k]);
    box = changed.box().merged(repainted);
    return true;
}

RecordDifference firstDifference(const DrawRecord& nowRecord, const DrawRecord& thenRecord,
                                 const std::vector<bool>& nowHidden, const std::vector<bool>& thenHidden)
{
    const auto& now = nowRecord.commands;
    const auto& then = thenRecord.commands;
    RecordDifference out;
    for (size_t k = 0; k < now.size(); ++k) {
        if (k >= then.size()) {
            out.cut = {k, 0};
            return out;
        }
        const DrawCommand &a = now[k], &b = then[k];
        // A clear has no quads (and the quad arrays may be empty).
        bool same = a.sameStepAs(b) && a.reach == b.reach && a.count == b.count &&
                    (a.count == 0 || std::memcmp(nowRecord.quads.data() + a.first, thenRecord.quads.data() + b.first,
                                                 a.count * sizeof(Quad)) == 0);
        if (same) continue;
        // A step that later opaque pictures hide in both frames makes no pixel of either.
        if (k < nowHidden.size() && k < thenHidden.size() && nowHidden[k] && thenHidden[k]) {
            out.firstHidden = std::min(out.firstHidden, k);
            QuadBounds both;
            for (uint32_t i = 0; i < a.count; ++i) both.add(nowRecord.quads[a.first + i]);
            for (uint32_t i = 0; i < b.count; ++i) both.add(thenRecord.quads[b.first + i]);
            out.hiddenChanges = out.hiddenChanges.merged(both.box());
            continue;
        }
        if (!a.sameStepAs(b) || !(a.reach == b.reach)) {
            out.cut = {k, 0};
            return out;
        }
        uint32_t shared = std::min(a.count, b.count), i = 0;
        while (i < shared &&
               std::memcmp(&nowRecord.quads[a.first + i], &thenRecord.quads[b.first + i], sizeof(Quad)) == 0)
            ++i;
        out.cut = {k, i};
        return out;
    }
    out.cut = endOf(nowRecord);
    return out;
}

PixelBox repaintedBefore(const DrawRecord& r, RecordCut cut, const PaintLog& painted)
{
    PixelBox box;
    if (painted.empty()) return box;
    for (size_t k = 0; k <= cut.command && k < r.commands.size(); ++k) {
        const DrawCommand& c = r.commands[k];
        const PaintedTexels* p = c.isClear ? nullptr : painted.find(c.textureSerial);
        if (!p) continue;
        uint32_t n = k < cut.command ? c.count : std::min(c.count, cut.quads);
        for (uint32_t i = 0; i < n; ++i) box = box.merged(paintedPart(r.quads[c.first + i], *p));
    }
    return box;
}

std::vector<DrawCommand> commandsBetween(const DrawRecord& r, RecordCut from, RecordCut to)
{
    std::vector<DrawCommand> out;
    for (size_t k = from.command; k <= to.command && k < r.commands.size(); ++k) {
        DrawCommand c = r.commands[k];
        uint32_t begin = k == from.command ? std::min(from.quads, c.count) : 0;
        uint32_t end = k == to.command ? std::min(to.quads, c.count) : c.count;
        if (c.isClear) {
            // A clear is a step of its own: it lies before the cut that follows it.
            if (k == to.command || (k == from.command && from.quads > 0)) continue;
            out.push_back(c);
            continue;
        }
        if (end <= begin) continue;
        c.first += begin;
        c.count = end - begin;
        out.push_back(c);
    }
    return out;
}

} // namespace engine
