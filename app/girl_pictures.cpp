/*
 * Maps a picture name to the chosen girl's variant by looking it up in a fixed list.
 */
#include "app/girl_pictures.h"

#include "app/game_state.h"

#include <algorithm>
#include <string_view>

namespace {

// A picture drawn anew for the second girl must be added here, or she gets the first girl's.
constexpr const char* kGirlDrawn[] = {
    "1.png",
    "eyes.png",
    "lips.png",
    "hair_Shampoo.png",
    "hair_after_Shampoo.png",
    "dress_model_1.png",
    "hand.png",
    "hand-part.png",
    "hair_1.png",
    "hair_big_1.png",
    "eye_1.png",
    "dress_1.png",
};

constexpr std::string_view kPng = ".png";
constexpr std::string_view kSecondSuffix = "-girl2";

} // namespace

std::span<const char* const> girlDrawnPictures() { return kGirlDrawn; }

std::string girlPicture(std::string file)
{
    if (indexGirl != kSecondGirl) return file;
    if (std::none_of(std::begin(kGirlDrawn), std::end(kGirlDrawn), [&](const char* f) { return file == f; }))
        return file;
    // The match above guarantees the ".png" ending: "dress_1.png" becomes "dress_1-girl2.png".
    file.insert(file.size() - kPng.size(), kSecondSuffix);
    return file;
}
