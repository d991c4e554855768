/*
 * Draws small scenes in a headless engine and compares single pixels of the screenshot with the
 * expected colours. Solid squares serve as nodes, so the colour of the checked pixel tells which
 * node was drawn last there. Tests cover placement, z order, visibility, opacity, mirroring, and
 * sprites whose picture is missing or replaced. Screenshot coordinates count from the bottom left,
 * like node positions, so both use the same numbers.
 */
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "tests/support/headless_engine.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;
using test::colorNear;
using test::pixelAt;

namespace {

const Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};

// x and y give the centre: a square of 20 at (30, 20) covers 20 to 40 across and 10 to 30 up.
RefPtr<Sprite> square(Color4B c, float x, float y, int size = 20)
{
    RefPtr<Sprite> s = Sprite::createWithTexture(test::solidTexture(size, size, c));
    s->setPosition(x, y);
    return s;
}

} // namespace

TEST(Drawing, SpritesAppearWhereTheyArePlaced)
{
    test::HeadlessEngine e(200, 100);
    Scene* scene = e.runNewScene();
    scene->addChild(square(kRed, 30, 20));
    scene->addChild(square(kBlue, 170, 80));
    Image shot = e.screenshot();
    EXPECT_TRUE(colorNear(pixelAt(shot, 30, 20), kRed, 2));
    EXPECT_TRUE(colorNear(pixelAt(shot, 170, 80), kBlue, 2));
    EXPECT_TRUE(colorNear(pixelAt(shot, 100, 50), kBlack, 2));
    // y counts from the bottom: the red square is not at the top.
    EXPECT_TRUE(colorNear(pixelAt(shot, 30, 80), kBlack, 2));
}

TEST(Drawing, HigherZDrawsOnTopAndEqualZInOrderOfAddition)
{
    test::HeadlessEngine e(100, 100);
    Scene* scene = e.runNewScene();
    // Added first but with the higher z, red must cover green at (50, 50); with equal z at (20,
    // 20), the later green covers blue.
    scene->addChild(square(kRed, 50, 50), 2);
    scene->addChild(square(kGreen, 50, 50), 1);
    scene->addChild(square(kBlue, 20, 20), 0);
    scene->addChild(square(kGreen, 20, 20), 0);
    Image shot = e.screenshot();
    EXPECT_TRUE(colorNear(pixelAt(shot, 50, 50), kRed, 2));
    EXPECT_TRUE(colorNear(pixelAt(shot, 20, 20), kGreen, 2));
}

TEST(Drawing, NegativeZChildrenDrawBeforeTheirParent)
{
    test::HeadlessEngine e(100, 100);
    Scene* scene = e.runNewScene();
    RefPtr<Sprite> parent = square(kRed, 50, 50, 40);
    // A child's position counts from its parent's lower left corner, here (30, 30), so (20, 20) is
    // the parent's centre at (50, 50) and (35, 20) below is (65, 50).
    parent->addChild(square(kBlue, 20, 20, 40), -1); // hidden under the parent
    parent->addChild(square(kGreen, 35, 20, 10), 1); // over the parent, inside it
    scene->addChild(parent);
    Image shot = e.screenshot();
    EXPECT_TRUE(colorNear(pixelAt(shot, 50, 50), kRed, 2)) << "parent over its z < 0 child";
    EXPECT_TRUE(colorNear(pixelAt(shot, 65, 50), kGreen, 2)) << "z > 0 child over its parent";
}

TEST(Drawing, HiddenParentHidesItsSubtree)
{
    test::HeadlessEngine e(100, 100);
    Scene* scene = e.runNewScene();
    RefPtr<Node> parent = Node::create();
    parent->addChild(square(kRed, 50, 50));
    scene->addChild(parent);
    // The flag is set on a node without a picture of its own; the red child keeps its own flag and
    // is hidden through the parent.
    parent->setVisible(false);
    EXPECT_TRUE(colorNear(pixelAt(e.screenshot(), 50, 50), kBlack, 2));
    parent->setVisible(true);
    e.step();
    EXPECT_TRUE(colorNear(pixelAt(e.screenshot(), 50, 50), kRed, 2));
}

TEST(Drawing, OpacityAppliesToOwnPictureAndCascadesOnlyWhenAsked)
{
    test::HeadlessEngine e(100, 100);
    Scene* scene = e.runNewScene();
    RefPtr<Sprite> parent = square({255, 255, 255, 255}, 25, 50, 30);
    parent->setOpacity(128);
    parent->addChild(square(kRed, 15, 15, 10));
    RefPtr<Sprite> cascading = square({255, 255, 255, 255}, 75, 50, 30);
    cascading->setOpacity(128);
    cascading->setCascadeOpacity(true);
    cascading->addChild(square(kRed, 15, 15, 10));
    scene->addChild(parent);
    scene->addChild(cascading);
    Image shot = e.screenshot();
    // The parent covers 10 to 40 across and its child only 20 to 30, so x = 15 shows the parent
    // alone.
    EXPECT_TRUE(colorNear(pixelAt(shot, 15, 45), {128, 128, 128, 255}, 3)) << "half-transparent white over black";
    EXPECT_TRUE(colorNear(pixelAt(shot, 25, 50), kRed, 2)) << "child keeps full opacity";
    // Half-transparent red over the half-transparent white parent.
    EXPECT_TRUE(colorNear(pixelAt(shot, 75, 50), {192, 64, 64, 255}, 3)) << "cascaded child is half transparent";
}

TEST(Drawing, FlipXMirrorsThePicture)
{
    test::HeadlessEngine e(100, 100);
    Scene* scene = e.runNewScene();
    // Left half red, right half blue.
    Image img;
    img.width = 40;
    img.height = 20;
    img.pixels.resize(40 * 20 * 4);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            // Four bytes a pixel; the green byte is not set and stays at the 0 that resize gave
            // it.
            uint8_t* p = img.at(x, y);
            p[0] = x < 20 ? 255 : 0;
            p[2] = x < 20 ? 0 : 255;
            p[3] = 255;
        }
    RefPtr<Sprite> s = Sprite::createWithTexture(Texture::fromImage(img));
    s->setPosition(50, 50);
    scene->addChild(s);
    // The picture spans 30 to 70, so x = 40 lies in its left half: red as stored, blue once
    // mirrored.
    EXPECT_TRUE(colorNear(pixelAt(e.screenshot(), 40, 50), kRed, 2));
    s->setFlippedX(true);
    e.step();
    EXPECT_TRUE(colorNear(pixelAt(e.screenshot(), 40, 50), kBlue, 2));
}

TEST(Pictures, MissingPictureGivesAnEmptySpriteAndOneLogLine)
{
    test::HeadlessEngine e(100, 100);
    Scene* scene = e.runNewScene();
    RefPtr<Sprite> s = Sprite::create("no_such_picture.png");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->texture(), nullptr);
    EXPECT_EQ(s->contentSize(), Size(0, 0));
    scene->addChild(s);
    e.step();
    auto logs = e.events("log");
    // Creating, adding and drawing the sprite together log the miss once.
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0]["text"].get<std::string>().find("'no_such_picture.png'"), std::string::npos);
}

TEST(Pictures, ReplacementKeepsThePictureRectangle)
{
    std::string dir = ::testing::TempDir() + "/replace_pictures";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(test::writeSolidPng(dir + "/small.png", 20, 10, kRed));
    ASSERT_TRUE(test::writeSolidPng(dir + "/large.png", 60, 40, kBlue));
    test::HeadlessEngine e(100, 100, dir);
    RefPtr<Sprite> s = Sprite::create("small.png");
    EXPECT_EQ(s->contentSize(), Size(20, 10));
    s->setTexture("large.png");
    // The sprite keeps the 20 × 10 of its first picture; it does not take on the 60 × 40 of the
    // new one.
    EXPECT_EQ(s->contentSize(), Size(20, 10));
    EXPECT_EQ(s->pictureName(), "large.png");
    // A missing replacement leaves the picture as it was.
    s->setTexture("missing.png");
    EXPECT_EQ(s->pictureName(), "large.png");
}
