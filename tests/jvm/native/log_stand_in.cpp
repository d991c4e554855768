// The Android log for the JVM tests: lines are kept for the probe and written to the process's
// stderr as it was when the library loaded (the host sends stderr itself to this log).
#include <android/log.h>

#include <unistd.h>

#include <mutex>
#include <string>
#include <vector>

namespace {
const int savedStderr = dup(STDERR_FILENO);
std::mutex mutex;
std::vector<std::string> lines;
} // namespace

extern "C" int __android_log_write(int prio, const char* tag, const char* text)
{
    std::string line = std::to_string(prio) + " " + (tag ? tag : "") + ": " + (text ? text : "");
    std::lock_guard<std::mutex> lock(mutex);
    lines.push_back(line);
    line += '\n';
    if (savedStderr >= 0 && write(savedStderr, line.data(), line.size()) < 0) return -1;
    return 1;
}

// For the probe: the lines logged so far.
std::vector<std::string> glimmerlyTestLogLines()
{
    std::lock_guard<std::mutex> lock(mutex);
    return lines;
}
