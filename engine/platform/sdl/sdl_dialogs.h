#pragma once

#include <SDL.h>

#include <string>
#include <vector>

namespace engine::sdl {

// Shows a modal message box over `parent` (alone when null) until it is dismissed.
void showMessage(SDL_Window* parent, const std::string& title, const std::string& message);

// Asks a question with one button per answer, left to right; the index of the button chosen, or
// -1 when the box was closed (Escape) or could not be shown.
int askChoice(SDL_Window* parent, const std::string& title, const std::string& message,
              const std::vector<std::string>& answers);

} // namespace engine::sdl
