/*
 * Builds the photo's note as one small tree: the photo, badge and words are children of the card,
 * so the card's position and scale place them all. The photo is resized in pixels to fit its box,
 * while the words are scaled as a sprite. A part whose picture cannot be made is left out and the
 * rest still shows.
 */
#include "hosts/common/photo_note.h"

#include "app/design_grid.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"

#include <algorithm>

namespace glimmerly {

using engine::RefPtr;

namespace {

constexpr engine::Color4B kInk{0x6a, 0x3d, 0x66, 255};
// Where the card stands on the design grid, and its parts in its own units ("note_card.png",
// 300 × 360, from its bottom-left corner).
constexpr engine::Vec2 kCardAt{384, 600};
constexpr engine::Size kCardSize{300, 360};
constexpr engine::Vec2 kPhotoAt{150, 220};
constexpr engine::Size kPhotoBox{180, 240};
constexpr engine::Vec2 kBadgeAt{236, 116};
constexpr float kBadgeScale = 0.8f;
constexpr engine::Vec2 kWordsAt{150, 56};
constexpr engine::Size kWordsBox{256, 84};
constexpr float kWordsScale = 0.4f;
// In font pixels, before scaling: a line of the full 660 would be 264 wide at 0.4, so build()
// brings it down to 256 / 660, about 0.39.
constexpr int kWordsWidth = 660;

} // namespace

RefPtr<PhotoNote> PhotoNote::create(const engine::Image& photo, bool kept, const std::string& words,
                                    const TextFont& font)
{
    RefPtr<PhotoNote> note = engine::make<PhotoNote>();
    // Set before build(), which picks the badge by it.
    note->kept_ = kept;
    note->build(photo, words, font);
    return note;
}

void PhotoNote::build(const engine::Image& photo, const std::string& words, const TextFont& font)
{
    DesignGrid grid;
    grid.computeGrid();
    RefPtr<engine::Sprite> card = engine::Sprite::create("note_card.png");
    // An empty sprite stands in for a missing card picture, because the other parts need a parent.
    if (!card) card = engine::Sprite::create();
    card->setContentSize(kCardSize);
    card->setPosition(grid.at(kCardAt));
    card->setScale(grid.sm);
    addChild(card);

    if (!photo.empty()) {
        // The tighter side decides: a 1024 × 768 photo gets min(180 / 1024, 240 / 768) = 0.176 and
        // becomes 180 × 135. The lower bound of 1 below keeps a very long, thin photo from losing
        // a side.
        float fit = std::min(kPhotoBox.width / float(photo.width), kPhotoBox.height / float(photo.height));
        int w = std::max(1, int(float(photo.width) * fit)), h = std::max(1, int(float(photo.height) * fit));
        if (RefPtr<engine::Texture> t = engine::Texture::fromImage(photo.resized(w, h))) {
            RefPtr<engine::Sprite> picture = engine::Sprite::createWithTexture(t);
            picture->setPosition(kPhotoAt);
            card->addChild(picture);
        }
    }
    if (RefPtr<engine::Sprite> badge = engine::Sprite::create(kept_ ? "note_tick.png" : "note_cross.png")) {
        badge->setPosition(kBadgeAt);
        badge->setScale(kBadgeScale);
        card->addChild(badge);
    }
    if (RefPtr<engine::Sprite> text = font.sprite(words, kInk, kWordsWidth)) {
        engine::Size size = text->contentSize();
        float scale = std::min({kWordsScale, kWordsBox.width / size.width, kWordsBox.height / size.height});
        text->setPosition(kWordsAt);
        text->setScale(scale);
        card->addChild(text);
    }
}

} // namespace glimmerly
