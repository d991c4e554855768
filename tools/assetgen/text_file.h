#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

// An error whose message already follows "Failed to <operation> '<name>': <reason>."
class AssetError : public std::runtime_error {
 public:
  AssetError(std::string_view operation, std::string_view name, std::string_view reason);
};

// Reads a whole file; throws AssetError when it cannot.
std::string readTextFile(const std::filesystem::path& path);

// Writes a whole file through a temporary name, so a crash never leaves half a file.
void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

std::string_view trim(std::string_view text);

// Splits on runs of blanks; a value in double quotes may hold blanks.
std::vector<std::string> splitWords(std::string_view line);

// Strips a "# …" comment (outside double quotes) and surrounding blanks.
std::string_view stripComment(std::string_view line);

// Calls visit(words, where) for every line of `text` that has words once its comment is
// stripped; `where` is "name:line", for diagnostics.
void forEachWordLine(std::string_view text, const std::string& name,
                     const std::function<void(const std::vector<std::string>& words, const std::string& where)>& visit);

// 64-bit FNV-1a, used for the stamp file.
std::uint64_t hashBytes(std::string_view bytes, std::uint64_t seed = 1469598103934665603ull);

}  // namespace assetgen
