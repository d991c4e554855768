#pragma once

#include <string>
#include <vector>

namespace asset_test {

// A numbered picture pattern and the numbers it is used with: "lip_%d.png" over 1..18, or a
// thumbnail pattern "dress_%d_thumb_%d.png" whose first number is its category.
struct NumberedPattern {
  std::string pattern;
  int category;  // the first %d of a two-number pattern, 0 for one-number patterns
  int count;     // items 1..count
};

// Every numbered pattern the game uses, one entry per (pattern, category).
const std::vector<NumberedPattern>& numberedPatterns();

// The names a pattern stands for; empty when the pattern is not one of the game's.
std::vector<std::string> expandPattern(const std::string& pattern);

// Every file name the screens ask for, with the patterns expanded.
std::vector<std::string> manifestNames();

// The full-screen pictures, scaled sx by sy: 768 x 1024.
const std::vector<std::string>& fullScreenPictures();

// The sounds, and which of them loop.
const std::vector<std::string>& soundNames();
bool isLoopingSound(const std::string& name);

}  // namespace asset_test
