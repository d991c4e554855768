#include "engine/render/occlusion.h"

#include <algorithm>

namespace engine {

namespace {

bool axisAligned(const Quad& q) { return q.bl.y == q.br.y && q.tl.y == q.tr.y && q.bl.x == q.tl.x && q.br.x == q.tr.x; }

// The pixels an opaque quad is sure to cover.
PixelBox coveredBy(const Quad& q)
{
    return PixelBox::inside(std::min(q.bl.x, q.br.x), std::min(q.bl.y, q.tl.y), std::max(q.bl.x, q.br.x),
                            std::max(q.bl.y, q.tl.y));
}

constexpr size_t kMaxOccluders = 4;
// Opaque quads smaller than this hide too little to be worth the bookkeeping.
constexpr long kSmallestOccluder = 64 * 64;
// Commands of more quads than this are not looked at for occluders (particles, foam).
constexpr uint32_t kMostQuadsLookedAt = 16;

} // namespace

const std::vector<PixelBox>& Occlusion::place(const std::vector<DrawCommand>& commands, const std::vector<Quad>& quads,
                                              const PixelBox& limit)
{
    boxes_.assign(commands.size(), limit);
    occluders_.clear();
    for (size_t k = commands.size(); k-- > 0;) {
        const DrawCommand& c = commands[k];
        if (c.isClear) continue;
        PixelBox b = limit.intersection(c.reach);
        if (!occluders_.empty() && !b.empty()) {
            QuadBounds bounds;
            for (uint32_t i = 0; i < c.count; ++i) bounds.add(quads[c.first + i]);
            b = b.intersection(bounds.box());
            // Twice: a box cut down by one occluder may then lie wholly on one side of another.
            for (int pass = 0; pass < 2; ++pass)
                for (const PixelBox& o : occluders_) b = b.minus(o);
        }
        boxes_[k] = b;
        if (!c.opaque || c.count > kMostQuadsLookedAt) continue;
        for (uint32_t i = 0; i < c.count; ++i) {
            const Quad& q = quads[c.first + i];
            PixelBox covered = coveredBy(q);
            if (!axisAligned(q) || covered.area() < kSmallestOccluder) continue;
            if (occluders_.size() < kMaxOccluders) {
                occluders_.push_back(covered);
                continue;
            }
            auto smallest = std::min_element(occluders_.begin(), occluders_.end(),
                                             [](const PixelBox& x, const PixelBox& y) { return x.area() < y.area(); });
            if (smallest->area() < covered.area()) *smallest = covered;
        }
    }
    return boxes_;
}

} // namespace engine
