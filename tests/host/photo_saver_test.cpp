/*
 * Tests the saving of the game's rendered photo into a Glimmerly folder under the user's pictures
 * folder, and how that pictures folder is chosen. The saving tests put RenderedImage.jpg into a
 * temporary data folder, save, and look at the files or words left behind. Disk failures are real
 * ones, made by mounting a tiny or read-only tmpfs in a child process. Tests that depend on the
 * environment set it through ScopedEnv, which puts it back at the end.
 */
#include "photo_saver.h"
#include "user_pictures_dir.h"

#include "tests/host/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace glimmerly {
namespace {

using test::ScopedEnv;
using test::TempDir;

// Runs `body` in a child process with a mount namespace of its own (a user namespace too when not
// root), so that it may mount a small file system; its exit status, or 77 when namespaces or
// mounts are not allowed here.
int inOwnMountNamespace(const std::function<int()>& body)
{
    pid_t child = ::fork();
    if (child == 0) {
        // Both ids are read before unshare(), because in a new user namespace with no map yet they
        // would come back as the overflow id.
        uid_t uid = ::getuid();
        gid_t gid = ::getgid();
        if (::unshare(CLONE_NEWNS | (uid == 0 ? 0 : CLONE_NEWUSER)) != 0) ::_exit(77);
        if (uid != 0) {
            // A map line holds the inside id, the outside id and a length: for user 1000, "0 1000
            // 1" makes that one user root inside the namespace.
            std::string uidMap = "0 " + std::to_string(uid) + " 1", gidMap = "0 " + std::to_string(gid) + " 1";
            // The kernel accepts gid_map from an unprivileged process only once setgroups is
            // denied, so that write comes first.
            if (!test::writeFile("/proc/self/setgroups", "deny") || !test::writeFile("/proc/self/uid_map", uidMap) ||
                !test::writeFile("/proc/self/gid_map", gidMap))
                ::_exit(77);
        }
        // Private propagation keeps the mounts made by body from spreading back to the parent's
        // namespace.
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) ::_exit(77);
        ::_exit(body());
    }
    int status = 0;
    // A failed fork or a child killed by a signal gives -1, neither 0 nor 77, so the caller fails
    // instead of skipping.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// A save that fails on the disk says why in a grown-up's words: the real reason, not a generic one.
TEST(PhotoSaver, AFailedSaveNamesTheRealReason)
{
    struct Case {
        const char* name;
        const char* options;
        bool readOnly;
        const char* words;
    } cases[] = {
        {"full", "size=16k", false, "the disk is full"},
        {"read-only", "size=1m", true, "that folder cannot be written to (it is read-only)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir data, pictures, result;
        // 64 KiB cannot fit on the 16 KiB disk of the first case but does fit on the 1 MiB disk of
        // the second, where only the read-only remount stops the save.
        ASSERT_TRUE(test::writeFile(data / "RenderedImage.jpg", std::string(64 * 1024, 'p')));
        int status = inOwnMountNamespace([&] {
            if (::mount("tmpfs", pictures.path().c_str(), "tmpfs", 0, c.options) != 0) return 77;
            // Has to come before the remount, after which no folder could be made here.
            fs::create_directories(pictures / "Glimmerly");
            if (c.readOnly && ::mount(nullptr, pictures.path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
                return 77;
            PhotoSaver saver(data.path(), pictures.path());
            bool saved = !saver.save().empty();
            // The child's memory and mounts are lost to the parent, so the words travel through
            // result, a folder no mount covers. The status is 0 only if the save failed and its
            // words were written.
            return test::writeFile(result / "words", saver.lastFailure()) && !saved ? 0 : 1;
        });
        if (status == 77) GTEST_SKIP() << "no mount namespace here to make a small disk in";
        ASSERT_EQ(status, 0) << "the save did not fail";
        EXPECT_EQ(test::readFile(result / "words"), c.words);
    }
}

// Saves killed in the middle leave hidden temporaries: the next start clears its own dead ones,
// and none of a save still running or of another program.
TEST(PhotoSaver, StartClearsOnlyItsOwnDeadTemporaries)
{
    TempDir data, pictures;
    fs::path folder = pictures / "Glimmerly";
    fs::create_directories(folder);
    // A child that ends at once and is waited for leaves an id whose process is gone, while
    // getpid() below stands for a save still running.
    pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    std::string deadTail = ".part-" + std::to_string(dead) + "-0-0badf00d";
    std::string liveTail = ".part-" + std::to_string(::getpid()) + "-0-0badf00d";
    const std::string killed = ".Glimmerly-2027-01-04-101500.jpg" + deadTail;
    const std::string running = ".Glimmerly-2027-01-04-101501.jpg" + liveTail;
    // Ends in the same dead id as killed, so only the name in front can spare it.
    const std::string foreign = ".holiday.jpg" + deadTail;
    for (const std::string& name : {killed, running, foreign}) ASSERT_TRUE(test::writeFile(folder / name, "part"));
    // Building the saver does the clearing, so the three files have to exist before this line.
    PhotoSaver saver(data.path(), pictures.path());
    EXPECT_FALSE(fs::exists(folder / killed));
    EXPECT_TRUE(fs::exists(folder / running));
    EXPECT_TRUE(fs::exists(folder / foreign));
}

TEST(UserPicturesDir, ReadsUserDirsWithHomeExpanded)
{
    std::string text = "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                       "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(picturesDirFromUserDirs(text, "/home/ana"), "/home/ana/Bilder");
    EXPECT_EQ(picturesDirFromUserDirs("XDG_PICTURES_DIR=\"/data/photos\"\n", "/home/ana"), "/data/photos");
    EXPECT_EQ(picturesDirFromUserDirs("XDG_MUSIC_DIR=\"$HOME/Music\"\n", "/home/ana"), "");
}

TEST(UserPicturesDir, FollowsTheEnvironmentThenUserDirsThenPictures)
{
    TempDir home;
    ScopedEnv h("HOME", home.path().c_str());
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    ScopedEnv pictures("XDG_PICTURES_DIR", nullptr);
    EXPECT_EQ(userPicturesDir(), home / "Pictures");

    // With XDG_CONFIG_HOME removed, the settings are looked for in .config under HOME.
    fs::create_directories(home / ".config");
    ASSERT_TRUE(test::writeFile(home / ".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n"));
    EXPECT_EQ(userPicturesDir(), home / "Fotos");

    // A second guard on the same variable: it ends before the guard named pictures, so the
    // variable goes back to unset first and then to its value from before the test.
    ScopedEnv direct("XDG_PICTURES_DIR", "/srv/pictures");
    EXPECT_EQ(userPicturesDir(), "/srv/pictures");
}

TEST(PhotoSaver, NamesCarryTheTimeAndANumberAfterTheFirst)
{
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so 124 is 2024 and 4 is May.
    t.tm_year = 124;
    t.tm_mon = 4;
    t.tm_mday = 17;
    t.tm_hour = 15;
    t.tm_min = 30;
    t.tm_sec = 12;
    EXPECT_EQ(PhotoSaver::fileName(t, 1), "Glimmerly-2024-05-17-153012.jpg");
    EXPECT_EQ(PhotoSaver::fileName(t, 2), "Glimmerly-2024-05-17-153012-2.jpg");
}

// Two saves in a temporary HOME: two files under two names, neither replacing the other.
TEST(PhotoSaver, TwoSavesKeepTwoPhotos)
{
    TempDir home, data;
    ScopedEnv h("HOME", home.path().c_str());
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    ScopedEnv pictures("XDG_PICTURES_DIR", nullptr);
    // The guards above must be in place first, since the folder is worked out from the environment
    // here.
    PhotoSaver saver(data.path(), userPicturesDir());

    ASSERT_TRUE(test::writeFile(data / "RenderedImage.jpg", "first photo"));
    std::string first = saver.save();
    ASSERT_TRUE(test::writeFile(data / "RenderedImage.jpg", "second photo"));
    std::string second = saver.save();

    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    // Both saves can fall within one second, so the time in the name is not enough to keep them
    // apart.
    EXPECT_NE(first, second);
    EXPECT_EQ(fs::path(first).parent_path(), fs::path(home / "Pictures/Glimmerly"));
    EXPECT_EQ(test::readFile(first), "first photo");
    EXPECT_EQ(test::readFile(second), "second photo");
    size_t files = 0;
    for (auto& e : fs::directory_iterator(home / "Pictures/Glimmerly")) files += e.is_regular_file();
    EXPECT_EQ(files, 2u);
}

TEST(PhotoSaver, SavedCopyIsReusedUntilThePhotoChanges)
{
    TempDir data, pictures;
    PhotoSaver saver(data.path(), pictures.path());
    ASSERT_TRUE(test::writeFile(data / "RenderedImage.jpg", "look one"));
    std::string copy = saver.savedCopy();
    EXPECT_EQ(saver.savedCopy(), copy);
    // Eight bytes, like the photo before it, so comparing sizes alone would miss the change.
    ASSERT_TRUE(test::writeFile(data / "RenderedImage.jpg", "look two"));
    std::string next = saver.savedCopy();
    EXPECT_NE(next, copy);
    EXPECT_EQ(test::readFile(next), "look two");
}

TEST(PhotoSaver, NoPhotoYetSavesNothing)
{
    TempDir data, pictures;
    PhotoSaver saver(data.path(), pictures.path());
    EXPECT_EQ(saver.save(), "");
    EXPECT_FALSE(fs::exists(pictures / "Glimmerly"));
}

} // namespace
} // namespace glimmerly
