/*
 * Drives the desktop side of the game's host calls from end to end: a method is called by name
 * through the engine's host bridge, and the tests check what the activity does at once and what it
 * holds back until runPending(). The fixture's question handler answers by itself, so a test
 * steers the outcome with answerRightly, and a small script in place of the real opener records
 * the arguments it gets. The failure tests build their own activity with a message callback over a
 * pictures folder that cannot be written. The last tests check the opener alone.
 */
#include "desktop_activity.h"

#include "app/game_state.h"
#include "app/host_methods.h"
#include "engine/host/host_bridge.h"
#include "tests/host/support/temp_dir.h"
#include "tests/support/headless_engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <thread>

namespace fs = std::filesystem;

namespace glimmerly {
namespace {

using test::TempDir;

// A stand-in for xdg-open that writes the arguments it got, one a line, beside itself.
std::string fakeOpener(const TempDir& dir)
{
    std::string path = dir / "fake-open";
    // $0 is the path the script was started by, so its output lands in fake-open.args, the name
    // openedWith() reads. The quoted $@ keeps an argument with spaces on one line.
    test::writeFile(path, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n");
    // A newly written file has no execute bit, and without one the opener could not start the
    // script.
    fs::permissions(path, fs::perms::owner_all);
    return path;
}

// Waits (bounded) for the fake opener to finish and returns what it was given.
std::string openedWith(Opener& opener, const std::string& fake)
{
    // Up to 500 rounds of 10 ms, about five seconds, so an opener that hangs cannot hold up the
    // test run for good.
    for (int i = 0; i < 500 && opener.running() > 0; ++i) {
        opener.reap();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A script that ran leaves at least a newline, since printf prints its format once even
    // without arguments. An empty result therefore stands for nothing opened.
    return fs::exists(fake + ".args") ? test::readFile(fake + ".args") : "";
}

// A pictures folder no one can write to, root included (root ignores permission bits).
std::string unwritableFolder(const TempDir& dir)
{
    std::string folder = dir / "Pictures";
    fs::create_directories(folder);
    chmod(folder.c_str(), 0555);
    // A probe that succeeds shows the mode bits do not bind this user. The path under /proc serves
    // then, because no folder can be made there whoever asks.
    if (test::writeFile(folder + "/probe", "x")) return "/proc/glimmerly-no-pictures";
    return folder;
}

// The index of the answer to the question given rightly (wanted) or wrongly.
int pick(const GateQuestion& q, bool right)
{
    // With rightIndex 0 and right false, index 0 is passed over and 1 is returned; with rightIndex
    // 2 the wrong pick is 0.
    for (int i = 0; i < 3; ++i)
        if ((i == q.rightIndex) == right) return i;
    // Reached only when the right answer is wanted and rightIndex lies outside 0 to 2.
    return -1;
}

// Members are built in the order they are declared, and the set-up leans on it: tools comes before
// fake, whose script is written into it, and engine, saver, opener and gate come before the
// activity that takes them. Destruction runs the other way, so the activity goes before everything
// it was given.
struct DesktopActivityTest : ::testing::Test {
    DesktopActivityTest()
        : fake(fakeOpener(tools)), saver(engine.writableDir(), pictures.path()), opener(fake), gate(42),
          activity(saver, opener, gate,
                   [this](const GateQuestion& q, std::function<void(int)> answered) {
                       // Answers within the callback itself, so no test has to wait for a person
                       // or a second call.
                       ++questions;
                       answered(pick(q, answerRightly));
                   },
                   {})
    {
        activity.registerMethods(engine.runtime().host(), AppActivityClassName);
    }

    // Signatures are in JNI form: ()V takes and returns nothing, (Ljava/lang/String;)V takes one
    // string.
    bool call(const char* method, const char* signature, std::vector<std::string> args = {})
    {
        return engine.runtime().host().call(AppActivityClassName, method, signature, args);
    }

    size_t logLines() { return engine.events("log").size(); }

    engine::test::HeadlessEngine engine{64, 64};
    TempDir tools, pictures;
    std::string fake;
    PhotoSaver saver;
    Opener opener;
    ParentalGate gate;
    DesktopActivity activity;
    // This counter and answerRightly are declared after activity, so they get their first values
    // only once its constructor is done. The question handler must not run before then.
    int questions = 0;
    bool answerRightly = false;
};

TEST_F(DesktopActivityTest, AdvertisementsOnlyKeepTheirState)
{
    EXPECT_TRUE(call("showAd", "()V"));
    EXPECT_TRUE(activity.adShowing());
    EXPECT_TRUE(call("hideAd", "()V"));
    EXPECT_FALSE(activity.adShowing());
    EXPECT_TRUE(call("loadAdmob", "()V"));
    EXPECT_EQ(activity.adLoads(), 1);
    // False here shows that none of the three calls left work for after the frame.
    EXPECT_FALSE(activity.runPending());
}

TEST_F(DesktopActivityTest, StorePageWaitsForTheFrameAndAWrongAnswerOpensNothing)
{
    EXPECT_TRUE(call("showMoreApps", "(Ljava/lang/String;)V", {"https://example.org/store"}));
    EXPECT_EQ(questions, 0); // the game's call returned before anyone was asked
    EXPECT_TRUE(activity.runPending());
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(opener.running(), 0u);
    EXPECT_EQ(openedWith(opener, fake), "");
}

TEST_F(DesktopActivityTest, StorePageOpensAfterTheRightAnswer)
{
    // Has to be set before runPending(), because the question is answered there and not during
    // call().
    answerRightly = true;
    call("showMoreApps", "(Ljava/lang/String;)V", {"https://example.org/store?id=1&x=$(rm -rf ~)"});
    activity.runPending();
    // One argument, as given: no shell read it.
    EXPECT_EQ(openedWith(opener, fake), "https://example.org/store?id=1&x=$(rm -rf ~)\n");
}

// What the opener is handed is the path of the copy in the Glimmerly folder, not that of
// RenderedImage.jpg in the game's own folder.
TEST_F(DesktopActivityTest, ShareSavesACopyAndOpensIt)
{
    answerRightly = true;
    ASSERT_TRUE(test::writeFile(engine.writableDir() + "/RenderedImage.jpg", "photo"));
    call("ShareImageJNI", "()V");
    activity.runPending();
    std::string opened = openedWith(opener, fake);
    ASSERT_FALSE(opened.empty());
    // Drops the newline the script writes after the argument. The check above keeps size() - 1
    // from wrapping round on an empty string.
    std::string path = opened.substr(0, opened.size() - 1);
    EXPECT_EQ(fs::path(path).parent_path(), fs::path(pictures / "Glimmerly"));
    EXPECT_EQ(test::readFile(path), "photo");
}

TEST_F(DesktopActivityTest, ShareRefusedByTheGateSavesNothing)
{
    ASSERT_TRUE(test::writeFile(engine.writableDir() + "/RenderedImage.jpg", "photo"));
    call("ShareImageJNI", "()V");
    activity.runPending();
    EXPECT_EQ(questions, 1);
    // answerRightly is still false, so the question was refused. The missing folder shows that the
    // copy is made after the answer and not ahead of it.
    EXPECT_FALSE(fs::exists(pictures / "Glimmerly"));
    EXPECT_EQ(openedWith(opener, fake), "");
}

TEST_F(DesktopActivityTest, SaveCopiesThePhotoIntoThePicturesFolder)
{
    ASSERT_TRUE(test::writeFile(engine.writableDir() + "/RenderedImage.jpg", "photo"));
    EXPECT_TRUE(call("SaveImageAndroidJNI", "()V"));
    EXPECT_EQ(questions, 0); // saving is no way out of the game: no question
    size_t files = 0;
    // Each regular file adds 1, hidden ones included, so a temporary left behind by the save would
    // spoil the count.
    for (auto& e : fs::directory_iterator(pictures / "Glimmerly")) files += e.is_regular_file();
    EXPECT_EQ(files, 1u);
}

// A failed save (the pictures folder is read-only) leaves the game running with one log line, and
// the grown-up is told after the frame.
TEST(DesktopActivityFailure, FailedSaveLogsOnceIsToldAfterTheFrameAndTheGameGoesOn)
{
    engine::test::HeadlessEngine engine(64, 64);
    TempDir dir;
    PhotoSaver saver(engine.writableDir(), unwritableFolder(dir));
    Opener opener("/bin/false");
    ParentalGate gate(1);
    std::vector<std::string> told;
    DesktopActivity activity(saver, opener, gate, {}, [&](const std::string& words) { told.push_back(words); });
    activity.registerMethods(engine.runtime().host(), AppActivityClassName);
    engine.runNewScene();
    engine.step(2);
    ASSERT_TRUE(test::writeFile(engine.writableDir() + "/RenderedImage.jpg", "photo"));
    // Both counts are taken after the scene has started and run two frames, which keeps the
    // start's own lines and frames out of the comparison.
    size_t before = engine.events("log").size();
    unsigned long frames = engine.runner().frameCount();

    EXPECT_TRUE(engine.runtime().host().call(AppActivityClassName, "SaveImageAndroidJNI", "()V"));
    EXPECT_TRUE(told.empty()) << "the call returns at once";
    engine.step(5);

    auto logs = engine.events("log");
    ASSERT_EQ(logs.size(), before + 1);
    std::string text = logs.back()["text"];
    // rfind from position 0 can match only at the very start, so this is a starts-with check that
    // leaves the rest of the text open.
    EXPECT_EQ(text.rfind("Failed to save photo '", 0), 0u) << text;
    EXPECT_FALSE(engine.runner().hasEnded());
    EXPECT_EQ(engine.runner().frameCount(), frames + 5);

    EXPECT_TRUE(activity.runPending());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].rfind("The photo could not be saved in " + saver.folder() + ": ", 0), 0u) << told[0];
    EXPECT_FALSE(activity.runPending()) << "told once";
}

// The game's "saved" box after a failed save says the failure instead, and only there: nothing
// contradicts it after the frame. The same photo saved twice is one file.
TEST(DesktopActivityFailure, AFailedSaveIsSaidOnceInTheGamesBoxAndASecondSaveOfOnePhotoKeepsOneFile)
{
    engine::test::HeadlessEngine engine(64, 64);
    TempDir dir;
    PhotoSaver broken(engine.writableDir(), unwritableFolder(dir));
    Opener opener("/bin/false");
    ParentalGate gate(1);
    int prompts = 0;
    DesktopActivity activity(broken, opener, gate, {}, [&](const std::string&) { ++prompts; });
    activity.registerMethods(engine.runtime().host(), AppActivityClassName);
    ASSERT_TRUE(test::writeFile(engine.writableDir() + "/RenderedImage.jpg", "photo"));
    engine.runtime().host().call(AppActivityClassName, "SaveImageAndroidJNI", "()V");
    // Asking for the saved text after a failed save gives the failure's words and uses up the
    // waiting message, so the runPending() below has nothing left to tell.
    std::string shown = activity.messageToShow(host_methods::savedMessage);
    EXPECT_EQ(shown.rfind("The photo could not be saved in ", 0), 0u) << shown;
    EXPECT_EQ(shown.find("errno"), std::string::npos) << shown;
    activity.runPending();
    EXPECT_EQ(prompts, 0) << "said once, in the game's box";

    TempDir pictures;
    PhotoSaver saver(engine.writableDir(), pictures.path());
    DesktopActivity good(saver, opener, gate, {}, {});
    // Registering under the same class name takes over from broken: the saves below reach good, as
    // the file in its folder shows.
    good.registerMethods(engine.runtime().host(), AppActivityClassName);
    for (int press = 0; press < 2; ++press) {
        engine.runtime().host().call(AppActivityClassName, "SaveImageAndroidJNI", "()V");
        EXPECT_EQ(good.messageToShow(host_methods::savedMessage), host_methods::savedMessage);
    }
    size_t files = 0;
    for (auto& e : fs::directory_iterator(pictures / "Glimmerly")) files += e.is_regular_file();
    EXPECT_EQ(files, 1u) << "the same photo saved twice is kept once";
}

// An option, a file: address and a relative path are turned away before any program starts. The
// absolute path is exercised by ShareSavesACopyAndOpensIt, which opens the saved copy.
TEST(OpenerTest, OpensOnlyLinksAndAbsolutePaths)
{
    Opener opener("/bin/true");
    EXPECT_FALSE(opener.open("--help"));
    EXPECT_FALSE(opener.open("file:///etc/passwd"));
    EXPECT_FALSE(opener.open("relative/photo.jpg"));
    EXPECT_TRUE(opener.open("https://example.org"));
}

// The failed start is reported by open() itself, and no process is left counted as running.
TEST(OpenerTest, AMissingProgramIsRefused)
{
    Opener opener("glimmerly-no-such-opener");
    EXPECT_FALSE(opener.open("https://example.org"));
    EXPECT_EQ(opener.running(), 0u);
}

} // namespace
} // namespace glimmerly
