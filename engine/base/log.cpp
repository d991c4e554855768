/*
 * Writes tagged lines to stderr and then hands each one to the engine's event log, or to a static
 * waiting list while no engine exists. Failure diagnostics are built here and take the same path,
 * so they are recorded too.
 */
#include "engine/base/log.h"

#include "engine/base/engine.h"
#include "engine/base/event_log.h"

#include <cstdarg>
#include <cstdio>
#include <iostream>

namespace engine {

namespace {

std::vector<std::pair<std::string, std::string>>& earlyLines()
{
    static std::vector<std::pair<std::string, std::string>> lines;
    return lines;
}

} // namespace

void log(std::string_view tag, std::string_view text)
{
    std::cerr << '[' << tag << "] " << text << '\n';
    if (Engine::exists())
        Engine::get().events().record("log", {{"tag", std::string(tag)}, {"text", std::string(text)}});
    else if (earlyLines().size() < 256) earlyLines().emplace_back(tag, text);
}

std::vector<std::pair<std::string, std::string>> takeEarlyLogLines() { return std::exchange(earlyLines(), {}); }

void logFailure(std::string_view operation, std::string_view name, std::string_view reason)
{
    std::string text = "Failed to ";
    text.append(operation).append(" '").append(name).append("': ").append(reason).append(".");
    log("engine", text);
}

std::string format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    // vsnprintf uses up the va_list it reads, so the measuring pass gets a copy. For "%d" with 42
    // it returns 2, and the second pass writes 3 bytes, the terminator landing on the string's
    // own.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string out(n > 0 ? size_t(n) : 0, '\0');
    if (n > 0) std::vsnprintf(out.data(), size_t(n) + 1, fmt, args);
    va_end(args);
    return out;
}

} // namespace engine
