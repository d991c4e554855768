/*
 * File access, line parsing, hashing and the shared error type for the asset tools. Word lines
 * pass through forEachWordLine, which strips the comment first and splits what is left, so both
 * steps must agree on how double quotes work. Failed reads and writes end in an AssetError.
 */
#include "text_file.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace assetgen {

AssetError::AssetError(std::string_view operation, std::string_view name, std::string_view reason)
    : std::runtime_error("Failed to " + std::string(operation) + " '" + std::string(name) +
                         "': " + std::string(trim(reason)) + ".") {}

std::string readTextFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw AssetError("read", path.string(), "cannot open the file");
  std::ostringstream out;
  // Binary mode keeps line endings as they are. An empty file sets the fail bit on out, but str()
  // still returns an empty string.
  out << in.rdbuf();
  return out.str();
}

void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    // The inner scope closes the stream before the rename below.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) throw AssetError("write", temporary.string(), "cannot create the file");
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) throw AssetError("write", temporary.string(), "write error");
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) throw AssetError("rename", path.string(), error.message());
}

// The result is a view into text and must not outlive it; text that is all blanks gives an empty
// view.
std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

std::string_view stripComment(std::string_view line) {
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    // A comment is '#' at the start or after a blank, followed by a blank: "#ff8800" is a value.
    const bool starts = i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t';
    const bool spaced = i + 1 == line.size() || line[i + 1] == ' ' || line[i + 1] == '\t';
    // In "1 #e84a72 heart # note" the first '#' has no blank after it and stays, while the second
    // ends the line, leaving "1 #e84a72 heart".
    if (line[i] == '#' && !quoted && starts && spaced) return trim(line.substr(0, i));
  }
  return trim(line);
}

std::vector<std::string> splitWords(std::string_view line) {
  std::vector<std::string> words;
  std::string current;
  bool quoted = false;
  bool inWord = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      // A quote opens a word even when nothing is in it, so "" gives an empty word. The quotes
      // themselves are dropped: seq="C5 E5" becomes the single word seq=C5 E5.
      inWord = true;
      continue;
    }
    if (!quoted && (c == ' ' || c == '\t')) {
      if (inWord) words.push_back(current);
      current.clear();
      inWord = false;
      continue;
    }
    current += c;
    inWord = true;
  }
  if (inWord) words.push_back(current);
  return words;
}

void forEachWordLine(
    std::string_view text, const std::string& name,
    const std::function<void(const std::vector<std::string>& words, const std::string& where)>& visit) {
  std::istringstream lines{std::string(text)};
  std::string line;
  int lineNumber = 0;
  while (std::getline(lines, line)) {
    // Blank and comment lines count as well, so the number matches the file.
    ++lineNumber;
    const auto words = splitWords(stripComment(line));
    if (!words.empty()) visit(words, name + ":" + std::to_string(lineNumber));
  }
}

std::uint64_t hashBytes(std::string_view bytes, std::uint64_t seed) {
  std::uint64_t hash = seed;
  // Bytes are taken as unsigned, or those from 0x80 up would hash differently where char is
  // signed. Passing an earlier hash as the seed continues it, as if the bytes had been joined.
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace assetgen
