/*
 * Exercises the settings store on real files: the tests write or break a file in a temporary
 * folder, open a store on it and check values, log lines and what is left on disk. A store reads
 * its file when it is made and writes its whole set of values after a change, so a second store on
 * the same path stands in for a later launch. A damaged file is copied aside before the first
 * write, and a write goes through a temporary file that is then renamed into place. When writing
 * fails, the values live on in memory and one line is logged.
 */
#include "engine/base/event_log.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/settings_format.h"
#include "engine/base/folders.h"
#include "engine/storage/settings_store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {
namespace {

// Counts occurrences of the phrase, not lines; the search resumes one character on, so it moves
// past each hit and ends at npos.
int failureLines(const std::string& text)
{
    int n = 0;
    for (size_t at = text.find("Failed to "); at != std::string::npos; at = text.find("Failed to ", at + 1)) ++n;
    return n;
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is a temporary that closes at the end of the statement, so the contents are in the
// file before a store opens it.
void writeFile(const fs::path& path, const std::string& contents) { std::ofstream(path, std::ios::binary) << contents; }

// A fresh temporary folder for the settings file of one test.
class SettingsTest : public ::testing::Test {
protected:
    SettingsTest()
    {
        std::string dir = (fs::temp_directory_path() / "glimmerly-settings-XXXXXX").string();
        // mkdtemp fills in the six X characters of dir in place and makes the folder, so dir holds
        // the real name only once the call has returned.
        dir_ = mkdtemp(dir.data()) ? dir : std::string();
        path_ = (dir_ / "settings.json").string();
    }
    ~SettingsTest() override
    {
        std::error_code ec;
        // A test may have taken the write permission away, without which the folder could not be
        // emptied. The error_code forms keep failures from throwing out of the destructor.
        fs::permissions(dir_, fs::perms::owner_all, ec);
        fs::remove_all(dir_, ec);
    }

    fs::path dir_;
    std::string path_;
    EventLog events_;
};

TEST_F(SettingsTest, MissingFileReadsAsDefaultsAndIsNotCreatedByReading)
{
    testing::internal::CaptureStderr();
    SettingsStore store(path_, events_);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(store.getBool("isSound"));
    EXPECT_TRUE(store.getBool("isSound", true));
    EXPECT_EQ(store.getInt("level", 7), 7);
    EXPECT_EQ(store.getString("name", "none"), "none");
    EXPECT_FALSE(store.has("isSound"));
    EXPECT_FALSE(fs::exists(path_));
    EXPECT_EQ(failureLines(err), 0) << err;
}

// A number too large for a double voids its own key, not every setting.
TEST_F(SettingsTest, OneOverflowingNumberVoidsOnlyItsKey)
{
    writeFile(path_, R"({"isSound": true, "level": 1e999, "name": "Mia", "big": -2E+400})");
    testing::internal::CaptureStderr();
    SettingsStore store(path_, events_);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(store.getBool("isSound"));
    EXPECT_EQ(store.getString("name"), "Mia");
    EXPECT_EQ(store.getInt("level", 7), 7);
    EXPECT_EQ(failureLines(err), 0) << err;
}

// A value that cannot be read on its own (nested beyond the bound, a lone surrogate in a string or
// a key) voids only its key: the child's sound choice stays, and the file is kept aside before
// the first change, with one line naming the keys.
TEST_F(SettingsTest, OneUnreadableValueVoidsOnlyItsKey)
{
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    // The enclosing object adds one level, which puts this value just one level past the bound.
    const std::string beyond = std::string(MaxSettingsDepth, '[') + std::string(MaxSettingsDepth, ']');
    struct Case {
        std::string contents;
        // The words the log must hold between "the value of " and " cannot be read". For the value
        // nested inside an object this is the top-level key, deep, not the inner a.
        const char* named;
    } cases[] = {
        {R"({"deep": )" + deep + R"(, "isSound": false})", R"("deep")"},
        {R"({"isSound": false, "deep": {"a": )" + deep + "}}", R"("deep")"},
        {R"({"x": )" + beyond + R"(, "isSound": false})", R"("x")"},
        {R"({"name": "Mia\ud800", "isSound": false})", R"("name")"},
        {R"({"isSound": false, "list": ["a", "\udc00b"]})", R"("list")"},
        {R"({"\ud800": 1, "isSound": false})", "a key that is not text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        // Without this, the copy read below could be one left by an earlier case.
        fs::remove(path_ + ".damaged");
        writeFile(path_, c.contents);
        testing::internal::CaptureStderr();
        SettingsStore store(path_, events_);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(store.has("isSound"));
        // The default is the opposite of the stored value, so false can come only from the file.
        EXPECT_FALSE(store.getBool("isSound", true));
        EXPECT_EQ(failureLines(err), 1) << err;
        EXPECT_NE(err.find(std::string("the value of ") + c.named + " cannot be read"), std::string::npos) << err;
        // The first change is what triggers the copy; it must hold the old bytes unaltered,
        // including the value that was voided.
        store.setBool("isFirstTime", true);
        EXPECT_EQ(readFile(path_ + ".damaged"), c.contents);
        SettingsStore later(path_, events_);
        EXPECT_FALSE(later.getBool("isSound", true));
        EXPECT_TRUE(later.getBool("isFirstTime"));
    }
}

// A damaged file whose copy's name is taken by a folder is kept aside under the next name, and
// the new settings are written.
TEST_F(SettingsTest, ADamagedCopyNameThatIsAFolderDoesNotStopTheWrite)
{
    writeFile(path_, R"({"isSound": tr)");
    fs::create_directories(path_ + ".damaged");
    testing::internal::CaptureStderr();
    {
        SettingsStore store(path_, events_);
        store.setBool("isSound", true);
    }
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(readFile(path_ + ".damaged.1"), R"({"isSound": tr)");
    EXPECT_TRUE(fs::is_directory(path_ + ".damaged"));
    SettingsStore later(path_, events_);
    EXPECT_TRUE(later.getBool("isSound"));
    // Setting the file aside may be logged, but the write of the new settings must not be reported
    // as failed.
    EXPECT_EQ(err.find("write settings"), std::string::npos) << err;
}

// The data folder taken away while the game runs is made again by the next write.
TEST_F(SettingsTest, ADataFolderThatDisappearedIsMadeAgain)
{
    SettingsStore store(path_, events_);
    store.setBool("isSound", true);
    fs::remove_all(dir_);
    // The store still holds its values, so it needs nothing from the lost folder to write the file
    // anew.
    store.setBool("isSound", false);
    EXPECT_TRUE(fs::exists(path_));
    SettingsStore later(path_, events_);
    EXPECT_TRUE(later.has("isSound"));
    EXPECT_FALSE(later.getBool("isSound", true));
}

// A relative XDG_DATA_HOME is not used; without any home there is no guess at a shared folder.
TEST(DataFolder, ARelativeXdgDataHomeIsIgnoredAndNoHomeGivesNoFolder)
{
    // Copied into strings, because the pointers getenv gives may not survive the setenv calls.
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    std::string xdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    setenv("HOME", "/home/someone", 1);
    setenv("XDG_DATA_HOME", "relative/data", 1);
    EXPECT_EQ(Folders::defaultWritableDir(), "/home/someone/.local/share/Glimmerly");
    setenv("XDG_DATA_HOME", "/abs/data", 1);
    EXPECT_EQ(Folders::defaultWritableDir(), "/abs/data/Glimmerly");
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    EXPECT_EQ(Folders::defaultWritableDir(), "");
    // Both variables are unset by now, so only a former value needs putting back; later tests in
    // the process see it again.
    if (!home.empty()) setenv("HOME", home.c_str(), 1);
    if (!xdg.empty()) setenv("XDG_DATA_HOME", xdg.c_str(), 1);
}

TEST_F(SettingsTest, ValuesSurviveALaterLaunch)
{
    {
        SettingsStore first(path_, events_);
        first.setBool("isSound", true);
        first.setBool("isFirstTime", false);
        first.setInt("level", -42);
        first.setString("name", "Zoë \"the\" girl\n");
    }
    SettingsStore later(path_, events_);
    EXPECT_TRUE(later.getBool("isSound"));
    EXPECT_FALSE(later.getBool("isFirstTime", true));
    EXPECT_EQ(later.getInt("level"), -42);
    EXPECT_EQ(later.getString("name"), "Zoë \"the\" girl\n");
}

TEST_F(SettingsTest, FileIsAFlatJsonObjectAndNoTemporaryFileIsLeft)
{
    SettingsStore store(path_, events_);
    store.setBool("isSound", true);
    store.setInt("level", 3);
    Json file = Json::parse(readFile(path_));
    EXPECT_EQ(file, Json({{"isSound", true}, {"level", 3}}));
    EXPECT_FALSE(fs::exists(AtomicFile(path_).temporaryPath()));
}

TEST_F(SettingsTest, EachValueReadsOnlyAsItsOwnType)
{
    SettingsStore store(path_, events_);
    store.setInt("n", 1);
    store.setBool("b", true);
    store.setString("s", "1");
    EXPECT_TRUE(store.getBool("n", true));
    EXPECT_FALSE(store.getBool("s"));
    // A value of another type gives the default: the stored true is not read as 1, nor the text
    // "1" as a number.
    EXPECT_EQ(store.getInt("b", 5), 5);
    EXPECT_EQ(store.getInt("s", 5), 5);
    EXPECT_EQ(store.getString("n", "d"), "d");
    // A set replaces the type along with the value, so n is a bool from here on and getInt falls
    // back to 9.
    store.setBool("n", false);
    EXPECT_EQ(store.getInt("n", 9), 9);
    EXPECT_FALSE(store.getBool("n", true));
}

TEST_F(SettingsTest, IntegersOutsideIntReadAsDefault)
{
    // An int ends at 2147483647, so 3000000000 must give the default rather than wrap round, and
    // 1.5 must not be cut to 1.
    writeFile(path_, R"({"big": 3000000000, "small": -3000000000, "max": 2147483647, "real": 1.5})");
    SettingsStore store(path_, events_);
    EXPECT_EQ(store.getInt("big", -1), -1);
    EXPECT_EQ(store.getInt("small", -1), -1);
    EXPECT_EQ(store.getInt("max", -1), 2147483647);
    EXPECT_EQ(store.getInt("real", -1), -1);
}

TEST_F(SettingsTest, ValuesOfOtherKindsInTheFileAreKeptOnRewrite)
{
    writeFile(path_, R"({"ratio": 0.5, "list": [1, 2]})");
    SettingsStore store(path_, events_);
    // Rewrites the whole file, so the fraction and the list, though of no kind set here, have to
    // be carried over.
    store.setBool("isSound", true);
    Json file = Json::parse(readFile(path_));
    EXPECT_EQ(file["ratio"], 0.5);
    EXPECT_EQ(file["list"], Json::array({1, 2}));
    EXPECT_EQ(file["isSound"], true);
}

TEST_F(SettingsTest, DamagedFileReadsAsDefaultsAndIsKeptAsideBeforeTheFirstWrite)
{
    // Some of these are valid JSON but not an object: [true] and null. The explicit length 3 keeps
    // the string that begins with a zero byte from ending there, and 19999 closing brackets for
    // 20000 opening ones leave one unclosed.
    const std::vector<std::string> damaged = {
        R"({"isSound": tru)", "", "[true]", "null", std::string("\x00\xff\x01", 3), R"({"isSound": true} trailing)",
        // Beyond the bounds: nested too deep and damaged (once crashed the writer), too large.
        R"({"isSound": true, "x": )" + std::string(20000, '[') + std::string(19999, ']') + "}",
        R"({"isSound": true, "x": ")" + std::string(MaxSettingsBytes, 'a') + R"("})"};
    for (const auto& contents : damaged) {
        // One case is not valid UTF-8, on which dump would throw by default; replace lets it be
        // printed.
        SCOPED_TRACE(Json(contents).dump(-1, ' ', false, Json::error_handler_t::replace));
        fs::remove(path_ + ".damaged");
        writeFile(path_, contents);

        testing::internal::CaptureStderr();
        SettingsStore store(path_, events_);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(failureLines(err), 1) << err;
        EXPECT_FALSE(store.getBool("isSound"));
        EXPECT_TRUE(store.getBool("isSound", true));
        // Reading never touches the file.
        EXPECT_EQ(readFile(path_), contents);
        EXPECT_FALSE(fs::exists(path_ + ".damaged"));

        store.setBool("isFirstTime", true);
        EXPECT_EQ(readFile(path_ + ".damaged"), contents);
        SettingsStore later(path_, events_);
        EXPECT_TRUE(later.getBool("isFirstTime"));
        // Nothing is salvaged from a damaged file: isSound stood in several of them yet is absent
        // from the new one.
        EXPECT_FALSE(later.has("isSound"));
    }
}

TEST_F(SettingsTest, FileNestedWithinTheBoundsIsRewrittenNoLargerThanItWas)
{
    // Indenting each of many small nested arrays would multiply the file's size.
    std::string nested = std::string(MaxSettingsDepth - 2, '[') + std::string(MaxSettingsDepth - 2, ']');
    // Grows until one more nested array could pass MaxIndentedSettingsBytes; each is
    // MaxSettingsDepth - 2 deep, as the object and the list around it make up the other two
    // levels.
    std::string list;
    while (list.size() + nested.size() + 40 < MaxIndentedSettingsBytes) list += (list.empty() ? "" : ",") + nested;
    std::string contents = R"({"x": [)" + list + "]}";
    writeFile(path_, contents);
    SettingsStore store(path_, events_);
    ASSERT_TRUE(store.has("x"));
    store.setBool("isSound", true);
    std::string written = readFile(path_);
    // 64 bytes leave room for the added key and its punctuation but not for indentation of the
    // nested arrays.
    EXPECT_LE(written.size(), contents.size() + 64);
    SettingsStore later(path_, events_);
    EXPECT_TRUE(later.getBool("isSound"));
    EXPECT_TRUE(later.has("x"));
}

TEST_F(SettingsTest, WriteInterruptedBeforeTheRenameLeavesTheLastGoodState)
{
    {
        SettingsStore store(path_, events_);
        store.setBool("isSound", true);
    }
    std::string good = readFile(path_);
    // The next write got as far as a complete, synced temporary file and stopped before the rename.
    AtomicFile file(path_);
    std::string error;
    // Does the first half of a write, the temporary file, and leaves out commit, which would put
    // it in place.
    ASSERT_TRUE(file.writeTemporary(R"({"isSound": false, "isFirstTime": true})", error)) << error;
    ASSERT_TRUE(fs::exists(file.temporaryPath()));
    EXPECT_EQ(readFile(path_), good);

    SettingsStore later(path_, events_);
    EXPECT_TRUE(later.getBool("isSound"));
    EXPECT_FALSE(later.has("isFirstTime"));

    // The stray temporary file is overwritten by the next write and gone after it.
    later.setInt("level", 2);
    EXPECT_FALSE(fs::exists(file.temporaryPath()));
    SettingsStore third(path_, events_);
    EXPECT_TRUE(third.getBool("isSound"));
    EXPECT_EQ(third.getInt("level"), 2);
    EXPECT_FALSE(third.has("isFirstTime"));
}

TEST_F(SettingsTest, WriteInterruptedInsideTheTemporaryFileLeavesTheLastGoodState)
{
    {
        SettingsStore store(path_, events_);
        store.setBool("isSound", true);
    }
    writeFile(AtomicFile(path_).temporaryPath(), R"({"isSound": fa)");
    SettingsStore later(path_, events_);
    EXPECT_TRUE(later.getBool("isSound"));
}

TEST_F(SettingsTest, InterruptedFirstWriteLeavesDefaults)
{
    std::string error;
    // Complete and valid as the temporary file is, a store does not look at it, so the value reads
    // as the default.
    ASSERT_TRUE(AtomicFile(path_).writeTemporary(R"({"isSound": true})", error)) << error;
    SettingsStore store(path_, events_);
    EXPECT_FALSE(store.getBool("isSound"));
}

// Checks that writes fail in `store`'s folder, keep the values in memory, log once, never throw.
void expectWritesFailQuietlyInMemory(SettingsStore& store, const std::string& path)
{
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(store.setBool("isSound", true));
    EXPECT_NO_THROW(store.setInt("level", 4));
    EXPECT_NO_THROW(store.setString("name", "x"));
    std::string err = testing::internal::GetCapturedStderr();
    // Three writes fail and one line is logged, so a folder that stays unwritable does not flood
    // the log.
    EXPECT_EQ(failureLines(err), 1) << err;
    EXPECT_NE(err.find("Failed to write settings '" + path + "'"), std::string::npos) << err;
    EXPECT_TRUE(store.getBool("isSound"));
    EXPECT_EQ(store.getInt("level"), 4);
    EXPECT_EQ(store.getString("name"), "x");
}

TEST_F(SettingsTest, UnwritableFolderKeepsValuesInMemoryWithOneLogLine)
{
    // A regular file where the folder should be: no one, not even root, can write beneath it.
    fs::path blocker = dir_ / "data";
    writeFile(blocker, "not a folder");
    std::string path = (blocker / "settings.json").string();
    SettingsStore store(path, events_);
    expectWritesFailQuietlyInMemory(store, path);

    // Once the folder can be written, the next change writes every value held in memory.
    fs::remove(blocker);
    fs::create_directory(blocker);
    testing::internal::CaptureStderr();
    // One set writes the three values that failed earlier as well, since the whole set of values
    // goes into the file each time.
    store.setBool("isFirstTime", true);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(failureLines(err), 0) << err;
    SettingsStore later(path, events_);
    EXPECT_TRUE(later.getBool("isSound"));
    EXPECT_EQ(later.getInt("level"), 4);
    EXPECT_TRUE(later.getBool("isFirstTime"));
}

TEST_F(SettingsTest, ReadOnlyFolderKeepsValuesInMemoryWithOneLogLine)
{
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders; the unwritable-folder test covers this";
    {
        SettingsStore store(path_, events_);
        store.setBool("isFirstTime", true);
    }
    std::string good = readFile(path_);
    // Read and search rights stay, so the store can load the file; without the write right no
    // temporary file can be made beside it.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    SettingsStore store(path_, events_);
    expectWritesFailQuietlyInMemory(store, path_);
    EXPECT_EQ(readFile(path_), good);
}

TEST_F(SettingsTest, EmptyPathKeepsValuesInMemoryWithOneLogLine)
{
    SettingsStore store("", events_);
    testing::internal::CaptureStderr();
    store.setBool("isSound", true);
    store.setBool("isFirstTime", true);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(failureLines(err), 1) << err;
    EXPECT_TRUE(store.getBool("isSound"));
    EXPECT_TRUE(store.getBool("isFirstTime"));
}

TEST_F(SettingsTest, EverySetIsTracedWithKeyAndValue)
{
    SettingsStore store(path_, events_);
    store.setBool("isSound", true);
    // Setting the same value again is recorded too, which is why four events are expected, not
    // three.
    store.setBool("isSound", true);
    store.setInt("level", 3);
    store.setString("name", "Mia");
    auto sets = events_.eventsNamed("settings");
    ASSERT_EQ(sets.size(), 4u);
    EXPECT_EQ(sets[0]["key"], "isSound");
    EXPECT_EQ(sets[0]["value"], true);
    EXPECT_EQ(sets[1]["value"], true);
    EXPECT_EQ(sets[2]["key"], "level");
    EXPECT_EQ(sets[2]["value"], 3);
    EXPECT_EQ(sets[3]["key"], "name");
    EXPECT_EQ(sets[3]["value"], "Mia");
    for (auto& e : sets) EXPECT_TRUE(e.contains("t"));
}

TEST(SettingsAtomicFile, CommitWithoutATemporaryFileFailsAndKeepsTheFile)
{
    std::string dir = (fs::temp_directory_path() / "glimmerly-atomic-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(dir.data()));
    std::string path = dir + "/f.txt";
    writeFile(path, "old");
    std::string error;
    // Commit only moves a temporary file into place; with none there it must fail with a message
    // and leave the old contents.
    EXPECT_FALSE(AtomicFile(path).commit(error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(readFile(path), "old");
    EXPECT_TRUE(AtomicFile(path).write("new", error)) << error;
    EXPECT_EQ(readFile(path), "new");
    fs::remove_all(dir);
}

} // namespace
} // namespace engine
