// Saving pictures: a file is replaced whole or not at all, and scaling keeps what a picture shows.
#include "engine/render/image.h"
#include "tests/support/headless_engine.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/stat.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;
using test::colorNear;
using test::solidImage;

namespace fs = std::filesystem;

namespace {

// Noise does not compress, so its file is large.
Image noise(int w, int h)
{
    Image img = solidImage(w, h, {0, 0, 0, 255});
    // The fixed seed gives the same picture on every run, and unsigned overflow simply wraps.
    unsigned v = 12345;
    for (size_t i = 0; i < img.pixels.size(); ++i) {
        v = v * 1103515245u + 12345u;
        // Every fourth byte is alpha and stays 255. The shift takes higher bits of the generator,
        // since its lowest ones repeat after a few steps and would compress.
        if (i % 4 != 3) img.pixels[i] = uint8_t(v >> 16);
    }
    return img;
}

Color4B pixel(const Image& img, int x, int y)
{
    const uint8_t* p = img.at(x, y);
    return {p[0], p[1], p[2], p[3]};
}

std::vector<std::string> filesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted to make comparisons
    // stable.
    std::sort(names.begin(), names.end());
    return names;
}

// Each test runs once per file name given at the instantiation, a JPEG and a PNG. JPEG does not
// keep colours exactly, which is why the colour checks on saved pictures allow a difference of 12.
class ImageSave : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folders. A folder left by an earlier process with the same id is removed first.
        folder_ = fs::temp_directory_path() / ("image_save_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::string path() const { return (folder_ / GetParam()).string(); }

    fs::path folder_;
};

TEST_P(ImageSave, ASecondSaveReplacesTheFirstAndLeavesNoOtherFile)
{
    ASSERT_TRUE(solidImage(16, 8, {255, 0, 0, 255}).save(path()));
    std::string error;
    ASSERT_TRUE(solidImage(16, 8, {0, 0, 255, 255}).save(path(), &error)) << error;
    Image back = Image::load(path());
    ASSERT_EQ(back.width, 16);
    ASSERT_EQ(back.height, 8);
    EXPECT_TRUE(colorNear(pixel(back, 8, 4), {0, 0, 255, 255}, 12));
    // A single name shows that no temporary file stayed behind.
    EXPECT_EQ(filesIn(folder_), std::vector<std::string>{GetParam()});
    // Other users must be able to read the result. A file created with owner-only rights and then
    // renamed into place would fail this.
    EXPECT_EQ(fs::status(path()).permissions() & fs::perms::others_read, fs::perms::others_read);
}

TEST_P(ImageSave, AWriteCutShortLeavesTheEarlierPictureWholeAtTheName)
{
    ASSERT_TRUE(solidImage(32, 32, {0, 255, 0, 255}).save(path()));
    // A child process whose files may not grow past 4 KB writes a much larger picture over it:
    // the write stops part way, as on a full disk.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal kills a process that writes past its limit. Once it is ignored,
        // the write fails with an error instead, and save gets to report it.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        // The exit code carries the outcome to the parent: 0 for saved, 1 for failed with a
        // reason, 2 for failed without one. The child leaves through _exit so that it does not go
        // on to run the rest of the test program or its cleanup.
        bool saved = noise(256, 256).save(path(), &error);
        ::_exit(saved ? 0 : (error.empty() ? 2 : 1));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit code, so this comes before the code is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "the save reports the failure with a reason";
    Image back = Image::load(path());
    ASSERT_EQ(back.width, 32) << "the earlier picture is still whole at its name";
    EXPECT_TRUE(colorNear(pixel(back, 16, 16), {0, 255, 0, 255}, 12));
    EXPECT_EQ(filesIn(folder_), std::vector<std::string>{GetParam()}) << "no part-written file is left";
}

TEST_P(ImageSave, ALinkAtTheNameIsRefusedAndTheFileItNamesKept)
{
    fs::create_directories(folder_ / "real");
    std::string real = (folder_ / "real" / GetParam()).string();
    ASSERT_TRUE(solidImage(8, 8, {255, 0, 0, 255}).save(real));
    fs::create_symlink(real, path());
    std::string error;
    EXPECT_FALSE(solidImage(8, 8, {0, 0, 255, 255}).save(path(), &error));
    EXPECT_NE(error.find("link"), std::string::npos) << error;
    // is_symlink looks at the link itself, so a save that had renamed a new file over it would be
    // noticed here.
    EXPECT_TRUE(fs::is_symlink(path()));
    EXPECT_TRUE(colorNear(pixel(Image::load(real), 4, 4), {255, 0, 0, 255}, 12));
    EXPECT_EQ(filesIn(folder_ / "real"), std::vector<std::string>{GetParam()});
}

TEST_P(ImageSave, ADeviceOrPipeAtTheNameIsRefusedAndLeftAsItIs)
{
    fs::create_symlink("/dev/null", path());
    std::string error;
    EXPECT_FALSE(solidImage(8, 8, {0, 0, 255, 255}).save(path(), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // This removes the link and not the device it names. The name must be free, since mkfifo fails
    // on one that exists.
    fs::remove(path());
    ASSERT_EQ(mkfifo(path().c_str(), 0644), 0);
    // Opening a pipe for writing normally blocks until a reader comes, and there is none here, so
    // the refusal has to come without such a wait.
    EXPECT_FALSE(solidImage(8, 8, {0, 0, 255, 255}).save(path(), &error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_fifo(path()));
    EXPECT_EQ(filesIn(folder_), std::vector<std::string>{GetParam()});
}

TEST_P(ImageSave, SavingIntoAMissingFolderFailsWithAReasonAndMakesNothing)
{
    std::string missing = (folder_ / "missing" / GetParam()).string();
    std::string error;
    EXPECT_FALSE(solidImage(4, 4, {1, 2, 3, 255}).save(missing, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(filesIn(folder_).empty());
}

// Test names may hold only letters, digits and underscores, so the part after the dot is used:
// "jpg" and "png".
INSTANTIATE_TEST_SUITE_P(Types, ImageSave, ::testing::Values("RenderedImage.jpg", "shot.png"), [](const auto& info) {
    return std::string(info.param).substr(std::string(info.param).find('.') + 1);
});

struct ResizeCase {
    int fromW, fromH, toW, toH;
};

class ImageResize : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(ImageResize, KeepsTheLeftAndRightHalvesApart)
{
    const ResizeCase& c = GetParam();
    // The picture starts all red, and the columns from the middle on are then turned blue.
    Image img = solidImage(c.fromW, c.fromH, {255, 0, 0, 255});
    for (int y = 0; y < c.fromH; ++y)
        for (int x = c.fromW / 2; x < c.fromW; ++x) {
            img.at(x, y)[0] = 0;
            img.at(x, y)[2] = 255;
        }
    Image out = img.resized(c.toW, c.toH);
    ASSERT_EQ(out.width, c.toW);
    ASSERT_EQ(out.height, c.toH);
    // The samples lie far from the border between the colours, where blending is expected, so they
    // must match exactly. At a width of 768 they are columns 96 and 671, with the border at 384.
    EXPECT_TRUE(colorNear(pixel(out, c.toW / 8, c.toH / 2), {255, 0, 0, 255}, 0));
    EXPECT_TRUE(colorNear(pixel(out, c.toW - 1 - c.toW / 8, c.toH / 2), {0, 0, 255, 255}, 0));
    EXPECT_TRUE(colorNear(pixel(out, 0, 0), {255, 0, 0, 255}, 0)) << "edges are clamped";
}

// The sizes cover shrinking with a change of proportions, enlarging eight times, and no change at
// all.
INSTANTIATE_TEST_SUITE_P(Sizes, ImageResize,
                         ::testing::Values(ResizeCase{1080, 1920, 768, 1024}, ResizeCase{96, 128, 768, 1024},
                                           ResizeCase{768, 1024, 768, 1024}));

// Either side can be empty: a target with no width, or a source with no pixels.
TEST(ImageResizeEmpty, AnEmptySizeGivesAnEmptyPicture)
{
    EXPECT_TRUE(solidImage(8, 8, {0, 0, 0, 255}).resized(0, 8).empty());
    EXPECT_TRUE(Image().resized(8, 8).empty());
}

} // namespace
