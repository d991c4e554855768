/*
 * Builds the dressed girl from one table of look layers, and lists the picture files she needs
 * from the same table. Each row points at its global look index, so a new choice needs no change
 * here. The list and the build leave out the blusher under the same condition and must stay in
 * step, or the files listed would not match the girl built.
 */
#include "app/dressup_girl.h"

#include "app/game_state.h"
#include "app/girl_pictures.h"
#include "app/sheet_building.h"
#include "engine/base/log.h"

using engine::RefPtr;
using engine::Sprite;

// Row order is drawing order among layers of one parent. Code that looks a layer up goes by its
// GirlLayer value instead, so rows can be reordered without breaking operator[].
const std::array<GirlLayerRow, size_t(GirlLayer::Count)> kDressupGirlLayers{{
    {GirlLayer::Dress, {"dress_%d.png", Placement::Pixels, {316, 379}, 1, 0, true, &indexDress}, true},
    {GirlLayer::Shoes, {"shoe_%d.png", Placement::Pixels, {300, 151}, 1, 0, true, &indexShoes}, true},
    {GirlLayer::Necklace, {"necklace_%d.png", Placement::Pixels, {298, 708}, 1, 0, true, &indexNecklash}, true},
    {GirlLayer::EyeShadow, {"shadow_%d.png", Placement::Pixels, {307, 820}, 0.34f, 0, true, &indexEyeShadow}, true},
    {GirlLayer::Lens, {"eye_%d.png", Placement::Pixels, {306, 810}, 0.32f, 0, true, &indexLense}, true},
    {GirlLayer::Lashes, {"lash_%d.png", Placement::Pixels, {306, 814}, 0.32f, 0, true, &indexEyeLash}, true},
    {GirlLayer::Lips, {"lip_%d.png", Placement::Pixels, {306, 776}, 0.29f, 0, true, &indexLips}, true},
    {GirlLayer::Blusher, {"blusher_%d.png", Placement::Pixels, {305, 786}, 0.25f, 0, true, &indexBlusher}, true},
    {GirlLayer::Bag, {"bag_%d.png", Placement::Lifted, {283, 577}, 1, 0, true, &indexFlower}, false},
    {GirlLayer::Hair, {"hair_big_%d.png", Placement::Pixels, {305, 795}, 1, 0, true, &indexHair}, true},
    {GirlLayer::Earrings, {"earring_%d.png", Placement::Pixels, {306, 770}, 0.31f, 0, true, &indexEaring}, true},
    {GirlLayer::Hat, {"hat_%d.png", Placement::Lifted, {391, 915}, 1, 0, true, &indexHat}, false},
}};

// The number is filled in before the girl is considered: for the second girl "hair_big_%d.png"
// with 1 gives "hair_big_1-girl2.png", while item 2 stays "hair_big_2.png".
std::string itemPicture(const char* pattern, int item) { return girlPicture(engine::format(pattern, item)); }

std::vector<std::string> dressupGirlPictures(bool withBlusher, ShownItem shown)
{
    std::vector<std::string> files{pictureFile(kGirlModel)};
    for (const GirlLayerRow& row : kDressupGirlLayers)
        if (row.layer != GirlLayer::Blusher || withBlusher) addFiles(files, {pictureFile(row.picture, shown)});
    addFiles(files, {pictureFile(kGirlHandPart), pictureFile(kGirlHand)});
    return files;
}

DressupGirl addDressupGirl(engine::Node& parent, const GirlPlacement& place, bool withBlusher)
{
    // On a 768 × 1280 screen the lift is 108 · (1.25 − 1) = 27 pixels.
    const SheetPlaces places = place.places();
    DressupGirl girl;
    // The model comes first because the layers and both hand pictures become her children.
    girl.model = addSheetPicture(parent, places, kGirlModel);
    for (const GirlLayerRow& row : kDressupGirlLayers) {
        // The skipped layer's pointer stays null, so callers that pass false must not use
        // girl[GirlLayer::Blusher].
        if (row.layer == GirlLayer::Blusher && !withBlusher) continue;
        girl.layers[size_t(row.layer)] = addSheetPicture(row.onModel ? *girl.model : parent, places, row.picture);
    }
    girl.handPart = addSheetPicture(*girl.model, places, kGirlHandPart);
    girl.hand = addSheetPicture(*girl.model, places, kGirlHand);
    return girl;
}
