/*
 * Checks drawing into an off-screen picture: clearing it, drawing a single node into it, reading
 * it back, showing it in a scene and saving it to a file. clear and drawNode change the target's
 * pixels, and readPixels returns them as an image with straight, not premultiplied, colours.
 * Saving is only requested by the call; the file and the callback come with the next step. Clear
 * colours run from 0 to 1, while pixels run from 0 to 255.
 */
#include "engine/render/image.h"
#include "engine/scene/render_target.h"
#include "tests/support/headless_engine.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;
using test::colorNear;
using test::pixelAt;

TEST(RenderTarget, ClearsToAColour)
{
    test::HeadlessEngine e(64, 64);
    e.runNewScene();
    RefPtr<RenderTarget> rt = RenderTarget::create(32, 16);
    ASSERT_TRUE(rt);
    rt->clear({0, 1, 0, 1});
    Image img = rt->readPixels();
    ASSERT_EQ(img.width, 32);
    ASSERT_EQ(img.height, 16);
    EXPECT_TRUE(colorNear(pixelAt(img, 5, 5), {0, 255, 0, 255}, 1));
}

TEST(RenderTarget, DrawsANodeWhereItsPositionSaysAndShowsItselfUpright)
{
    test::HeadlessEngine e(64, 64);
    Scene* scene = e.runNewScene();
    RefPtr<RenderTarget> rt = RenderTarget::create(64, 64);
    rt->clear({0, 0, 0, 1});
    // The brush is never added to a scene: drawNode takes it directly and uses its own position
    // within the target.
    RefPtr<Sprite> brush = Sprite::createWithTexture(test::solidTexture(8, 8, {255, 0, 0, 255}));
    brush->setPosition(10, 50); // near the top-left corner
    rt->drawNode(brush.get());
    EXPECT_TRUE(colorNear(pixelAt(rt->readPixels(), 10, 50), {255, 0, 0, 255}, 1));
    // The brush covers y from 46 to 54. Upside down it would cover 10 to 18 and turn this point
    // red.
    EXPECT_TRUE(colorNear(pixelAt(rt->readPixels(), 10, 10), {0, 0, 0, 255}, 1));
    // Centred at (32, 32), the 64 × 64 target fills the screen exactly, so a point of the target
    // has the same coordinates in the screenshot.
    rt->setPosition(32, 32);
    rt->setAnchorPoint({0.5f, 0.5f});
    scene->addChild(rt);
    Image shot = e.screenshot();
    EXPECT_TRUE(colorNear(pixelAt(shot, 10, 50), {255, 0, 0, 255}, 1)) << "shown the right way up";
}

TEST(RenderTarget, EraseBlendLeavesOneMinusBrushAlpha)
{
    test::HeadlessEngine e(64, 64);
    e.runNewScene();
    RefPtr<RenderTarget> rt = RenderTarget::create(32, 32);
    rt->clear({1, 1, 1, 1});
    RefPtr<Sprite> brush = Sprite::createWithTexture(test::solidTexture(32, 32, {255, 255, 255, 64}));
    brush->setPosition(16, 16);
    brush->setBlendFunc(BlendFunc::erase());
    rt->drawNode(brush.get());
    // Premultiplied, every channel became 255 · (1 − 64/255) = 191; read back straight, the
    // colour is still white and the alpha is what is left.
    Image img = rt->readPixels();
    Color4B p = pixelAt(img, 16, 16);
    EXPECT_NEAR(p.a, 191, 2);
    EXPECT_NEAR(p.r, 255, 2) << "unpremultiplied colour stays white";
}

TEST(RenderTarget, SavesJpegAndPngAtTheEndOfTheFrame)
{
    test::HeadlessEngine e(64, 64);
    e.runNewScene();
    RefPtr<RenderTarget> rt = RenderTarget::create(40, 20);
    rt->clear({1, 0, 0, 1});
    // The blue square covers x from 20 to 40, the right half. The points at x = 5 and x = 35 are
    // each 15 pixels from the edge between the colours.
    RefPtr<Sprite> half = Sprite::createWithTexture(test::solidTexture(20, 20, {0, 0, 255, 255}));
    half->setPosition(30, 10);
    rt->drawNode(half.get());
    bool pngDone = false, jpgDone = false;
    // The callbacks write to local variables by reference, so the step that runs them has to come
    // before the test returns.
    rt->saveToFile("shot.png", [&](bool ok, const std::string&) { pngDone = ok; });
    rt->saveToFile("RenderedImage.jpg", [&](bool ok, const std::string&) { jpgDone = ok; });
    std::string png = e.writableDir() + "/shot.png", jpg = e.writableDir() + "/RenderedImage.jpg";
    EXPECT_FALSE(std::filesystem::exists(png)) << "not inside the call";
    // This one step finishes both saves, and they are recorded in the order they were asked for:
    // files[1] is the JPEG.
    e.step();
    EXPECT_TRUE(pngDone);
    EXPECT_TRUE(jpgDone);
    Image p = Image::load(png), j = Image::load(jpg);
    ASSERT_EQ(p.width, 40);
    ASSERT_EQ(j.height, 20);
    EXPECT_TRUE(colorNear(pixelAt(p, 5, 10), {255, 0, 0, 255}, 0));
    EXPECT_TRUE(colorNear(pixelAt(p, 35, 10), {0, 0, 255, 255}, 0));
    // JPEG is lossy: a tolerance of 12 per channel away from the edge between the halves.
    EXPECT_TRUE(colorNear(pixelAt(j, 5, 10), {255, 0, 0, 255}, 12));
    EXPECT_TRUE(colorNear(pixelAt(j, 35, 10), {0, 0, 255, 255}, 12));
    auto files = e.events("file");
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[1]["path"], jpg);
}

TEST(RenderTarget, AFailedSaveReportsFailureAndOneLogLine)
{
    test::HeadlessEngine e(64, 64);
    e.runNewScene();
    RefPtr<RenderTarget> rt = RenderTarget::create(8, 8);
    // ok starts as true, so that it can end up false only if the callback was given a failure.
    bool called = false, ok = true;
    rt->saveToFile("picture.bmp", [&](bool success, const std::string&) {
        called = true;
        ok = success;
    });
    e.step();
    EXPECT_TRUE(called);
    EXPECT_FALSE(ok);
    EXPECT_EQ(e.events("log").size(), 1u);
}
