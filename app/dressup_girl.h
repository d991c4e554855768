#pragma once

#include "app/design_grid.h"
#include "app/sheet_rows.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The whole girl of the dress-up screen, as the final photo draws her too: the model
// "dress_model_1.png" with her look layers at their local places, and the bag and the hat on the
// screen's layer. Every picture is made from its look index when she is built.

// One look layer of the girl.
enum class GirlLayer {
    Dress,
    Shoes,
    Necklace,
    EyeShadow,
    Lens,
    Lashes,
    Lips,
    Blusher,
    Bag,
    Hair,
    Earrings,
    Hat,
    Count
};

// How a look layer is made and placed: its picture, a pattern filled from its look index, and
// whether it is a child of the model.
struct GirlLayerRow {
    GirlLayer layer;
    // On the model: Pixels, a point of her unscaled picture from its bottom-left corner, and the
    // layer's own scale. On the layer: Lifted, a girl point (see GirlPlacement::at).
    PictureRow picture;
    bool onModel;
};

// The girl's sheet: the model, the look layers in the order they are added (equal z: each drawn
// over the ones before), then the hand-part and the hand on the model.
inline constexpr PictureRow kGirlModel{"dress_model_1.png", Placement::Lifted, {384, 512}, 1, 0};
extern const std::array<GirlLayerRow, size_t(GirlLayer::Count)> kDressupGirlLayers;
inline constexpr PictureRow kGirlHandPart{"hand-part.png", Placement::Pixels, {162, 734}, 1, 1};
inline constexpr PictureRow kGirlHand{"hand.png", Placement::Pixels, {385, 570}, 1, 0};

// The pictures of the girl for the look as it is now, or with the items `shown` gives (the
// blusher's when `withBlusher`).
std::vector<std::string> dressupGirlPictures(bool withBlusher, ShownItem shown = nullptr);

// Girl placement: a girl point (X, Y) sits at (X·sx, Y·sm + lift), lift = kFeetY·(sy − sm): she
// keeps her proportions and her feet stay where the backgrounds, stretched over a tall screen,
// draw the rug and the floor (the grid's row kFeetY), as on a 3:4 screen.
struct GirlPlacement {
    static constexpr float kFeetY = 108;
    float sx = 1, sm = 1, lift = 0;

    const DesignGrid* grid = nullptr;

    explicit GirlPlacement(const DesignGrid& grid)
        : sx(grid.sx), sm(grid.sm), lift(kFeetY * (grid.sy - grid.sm)), grid(&grid)
    {
    }
    engine::Vec2 at(float x, float y) const { return {x * sx, y * sm + lift}; }
    // The places of sheet rows on this grid, the Lifted ones as the girl's.
    SheetPlaces places() const { return {*grid, {0, lift}}; }
};

// The built girl: plain pointers to nodes the parent layer holds.
struct DressupGirl {
    engine::Sprite* model = nullptr;
    std::array<engine::Sprite*, size_t(GirlLayer::Count)> layers{};
    engine::Sprite* handPart = nullptr;
    engine::Sprite* hand = nullptr;

    engine::Sprite* operator[](GirlLayer l) const { return layers[size_t(l)]; }
};

// The picture name `pattern` makes with the item number `item`.
std::string itemPicture(const char* pattern, int item);

// Adds the model at girl (384, 512), scale sm, to `parent` with z 0, then every look layer that
// `withBlusher` allows, then the hand-part (z 1) and the hand on the model. Nothing is hidden.
DressupGirl addDressupGirl(engine::Node& parent, const GirlPlacement& place, bool withBlusher);
