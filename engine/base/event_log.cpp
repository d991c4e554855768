#include "engine/base/event_log.h"

#include <cmath>
#include <filesystem>

namespace engine {

bool EventLog::openTrace(const std::string& path)
{
    std::error_code ec;
    auto folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    trace_.open(path, std::ios::out | std::ios::trunc);
    traceWritten_ = trace_.is_open();
    return traceWritten_;
}

void EventLog::closeTrace()
{
    if (!trace_.is_open()) return;
    trace_.close();
    if (!trace_) traceWritten_ = false;
}

void EventLog::record(std::string_view event, Json fields)
{
    Json e = Json::object();
    e["t"] = clock_ ? microseconds(clock_()) : 0.0;
    e["event"] = std::string(event);
    for (auto& [k, v] : fields.items()) e[k] = v;
    if (trace_.is_open()) {
        trace_ << e.dump() << '\n';
        trace_.flush();
        if (!trace_) traceWritten_ = false;
    }
    // Dropping the older half at once keeps recording cheap.
    if (events_.size() >= MaxKeptEvents) events_.erase(events_.begin(), events_.begin() + MaxKeptEvents / 2);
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
