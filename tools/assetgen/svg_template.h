#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace assetgen {

using Parameters = std::map<std::string, std::string, std::less<>>;

// Expands the small template language of the SVG sources:
//   {{key}}                    the parameter's value
//   {{>part.svg k=v k2=$key}}  another template from the parts folder, with overrides
//   {{>$key}}                  the part that parameter `key` names ("-" is an empty value)
//   {{?key=a|b}} … {{:?}} … {{/?}}   a block kept when the condition holds (else: optional);
//                              conditions: key=a|b, key!=a, key (set, not empty, not 0/no/none)
// Throws AssetError naming `name` on an unknown key, a missing part or an unbalanced block.
std::string expandTemplate(std::string_view text, const Parameters& parameters, const std::filesystem::path& partsDir,
                           std::string_view name);

}  // namespace assetgen
