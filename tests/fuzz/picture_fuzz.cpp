// libFuzzer target: picture decoding on arbitrary bytes. A picture decodes to a bounded size with
// every pixel there, or is refused with a reason; nothing may crash, leak, overflow or hang.
#include "engine/render/image.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    engine::Image image = engine::Image::decode(data, size, &error);
    if (image.empty()) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (image.width > engine::MaxImageSide || image.height > engine::MaxImageSide) std::abort();
    if (image.pixels.size() != size_t(image.width) * size_t(image.height) * 4) std::abort();
    return 0;
}
