#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

enum class JobKind { Picture, Sound, Copy };

// One output file and everything needed to make it.
struct AssetJob {
  std::string output;  // file name in the asset folder
  JobKind kind;
  std::string content;  // expanded SVG, sound recipe text, or the bytes to copy
  std::string source;   // the source it comes from, for diagnostics
  std::uint64_t hash;   // of everything the output depends on
  double scale = 1;     // pixels per unit of the picture's own size (pictures only)
};

// A picture set: the pictures rendered at `scale` into `folder` of the asset folder (empty for
// the 1x set, which is the folder itself).
struct PictureSet {
  double scale = 1;
  std::string folder;
};

// The set of each scale: 1 is the asset folder itself, any other k the folder "<k>x" with k to
// two decimals ("1.41x" for 1.40625). Throws AssetError for a scale that is not positive, for
// two scales of one folder, or when 1 is missing (the other sets take their sizes from it).
std::vector<PictureSet> pictureSets(const std::vector<double>& scales);

// Gathers the jobs of the source folder:
//   pictures/*.svg     one picture each, named after the file (.svg -> .png)
//   families/*.table   parameter tables over the templates in parts/
//   sounds/*.sound     sound recipes
//   particles/*.plist  copied as they are
// Every template sees the colours of palette.txt as parameters. `toolIdentity` enters the hash
// of sounds, whose content depends on the synthesiser's code. Throws AssetError on bad sources
// or on two sources making one output.
// Every picture is made once per set.
std::vector<AssetJob> collectJobs(const std::filesystem::path& sourceDir, std::uint64_t toolIdentity,
                                  const std::vector<PictureSet>& sets = {PictureSet{}});

// Writes "picture_sets.txt" in `outDir` (one line "scale folder" per set, "1 ." for 1x) and, in each
// such set's folder, "sizes.txt": one line "name width height" per picture, its size in the 1x
// set, which is the size the game lays it out at. Throws AssetError when a file cannot be
// written or a 1x picture cannot be read.
void writePictureSetIndex(const std::vector<AssetJob>& jobs, const std::vector<PictureSet>& sets,
                          const std::filesystem::path& outDir);

// Makes the job's file in `outDir`; throws AssetError naming the output on failure.
void runJob(const AssetJob& job, const std::filesystem::path& outDir);

}  // namespace assetgen
