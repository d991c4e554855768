#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Json = nlohmann::ordered_json;

// A time or duration to the microsecond, as traces and dumps print them: sums of frame steps
// read 0.5, not 0.49999999999999994, and a float 0.3 reads 0.3.
inline double microseconds(double seconds) { return std::round(seconds * 1e6) / 1e6; }

// The record of what the engine asked of the outside world (sounds, settings, host calls, logs,
// scene switches). Kept in memory for tests and, when a trace file is open, written one JSON
// object a line.
class EventLog {
public:
    EventLog() = default;
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;
    ~EventLog() { closeTrace(); }

    using Clock = std::function<double()>;

    void setClock(Clock clock) { clock_ = std::move(clock); }
    // Opens the trace file, emptied, or with `launch` above 1 appended to; with `launch` above 0 a
    // line {"event": "launch", "launch": N, ...} marks where this launch's events start. No link
    // is followed and nothing but a regular file is written; false (and nothing written) when it
    // cannot be opened, the reason in `error`.
    bool openTrace(const std::string& path, int launch = 0, std::string* error = nullptr);
    void closeTrace();
    // False once a trace line could not be written (a full disk, say) or the trace did not open.
    bool traceWritten() const { return traceWritten_; }

    // Records one event; the game time "t" and the "event" name come first.
    void record(std::string_view event, Json fields = Json::object());

    // The events kept in memory, oldest first: the latest MaxKeptEvents to MaxKeptEvents / 2 of
    // them (the trace has them all), so that a long game does not grow without end.
    const std::vector<Json>& events() const { return events_; }
    static constexpr size_t MaxKeptEvents = 16384;
    std::vector<Json> eventsNamed(std::string_view event) const;
    void clear() { events_.clear(); }

private:
    Clock clock_;
    std::vector<Json> events_;
    int trace_ = -1;
    bool traceWritten_ = true;
};

} // namespace engine
