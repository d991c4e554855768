#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace assetgen {

// The hashes of the sources each output was last made from, kept beside the outputs.
class StampFile {
 public:
  explicit StampFile(std::filesystem::path path);

  // True when `output` exists and was made from sources with this hash.
  bool upToDate(const std::string& output, std::uint64_t hash, const std::filesystem::path& outDir) const;
  void record(const std::string& output, std::uint64_t hash);
  void forget(const std::string& output);
  // Writes the stamps atomically; throws AssetError when it cannot.
  void save() const;

 private:
  std::filesystem::path path_;
  std::map<std::string, std::uint64_t> hashes_;
};

}  // namespace assetgen
