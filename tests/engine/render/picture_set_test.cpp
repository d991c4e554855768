// Picture sets: the set chosen at start from the visible size, a picture of another set laid out
// at its 1x size, and drawn where and as large as its 1x picture.
#include "tests/support/headless_engine.h"

#include "engine/base/engine.h"
#include "engine/render/gl.h"
#include "engine/render/texture_cache.h"
#include "engine/runner/application.h"
#include "engine/scene/sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace engine;
using engine::test::HeadlessEngine;

namespace {

// An application that has the game's design grid and draws nothing of its own.
class GridApp : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    Size designSize() const override { return {768, 1024}; }
};

struct ChoiceCase {
    int width, height;
    float scale;
};

class PictureSetChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(PictureSetChoice, TheNearestSetByRatioIsChosenAtStart)
{
    const ChoiceCase c = GetParam();
    GridApp app;
    HeadlessEngine engine(c.width, c.height, GLIMMERLY_ASSET_DIR, &app);
    TextureCache& cache = Engine::get().textures();
    EXPECT_FLOAT_EQ(cache.pictureScale(), c.scale) << c.width << "x" << c.height;
    EXPECT_EQ(cache.pictureFolder(), c.scale == 1 ? "" : c.scale == 2 ? "2x" : "1.41x");
}

INSTANTIATE_TEST_SUITE_P(VisibleSizes, PictureSetChoice,
                         ::testing::Values(ChoiceCase{768, 1024, 1},        // the design grid itself
                                           ChoiceCase{720, 1280, 1},        // 0.94: nearer 1 than 1.41
                                           ChoiceCase{1080, 1920, 1.40625}, // 1080 / 768, exactly its set
                                           ChoiceCase{1080, 2340, 1.40625}, // taller: the width decides
                                           ChoiceCase{1200, 1600, 1.40625}, // 1.56: nearer 1.41 than 2 by ratio
                                           ChoiceCase{1536, 2048, 2},       // twice the grid
                                           ChoiceCase{1440, 3200, 2}),      // 1.875
                         [](const ::testing::TestParamInfo<ChoiceCase>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(PictureSet, AFolderWithoutAnIndexHasOnlyItsOwnPictures)
{
    // The fixtures folder has pictures but no picture_sets.txt.
    GridApp app;
    HeadlessEngine engine(1536, 2048, GLIMMERLY_FIXTURES_DIR, &app);
    EXPECT_EQ(Engine::get().textures().pictureScale(), 1);
    EXPECT_EQ(Engine::get().textures().pictureFolder(), "");
}

TEST(PictureSet, AnIndexNamingAFolderOutsideIsPassedOver)
{
    fs::path dir = fs::temp_directory_path() / ("picture-set-" + std::to_string(::getpid()));
    fs::create_directories(dir / "2x");
    std::ofstream(dir / "picture_sets.txt") << "2 ../elsewhere\n";
    std::ofstream(dir / "2x" / "sizes.txt") << "a.png 4 4\n";
    {
        GridApp app;
        HeadlessEngine engine(1536, 2048, dir.string(), &app);
        EXPECT_EQ(Engine::get().textures().pictureScale(), 1);
    }
    fs::remove_all(dir);
}

TEST(PictureSet, AFolderThatShipsOneSetUsesItAtAnySize)
{
    // As a browser build for one screen ships only its set: "2x" alone, at the grid's own size.
    fs::path dir = fs::temp_directory_path() / ("picture-one-set-" + std::to_string(::getpid()));
    fs::create_directories(dir / "2x");
    std::ofstream(dir / "picture_sets.txt") << "# only this\n2 2x\n";
    std::ofstream(dir / "2x" / "sizes.txt") << "dot.png 5 3\n";
    ASSERT_TRUE(test::writeSolidPng((dir / "2x" / "dot.png").string(), 10, 6, {10, 200, 30, 255}));
    {
        GridApp app;
        HeadlessEngine engine(768, 1024, dir.string(), &app);
        EXPECT_EQ(Engine::get().textures().pictureScale(), 2);
        RefPtr<Sprite> s = Sprite::create("dot.png");
        ASSERT_TRUE(s->texture());
        EXPECT_EQ(s->contentSize(), Size(5, 3));
        EXPECT_EQ(s->texture()->width(), 10);
        EXPECT_EQ(s->pictureName(), "dot.png");
    }
    fs::remove_all(dir);
}

// Alpha's bounding box in a screenshot: left, bottom, right, top (exclusive), from the bottom-left.
struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
};

Box drawnBox(const Image& shot)
{
    Box b;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            Color4B p = test::pixelAt(shot, x, y);
            // Drawn over opaque black: anything not black was drawn.
            if (p.r + p.g + p.b > 24) {
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x + 1);
                b.y1 = std::max(b.y1, y + 1);
            }
        }
    return b;
}

struct Drawn {
    Image shot;
    Size content;
    Size texels;
    float setScale;
};

// The picture at the screen's middle at `scale`, from the set the engine chose, or from 1x.
Drawn drawPicture(int w, int h, const std::string& name, float scale, bool forceOneX)
{
    GridApp app;
    HeadlessEngine engine(w, h, GLIMMERLY_ASSET_DIR, &app);
    if (forceOneX) Engine::get().textures().choosePictureSet(1);
    Scene* scene = engine.runNewScene();
    RefPtr<Sprite> s = Sprite::create(name);
    EXPECT_TRUE(s->texture()) << name;
    s->setPosition({w / 2.0f, h / 2.0f});
    s->setScale(scale);
    scene->addChild(s);
    engine.step(1);
    Texture* t = s->texture();
    return {engine.screenshot(), s->contentSize(), t ? t->size() : Size{}, Engine::get().textures().pictureScale()};
}

TEST(PictureSet, APictureOfTheTwoTimesSetIsDrawnAtItsOneTimesPlaceAndSize)
{
    // At 1536 x 2048 the grid is drawn at 2: "play.png" at scale 2 from the 2x set (texels 1:1)
    // against the same picture from 1x (each texel stretched over 2 x 2 pixels).
    Drawn sharp = drawPicture(1536, 2048, "play.png", 2, false);
    Drawn plain = drawPicture(1536, 2048, "play.png", 2, true);
    ASSERT_EQ(sharp.setScale, 2);
    ASSERT_EQ(plain.setScale, 1);
    // Laid out at its 1x size, with twice its texels.
    EXPECT_EQ(sharp.content, plain.content);
    EXPECT_EQ(sharp.texels.width, 2 * plain.texels.width);
    EXPECT_EQ(sharp.texels.height, 2 * plain.texels.height);
    Box a = drawnBox(sharp.shot), b = drawnBox(plain.shot);
    ASSERT_GE(a.x1, 0);
    // The same box to a pixel: the 1x picture's edge pixels blend further out under linear
    // filtering of a stretched texel, so its box may be a pixel wider on a side.
    EXPECT_NEAR(a.x0, b.x0, 1);
    EXPECT_NEAR(a.y0, b.y0, 1);
    EXPECT_NEAR(a.x1, b.x1, 1);
    EXPECT_NEAR(a.y1, b.y1, 1);
    // And the same picture: the mean difference of a channel stays small (edges are sharper).
    double sum = 0;
    long n = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) {
            Color4B p = test::pixelAt(sharp.shot, x, y), q = test::pixelAt(plain.shot, x, y);
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
            n += 3;
        }
    EXPECT_LT(sum / double(n), 6.0);
}

// The filter GL holds for a texture.
GLint minFilter(const Texture* t)
{
    glBindTexture(GL_TEXTURE_2D, t->id());
    GLint filter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    return filter;
}

TEST(PictureSet, AtTheWidthOfAPhoneAPictureOfItsSetSamplesNearestTexels)
{
    // "music_on.png" is 96 x 96: at 1080 x 1920 the grid's 1.40625 makes it 135 x 135 pixels,
    // which the 1.41x set's picture has as texels. Laid on whole pixels, it samples nearest; the
    // 1x picture at the same place cannot.
    for (bool forceOneX : {false, true}) {
        GridApp app;
        HeadlessEngine engine(1080, 1920, GLIMMERLY_ASSET_DIR, &app);
        if (forceOneX) Engine::get().textures().choosePictureSet(1);
        Scene* scene = engine.runNewScene();
        RefPtr<Sprite> s = Sprite::create("music_on.png");
        ASSERT_TRUE(s->texture());
        ASSERT_EQ(s->contentSize(), Size(96, 96));
        s->setScale(1.40625f);
        // Its corners on whole pixels: the centre half a pixel in, as the side is odd.
        s->setPosition({500.5f, 700.5f});
        scene->addChild(s);
        engine.step(1);
        EXPECT_EQ(s->texture()->width(), forceOneX ? 96 : 135);
        EXPECT_EQ(minFilter(s->texture()), forceOneX ? GL_LINEAR : GL_NEAREST) << (forceOneX ? "1x" : "1.41x");
    }
}

} // namespace
