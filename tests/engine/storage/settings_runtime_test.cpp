#include "engine/storage/settings_store.h"
#include "tests/support/headless_engine.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace engine {
namespace {

// The running engine keeps its settings as "settings.json" in the writable folder.
TEST(SettingsRuntime, SettingsLiveInTheWritableFolder)
{
    test::HeadlessEngine e;
    e.runtime().settings().setBool("isSound", true);
    std::string path = (std::filesystem::path(e.writableDir()) / "settings.json").string();
    EXPECT_EQ(e.runtime().settings().path(), path);
    EventLog events;
    EXPECT_TRUE(SettingsStore(path, events).getBool("isSound"));
    auto sets = e.events("settings");
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0]["key"], "isSound");
}

} // namespace
} // namespace engine
