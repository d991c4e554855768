/*
 * Keeps events as JSON objects in memory and, while a trace descriptor is open, also writes each
 * one to it as a line. Events recorded before openTrace succeeds reach memory only. A failed write
 * or close turns traceWritten_ false, and it stays so until the next openTrace sets it anew.
 */
#include "engine/base/event_log.h"

#include "engine/base/file_write.h"

#include <cerrno>
#include <cmath>
#include <ctime>
#include <unistd.h>
#include <filesystem>

namespace engine {

namespace {

// write may take only part of the line, so the loop resumes at the first unwritten byte; a result
// of 0 counts as failure, which keeps it from spinning.
bool writeLine(int fd, const std::string& line)
{
    size_t done = 0;
    while (done < line.size()) {
        ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

} // namespace

bool EventLog::openTrace(const std::string& path, int launch, std::string* error)
{
    // Frees the descriptor of an earlier trace; a failed close here is forgotten, as traceWritten_
    // is set again below.
    closeTrace();
    std::error_code ec;
    auto folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    trace_ = openAppendStream(path, WriteRole::Output, error);
    traceWritten_ = trace_ >= 0;
    if (!traceWritten_) return false;
    // Emptied only once the descriptor is known to be a regular file that is no input.
    if (launch <= 1 && ::ftruncate(trace_, 0) != 0) traceWritten_ = false;
    if (launch > 0) {
        Json mark = {{"t", 0.0},
                     {"event", "launch"},
                     {"launch", launch},
                     {"pid", long(::getpid())},
                     {"time", long(std::time(nullptr))}};
        if (!writeLine(trace_, mark.dump() + "\n")) traceWritten_ = false;
    }
    return traceWritten_;
}

void EventLog::closeTrace()
{
    if (trace_ < 0) return;
    if (::close(trace_) != 0) traceWritten_ = false;
    trace_ = -1;
}

void EventLog::record(std::string_view event, Json fields)
{
    Json e = Json::object();
    e["t"] = clock_ ? microseconds(clock_()) : 0.0;
    e["event"] = std::string(event);
    // Merged last: a field named "t" or "event" replaces the value set above but keeps its place
    // in front.
    for (auto& [k, v] : fields.items()) e[k] = v;
    if (trace_ >= 0 && !writeLine(trace_, e.dump() + "\n")) traceWritten_ = false;
    // Dropping the older half at once keeps recording cheap.
    if (events_.size() >= MaxKeptEvents) events_.erase(events_.begin(), events_.begin() + MaxKeptEvents / 2);
    // With 16384 events held, the erase leaves 8192 and this makes 8193.
    events_.push_back(std::move(e));
}

std::vector<Json> EventLog::eventsNamed(std::string_view event) const
{
    std::vector<Json> out;
    for (auto& e : events_)
        if (e["event"] == event) out.push_back(e);
    return out;
}

} // namespace engine
