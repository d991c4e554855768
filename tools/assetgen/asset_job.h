#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

enum class JobKind { Picture, Sound, Copy };

// One output file and everything needed to make it.
struct AssetJob {
  std::string output;   // file name in the asset folder
  JobKind kind;
  std::string content;  // expanded SVG, sound recipe text, or the bytes to copy
  std::string source;   // the source it comes from, for diagnostics
  std::uint64_t hash;   // of everything the output depends on
};

// Gathers the jobs of the source folder:
//   pictures/*.svg     one picture each, named after the file (.svg -> .png)
//   families/*.table   parameter tables over the templates in parts/
//   sounds/*.sound     sound recipes
//   particles/*.plist  copied as they are
// Every template sees the colours of palette.txt as parameters. `toolIdentity` enters the hash
// of sounds, whose content depends on the synthesiser's code. Throws AssetError on bad sources
// or on two sources making one output.
std::vector<AssetJob> collectJobs(const std::filesystem::path& sourceDir, std::uint64_t toolIdentity);

// Makes the job's file in `outDir`; throws AssetError naming the output on failure.
void runJob(const AssetJob& job, const std::filesystem::path& outDir);

}  // namespace assetgen
