#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "svg_template.h"

namespace assetgen {

// One picture a table asks for: its output name, its template and the parameters of its row.
struct TableEntry {
  std::string output;
  std::string templateName;
  Parameters parameters;
};

// Reads a parameter table (assets/families/*.table):
//   @output lip_%d.png lip.svg     every numbered row makes lip_<n>.png from parts/lip.svg
//   @template girl.svg             the template of named rows (or a template column)
//   @set key value                 a parameter shared by every row
//   n colour shape                 header: the first column is n (numbered) or name
//   1 #e84a72 heart                one row per item; "-" is an empty value
// Each row's parameters are the @set values, then its columns, with n (or name) among them.
std::vector<TableEntry> readParameterTable(const std::filesystem::path& path);

}  // namespace assetgen
