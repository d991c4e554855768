/*
 * Expands a text table into one entry per output file, each with its template and parameters.
 * Directives build up state as the lines are read, the first other line names the columns, and
 * later lines are rows. A row uses the state at that point, so a directive affects only the rows
 * below it.
 */
#include "parameter_table.h"

#include "text_file.h"

namespace assetgen {
namespace {

// Puts the number in as written: "a_%d.png" with "07" gives "a_07.png". An empty result tells the
// caller that the pattern does not have exactly one %d.
std::string formatNumbered(const std::string& pattern, const std::string& number) {
  const auto field = pattern.find("%d");
  if (field == std::string::npos || pattern.find("%d", field + 2) != std::string::npos) {
    return {};
  }
  return pattern.substr(0, field) + number + pattern.substr(field + 2);
}

}  // namespace

std::vector<TableEntry> readParameterTable(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  const std::string text = readTextFile(path);
  std::vector<std::pair<std::string, std::string>> outputs;  // pattern, template
  std::string namedTemplate;
  Parameters shared;
  std::vector<std::string> columns;
  std::vector<TableEntry> entries;

  forEachWordLine(text, name, [&](const std::vector<std::string>& words, const std::string& where) {
    if (words[0] == "@output") {
      if (words.size() != 3) throw AssetError("read table", where, "@output needs a pattern and a template");
      outputs.emplace_back(words[1], words[2]);
    } else if (words[0] == "@template") {
      if (words.size() != 2) throw AssetError("read table", where, "@template needs one template");
      namedTemplate = words[1];
    } else if (words[0] == "@set") {
      if (words.size() != 3) throw AssetError("read table", where, "@set needs a key and a value");
      // A lone "-" stands for an empty value here and in rows.
      shared[words[1]] = words[2] == "-" ? "" : words[2];
    } else if (columns.empty()) {
      if (words[0] != "n" && words[0] != "name") {
        throw AssetError("read table", where, "the header's first column must be n or name");
      }
      columns = words;
    } else {
      if (words.size() != columns.size()) {
        throw AssetError("read table", where,
                         "the row has " + std::to_string(words.size()) + " values for " +
                             std::to_string(columns.size()) + " columns");
      }
      Parameters row = shared;
      // Columns are applied over the @set values, so a row's own cell wins.
      for (std::size_t i = 0; i < columns.size(); ++i) row[columns[i]] = words[i] == "-" ? "" : words[i];
      if (columns[0] == "name") {
        // The row already includes the @set values, so "template" may come from there too. When
        // present it beats @template, even if it is "-", which then fails as empty.
        const auto own = row.find("template");
        const std::string templateName = own != row.end() ? own->second : namedTemplate;
        if (templateName.empty())
          throw AssetError("read table", where, "named rows need @template or a template column");
        entries.push_back({words[0], templateName, row});
        return;
      }
      if (outputs.empty()) throw AssetError("read table", where, "numbered rows need @output");
      // Each @output makes its own entry from the row, so two patterns and three rows give six
      // entries.
      for (const auto& [pattern, templateName] : outputs) {
        std::string output = formatNumbered(pattern, words[0]);
        if (output.empty()) throw AssetError("read table", where, "pattern '" + pattern + "' needs one %d");
        entries.push_back({output, templateName, row});
      }
    }
  });
  // Also catches a table that has only directives and a header.
  if (entries.empty()) throw AssetError("read table", name, "it has no rows");
  return entries;
}

}  // namespace assetgen
