#pragma once

#include "engine/particles/property_list_value.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Where and why a property list could not be read. Line and column count from 1; the column
// counts bytes.
struct PropertyListError {
    int line = 0;
    int column = 0;
    std::string message;

    // "line L, column C: message".
    std::string describe() const;
};

// Inputs larger than this are refused whole.
constexpr size_t kMaxPropertyListBytes = size_t(16) << 20;
// Arrays and dictionaries nest at most this deep.
constexpr int kMaxPropertyListDepth = 64;

// Reads the XML form of a property list (plist, dict, array, key, string, real, integer, true,
// false, date, data; entities, CDATA, comments; the XML declaration and DOCTYPE are skipped).
// Returns the root value, or nothing on damaged input with the reason in *error when given.
std::optional<PropertyListValue> readPropertyList(std::string_view text, PropertyListError* error = nullptr);

} // namespace engine
