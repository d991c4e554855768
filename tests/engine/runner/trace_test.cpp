/*
 * Checks where logged events end up: in the memory of the running engine's event log and in its
 * trace file. Lines logged before an engine exists are held and handed to the first one made,
 * once. The other tests cover a trace that cannot be written and a log longer than memory keeps.
 */
#include "engine/base/log.h"
#include "tests/support/headless_engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

TEST(Trace, KeepsTheLinesLoggedBeforeTheEngineExistedOnce)
{
    // Empties what earlier tests in this process may have logged, so that exactly one line is
    // waiting.
    takeEarlyLogLines();
    log("main", "before the engine");
    std::string trace = (std::filesystem::temp_directory_path() / "glimmerly-early-log.jsonl").string();
    {
        headless::HeadlessOptions o;
        o.width = o.height = 32;
        o.tracePath = trace;
        test::HeadlessEngine first(o, nullptr);
        ASSERT_EQ(first.events("log").size(), 1u);
        EXPECT_EQ(first.events("log")[0]["text"], "before the engine");
        EXPECT_EQ(first.events("log")[0]["tag"], "main");
    }
    std::stringstream text;
    text << std::ifstream(trace).rdbuf();
    EXPECT_NE(text.str().find(R"("event":"log","tag":"main","text":"before the engine")"), std::string::npos)
        << text.str();
    test::HeadlessEngine later(32, 32);
    EXPECT_TRUE(later.events("log").empty());
    std::filesystem::remove(trace);
}

TEST(Trace, ThatCannotBeWrittenIsReported)
{
    headless::HeadlessOptions o;
    o.width = o.height = 32;
    // On Linux this device opens like a file but fails each write as if the disk were full.
    o.tracePath = "/dev/full";
    test::HeadlessEngine engine(o, nullptr);
    log("test", "one line more than the disk holds");
    EXPECT_FALSE(engine.runtime().events().traceWritten());
}

TEST(Trace, KeepsTheLatestEventsInMemoryAndEveryEventInTheFile)
{
    std::string trace = (std::filesystem::temp_directory_path() / "glimmerly-long-trace.jsonl").string();
    EventLog events;
    ASSERT_TRUE(events.openTrace(trace));
    // Twice the limit and 10 more, so older events must have been dropped from memory while the
    // file holds them all.
    const int count = int(EventLog::MaxKeptEvents) * 2 + 10;
    for (int i = 0; i < count; ++i) events.record("tick", {{"i", i}});
    events.closeTrace();
    EXPECT_LE(events.events().size(), EventLog::MaxKeptEvents);
    EXPECT_GE(events.events().size(), EventLog::MaxKeptEvents / 2);
    EXPECT_EQ(events.events().back()["i"], count - 1);
    std::ifstream in(trace);
    int lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    EXPECT_EQ(lines, count);
    std::filesystem::remove(trace);
}

} // namespace
} // namespace engine
