#pragma once

#include "engine/render/draw_record.h"
#include "engine/render/pixel_box.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// The pixels of a texture drawn into since the last screen frame.
struct PaintedTexels {
    uint64_t texture = 0;
    int w = 0, h = 0;
    PixelBox texels;
};

// The textures drawn into since the last screen frame, each with the box of texels touched.
class PaintLog {
public:
    void note(uint64_t texture, int w, int h, const PixelBox& texels);
    // The entry of the texture, or null when nothing was drawn into it.
    const PaintedTexels* find(uint64_t texture) const;
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

private:
    std::vector<PaintedTexels> entries_;
};

// Every drawing into a texture, numbered, so that a target kept from frame to frame can ask for
// those since it was last drawn. Only the latest are kept; older ones are gone.
class PaintHistory {
public:
    // Notes a drawing and gives its number.
    uint64_t note(uint64_t texture, int w, int h, const PixelBox& texels);
    // The number of the latest drawing noted (0 before any).
    uint64_t latest() const { return next_ - 1; }
    // The latest drawing noted, closed: the next one into the same texture is an entry of its
    // own, so that asking for those after `latest()` leaves this one out.
    uint64_t sealed()
    {
        sealed_ = true;
        return latest();
    }
    // The drawings after number `since`, or false when some of them are no longer kept.
    bool since(uint64_t since, PaintLog& out) const;

private:
    struct Entry {
        uint64_t number;
        PaintedTexels texels;
    };
    std::vector<Entry> entries_;
    uint64_t next_ = 1;
    // The latest number no longer kept.
    uint64_t forgotten_ = 0;
    bool sealed_ = false;
    static constexpr size_t kKept = 256;
};

// A point in a record: every command before `command`, and the first `quads` quads of `command`.
struct RecordCut {
    size_t command = 0;
    uint32_t quads = 0;
    auto operator<=>(const RecordCut&) const = default;
};

// The end of the record: everything in it.
RecordCut endOf(const DrawRecord& r);

// The screen pixels in which q can show the painted texels.
PixelBox paintedPart(const Quad& q, const PaintedTexels& p);

// The pixels in which `now` differs from `then` (quads moved, added, taken away or changed, and
// where unchanged quads show texels painted since), or false when it differs in more than quads
// (a clear that is not paired). Outside the box every pixel is made by the same quads in the same
// order in both.
bool changedArea(const DrawRecord& now, const DrawRecord& then, const PaintLog& painted, PixelBox& box);

// Where one record first differs from another.
struct RecordDifference {
    // The first point at which they differ in their commands or quads (painting into textures
    // aside), passing over steps hidden in both; the end of `now` when `then` begins with all of it.
    RecordCut cut;
    // The steps passed over that differ, hidden in both frames by later opaque pictures: the
    // first of them, and where their quads lie in either.
    size_t firstHidden = SIZE_MAX;
    PixelBox hiddenChanges;
};

// Compares two records, given for each of their commands whether later opaque pictures hide it
// wholly (a step hidden in both makes no pixel of either, however it changed).
RecordDifference firstDifference(const DrawRecord& now, const DrawRecord& then, const std::vector<bool>& nowHidden,
                                 const std::vector<bool>& thenHidden);

// Where the quads of the record before the cut show texels painted since.
PixelBox repaintedBefore(const DrawRecord& r, RecordCut cut, const PaintLog& painted);

// The commands of the record between two cuts, the first and last cut down to their part.
std::vector<DrawCommand> commandsBetween(const DrawRecord& r, RecordCut from, RecordCut to);

} // namespace engine
