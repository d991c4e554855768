/*
 * Applies sheet rows to scene nodes, with SheetPlaces turning each row's units into pixels.
 */
#include "app/sheet_building.h"

engine::Sprite* addSheetPicture(engine::Node& parent, const SheetPlaces& places, const PictureRow& row)
{
    engine::RefPtr<engine::Sprite> s = engine::Sprite::create(pictureFile(row, places.grid));
    s->setPosition(places.at(row.placement, row.place));
    engine::Vec2 scale = places.scale(row.placement, row.scale);
    s->setScale(scale.x, scale.y);
    s->setVisible(row.shown);
    parent.addChild(s, row.z);
    // The parent keeps the picture alive from here on; the caller gets a plain pointer that owns
    // nothing.
    return s.get();
}

void placeSheetButton(engine::ImageButton& button, const SheetPlaces& places, const ButtonRow& row)
{
    button.setPosition(places.at(row.placement, row.place));
    engine::Vec2 scale = places.scale(row.placement, row.scale);
    button.setScale(scale.x, scale.y);
    // Turn and visibility are touched only when the row asks: a button hidden beforehand stays
    // hidden under a shown row.
    if (row.rotation != 0) button.setRotation(row.rotation);
    if (!row.shown) button.setVisible(false);
}
