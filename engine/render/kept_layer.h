#pragma once

#include "engine/render/draw_record.h"
#include "engine/render/draw_sender.h"
#include "engine/render/framebuffer.h"
#include "engine/render/frame_changes.h"
#include "engine/render/occlusion.h"

#include <memory>

namespace engine {

// The screen as drawn up to a point of its record that has stayed the same for some frames (the
// still part under what moves: a title under the question's dimmer, the spa's background, girl
// and foam at rest under a tool). A frame then draws, where the layer holds the screen, a copy of
// the layer and the commands after that point, instead of everything. The layer is built in bands
// of rows over a few frames, drawn on when the still part grows, and drawn again where pictures it
// shows are painted into.
class KeptLayer {
public:
    // Brings the layer up to date with this frame's record, given where the record first differs
    // from the last frame's and the screen pixels the frame redraws (box), and gives the part of
    // box the layer now holds: there the frame may be drawn from the layer.
    PixelBox prepare(const DrawRecord& now, const RecordDifference& difference, const PaintLog& painted,
                     const PixelBox& box, int w, int h, DrawSender& sender, Occlusion& occlusion, SendCounts& counts);
    // The screen's last frame is no reference any more: neither is the layer.
    void forget();
    // Forgets the layer and gives back its texture (while a slide keeps a layer of its own).
    void release();
    // The point of the record the layer holds the drawing up to.
    RecordCut cut() const { return cut_; }
    // The step that copies the layer onto the screen (opaque, nearest texels, one to one), its
    // one quad at `first`; and that quad. Only while the layer holds something.
    DrawCommand copyStep(uint32_t first) const;
    Quad copyQuad() const;
    // Bytes of texture the layer holds.
    size_t bytes() const;

private:
    // Sends the record's commands up to the cut into the layer within limit.
    void drawPrefix(const DrawRecord& now, RecordCut from, const PixelBox& limit, DrawSender& sender,
                    Occlusion& occlusion, SendCounts& counts);
    bool worthKeeping(const DrawRecord& now, RecordCut cut, const PixelBox& box, int w, int h,
                      Occlusion& occlusion) const;

    std::unique_ptr<Framebuffer> fb_;
    bool valid_ = false;
    RecordCut cut_, lastDifference_;
    // Rows 0 to validRows_ − 1 hold the drawing up to the cut.
    int validRows_ = 0;
    // Frames prepared since the layer was last of use; past some, its texture is given back.
    int unused_ = 0;
};

} // namespace engine
