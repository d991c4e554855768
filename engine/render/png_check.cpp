#include "engine/render/png_check.h"

namespace engine {

bool pngChunksFit(const uint8_t* data, size_t size)
{
    constexpr size_t kSignature = 8, kFrame = 12; // length, type, CRC
    if (size < kSignature) return true;
    size_t at = kSignature;
    while (at < size) {
        // A chunk cut short (its frame or its data past the end) is as bad as one that overruns.
        if (size - at < kFrame) return false;
        uint64_t length = (uint64_t(data[at]) << 24) | (uint64_t(data[at + 1]) << 16) | (uint64_t(data[at + 2]) << 8) |
                          uint64_t(data[at + 3]);
        if (length > size - at - kFrame) return false;
        // What follows the last chunk is not read.
        if (data[at + 4] == 'I' && data[at + 5] == 'E' && data[at + 6] == 'N' && data[at + 7] == 'D') return true;
        at += kFrame + size_t(length);
    }
    return true;
}

} // namespace engine
