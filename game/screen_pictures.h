#pragma once

#include <string>
#include <vector>

// The pictures each screen shows first, for decoding ahead of it: screens come in a fixed order
// (title, girls, spa, makeup, dress-up, final), so while one is shown the next one's are decoded.
namespace screen_pictures {
const std::vector<std::string>& title();
const std::vector<std::string>& girls();
const std::vector<std::string>& spa();
const std::vector<std::string>& makeup();
const std::vector<std::string>& dressup();
const std::vector<std::string>& lastScreen();
} // namespace screen_pictures
