/*
 * Turns a text into one tinted picture. load() measures the inked columns of each cell in the font
 * picture, and write() breaks the text into lines by those widths, then copies the glyphs' alpha
 * into a new image in the wanted colour. sprite() wraps that image in a texture. A font that
 * failed to load stays usable: it writes nothing.
 */
#include "hosts/common/text_font.h"

#include "engine/base/engine.h"
#include "engine/base/folders.h"
#include "engine/base/log.h"
#include "engine/render/texture.h"

#include <algorithm>
#include <vector>

namespace glimmerly {

namespace {

constexpr const char* kFontPicture = "text_font.png";
// The picture's grid: characters from the space on, 16 a row, in cells of 48 × 60.
constexpr int kFirst = 32, kColumns = 16, kCellWidth = 48;
constexpr int kSpaceWidth = 12, kLetterGap = 2;

// Splits at spaces only: leading, trailing and repeated ones give no empty words, so they vanish
// from the written text. A line break stays inside its word and is later written as "?".
std::vector<std::string> words(const std::string& text)
{
    std::vector<std::string> out;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        if (end > at) out.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

} // namespace

TextFont TextFont::load()
{
    TextFont font;
    std::string error;
    std::string path = engine::Engine::get().folders().assetPath(kFontPicture);
    font.atlas_ = engine::Image::load(path, &error);
    if (font.atlas_.empty()) {
        engine::logFailure("load font", kFontPicture, error);
        return font;
    }
    font.atlas_.unpremultiply();
    int rows = font.atlas_.height / kLineHeight;
    for (size_t i = 0; i < font.glyphs_.size(); ++i) {
        // 'A' is 65, so i = 33: column 1, row 2, with its cell at (48, 120).
        int cellX = int(i % kColumns) * kCellWidth, cellY = int(i / kColumns) * kLineHeight;
        // Glyphs past the picture's edge keep their defaults, width 0 and no ink.
        if (int(i / kColumns) >= rows || cellX + kCellWidth > font.atlas_.width) break;
        // These start crossed, so a cell without a single visible pixel still has right < left and
        // becomes a blank as wide as a space. Ink in columns 10 to 37 gives a width of 28.
        int left = kCellWidth, right = -1;
        for (int y = cellY; y < cellY + kLineHeight; ++y)
            for (int x = 0; x < kCellWidth; ++x)
                if (font.atlas_.at(cellX + x, y)[3] > 0) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        font.glyphs_[i] = right < left ? Glyph{0, kSpaceWidth, false} : Glyph{cellX + left, right - left + 1, true};
    }
    return font;
}

const TextFont::Glyph& TextFont::glyph(char c) const
{
    // Through unsigned char, since a plain char may be negative. A character of several UTF-8
    // bytes gives one "?" for each byte.
    int i = int(static_cast<unsigned char>(c)) - kFirst;
    if (i < 0 || i >= int(glyphs_.size())) i = '?' - kFirst;
    return glyphs_[size_t(i)];
}

int TextFont::width(const std::string& line) const
{
    // Each glyph brings a gap after it and the last gap is taken off again; an empty line would
    // come to -2, hence the bound at 0.
    int w = 0;
    for (char c : line) w += glyph(c).width + kLetterGap;
    return std::max(0, w - kLetterGap);
}

engine::Image TextFont::write(const std::string& text, engine::Color4B colour, int maxWidth) const
{
    engine::Image out;
    if (empty()) return out;
    // Greedy lines at the spaces; a word wider than a line stands on its own.
    std::vector<std::string> lines;
    // With a blank space cell, joining costs 16 pixels (the space's 12 and two gaps): at a
    // maxWidth of 660, a line of 400 and a word of 250 make 666, so the word starts a new line.
    for (const std::string& word : words(text)) {
        if (!lines.empty() && width(lines.back() + " " + word) <= maxWidth) lines.back() += " " + word;
        else lines.push_back(word);
    }
    if (lines.empty()) return out;
    int widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, width(line));
    out.width = widest;
    out.height = int(lines.size()) * kLineHeight;
    out.pixels.assign(size_t(out.width) * size_t(out.height) * 4, 0);
    for (size_t n = 0; n < lines.size(); ++n) {
        int x = (widest - width(lines[n])) / 2;
        for (char c : lines[n]) {
            const Glyph& g = glyph(c);
            int i = int(&g - glyphs_.data());
            int cellY = (i / kColumns) * kLineHeight;
            if (g.ink)
                for (int y = 0; y < kLineHeight; ++y)
                    for (int gx = 0; gx < g.width; ++gx) {
                        uint8_t alpha = atlas_.at(g.left + gx, cellY + y)[3];
                        if (alpha == 0) continue;
                        uint8_t* p = out.at(x + gx, int(n) * kLineHeight + y);
                        p[0] = colour.r;
                        p[1] = colour.g;
                        p[2] = colour.b;
                        // Only the atlas's alpha is used, scaled by the colour's: 128 with a
                        // colour alpha of 200 gives 100. The colour itself is not multiplied by
                        // alpha.
                        p[3] = uint8_t(alpha * colour.a / 255);
                    }
            x += g.width + kLetterGap;
        }
    }
    return out;
}

engine::RefPtr<engine::Sprite> TextFont::sprite(const std::string& text, engine::Color4B colour, int maxWidth) const
{
    engine::Image picture = write(text, colour, maxWidth);
    if (picture.empty()) return {};
    engine::RefPtr<engine::Texture> texture = engine::Texture::fromImage(std::move(picture));
    return texture ? engine::Sprite::createWithTexture(texture) : engine::RefPtr<engine::Sprite>();
}

} // namespace glimmerly
