#pragma once

#include <string>
#include <string_view>

namespace engine {

// Debug line with a tag: printed to stderr and recorded as a "log" event when an engine runs.
void log(std::string_view tag, std::string_view text);

// Diagnostic in the one pattern: "Failed to <operation> '<name>': <reason>."
void logFailure(std::string_view operation, std::string_view name, std::string_view reason);

// printf-style formatting into a std::string.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

} // namespace engine
