#pragma once

#include <array>
#include <string>
#include <vector>

// The page's own JavaScript (page/page.js), called from the game's side. Each returns at once.
namespace glimmerly::page {

// Shows or hides the house banner in the strip the page keeps for it under the game's view.
void showBanner(bool show);
// Opens a web link in a new tab with no opener.
void openLink(const std::string& link);
// Downloads the JPEG bytes under a time-stamped name; true once the browser has taken them (it
// reports nothing later: its download runs on its own).
bool downloadPhoto(const std::vector<unsigned char>& jpeg);
// Shares the JPEG through the Web Share API where the browser can share files, else downloads it.
void sharePhoto(const std::vector<unsigned char>& jpeg);
// Shows the grown-up question with three answers and "Not now"; the answer comes back through
// glimmerly_gate_answer.
void askGrownUp(const std::string& question, const std::array<std::string, 3>& answers);
// The game's own question drawn on the canvas, as JSON ({"words", "answers": [{"words", "box":
// [x, y, w, h] in canvas pixels from the bottom-left}]}), or empty once it has gone; an answer
// comes back through glimmerly_question_answer.
void gameQuestion(const std::string& json);
// Shows a message in the page without stopping the game.
void showMessage(const std::string& message, const std::string& title);
// The game is loaded and drawing: the loading screen goes.
void ready();
// The running screen changed (the class of its first layer, "Splash"): the page tells screen readers.
void screenChanged(const std::string& screen);
// The game could not start (no usable WebGL): the page says so.
void cannotStart();
// The game has ended: the page says goodbye.
void goodbye();

} // namespace glimmerly::page
