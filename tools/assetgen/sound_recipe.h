#pragma once

#include <map>
#include <string>
#include <vector>

namespace assetgen {

// One line of a recipe after its kind: tone, noise or notes, with key=value settings.
struct Voice {
  std::string kind;
  std::map<std::string, std::string> settings;
  std::string where;  // file:line, for diagnostics
};

// A sound recipe (assets/sounds/*.sound):
//   output click.mp3     the file to make; .mp3 or .wav
//   rate 44100           sample rate (mono)
//   length 0.15          seconds; for loops the exact loop length
//   loop yes             the end runs into the start: voices past the end wrap around
//   loudness -18         dBFS of the loudest 50 ms after normalising (peaks stay under -1 dBFS)
//   tone|noise|notes key=value …   the voices, mixed
struct SoundRecipe {
  std::string output;
  int rate = 44100;
  double length = 0;
  bool loop = false;
  double loudnessDb = -18;
  std::vector<Voice> voices;
};

// Parses a recipe; throws AssetError naming the file and line on a malformed one.
SoundRecipe parseSoundRecipe(const std::string& text, const std::string& name);

// A setting of a voice as a number (or `fallback` when absent); throws on a malformed value.
double numberSetting(const Voice& voice, const std::string& key, double fallback);

}  // namespace assetgen
