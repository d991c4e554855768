#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Debug line with a tag: printed to stderr and recorded as a "log" event when an engine runs.
void log(std::string_view tag, std::string_view text);

// Diagnostic in the one pattern: "Failed to <operation> '<name>': <reason>."
void logFailure(std::string_view operation, std::string_view name, std::string_view reason);

// The lines logged while no engine existed (a start hook's, say), handed over once and cleared:
// the engine records them as its first events. At most a few hundred are kept.
std::vector<std::pair<std::string, std::string>> takeEarlyLogLines();

// printf-style formatting into a std::string.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

} // namespace engine
