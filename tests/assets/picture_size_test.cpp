// Picture sizes the screens depend on: full-screen pictures, one size per numbered pattern,
// thumbnails that fit the picker's rows, finger-sized buttons, overlays the girl's size.
#include <gtest/gtest.h>

#include <map>

#include "asset_files.h"
#include "asset_manifest.h"

namespace fs = std::filesystem;
using namespace asset_test;

namespace {

// Takes a bare file name inside the asset folder. A file that is not a PNG makes readPngHeader()
// throw, which ends the running test as a failure.
PngHeader header(const std::string& name) { return readPngHeader(assetDir() / name); }

// Joining both sides into text such as "768x1024" lets one comparison cover width and height, and
// a failure prints both sizes.
std::string sizeText(const PngHeader& h) { return std::to_string(h.width) + "x" + std::to_string(h.height); }

}  // namespace

TEST(PictureSizes, FullScreenPicturesAre768By1024) {
  for (const auto& name : fullScreenPictures()) {
    // EXPECT rather than ASSERT keeps the loop going, so one run reports each picture of the wrong
    // size.
    const PngHeader h = header(name);
    EXPECT_EQ(h.width, 768) << name;
    EXPECT_EQ(h.height, 1024) << name;
  }
}

TEST(PictureSizes, EachNumberedPatternSharesOneSize) {
  for (const auto& entry : numberedPatterns()) {
    // The expansion depends on the pattern alone, so for btn_%d_thumb_%d.png it returns the names
    // of all seven categories, whichever entry is being checked.
    const auto names = expandPattern(entry.pattern);
    std::map<std::string, std::string> sizeOf;
    std::vector<std::string> group;
    for (const auto& name : names) {
      // A thumbnail pattern covers several categories; each category is its own group.
      if (entry.category == 0 || name.find("_" + std::to_string(entry.category) + "_") != std::string::npos) {
        // The underscores on both sides pick out the category and not the item: "_1_" is in
        // btn_1_thumb_2.png but not in btn_2_thumb_1.png, where the item number is followed by a
        // dot.
        group.push_back(name);
      }
    }
    // Stops the test on a wrong count, so that front() below is not called on an empty group.
    ASSERT_EQ(group.size(), static_cast<std::size_t>(entry.count)) << entry.pattern;
    const std::string first = sizeText(header(group.front()));
    for (const auto& name : group) {
      EXPECT_EQ(sizeText(header(name)), first) << name << " differs from " << group.front();
    }
  }
}

TEST(PictureSizes, ThumbnailsFitThePickerRowsAtTheirScale) {
  // Resting scale factor f of each category's thumbnails; rows are 160 design units apart.
  const std::vector<std::pair<std::string, double>> thumbnails = {
      {"btn_1_thumb_1.png", 0.95},      {"btn_2_thumb_1.png", 0.85},  {"btn_3_thumb_1.png", 0.88},
      {"btn_4_thumb_1.png", 0.65},      {"btn_5_thumb_1.png", 0.7},   {"btn_6_thumb_1.png", 1.0},
      {"btn_7_thumb_1.png", 1.0},       {"dress_1_thumb_1.png", 0.8}, {"hair_2_thumb_1.png", 1.0},
      {"necklace_3_thumb_1.png", 0.95}, {"shoe_4_thumb_1.png", 0.95}, {"bag_5_thumb_1.png", 0.9},
      {"hat_6_thumb_1.png", 1.0}};
  // Measuring the first item is enough, since the pattern test holds the rest of its category to
  // the same size. The limits apply after scaling: at 0.65 a picture must be 170 to 230 pixels
  // high, and at 1.0 from 110 to 150. The upper limit leaves 10 units free between rows.
  for (const auto& [name, f] : thumbnails) {
    const PngHeader h = header(name);
    EXPECT_LE(h.height * f, 150.0) << name << " would touch its neighbours";
    EXPECT_LE(h.width * f, 150.0) << name << " would leave the panel";
    EXPECT_GE(h.height * f, 110.0) << name << " is too small to aim at";
  }
}

TEST(PictureSizes, ButtonsAndToolsAreFingerSized) {
  // Each picture with the scale it is shown at (multiples of sm, or of sa for the alert).
  std::vector<std::pair<std::string, double>> targets = {
      {"menu.png", 0.91},          {"music_on.png", 0.91},  {"music_off.png", 0.91},   {"home.png", 0.91},
      {"store.png", 0.91},         {"replay.png", 0.91},    {"up_btn.png", 1.0},       {"down_btn.png", 1.0},
      {"back.png", 0.65},          {"next.png", 0.65},      {"play.png", 1.2},         {"bt_photos.png", 0.91},
      {"bg_change.png", 0.91},     {"bt_home.png", 1.0},    {"bt_fb.png", 1.0},        {"bt_twitter.png", 1.0},
      {"bt_email.png", 1.0},       {"yes_button.png", 1.0}, {"no_button.png", 1.0},    {"exit_button.png", 1.0},
      {"not_now_button.png", 1.0}, {"shampoo.png", 1.0},    {"conditioner.png", 0.95}, {"soap.png", 1.0},
      {"applier_05.png", 1.0},     {"applier_04.png", 1.0}, {"steamer_06.png", 1.0},   {"green8.png", 0.65}};
  // These loops repeat the counts that numberedPatterns() gives for make_btn%d.png and
  // dress_btn%d.png, so the numbers must change together.
  for (int c = 1; c <= 7; ++c) targets.push_back({"make_btn" + std::to_string(c) + ".png", 0.95});
  for (int c = 1; c <= 6; ++c) targets.push_back({"dress_btn" + std::to_string(c) + ".png", 0.85});
  for (const auto& [name, scale] : targets) {
    const PngHeader h = header(name);
    // The shorter side needs 64 units and the longer 76, so a 64 by 64 button fails while 64 by 76
    // passes. At the 0.65 of back.png that means at least 99 and 117 pixels.
    EXPECT_GE(std::min(h.width, h.height) * scale, 64.0) << name;
    EXPECT_GE(std::max(h.width, h.height) * scale, 76.0) << name;
  }
}

// Face points are measured from a picture's centre, so layers placed at the same position line up
// pixel for pixel only when their sizes agree.
TEST(PictureSizes, OverlaysAtTheGirlsPositionHaveHerSize) {
  const PngHeader girl = header("1.png");
  for (const char* name : {"eyes.png", "eyes-shut.png", "lips.png", "eyes_1.png", "hair_Shampoo.png",
                           "hair_after_Shampoo.png", "face_green.png", "mask.png", "face_pink.png"}) {
    EXPECT_EQ(sizeText(header(name)), sizeText(girl)) << name;
  }
}

TEST(PictureSizes, ModelHandsClockAndSmallPictures) {
  const PngHeader model = header("dress_model_1.png");
  // The tolerance includes its ends: 580 to 640 wide and 950 to 1050 high.
  EXPECT_NEAR(model.width, 610, 30);
  EXPECT_NEAR(model.height, 1000, 50);
  const PngHeader clock = header("clock.png");
  // The hands turn about the middle of their own pictures, so sharing the clock's size puts that
  // pivot at the clock's middle.
  EXPECT_EQ(sizeText(header("minute.png")), sizeText(clock));
  EXPECT_EQ(sizeText(header("second.png")), sizeText(clock));
  EXPECT_EQ(sizeText(header("tweezers_001.png")), sizeText(header("tweezers_002.png")));
  EXPECT_EQ(sizeText(header("last-bg1.png")), sizeText(header("last-bg2.png")));
  const PngHeader dot = header("blackDetect.png");
  EXPECT_LE(std::max(dot.width, dot.height), 24);
  for (const char* name : {"particle_spark.png", "particle_drop.png", "particle_smoke.png", "particle_heart.png"}) {
    EXPECT_EQ(sizeText(header(name)), "64x64") << name;
  }
}

TEST(PictureSizes, TheAssetFolderStaysUnder25Megabytes) {
  std::uintmax_t total = 0;
  // Adds up the files lying directly in the folder, whether or not the manifest names them;
  // subfolders are not entered.
  for (const auto& entry : fs::directory_iterator(assetDir())) {
    if (entry.is_regular_file()) total += entry.file_size();
  }
  // The limit is 26,214,400 bytes, and a total of exactly that already fails.
  EXPECT_LT(total, 25u * 1024 * 1024);
}
