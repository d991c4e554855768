#include "game/screen_pictures.h"

namespace screen_pictures {

namespace {
// The common controls' pictures, on every screen after the title.
std::vector<std::string> withControls(std::vector<std::string> own)
{
    for (const char* c : {"home.png", "menu.png", "music_on.png", "music_off.png", "store.png"}) own.emplace_back(c);
    return own;
}
} // namespace

const std::vector<std::string>& title()
{
    // The exit question's pictures last: the Back key on the title asks it.
    static const std::vector<std::string> list{"welcome_bg.png",    "textWelcome.png",    "splash_char1.png", "splash_char2.png",
                                               "splash_char3.png",  "play.png",           "music_on.png",     "music_off.png",
                                               "store.png",         "particle_spark.png", "black_screen.png", "box2.png",
                                               "not_now_button.png", "exit_button.png"};
    return list;
}

const std::vector<std::string>& girls()
{
    static const std::vector<std::string> list = withControls({"selection_bg.png", "char1.png", "char3.png"});
    return list;
}

const std::vector<std::string>& spa()
{
    static const std::vector<std::string> list = withControls({"spa_bg.png"});
    return list;
}

const std::vector<std::string>& makeup()
{
    static const std::vector<std::string> list = withControls({"makeup_bg.png"});
    return list;
}

const std::vector<std::string>& dressup()
{
    static const std::vector<std::string> list = withControls({"dress_bg.png"});
    return list;
}

const std::vector<std::string>& lastScreen()
{
    static const std::vector<std::string> list = withControls({"last-bg1.png"});
    return list;
}

} // namespace screen_pictures
