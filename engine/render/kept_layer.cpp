#include "engine/render/kept_layer.h"

#include <algorithm>

namespace engine {

namespace {

// The layer is built in this many bands of rows, one a frame, so that no frame pays for all of it.
constexpr int kBuildBands = 4;
// A copy costs about this share of a blended, filtered pixel (opaque, nearest, one to one).
constexpr float kCopyCost = 0.4f;
// Drawn frames without the layer after which its texture is given back.
constexpr int kUnusedFrames = 120;

} // namespace

void KeptLayer::forget()
{
    valid_ = false;
    lastDifference_ = {};
}

void KeptLayer::release()
{
    forget();
    fb_.reset();
}

size_t KeptLayer::bytes() const { return fb_ ? size_t(fb_->width()) * size_t(fb_->height()) * 4 : 0; }

bool KeptLayer::worthKeeping(const DrawRecord& now, RecordCut cut, const PixelBox& box, int w, int h,
                             Occlusion& occlusion) const
{
    // The drawing below the cut must start from a clear, and nothing may read the destination's
    // alpha (the screen may have none, the layer has it).
    if (now.commands.empty() || !now.commands.front().isClear || cut <= RecordCut{1, 0}) return false;
    for (const DrawCommand& c : now.commands)
        if (!c.isClear && readsDestinationAlpha(c.blend)) return false;
    // Worth it when the pixels the frame fills below the cut within the box (what opaque pictures
    // above leave of them) outweigh the copy by a sixteenth of the screen.
    PixelBox screen{0, 0, w, h};
    PixelBox within = box.intersection(screen);
    const std::vector<PixelBox>& boxes = occlusion.place(now.commands, now.quads, within);
    long below = 0;
    for (size_t k = 0; k <= cut.command && k < now.commands.size(); ++k) {
        const DrawCommand& c = now.commands[k];
        if (c.isClear || boxes[k].empty()) continue;
        uint32_t n = k < cut.command ? c.count : std::min(c.count, cut.quads);
        for (uint32_t i = 0; i < n; ++i) {
            QuadBounds b;
            b.add(now.quads[c.first + i]);
            below += b.box().intersection(boxes[k]).area();
        }
    }
    return float(below) - kCopyCost * float(within.area()) >= float(screen.area()) / 16;
}

void KeptLayer::drawPrefix(const DrawRecord& now, RecordCut from, const PixelBox& limit, DrawSender& sender,
                           Occlusion& occlusion, SendCounts& counts)
{
    if (limit.empty()) return;
    std::vector<DrawCommand> commands = commandsBetween(now, from, cut_);
    sender.bindTarget(fb_->id(), fb_->width(), fb_->height());
    sender.send(commands, now.quads, occlusion.place(commands, now.quads, limit), fb_->width(), fb_->height(), counts);
}

PixelBox KeptLayer::prepare(const DrawRecord& now, const RecordDifference& changes, const PaintLog& painted,
                            const PixelBox& box, int w, int h, DrawSender& sender, Occlusion& occlusion,
                            SendCounts& counts)
{
    RecordCut difference = changes.cut;
    if (fb_ && (fb_->width() != w || fb_->height() != h)) release();
    // What the layer holds was drawn by the last frame's commands up to the cut.
    if (valid_ && difference < cut_) valid_ = false;
    // The record has stayed the same up to here for three frames.
    RecordCut stable = std::min(difference, lastDifference_);
    lastDifference_ = difference;
    bool changesOnTop = stable < endOf(now);
    if (!valid_) {
        if (fb_ && ++unused_ > kUnusedFrames) fb_.reset();
        if (!changesOnTop || !worthKeeping(now, stable, box, w, h, occlusion)) return {};
        if (!fb_) {
            fb_ = Framebuffer::withTexture(w, h);
            if (!fb_) return {};
            // Shown only one to one onto whole pixels: nearest texels are the same pixels, cheaper.
            glBindTexture(GL_TEXTURE_2D, fb_->texture()->id());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        }
        unused_ = 0;
        cut_ = stable;
        validRows_ = 0;
        valid_ = true;
    } else if (changesOnTop && cut_ < stable) {
        // The still part grew (foam come to rest, a picture that stopped): drawn on into the layer.
        RecordCut from = cut_;
        cut_ = stable;
        drawPrefix(now, from, {0, 0, w, validRows_}, sender, occlusion, counts);
    }
    PixelBox held{0, 0, w, validRows_};
    // Pictures below the cut painted into since the last frame, and steps below it that changed
    // where later pictures hide them on screen (the layer may not hold those later pictures).
    PixelBox again = repaintedBefore(now, cut_, painted);
    if (changes.firstHidden != SIZE_MAX && RecordCut{changes.firstHidden, 0} < cut_)
        again = again.merged(changes.hiddenChanges);
    drawPrefix(now, {}, again.intersection(held), sender, occlusion, counts);
    if (validRows_ < h) {
        int band = (h + kBuildBands - 1) / kBuildBands;
        int top = std::min(h, validRows_ + band);
        drawPrefix(now, {}, {0, validRows_, w, top}, sender, occlusion, counts);
        validRows_ = top;
    }
    return box.intersection({0, 0, w, validRows_});
}

DrawCommand KeptLayer::copyStep(uint32_t first) const
{
    DrawCommand copy;
    copy.texture = fb_->texture()->id();
    copy.textureSerial = fb_->texture()->serial();
    copy.opaque = true;
    copy.shade = kPlain;
    copy.first = first;
    copy.count = 1;
    return copy;
}

Quad KeptLayer::copyQuad() const
{
    float w = float(fb_->width()), h = float(fb_->height());
    return {{0, 0, 0, 0, 255, 255, 255, 255},
            {w, 0, 1, 0, 255, 255, 255, 255},
            {0, h, 0, 1, 255, 255, 255, 255},
            {w, h, 1, 1, 255, 255, 255, 255}};
}

} // namespace engine
