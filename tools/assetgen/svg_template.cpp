/*
 * Expands template text by recursive descent: expand copies plain text up to each '{{' and acts on
 * the directive it finds there. An include reads a part and expands it with its own copy of the
 * parameters, while a block expands just the branch its condition picks. Both lead back into
 * expand, and only includes raise the depth. The first error throws, so a caller never gets a
 * partly expanded text.
 */
#include "svg_template.h"

#include <vector>

#include "text_file.h"

namespace assetgen {
namespace {

// Stops a part that includes itself from recursing without end. The outer text has depth 0, so a
// chain of 12 nested parts expands and a 13th fails.
constexpr int kMaxIncludeDepth = 12;

// Holds a reference and a view, not copies, so it must not outlive the arguments of the
// expandTemplate call that makes it.
struct Expander {
  const std::filesystem::path& partsDir;
  std::string_view name;

  [[noreturn]] void fail(const std::string& reason) const { throw AssetError("expand", name, reason); }

  std::string lookup(const Parameters& parameters, std::string_view key) const {
    const auto found = parameters.find(key);
    if (found == parameters.end()) fail("unknown parameter '" + std::string(key) + "'");
    return found->second;
  }

  bool truthy(const Parameters& parameters, std::string_view condition) const {
    // "!=" has to be tried before "=", which it contains. Both comparisons go through lookup and
    // throw on an unknown key, whereas a bare key that is unknown just counts as false.
    if (const auto notEqual = condition.find("!="); notEqual != std::string_view::npos) {
      return lookup(parameters, trim(condition.substr(0, notEqual))) != trim(condition.substr(notEqual + 2));
    }
    if (const auto equal = condition.find('='); equal != std::string_view::npos) {
      const std::string value = lookup(parameters, trim(condition.substr(0, equal)));
      std::string_view options = condition.substr(equal + 1);
      // Tries the options from left to right. With "shape=heart|star" and the value star, "heart"
      // fails, then "star" is the rest of the text, since bar is npos there, and matches.
      while (true) {
        const auto bar = options.find('|');
        if (trim(options.substr(0, bar)) == value) return true;
        if (bar == std::string_view::npos) return false;
        options = options.substr(bar + 1);
      }
    }
    const auto found = parameters.find(trim(condition));
    if (found == parameters.end()) return false;
    const std::string& value = found->second;
    return !value.empty() && value != "0" && value != "no" && value != "none";
  }

  // Finds the end of the block that starts at `from`, returning the positions of its else
  // marker (npos when absent) and of its closing marker.
  std::pair<std::size_t, std::size_t> blockEnd(std::string_view text, std::size_t from) const {
    // Counts the blocks opened inside this one, so their else and closing markers are passed over.
    // In "a{{?x}}b{{:?}}c{{/?}}d{{/?}}" the inner markers are seen at depth 1, and the last one,
    // at depth 0, ends the search.
    int depth = 0;
    std::size_t elsePos = std::string_view::npos;
    for (std::size_t pos = text.find("{{", from); pos != std::string_view::npos; pos = text.find("{{", pos + 2)) {
      if (text.compare(pos, 3, "{{?") == 0) {
        ++depth;
      } else if (text.compare(pos, 6, "{{/?}}") == 0) {
        if (depth == 0) return {elsePos, pos};
        --depth;
      } else if (text.compare(pos, 6, "{{:?}}") == 0 && depth == 0) {
        elsePos = pos;
      }
    }
    fail("a {{?…}} block has no {{/?}}");
  }

  std::string include(std::string_view directive, const Parameters& parameters, int depth) const {
    const auto words = splitWords(directive);
    if (words.empty()) fail("an include names no part");
    if (depth >= kMaxIncludeDepth) fail("parts include each other too deeply at '" + words[0] + "'");
    // Overrides go into a copy: the part and whatever it includes see them, but the text after the
    // include does not.
    Parameters local = parameters;
    for (std::size_t i = 1; i < words.size(); ++i) {
      const auto equal = words[i].find('=');
      if (equal == std::string::npos) fail("include argument '" + words[i] + "' is not key=value");
      std::string value = words[i].substr(equal + 1);
      // A $key reads the caller's parameters, not the copy, so earlier arguments of the same
      // include have no effect on it. With k=1 in the caller, "k=2 j=$k" sets j to 1.
      if (!value.empty() && value[0] == '$') value = lookup(parameters, value.substr(1));
      if (value == "-") value.clear();  // as in the parameter tables
      local[words[i].substr(0, equal)] = value;
    }
    const std::string part = words[0][0] == '$' ? lookup(parameters, words[0].substr(1)) : words[0];
    const std::string text = readTextFile(partsDir / part);
    return expand(text, local, depth + 1);
  }

  std::string expand(std::string_view text, const Parameters& parameters, int depth) const {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (true) {
      const auto open = text.find("{{", pos);
      if (open == std::string_view::npos) {
        out.append(text.substr(pos));
        return out;
      }
      out.append(text.substr(pos, open - pos));
      const auto close = text.find("}}", open);
      if (close == std::string_view::npos) fail("a '{{' has no '}}'");
      const std::string_view inner = text.substr(open + 2, close - open - 2);
      pos = close + 2;
      if (!inner.empty() && inner[0] == '>') {
        out += include(inner.substr(1), parameters, depth);
      } else if (!inner.empty() && inner[0] == '?') {
        // The end is found before the condition is tested, so an unclosed block fails even when it
        // would be dropped. The branch not taken is never expanded, and unknown keys in it raise
        // no error.
        const auto [elsePos, endPos] = blockEnd(text, pos);
        const bool keep = truthy(parameters, inner.substr(1));
        const std::size_t thenEnd = elsePos == std::string_view::npos ? endPos : elsePos;
        if (keep) {
          out += expand(text.substr(pos, thenEnd - pos), parameters, depth);
        } else if (elsePos != std::string_view::npos) {
          // Both the else and the closing marker are six characters long, hence the 6 here and in
          // the step past the block.
          out += expand(text.substr(elsePos + 6, endPos - elsePos - 6), parameters, depth);
        }
        pos = endPos + 6;
      } else if (inner == "/?" || inner == ":?") {
        fail("a '{{" + std::string(inner) + "}}' has no opening {{?…}}");
      } else {
        // The value goes in as it stands; a '{{' inside it is not expanded again.
        out += lookup(parameters, trim(inner));
      }
    }
  }
};

}  // namespace

std::string expandTemplate(std::string_view text, const Parameters& parameters, const std::filesystem::path& partsDir,
                           std::string_view name) {
  return Expander{partsDir, name}.expand(text, parameters, 0);
}

}  // namespace assetgen
