#pragma once

#include "engine/base/color.h"
#include "engine/base/ref.h"
#include "engine/render/image.h"
#include "engine/scene/sprite.h"

#include <array>
#include <string>

namespace glimmerly {

// Words written with the game's own font picture, "text_font.png": the printable ASCII characters
// in white, in cells of a grid, each measured by its ink so that the letters sit close as in the
// font. A text becomes one tinted picture, drawn as one sprite.
class TextFont {
public:
    // Lines are this many font pixels apart.
    static constexpr int kLineHeight = 60;

    // Reads the font picture from the asset folder; an empty font (one log line) when it cannot.
    static TextFont load();
    bool empty() const { return atlas_.empty(); }

    // `text` in `colour`, broken at spaces into centred lines at most `maxWidth` font pixels wide;
    // any character outside printable ASCII is written as "?". Empty for an empty font or text.
    engine::Image write(const std::string& text, engine::Color4B colour, int maxWidth) const;
    // The same picture as a sprite, or null when there is nothing to show.
    engine::RefPtr<engine::Sprite> sprite(const std::string& text, engine::Color4B colour, int maxWidth) const;

private:
    struct Glyph {
        int left = 0, width = 0;
        bool ink = false;
    };
    int width(const std::string& line) const;
    const Glyph& glyph(char c) const;

    engine::Image atlas_;
    std::array<Glyph, 95> glyphs_{};
};

} // namespace glimmerly
