#include "engine/render/renderer.h"

#include "engine/render/image.h"

#include <algorithm>

namespace engine {

Renderer::~Renderer() = default;

bool Renderer::init()
{
    if (!sender_.init()) return false;
    Image white;
    white.width = white.height = 1;
    white.pixels = {255, 255, 255, 255};
    white_ = Texture::fromImage(white, "");
    record_.quads.reserve(1024);
    glEnable(GL_BLEND);
    return white_ != nullptr;
}

void Renderer::setShortcuts(Shortcuts s)
{
    shortcuts_ = s;
    redrawn_.clear();
    forgetLastFrame();
}

void Renderer::forgetLastFrame()
{
    ++era_;
    lastValid_ = false;
    lastHidden_.clear();
    layer_.forget();
}

void Renderer::beginFrame(GLuint fbo, int w, int h)
{
    record_.clear();
    screen_ = {fbo, w, h};
    targets_.clear();
    targets_.push_back(screen_);
    counts_ = {};
    pixelsFromLayer_ = 0;
    recordingFrame_ = shortcuts_.skipUnchanged;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    applyTarget(targets_.back());
}

void Renderer::endFrame()
{
    PixelBox whole{0, 0, screen_.w, screen_.h};
    if (!recordingFrame_) {
        submit();
        painted_.clear();
        drewLastFrame_ = true;
        pixelsDrawn_ = whole.area();
        return;
    }
    recordingFrame_ = false;
    PixelBox box = whole;
    bool comparable = lastValid_ && screen_ == lastScreen_;
    bool partial = comparable && changedArea(record_, last_, painted_, box);
    box = box.intersection(whole);
    drewLastFrame_ = !partial || !box.empty();
    // A window's buffers do not keep their pixels across a swap: there it is all or nothing.
    if (!partial || !shortcuts_.redrawChangedOnly || screen_.fbo == 0) box = whole;
    pixelsDrawn_ = drewLastFrame_ ? box.area() : 0;
    if (!comparable || !shortcuts_.keptLayer) layer_.forget();
    // Everything is drawn again inside the box, so each pixel there comes out as a whole redraw's.
    // Which steps of this frame later opaque pictures hide wholly, for comparisons with it.
    const auto& boxes = occlusion_.place(record_.commands, record_.quads, whole);
    hidden_.resize(boxes.size());
    for (size_t k = 0; k < boxes.size(); ++k) hidden_[k] = !record_.commands[k].isClear && boxes[k].empty();
    if (drewLastFrame_)
        sendScreen(box, comparable ? firstDifference(record_, last_, hidden_, lastHidden_) : RecordDifference{});
    painted_.clear();
    // The frame just recorded is the reference for the next.
    std::swap(record_, last_);
    std::swap(hidden_, lastHidden_);
    record_.clear();
    lastScreen_ = screen_;
    lastValid_ = true;
}

void Renderer::sendScreen(const PixelBox& box, const RecordDifference& difference)
{
    PixelBox fromLayer;
    if (shortcuts_.keptLayer && lastValid_)
        fromLayer =
            layer_.prepare(record_, difference, painted_, box, screen_.w, screen_.h, sender_, occlusion_, counts_);
    applyTarget(screen_);
    if (fromLayer.empty()) {
        send(box);
        return;
    }
    // Where the layer holds the screen: its copy, then what lies above its cut. The layer holds
    // whole rows from the bottom, so the rest of the box is a box too.
    // The copy goes through the occlusion walk with the rest: what opaque pictures above hide of
    // the layer is not copied. Its quad rides at the end of the record's quads for the while.
    pixelsFromLayer_ = fromLayer.area();
    std::vector<DrawCommand> above = commandsBetween(record_, layer_.cut(), endOf(record_));
    above.insert(above.begin(), layer_.copyStep(uint32_t(record_.quads.size())));
    record_.quads.push_back(layer_.copyQuad());
    sender_.send(above, record_.quads, occlusion_.place(above, record_.quads, fromLayer), screen_.w, screen_.h,
                 counts_);
    record_.quads.pop_back();
    PixelBox rest = box.minus(fromLayer);
    if (!rest.empty()) send(rest);
}

void Renderer::stopRecordingFrame()
{
    recordingFrame_ = false;
    forgetLastFrame();
}

void Renderer::beginKept(const Framebuffer& fb, KeptTarget& kept, const PixelBox& needed)
{
    pushTarget(fb);
    openKept_ = {&kept, needed, false};
    // A target kept this way (a slide's layer) stands for the screen's layer meanwhile: one
    // screen-sized texture at a time.
    layer_.release();
}

void Renderer::endKept()
{
    if (!openKept_.kept) return;
    KeptTarget& kept = *openKept_.kept;
    const Target t = targets_.back();
    PixelBox all{0, 0, t.w, t.h};
    PixelBox needed = openKept_.needed.intersection(all);
    PaintLog seen;
    bool comparable = !openKept_.broken && shortcuts_.skipUnchanged && shortcuts_.keptLayer && kept.drawn &&
                      kept.era == era_ && paints_.since(kept.paintsSeen, seen);
    openKept_ = {};
    PixelBox box = needed, valid = needed;
    PixelBox changed;
    if (comparable && changedArea(record_, kept.last, seen, changed)) {
        // What changed where it is up to date, and what is wanted that it does not hold yet.
        PixelBox missing = kept.valid.contains(needed) ? PixelBox{} : needed.minus(kept.valid);
        box = changed.intersection(kept.valid).merged(missing).intersection(all);
        // The part up to date stays a box: the larger of the two where their union is not one.
        const PixelBox& v = kept.valid;
        bool columns = box.x0 == v.x0 && box.x1 == v.x1 && box.y0 <= v.y1 && v.y0 <= box.y1;
        bool rows = box.y0 == v.y0 && box.y1 == v.y1 && box.x0 <= v.x1 && v.x0 <= box.x1;
        bool oneBox = box.empty() || v.contains(box) || box.contains(v) || columns || rows;
        valid = oneBox ? v.merged(box) : (box.area() > v.area() ? box : v);
    }
    send(box);
    std::swap(record_, kept.last);
    record_.clear();
    kept.valid = valid;
    kept.drawn = true;
    kept.era = era_;
    // Every drawing into a texture until now shows in it where it is up to date.
    kept.paintsSeen = paints_.sealed();
    popTarget();
}

void Renderer::pushTarget(const Framebuffer& fb)
{
    if (openKept_.kept) openKept_.broken = true;
    // Drawing into a texture changes what the last frame shows only where that frame shows the
    // texels drawn (painted_, for changedArea). Screen drawing recorded before it would be sent
    // after it, seeing the new texels: then the frame is drawn as it goes and whole.
    bool screenRecorded = targets_.size() <= 1 && !record_.empty();
    if (screenRecorded || !fb.texture()) stopRecordingFrame();
    // A target open below this one sends what it has recorded so far: its record is in parts.
    ++breaks_;
    submit();
    // Outside a frame (a touch handler painting into a target) the screen is implied below.
    if (targets_.empty()) targets_.push_back(screen_);
    targets_.push_back({fb.id(), fb.width(), fb.height(), fb.texture() ? fb.texture()->serial() : 0});
    pushedAt_.push_back(breaks_);
    applyTarget(targets_.back());
}

void Renderer::popTarget()
{
    if (targets_.size() > 1) sendTarget();
    submit();
    if (!pushedAt_.empty()) pushedAt_.pop_back();
    if (!targets_.empty()) targets_.pop_back();
    applyTarget(targets_.empty() ? screen_ : targets_.back());
}

void Renderer::sendTarget()
{
    const Target& t = targets_.back();
    bool whole =
        !record_.empty() && record_.commands.front().isClear && !pushedAt_.empty() && pushedAt_.back() == breaks_;
    auto it = std::find_if(redrawn_.begin(), redrawn_.end(),
                           [&](const Redrawn& r) { return r.texture == t.texture && r.w == t.w && r.h == t.h; });
    if (!t.texture || !whole || !shortcuts_.skipUnchanged || !shortcuts_.keptLayer) {
        // Drawn on (or in parts): the target no longer holds its last whole drawing alone, but
        // the drawings since are noted, and a whole one in parts is no reference.
        if (it != redrawn_.end() && !whole && !record_.empty() && record_.commands.front().isClear) redrawn_.erase(it);
        return;
    }
    PixelBox all{0, 0, t.w, t.h}, box = all;
    PaintLog seen;
    PixelBox changed;
    if (it != redrawn_.end() && paints_.since(it->paintsSeen, seen) && changedArea(record_, it->last, seen, changed)) {
        // Outside the box the last drawing made the same pixels, and nothing was drawn there since.
        box = changed;
        if (const PaintedTexels* own = seen.find(t.texture)) box = box.merged(own->texels);
        box = box.intersection(all);
    }
    if (!box.empty()) send(box);
    if (it == redrawn_.end()) {
        if (redrawn_.size() == kRedrawnKept) redrawn_.erase(redrawn_.begin());
        it = redrawn_.insert(redrawn_.end(), Redrawn{t.texture, t.w, t.h, {}, 0});
    }
    std::swap(it->last, record_);
    record_.clear();
    it->paintsSeen = paints_.sealed();
}

Size Renderer::currentTargetSize() const
{
    const Target& t = targets_.empty() ? screen_ : targets_.back();
    return {float(t.w), float(t.h)};
}

void Renderer::clear(Color4F c) { record_.addClear(c); }

void Renderer::drawQuads(const Quad* quads, size_t count, const Texture* texture, BlendFunc blend,
                         const PixelBox* reach)
{
    if (count == 0) return;
    if (!texture) texture = white_.get();
    bool opaque = shortcuts_.opaque && texture->opaque() && coversBelow(blend);
    for (size_t i = 0; i < count && opaque; ++i) opaque = opaqueQuad(quads[i]);
    record_.addQuads(quads, count, texture, blend, opaque, reach ? *reach : PixelBox::everything(), shortcuts_.nearest);
}

void Renderer::flush()
{
    ++breaks_;
    stopRecordingFrame();
    submit();
}

void Renderer::submit()
{
    send(PixelBox::everything());
    record_.clear();
}

void Renderer::send(const PixelBox& limit)
{
    if (record_.empty()) return;
    const Target& t = targets_.empty() ? screen_ : targets_.back();
    PixelBox target{0, 0, t.w, t.h};
    const auto& boxes = occlusion_.place(record_.commands, record_.quads, limit.intersection(target));
    PixelBox touched = sender_.send(record_.commands, record_.quads, boxes, t.w, t.h, counts_);
    if (t.texture && !touched.empty()) {
        painted_.note(t.texture, t.w, t.h, touched);
        paints_.note(t.texture, t.w, t.h, touched);
    }
}

} // namespace engine
