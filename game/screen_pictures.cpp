/*
 * Holds fixed lists of picture file names, one for each screen, and hands them out by reference.
 * The lists live together in one object, which the first call to any accessor builds whole; later
 * calls return the same vectors without copying.
 */
#include "game/screen_pictures.h"

namespace screen_pictures {

namespace {

// The common controls' pictures, on every screen after the title.
std::vector<std::string> withControls(std::vector<std::string> own)
{
    // Appended after the screen's own names, so those come first: girls starts with 3 names and
    // ends with 8.
    for (const char* c : {"home.png", "menu.png", "music_on.png", "music_off.png", "store.png"}) own.emplace_back(c);
    return own;
}

// The title's list bypasses withControls and names the music and store buttons itself, as it has
// no home or menu button.
struct Lists {
    // The exit question's pictures last: the Back key on the title asks it.
    std::vector<std::string> title{"welcome_bg.png",   "textWelcome.png", "splash_char1.png",   "splash_char2.png",
                                   "splash_char3.png", "play.png",        "music_on.png",       "music_off.png",
                                   "store.png",        "particle_spark.png", "black_screen.png", "box2.png",
                                   "not_now_button.png", "exit_button.png"};
    std::vector<std::string> girls = withControls({"selection_bg.png", "char1.png", "char3.png"});
    // The large pictures of each screen; the many small ones load fast enough as they come.
    std::vector<std::string> spa = withControls({"spa_bg.png", "1.png", "spa-dress.png", "table.png", "hair_Shampoo.png",
                                                 "hair_after_Shampoo.png", "towel.png", "shower.png", "shower_back.png",
                                                 "eyes.png", "lips.png"});
    // Lists may overlap: 1.png and table.png are in the spa list too, and nothing here removes
    // names repeated between screens.
    std::vector<std::string> makeup = withControls({"makeup_bg.png", "1.png", "clothe_1.png", "eyes_1.png", "table.png",
                                                    "btn-grid.png", "hair_1.png", "lip_3.png", "shadow_2.png"});
    std::vector<std::string> dressup = withControls({"dress_bg.png", "dress_model_1.png", "dress_1.png", "shoe_1.png",
                                                     "necklace_1.png", "bag_1.png", "hat_1.png", "hair_big_1.png",
                                                     "hand.png", "hand-part.png", "btn-grid.png"});
    std::vector<std::string> lastScreen = withControls({"last-bg1.png", "last-bg2.png", "dress_model_1.png",
                                                        "frame_capture.png", "replay.png"});
};

const Lists& lists()
{
    // A local static is built once, on first use, even if several threads call at the same time.
    static const Lists l;
    return l;
}

} // namespace

// The reference stays valid until static objects are destroyed at exit; a caller that wants to add
// names needs its own copy.
const std::vector<std::string>& title() { return lists().title; }
const std::vector<std::string>& girls() { return lists().girls; }
const std::vector<std::string>& spa() { return lists().spa; }
const std::vector<std::string>& makeup() { return lists().makeup; }
const std::vector<std::string>& dressup() { return lists().dressup; }
const std::vector<std::string>& lastScreen() { return lists().lastScreen; }

} // namespace screen_pictures
