/*
 * Prints one line of frame statistics over the scene with a small font built in code, so no
 * picture file is needed. The first draw makes the font texture and keeps it; each draw then
 * smooths the frame time, formats the text, lays a plate and sends the glyphs as one batch. The
 * draw count and time are those of the frame before, since the runner stores them after this
 * drawing.
 */
#include "engine/runner/stats_overlay.h"

#include "engine/base/log.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/runner/scene_runner.h"

#include <cstring>

namespace engine {

namespace {

// A 3 × 5 pixel font for the few characters the overlay prints; each row is three bits.
constexpr char kGlyphs[] = "0123456789.fpsdrawm ";
// Entry g belongs to character g of kGlyphs, so both must keep the same order and length.
constexpr unsigned char kRows[][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
    {0, 0, 0, 0, 2}, {3, 4, 6, 4, 4}, {7, 5, 7, 4, 4}, {3, 4, 2, 1, 6}, {1, 1, 7, 5, 7},
    {0, 6, 4, 4, 4}, {0, 7, 3, 5, 7}, {0, 5, 5, 7, 5}, {0, 7, 7, 5, 5}, {0, 0, 0, 0, 0},
};
// sizeof counts the closing zero, hence the minus one: 20 characters.
constexpr int kGlyphCount = sizeof(kGlyphs) - 1;
constexpr int kCell = 4; // glyph width plus one column of space

RefPtr<Texture> makeFont()
{
    Image img;
    img.width = kGlyphCount * kCell;
    img.height = 5;
    img.pixels.assign(size_t(img.width) * 5 * 4, 0);
    // The mask 4 >> x tests 4, 2, 1, so the highest bit is the left column. The fourth column of a
    // cell stays clear.
    for (int g = 0; g < kGlyphCount; ++g)
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 3; ++x)
                if (kRows[g][y] & (4 >> x)) std::memset(img.at(g * kCell + x, y), 255, 4);
    return Texture::fromImage(img, "");
}

} // namespace

void StatsOverlay::draw(Renderer& r, const SceneRunner& runner)
{
    if (!font_) font_ = makeFont();
    // Without a font nothing is drawn, and the next draw tries again.
    if (!font_) return;
    // The newest frame weighs a tenth: after a steady 16 ms, one frame of 36 ms shows as 18 ms.
    smoothedSeconds_ = smoothedSeconds_ * 0.9 + runner.lastFrameSeconds() * 0.1;
    double fps = runner.animationInterval() > 0 ? 1.0 / runner.animationInterval() : 0;
    std::string text = format("%.1f fps %d draws %.2f ms", fps, runner.lastDrawCalls(), smoothedSeconds_ * 1000.0);

    const float scale = 3, x0 = 6, y0 = 6;
    const float gw = 3 * scale, gh = 5 * scale;
    // A dark plate under the text keeps it readable on any screen.
    float width = float(text.size()) * kCell * scale + 2 * scale;
    auto solid = [&](float x, float y, float w, float h, uint8_t a) {
        Quad q{{x, y, 0, 0, 0, 0, 0, a},
               {x + w, y, 1, 0, 0, 0, 0, a},
               {x, y + h, 0, 1, 0, 0, 0, a},
               {x + w, y + h, 1, 1, 0, 0, 0, a}};
        r.drawQuad(q, r.whiteTexture(), BlendFunc::alphaPremultiplied());
    };
    solid(x0 - scale, y0 - scale, width, gh + 2 * scale, 160);
    std::vector<Quad> quads;
    float tw = float(font_->width());
    for (size_t i = 0; i < text.size(); ++i) {
        const char* at = std::strchr(kGlyphs, text[i]);
        // Skipped characters still take up a cell, because x comes from i.
        if (!at || *at == ' ') continue;
        // For '1', at index 1 in a texture 80 wide, u runs from 0.05 to 0.0875.
        float u0 = float(at - kGlyphs) * kCell / tw, u1 = u0 + 3 / tw;
        float x = x0 + float(i) * kCell * scale;
        quads.push_back({{x, y0, u0, 1, 255, 255, 255, 255},
                         {x + gw, y0, u1, 1, 255, 255, 255, 255},
                         {x, y0 + gh, u0, 0, 255, 255, 255, 255},
                         {x + gw, y0 + gh, u1, 0, 255, 255, 255, 255}});
    }
    r.drawQuads(quads.data(), quads.size(), font_.get(), BlendFunc::alphaPremultiplied());
}

} // namespace engine
