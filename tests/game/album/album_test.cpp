// The album: every photo the final look takes is kept, newest first, and the album screen shows
// them from the writable folder.
#include "app/album_way.h"
#include "app/photo_album.h"
#include "engine/base/file_access.h"
#include "scenes/album/album.h"
#include "tests/game/final/last_screen_test.h"

#include <filesystem>
#include <fstream>

namespace game_test {
namespace {

using engine::Json;

std::string bytesOf(const std::string& path)
{
    std::string bytes;
    engine::readFile(path, engine::FileKind::Picture, bytes);
    return bytes;
}

// Adds the way from the final look to the album: takePhoto() makes the pictures, openAlbum() shows
// them, and album() gives access to the open screen.
class AlbumTest : public LastScreenTest {
protected:
    // Takes one photo on a fresh visit of the final look.
    void takePhoto()
    {
        slideIn();
        pressTakePhoto();
        ASSERT_TRUE(waitForPhotoFrame());
    }
    // Null while another screen is showing, so call openAlbum() first; it asserts that the album
    // really came up.
    Album* album() { return dynamic_cast<Album*>(screenNode()); }
    void openAlbum()
    {
        album_way::open(ScreenId::Title);
        host().wait(1.0);
        ASSERT_NE(album(), nullptr);
    }
};

TEST_F(AlbumTest, ThreePhotosAreThreeInTheAlbumNewestFirstAndTheLatestIsTheRenderedImage)
{
    launchAt({768, 1024});
    dressAsDressupLeavesHer();
    for (int i = 0; i < 3; ++i) takePhoto();
    std::vector<photo_album::AlbumPhoto> photos = photo_album::list();
    ASSERT_EQ(photos.size(), 3u);
    // Names compare as text and a later photo has the greater name, so newest first means strictly
    // falling names.
    EXPECT_GT(photos[0].name, photos[1].name);
    EXPECT_GT(photos[1].name, photos[2].name);
    for (const auto& p : photos) {
        std::string error;
        EXPECT_FALSE(engine::Image::load(p.photoPath, &error).empty()) << p.name << ": " << error;
        engine::Image small = engine::Image::load(p.smallPath, &error);
        EXPECT_FALSE(small.empty()) << p.name << ": " << error;
        EXPECT_LE(std::max(small.width, small.height), photo_album::kSmallSide);
    }
    // The comparison is byte for byte, so the newest album entry has to be an exact copy of the
    // file at photoPath(), not a picture encoded again.
    EXPECT_EQ(bytesOf(photos[0].photoPath), bytesOf(photoPath()));
}

TEST_F(AlbumTest, TheAlbumShowsAPageOfNineAndTheArrowsAndATapGoThrough)
{
    launchAt({768, 1024});
    dressAsDressupLeavesHer();
    // Ten is one more than a page holds, which leaves exactly one card for the second page.
    for (int i = 0; i < 10; ++i) takePhoto();
    openAlbum();
    EXPECT_EQ(album()->photos().size(), 10u);
    EXPECT_EQ(nodesWhere([](const Json& n) { return n.value("picture", "") == "album_card.png"; }).size(), 9u);
    album()->onNextPage(nullptr);
    EXPECT_EQ(album()->page(), 1);
    EXPECT_EQ(nodesWhere([](const Json& n) { return n.value("picture", "") == "album_card.png"; }).size(), 1u);
    // A tap on the one card of the second page shows the oldest photo large.
    tapPicture("album_card.png");
    // Pages and photos both count from 0, so the first card of page 1 is photo 1 * 9 + 0 = 9, the
    // last in newest-first order.
    EXPECT_EQ(album()->largePhoto(), 9);
    album()->onPreviousPhoto(nullptr);
    // Photo 8 belongs to the first page, so stepping through large photos is not held back by the
    // page on show.
    EXPECT_EQ(album()->largePhoto(), 8);
    host().keyRelease(engine::KeyCode::Back);
    // -1 stands for no large photo: Back closes the large view.
    EXPECT_EQ(album()->largePhoto(), -1);
}

TEST_F(AlbumTest, ADamagedPhotoIsSkippedWithOneLogLine)
{
    launchAt({768, 1024});
    dressAsDressupLeavesHer();
    for (int i = 0; i < 2; ++i) takePhoto();
    std::vector<photo_album::AlbumPhoto> photos = photo_album::list();
    ASSERT_EQ(photos.size(), 2u);
    // Both the photo and its small picture are overwritten, so neither can stand in for the other.
    // The paths come from the list read while the files were still good.
    std::ofstream(photos[0].photoPath, std::ios::binary | std::ios::trunc) << "not a picture";
    std::ofstream(photos[0].smallPath, std::ios::binary | std::ios::trunc) << "not a picture";
    // Remembers how many log events exist, so that only lines written while the album opens are
    // counted below.
    size_t before = count("log");
    openAlbum();
    ASSERT_EQ(album()->photos().size(), 1u);
    EXPECT_EQ(album()->photos()[0].name, photos[1].name);
    int lines = 0;
    for (const Json& e : events("log", before))
        lines += e["text"].get<std::string>().find("album photo") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(AlbumTest, NearlyFullStorageIsSaidToAGrownUpOnceAndNoPhotoIsLost)
{
    // One byte under the limit is the closest value that still counts as nearly full.
    photo_album::setFreeSpaceProbe([](const std::string&) { return photo_album::kNearlyFullBytes - 1; });
    launchAt({768, 1024});
    dressAsDressupLeavesHer();
    size_t before = count("messageBox");
    for (int i = 0; i < 2; ++i) takePhoto();
    // The probe outlives the test object, so it is taken out before the assertions: a failing
    // ASSERT returns at once and would leave it in place for later tests.
    photo_album::setFreeSpaceProbe(nullptr);
    std::vector<Json> boxes = events("messageBox", before);
    // Two photos were taken with little space left, but only the first may bring up the message.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]["message"], LastScreen::kNearlyFullMessage);
    EXPECT_EQ(photo_album::list().size(), 2u);
}

// The album with 0, 1 and 30 photos kept (one green picture each), opened from the title.
class AlbumPagesTest : public GameTest, public ::testing::WithParamInterface<int> {};

TEST_P(AlbumPagesTest, ShowsTheFirstPageOfItsPhotosOrTheEmptyAlbum)
{
    const int photos = GetParam();
    launch(768, 1024);
    engine::Image green = engine::test::solidImage(60, 80, {40, 200, 60, 255});
    std::string jpeg = engine().writableDir() + "/green.jpg";
    ASSERT_TRUE(green.save(jpeg));
    // The same source file is kept again and again; each call must still add an entry of its own.
    for (int i = 0; i < photos; ++i) ASSERT_TRUE(photo_album::keep(jpeg, green).ok);
    album_way::open(ScreenId::Title);
    host().wait(1.0);
    ASSERT_EQ(screenClass(), "Album");

    std::vector<Json> cards = nodesWhere([](const Json& n) { return n.value("picture", "") == "album_card.png"; });
    // 0 photos give 0 cards, 1 gives 1, and 30 give a full page of 9.
    EXPECT_EQ(int(cards.size()), std::min(photos, 9));
    Json empty = nodeShowing("album.png");
    // The empty-album picture is in the scene in each case; only its visibility depends on the
    // number of photos.
    EXPECT_EQ(empty["visible"].get<bool>(), photos == 0);
    std::vector<Json> next = nodesWhere([](const Json& n) { return n.value("picture", "") == "album_next.png"; });
    // Two nodes use the arrow picture, and the first one found is the page arrow. The count is
    // asserted before indexing.
    ASSERT_EQ(next.size(), 2u);
    EXPECT_EQ(next[0]["visible"].get<bool>(), photos > 9) << "the page arrow";
    // Each card shows her photo in its middle: real pixels.
    engine::Image shot = host().screenshot();
    for (const Json& card : cards) {
        engine::Vec2 c = boxCentre(card);
        // The tolerance of 12 leaves room for the small colour shifts of JPEG and scaling.
        EXPECT_TRUE(engine::test::colorNear(engine::test::pixelAt(shot, int(c.x), int(c.y)), {40, 200, 60, 255}, 12));
    }
}

INSTANTIATE_TEST_SUITE_P(Photos, AlbumPagesTest, ::testing::Values(0, 1, 30));

TEST(PhotoAlbumBounds, FiveHundredPhotosAreAllKeptUnderNamesOfTheirOwn)
{
    engine::test::HeadlessEngine engine(64, 64);
    engine::Image tiny = engine::test::solidImage(4, 4, {200, 40, 90, 255});
    std::string jpeg = engine.writableDir() + "/tiny.jpg";
    ASSERT_TRUE(tiny.save(jpeg));
    // The photos are kept in a tight loop, so many may fall within the same moment and the names
    // must differ all the same.
    for (int i = 0; i < 500; ++i) ASSERT_TRUE(photo_album::keep(jpeg, tiny).ok) << i;
    std::vector<photo_album::AlbumPhoto> photos = photo_album::list();
    ASSERT_EQ(photos.size(), 500u);
    // The strict comparison of neighbours rules out equal names as well as a wrong order.
    for (std::size_t i = 1; i < photos.size(); ++i) EXPECT_GT(photos[i - 1].name, photos[i].name);
}

TEST(PhotoAlbumNames, OnlyTheAlbumsOwnNamesArePhotos)
{
    EXPECT_TRUE(photo_album::isPhotoName("photo-20270104-101502-123.jpg"));
    // In turn: a small picture, a path leading out of the folder, a letter among the digits, a
    // name without the stamp, and another file type.
    for (const char* name : {"photo-20270104-101502-123.small.jpg", "../photo-20270104-101502-123.jpg",
                             "photo-2027010a-101502-123.jpg", "RenderedImage.jpg", "photo-20270104-101502-123.png"})
        EXPECT_FALSE(photo_album::isPhotoName(name)) << name;
}

} // namespace
} // namespace game_test
