// Compares pictures pixel by pixel: for each pair, the pixels that differ and the largest
// difference of a channel. Exits 0 when every pair is equal, 1 when one differs, 2 on an error.
//
//   image_diff A.png B.png [A2.png B2.png ...]
#include "engine/render/image.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3 || (argc - 1) % 2) {
        std::fprintf(stderr, "usage: image_diff A.png B.png [A2.png B2.png ...]\n");
        return 2;
    }
    int status = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string error;
        engine::Image a = engine::Image::load(argv[i], &error), b = engine::Image::load(argv[i + 1], &error);
        if (a.empty() || b.empty()) {
            std::fprintf(stderr, "image_diff: Failed to read picture '%s': %s.\n", argv[a.empty() ? i : i + 1],
                         error.c_str());
            return 2;
        }
        if (a.width != b.width || a.height != b.height) {
            std::printf("%s: sizes differ (%dx%d, %dx%d)\n", argv[i], a.width, a.height, b.width, b.height);
            status = 1;
            continue;
        }
        long differing = 0;
        int largest = 0;
        for (size_t p = 0; p < a.pixels.size(); p += 4) {
            int d = 0;
            for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(int(a.pixels[p + c]) - int(b.pixels[p + c])));
            differing += d > 0;
            largest = std::max(largest, d);
        }
        std::printf("%s: %ld pixels differ, largest difference %d\n", argv[i], differing, largest);
        if (differing) status = 1;
    }
    return status;
}
