/*
 * Builds the lists of file names that the asset tests look for, without touching the disk. The
 * table from numberedPatterns() is the base: expandPattern() looks a pattern up there and prints
 * its numbers into names, and manifestNames() joins those names with the fixed pictures, particle
 * files and sounds. The tables are built on first use and returned by reference, while the
 * expanded lists are made afresh on each call. A numbered picture added to the game needs its
 * count changed here, or the tests will not look for it.
 */
#include "asset_manifest.h"

#include <cstdio>
#include <set>

namespace asset_test {
namespace {

// Prints one or two numbers into a pattern; a negative second number means that the pattern has a
// single %d. The pattern serves as the printf format itself, so it must hold exactly as many %d as
// numbers passed. A result over 255 characters would be cut off.
std::string format(const std::string& pattern, int first, int second) {
  char buffer[256];
  if (second < 0)
    std::snprintf(buffer, sizeof(buffer), pattern.c_str(), first);
  else
    std::snprintf(buffer, sizeof(buffer), pattern.c_str(), first, second);
  return buffer;
}

// The second search starts two characters on, just past the first %d, so that the same one is not
// found twice.
bool hasTwoNumbers(const std::string& pattern) {
  const auto first = pattern.find("%d");
  return first != std::string::npos && pattern.find("%d", first + 2) != std::string::npos;
}

}  // namespace

const std::vector<NumberedPattern>& numberedPatterns() {
  // The lambda runs once, on the first call, and later calls return the same vector, so references
  // to it stay valid.
  static const std::vector<NumberedPattern> patterns = [] {
    std::vector<NumberedPattern> list;
    // Makeup: seven categories; full-size layers and thumbnails share item counts.
    const int makeupCounts[] = {18, 14, 15, 16, 15, 15, 15};
    // The order must match makeupCounts, as both are indexed by category minus one: category 4
    // gives btn_4_thumb_1.png to btn_4_thumb_16.png and earring_1.png to earring_16.png.
    const char* makeupLayers[] = {"lip_%d.png", "blusher_%d.png", "shadow_%d.png", "earring_%d.png",
                                  "eye_%d.png", "lash_%d.png",    "hair_%d.png"};
    for (int c = 1; c <= 7; ++c) {
      list.push_back({"btn_%d_thumb_%d.png", c, makeupCounts[c - 1]});
      list.push_back({makeupLayers[c - 1], 0, makeupCounts[c - 1]});
    }
    // Wardrobe: six categories, each with its own thumbnail pattern.
    const int dressCounts[] = {20, 15, 20, 14, 14, 13};
    const char* dressThumbs[] = {"dress_%d_thumb_%d.png", "hair_%d_thumb_%d.png", "necklace_%d_thumb_%d.png",
                                 "shoe_%d_thumb_%d.png",  "bag_%d_thumb_%d.png",  "hat_%d_thumb_%d.png"};
    // Category 2 pairs hair_2_thumb_1.png with hair_big_1.png, because hair_%d.png already names
    // the seventh makeup layer.
    const char* dressLayers[] = {"dress_%d.png", "hair_big_%d.png", "necklace_%d.png",
                                 "shoe_%d.png",  "bag_%d.png",      "hat_%d.png"};
    for (int c = 1; c <= 6; ++c) {
      list.push_back({dressThumbs[c - 1], c, dressCounts[c - 1]});
      list.push_back({dressLayers[c - 1], 0, dressCounts[c - 1]});
    }
    list.push_back({"make_btn%d.png", 0, 7});
    list.push_back({"dress_btn%d.png", 0, 6});
    list.push_back({"last-bg%d.png", 0, 2});
    return list;
  }();
  return patterns;
}

std::vector<std::string> expandPattern(const std::string& pattern) {
  std::vector<std::string> names;
  for (const auto& entry : numberedPatterns()) {
    // The search goes on after a match because entries can share a pattern: btn_%d_thumb_%d.png
    // has seven, and yields 18+14+15+16+15+15+15 = 108 names, category by category. An unknown
    // pattern matches nothing and gives an empty list.
    if (entry.pattern != pattern) continue;
    for (int j = 1; j <= entry.count; ++j) {
      names.push_back(hasTwoNumbers(pattern) ? format(pattern, entry.category, j) : format(pattern, j, -1));
    }
  }
  return names;
}

const std::vector<std::string>& fullScreenPictures() {
  static const std::vector<std::string> names = {"welcome_bg.png", "selection_bg.png", "spa_bg.png",
                                                 "makeup_bg.png",  "dress_bg.png",     "last-bg1.png",
                                                 "last-bg2.png",   "black_screen.png", "frame_capture.png"};
  return names;
}

const std::vector<std::string>& soundNames() {
  static const std::vector<std::string> names = {"click.mp3",
                                                 "mainmusic.wav",
                                                 "bracelet.mp3",
                                                 "crown.mp3",
                                                 "necklace.mp3",
                                                 "buttondown.mp3",
                                                 "takephotos.mp3",
                                                 "spa_steam.mp3",
                                                 "spa_shower.mp3",
                                                 "drag.mp3",
                                                 "tooth_pluck.wav",
                                                 "pimple_burst.mp3",
                                                 "Tick-Quillhaven-397275646.mp3"};
  return names;
}

// Compares whole names, so a sound that is not listed here counts as played once.
bool isLoopingSound(const std::string& name) {
  return name == "spa_shower.mp3" || name == "spa_steam.mp3" || name == "drag.mp3" || name == "mainmusic.wav";
}

std::vector<std::string> manifestNames() {
  std::vector<std::string> names = {
      // Common controls and the title and choice screens.
      "menu.png", "music_on.png", "music_off.png", "home.png", "store.png", "replay.png", "welcome_bg.png",
      "textWelcome.png", "splash_char1.png", "splash_char2.png", "splash_char3.png", "play.png", "selection_bg.png",
      "char1.png", "char3.png",
      // Spa.
      "spa_bg.png", "doting.png", "1.png", "spa-dress.png", "eyes.png", "eyes-shut.png", "towel.png", "lips.png",
      "face_green.png", "mask.png", "face_pink.png", "hair_Shampoo.png", "hair_after_Shampoo.png", "blackDetect.png",
      "table.png", "shampoo.png", "spa_hand.png", "shower_back.png", "shower.png", "conditioner.png", "soap-stand.png",
      "soap.png", "lotion_07.png", "applier_05.png", "lotion_04.png", "applier_04.png", "green8.png", "cuke.png",
      "tweezers_002.png", "tweezers_001.png", "steamer_06.png", "acne_remover_06.png", "pimple_single.png",
      "un_hair_1.png", "un_hair_2.png", "un_hair_3.png", "un_hair_4.png", "un_hair_5.png", "un_hair_6.png", "clock.png",
      "minute.png", "second.png", "up_btn.png", "down_btn.png", "back.png", "next.png", "soap-foam.png",
      "conditioner-foam.png",
      // Makeup and wardrobe.
      "makeup_bg.png", "clothe_1.png", "eyes_1.png", "btn-grid.png", "dress_bg.png", "dress_model_1.png",
      "hand-part.png", "hand.png",
      // Final look and photo.
      "bt_photos.png", "bg_change.png", "bt_home.png", "bt_fb.png", "bt_twitter.png", "bt_email.png",
      "frame_capture.png",
      // Alert overlay.
      "black_screen.png", "bg4.png", "box2.png", "no_button.png", "yes_button.png", "not_now_button.png",
      "exit_button.png",
      // Particle files and their textures.
      "fW_Yellow.plist", "shower.plist", "smoke.plist", "Pink_Hearts.plist", "particle_spark.png", "particle_drop.png",
      "particle_smoke.png", "particle_heart.png"};
  // The thumbnail pattern shared by the makeup categories comes up seven times here and is fully
  // expanded each time, which adds its 108 names seven times over.
  for (const auto& entry : numberedPatterns()) {
    for (const auto& name : expandPattern(entry.pattern)) names.push_back(name);
  }
  for (const auto& sound : soundNames()) names.push_back(sound);
  // The set drops those repeats and leaves the names in sorted order, so the size of the result
  // counts distinct files.
  const std::set<std::string> unique(names.begin(), names.end());
  return {unique.begin(), unique.end()};
}

}  // namespace asset_test
