/*
 * Reads a sound recipe line by line into a SoundRecipe. Lines that start a voice collect key=value
 * pairs as text; the others set one value of the recipe. Voice values become numbers only when
 * numberSetting asks for them, and each voice keeps its file and line so that a late error can
 * still point there.
 */
#include "sound_recipe.h"

#include <charconv>

#include "text_file.h"

namespace assetgen {
namespace {

double parseNumber(const std::string& text, const std::string& where, const std::string& key) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed: "0.5s" parses as 0.5 but stops before the "s" and is refused.
  if (error != std::errc() || end != text.data() + text.size()) {
    throw AssetError("read sound recipe", where, "'" + key + "' is not a number: '" + text + "'");
  }
  return value;
}

}  // namespace

double numberSetting(const Voice& voice, const std::string& key, double fallback) {
  const auto found = voice.settings.find(key);
  // The fallback covers only a missing key; a present but malformed value throws.
  if (found == voice.settings.end()) return fallback;
  return parseNumber(found->second, voice.where, key);
}

SoundRecipe parseSoundRecipe(const std::string& text, const std::string& name) {
  SoundRecipe recipe;
  forEachWordLine(text, name, [&](const std::vector<std::string>& words, const std::string& where) {
    const std::string& key = words[0];
    if (key == "tone" || key == "noise" || key == "notes") {
      Voice voice{key, {}, where};
      for (std::size_t i = 1; i < words.size(); ++i) {
        const auto equal = words[i].find('=');
        if (equal == std::string::npos) {
          throw AssetError("read sound recipe", where, "'" + words[i] + "' is not key=value");
        }
        // Splits at the first '=', so a value may contain another one. A key given twice keeps its
        // last value.
        voice.settings[words[i].substr(0, equal)] = words[i].substr(equal + 1);
      }
      recipe.voices.push_back(std::move(voice));
      return;
    }
    if (words.size() != 2) throw AssetError("read sound recipe", where, "'" + key + "' needs one value");
    if (key == "output") {
      recipe.output = words[1];
    } else if (key == "rate") {
      recipe.rate = static_cast<int>(parseNumber(words[1], where, key));
    } else if (key == "length") {
      recipe.length = parseNumber(words[1], where, key);
    } else if (key == "loop") {
      // Any word other than "yes" means no loop.
      recipe.loop = words[1] == "yes";
    } else if (key == "loudness") {
      recipe.loudnessDb = parseNumber(words[1], where, key);
    } else {
      throw AssetError("read sound recipe", where, "unknown setting '" + key + "'");
    }
  });
  // Checked after the last line because settings may come in any order. A missing length is caught
  // too, since its default is 0, while a missing rate passes with 44100.
  if (recipe.output.empty()) throw AssetError("read sound recipe", name, "it names no output");
  if (recipe.length <= 0) throw AssetError("read sound recipe", name, "it needs a positive length");
  if (recipe.rate < 8000) throw AssetError("read sound recipe", name, "the rate is below 8000");
  if (recipe.voices.empty()) throw AssetError("read sound recipe", name, "it has no voices");
  return recipe;
}

}  // namespace assetgen
