/*
 * Keeps a map from output name to source hash, loaded from a text file on construction and written
 * back only by save(). Changes by record and forget are lost without that call.
 */
#include "stamp_file.h"

#include <fstream>
#include <sstream>

#include "text_file.h"

namespace assetgen {

StampFile::StampFile(std::filesystem::path path) : path_(std::move(path)) {
  std::ifstream in(path_);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::uint64_t hash = 0;
    std::string output;
    // Reads the hash in hexadecimal, as save() writes it. Lines that do not parse are skipped, and
    // an absent file leaves the map empty, so everything counts as out of date.
    if (words >> std::hex >> hash && words >> output) hashes_[output] = hash;
  }
}

bool StampFile::upToDate(const std::string& output, std::uint64_t hash, const std::filesystem::path& outDir) const {
  const auto found = hashes_.find(output);
  return found != hashes_.end() && found->second == hash && std::filesystem::exists(outDir / output);
}

void StampFile::record(const std::string& output, std::uint64_t hash) { hashes_[output] = hash; }

void StampFile::forget(const std::string& output) { hashes_.erase(output); }

void StampFile::save() const {
  std::ostringstream out;
  for (const auto& [output, hash] : hashes_) out << std::hex << hash << ' ' << output << '\n';
  writeFileAtomically(path_, out.str());
}

}  // namespace assetgen
