/*
 * Puts up SDL's modal message boxes, a plain notice and a question with buttons. A box SDL cannot
 * show is logged, not thrown, and askChoice then gives the same result as a closed one.
 */
#include "engine/platform/sdl/sdl_dialogs.h"

#include "engine/base/log.h"

namespace engine::sdl {

void showMessage(SDL_Window* parent, const std::string& title, const std::string& message)
{
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), parent) != 0)
        logFailure("show message box", title, SDL_GetError());
}

int askChoice(SDL_Window* parent, const std::string& title, const std::string& message,
              const std::vector<std::string>& answers)
{
    constexpr int kClosed = -1;
    std::vector<SDL_MessageBoxButtonData> buttons;
    // The button's id is the answer's index, so what SDL writes to `chosen` is returned unchanged:
    // two answers give ids 0 and 1. The text is borrowed from `answers`, which outlives the call.
    for (size_t i = 0; i < answers.size(); ++i) buttons.push_back({0, int(i), answers[i].c_str()});
    // Escape closes the box without an answer, as a "Not now" button does.
    buttons.push_back({SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kClosed, "Not now"});
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    box.window = parent;
    box.title = title.c_str();
    box.message = message.c_str();
    box.numbuttons = int(buttons.size());
    box.buttons = buttons.data();
    int chosen = kClosed;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) {
        logFailure("show message box", title, SDL_GetError());
        return kClosed;
    }
    return chosen;
}

} // namespace engine::sdl
