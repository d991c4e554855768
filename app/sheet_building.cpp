/*
 * Turns sheet rows into placed nodes: SheetPlaces converts each row's place and scale to pixels,
 * and the row decides visibility. Pictures are created here and handed to the parent, while
 * buttons come from the caller and are only adjusted.
 */
#include "app/sheet_building.h"

#include "app/finger_size.h"

engine::Sprite* addSheetPicture(engine::Node& parent, const SheetPlaces& places, const PictureRow& row)
{
    engine::RefPtr<engine::Sprite> s = engine::Sprite::create(pictureFile(row, places.grid));
    s->setPosition(places.at(row.placement, row.place));
    engine::Vec2 scale = places.scale(row.placement, row.scale);
    s->setScale(scale.x, scale.y);
    s->setVisible(row.shown);
    parent.addChild(s, row.z);
    return s.get();
}

void placeSheetButton(engine::ImageButton& button, const SheetPlaces& places, const ButtonRow& row)
{
    engine::Vec2 place = places.at(row.placement, row.place);
    engine::Vec2 scale = places.scale(row.placement, row.scale);
    // Grid buttons are the round buttons: finger-sized, and a grown one kept on the screen.
    if (row.placement == Placement::Grid) {
        // Replaces the plain sm scale computed above, and the place is then corrected for the
        // disc's resulting size.
        const float s = row.scale * buttonSm(places.grid, button, row.scale);
        scale = {s, s};
        place = keepDiscOnScreen(places.grid, place, discPixels(places.grid, button.contentSize().width, row.scale));
    }
    button.setPosition(place);
    button.setScale(scale.x, scale.y);
    if (row.rotation != 0) button.setRotation(row.rotation);
    // Only hides: placing a button again never shows one that was hidden meanwhile.
    if (!row.shown) button.setVisible(false);
}
