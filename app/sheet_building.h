#pragma once

#include "app/sheet_rows.h"
#include "engine/scene/image_button.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

// Adds the picture of `row` to `parent`: placed, scaled, at its z, shown or hidden. A missing
// file gives an empty picture (and one log line), as Sprite::create does.
engine::Sprite* addSheetPicture(engine::Node& parent, const SheetPlaces& places, const PictureRow& row);

// Places, scales, turns and shows or hides `button` as `row` says; a Grid button, a round one, is
// finger-sized (app/finger_size.h).
void placeSheetButton(engine::ImageButton& button, const SheetPlaces& places, const ButtonRow& row);
