#pragma once

#include "app/design_grid.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

#include <array>
#include <cstdint>
#include <string>

// The whole girl of the dress-up screen, as the final photo draws her too: the model
// "dress_model_1.png" with her look layers at their local places, and the bag and the hat on the
// screen's layer. Every picture is made from its look index when she is built.

// One look layer of the girl.
enum class GirlLayer { Dress, Shoes, Necklace, EyeShadow, Lens, Lashes, Lips, Blusher, Bag, Hair, Earrings, Hat, Count };

// How a look layer is made and placed.
struct GirlLayerRow {
    GirlLayer layer;
    const char* pattern; // one %d: the item number
    int32_t* index;
    // On the model: a point of her unscaled picture from its bottom-left corner. On the layer:
    // a girl point (see GirlPlacement::at).
    engine::Vec2 place;
    float scale; // on the model: the layer's own scale; on the layer: a multiple of sm
    bool onModel;
};

// The look layers in the order they are added (equal z: each drawn over the ones before).
extern const std::array<GirlLayerRow, size_t(GirlLayer::Count)> kDressupGirlLayers;

// Girl placement: a girl point (X, Y) sits at (X·sx, Y·sm + lift), lift = kFeetY·(sy − sm): she
// keeps her proportions and her feet stay where the backgrounds, stretched over a tall screen,
// draw the rug and the floor (the grid's row kFeetY), as on a 3:4 screen.
struct GirlPlacement {
    static constexpr float kFeetY = 108;
    float sx = 1, sm = 1, lift = 0;

    explicit GirlPlacement(const DesignGrid& grid) : sx(grid.sx), sm(grid.sm), lift(kFeetY * (grid.sy - grid.sm)) {}
    engine::Vec2 at(float x, float y) const { return {x * sx, y * sm + lift}; }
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
