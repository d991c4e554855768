#include "engine/render/jpeg_check.h"

namespace engine {

namespace {

// Checks the tables of the DHT segment whose body runs from `at` for `length` bytes. Like the
// decoder, a table is read while any of the segment is left, and bytes past the end of the data
// read as zeros.
bool huffmanSegmentFits(const uint8_t* data, size_t size, size_t at, size_t length)
{
    size_t end = at + length;
    while (at < end) {
        if (at >= size) return true;
        size_t codes = 0;
        for (size_t i = at + 1; i <= at + 16 && i < size; ++i) codes += data[i];
        if (codes > 256) return false;
        at += 17 + codes;
    }
    return true;
}

} // namespace

bool jpegTablesFit(const uint8_t* data, size_t size)
{
    // JPEG only: the decoder takes any run of 0xFF before the start marker.
    size_t start = 0;
    while (start < size && data[start] == 0xFF) ++start;
    if (start == 0 || start >= size || data[start] != 0xD8) return true;
    // Every DHT marker after it is checked, wherever it stands: following the decoder's own walk
    // through damaged data is not worth the risk of missing one. Entropy-coded data cannot hold
    // the marker (a 0xFF there is followed by 0x00).
    for (size_t at = start; at + 4 <= size; ++at) {
        if (data[at] != 0xFF || data[at + 1] != 0xC4) continue;
        size_t length = size_t(data[at + 2]) << 8 | data[at + 3];
        if (length > 2 && !huffmanSegmentFits(data, size, at + 4, length - 2)) return false;
    }
    return true;
}

} // namespace engine
