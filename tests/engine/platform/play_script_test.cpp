/*
 * Checks how parsePlayScript turns script text into ScriptCommands and how it reports text it
 * refuses. One test reads a valid script back field by field; the other runs a table of scripts
 * with one bad line each.
 */
#include "engine/platform/headless/play_script.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::headless;

TEST(PlayScript, ReadsEveryCommand)
{
    std::vector<ScriptCommand> c;
    std::string error;
    ASSERT_TRUE(parsePlayScript("# a tour\n"
                                "wait 1.5\n"
                                "tap 261 125   # play\n"
                                "tap px 300 400\n"
                                "\n"
                                "drag 300 200 500 600 0.8\n"
                                "key back\n"
                                "background\n"
                                "foreground\n"
                                "shot title.png\n"
                                "dump title.json\n",
                                c, &error))
        << error;
    // The script has eleven lines, but the one with only a comment and the blank one give no
    // command.
    ASSERT_EQ(c.size(), 9u);
    EXPECT_EQ(c[0].kind, ScriptCommand::Kind::Wait);
    EXPECT_DOUBLE_EQ(c[0].seconds, 1.5);
    EXPECT_EQ(c[1].from, Vec2(261, 125));
    EXPECT_FALSE(c[1].pixels);
    EXPECT_EQ(c[1].line, 3);
    EXPECT_TRUE(c[2].pixels);
    EXPECT_EQ(c[3].to, Vec2(500, 600));
    EXPECT_DOUBLE_EQ(c[3].seconds, 0.8);
    EXPECT_EQ(c[4].key, KeyCode::Back);
    EXPECT_EQ(c[5].kind, ScriptCommand::Kind::Background);
    EXPECT_EQ(c[7].file, "title.png");
    EXPECT_EQ(c[8].kind, ScriptCommand::Kind::Dump);
}

TEST(PlayScript, ABadLineNamesItsNumberAndWhatWasWrong)
{
    struct Case {
        const char* script;
        // The beginning of the error, not all of it, so a row can stop at "wait takes" and leave
        // the rest of the wording open.
        const char* expected;
    } cases[] = {
        {"wait 1\ntapp 1 2\n", "line 2: unknown command 'tapp'"},
        {"wait\n", "line 1: wait takes"},
        {"wait -1\n", "line 1: wait takes"},
        {"wait 1s\n", "line 1: wait takes"},
        {"tap 1\n", "line 1: tap takes"},
        {"tap px 1 2 3\n", "line 1: tap takes"},
        {"drag 1 2 3 4\n", "line 1: drag takes"},
        {"key escape\n", "line 1: key takes"},
        {"background now\n", "line 1: background takes nothing"},
        {"shot ../outside.png\n", "line 1: shot takes one plain file name"},
        {"shot /tmp/x.png\n", "line 1: shot takes one plain file name"},
        {"shot picture.jpg\n", "line 1: shot takes one plain file name ending in .png"},
        {"dump .json\n", "line 1: dump takes"},
        {"wait nan\n", "line 1: wait takes"},
        {"wait 1e9\n", "line 1: wait takes one number of seconds, from 0 to 86400"},
        {"drag 1 2 3 4 1e300\n", "line 1: drag takes"},
    };
    for (auto& c : cases) {
        // Fresh for each row, so that an error left by the row before cannot satisfy this one.
        std::vector<ScriptCommand> out;
        std::string error;
        EXPECT_FALSE(parsePlayScript(c.script, out, &error)) << c.script;
        // With a start position of 0, rfind can match only at the very beginning, so this is a
        // test for a prefix.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.script << " gave: " << error;
    }
}
