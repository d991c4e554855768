// Every file the game asks for exists in the rendered asset folder: the names the screens
// give (the manifest) and every file-name literal in the game's code.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "asset_files.h"
#include "asset_manifest.h"

namespace fs = std::filesystem;
using namespace asset_test;

namespace {

// Binary mode keeps line endings as they are, which the byte-for-byte comparison of particle files
// relies on. A file that cannot be opened reads as an empty string.
std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Each name gets a space in front, so the result can follow a colon directly in a failure message.
std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& name : names) text += " " + name;
  return text;
}

// String literals ending in a picture, sound or particle file name, in app/ and scenes/.
std::set<std::string> fileNameLiteralsInGameCode() {
  // Group 1 is the name without its quotes. Backslashes are excluded, so a literal with an escape
  // in it is not picked up, while a pattern such as "lip_%d.png" is kept with its %d.
  static const std::regex literal(R"re("([^"\\\n]+\.(png|jpg|mp3|wav|plist))")re");
  std::set<std::string> names;
  for (const char* folder : {"app", "scenes"}) {
    const fs::path root = repoDir() / folder;
    // Iterating over a folder that does not exist would throw, so it is skipped.
    if (!fs::is_directory(root)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      const auto extension = entry.path().extension();
      if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h" && extension != ".cc")) continue;
      // The text needs a named variable: the regex iterator and its matches point into it.
      const std::string text = readAll(entry.path());
      for (auto it = std::sregex_iterator(text.begin(), text.end(), literal); it != std::sregex_iterator(); ++it) {
        names.insert((*it)[1].str());
      }
    }
  }
  return names;
}

}  // namespace

TEST(AssetNames, EveryNameTheScreensGiveExists) {
  std::vector<std::string> missing;
  const auto names = manifestNames();
  for (const auto& name : names) {
    if (!fs::exists(assetDir() / name)) missing.push_back(name);
  }
  // Guards against a manifest that has lost entries, which would otherwise pass with fewer files
  // to look for. The numbered patterns alone give 423 names, so the fixed lists must supply the
  // rest.
  EXPECT_GT(names.size(), 500u);
  EXPECT_TRUE(missing.empty()) << "missing in " << assetDir() << ":" << joined(missing);
}

TEST(AssetNames, EveryFileNamedInTheGameCodeExists) {
  std::vector<std::string> missing;
  std::vector<std::string> unknownPatterns;
  for (const auto& literal : fileNameLiteralsInGameCode()) {
    // The photo is written by the game at run time into its writable folder; a name's ending
    // (the album's ".small.jpg") is no file.
    if (literal == "RenderedImage.jpg" || literal.front() == '.') continue;
    std::vector<std::string> names{literal};
    if (literal.find('%') != std::string::npos) {
      names = expandPattern(literal);
      if (names.empty()) unknownPatterns.push_back(literal);
    }
    for (const auto& name : names) {
      if (!fs::exists(assetDir() / name)) missing.push_back(name);
    }
  }
  EXPECT_TRUE(unknownPatterns.empty()) << "patterns without known counts:" << joined(unknownPatterns);
  EXPECT_TRUE(missing.empty()) << "named in app/ or scenes/ but missing:" << joined(missing);
}

TEST(AssetNames, ParticleFilesAreCopiedUnchangedAndTheirTexturesExist) {
  const fs::path sources = repoDir() / "assets" / "particles";
  // Stops the test here, because the directory iterator below would throw without the folder.
  ASSERT_TRUE(fs::is_directory(sources));
  static const std::regex texture(R"re(<key>textureFileName</key>\s*<string>([^<]+)</string>)re");
  int files = 0;
  for (const auto& entry : fs::directory_iterator(sources)) {
    if (entry.path().extension() != ".plist") continue;
    ++files;
    const fs::path copy = assetDir() / entry.path().filename();
    ASSERT_TRUE(fs::exists(copy)) << copy;
    const std::string text = readAll(copy);
    EXPECT_EQ(readAll(entry.path()), text) << copy << " differs from its source";
    std::smatch match;
    // Has to stop the test on failure, as match[1] below is only meaningful after a successful
    // search.
    ASSERT_TRUE(std::regex_search(text, match, texture)) << copy << " names no texture";
    EXPECT_TRUE(fs::exists(assetDir() / match[1].str())) << match[1].str() << " of " << copy;
  }
  // Without a fixed count, an empty source folder would pass. Adding or removing a particle file
  // means changing this number.
  EXPECT_EQ(files, 4);
}

// Opaque pictures come out as RGB, the others as RGBA; stb_image reads both into RGBA.
TEST(AssetNames, EveryPictureIsAnEightBitTruecolourPng) {
  std::vector<std::string> wrong;
  for (const auto& entry : fs::directory_iterator(assetDir())) {
    if (entry.path().extension() != ".png") continue;
    const PngHeader header = readPngHeader(entry.path());
    // Colour type 2 is RGB and 6 is RGBA, so greyscale and palette pictures are listed as wrong. A
    // .png file without the PNG signature makes readPngHeader throw, which fails the test before
    // the list is reported.
    if (header.bitDepth != 8 || (header.colourType != 6 && header.colourType != 2)) {
      wrong.push_back(entry.path().filename().string());
    }
  }
  EXPECT_TRUE(wrong.empty()) << "not 8-bit RGB or RGBA:" << joined(wrong);
}
