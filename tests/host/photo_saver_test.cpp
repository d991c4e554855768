/*
 * Checks where saved photos go and what they are called. The folder tests resolve the pictures
 * folder from user-dirs text and the environment; the PhotoSaver tests save into temporary folders
 * and, where a photo is needed, write RenderedImage.jpg into the data folder first. Scoped
 * variables keep the user's own home and settings out of the result.
 */
#include "photo_saver.h"
#include "user_pictures_dir.h"

#include "tests/host/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace glimmerly {
namespace {

using test::ScopedEnv;
using test::TempDir;

TEST(UserPicturesDir, ReadsUserDirsWithHomeExpanded)
{
    // The comment and the desktop entry come first, so the pictures line must be found by its key
    // and not by its position.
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
    // Null removes the variable, so a value set on the machine running the test cannot decide the
    // result.
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    ScopedEnv pictures("XDG_PICTURES_DIR", nullptr);
    EXPECT_EQ(userPicturesDir(), home / "Pictures");

    fs::create_directories(home / ".config");
    ASSERT_TRUE(test::writeFile(home / ".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n"));
    EXPECT_EQ(userPicturesDir(), home / "Fotos");

    // Declared after `pictures`, so it is destroyed first: it removes the variable again, then
    // `pictures` puts back what was there before the test.
    ScopedEnv direct("XDG_PICTURES_DIR", "/srv/pictures");
    EXPECT_EQ(userPicturesDir(), "/srv/pictures");
}

TEST(PhotoSaver, NamesCarryTheTimeAndANumberAfterTheFirst)
{
    // std::tm counts years from 1900 and months from 0, so 124 and 4 give 2024-05.
    std::tm t{};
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
    PhotoSaver saver(data.path(), userPicturesDir());

    ASSERT_TRUE(test::writeFile(data / "RenderedImage.jpg", "first photo"));
    std::string first = saver.save();
    ASSERT_TRUE(test::writeFile(data / "RenderedImage.jpg", "second photo"));
    std::string second = saver.save();

    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    // Both saves can fall in the same second, where the time alone would give them one name.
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
    // As long as the first text, so comparing file sizes alone would miss the change.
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
    // A failed save must not leave an empty Glimmerly folder behind.
    EXPECT_FALSE(fs::exists(pictures / "Glimmerly"));
}

} // namespace
} // namespace glimmerly
