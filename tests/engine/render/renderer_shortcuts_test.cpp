#include "engine/base/engine.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/scene/render_target.h"
#include "engine/scene/sprite.h"
#include "tests/support/headless_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace engine;

namespace {

// A picture with a soft round blot in the middle of wide fully transparent margins.
RefPtr<Texture> blot(int w, int h, Color4B c)
{
    return Texture::fromImage(test::paintedImage(w, h, [&](int x, int y) {
        float dx = (float(x) + 0.5f - float(w) / 2) / (float(w) / 4), dy = (float(y) + 0.5f - float(h) / 2) / (float(h) / 4);
        float d = dx * dx + dy * dy;
        return d >= 1 ? Color4B{0, 0, 0, 0} : Color4B{c.r, c.g, c.b, uint8_t(float(c.a) * (1 - d))};
    }));
}

// An opaque picture with a gradient, so that filtering shows.
RefPtr<Texture> gradient(int w, int h)
{
    return Texture::fromImage(test::paintedImage(w, h, [&](int x, int y) {
        return Color4B{uint8_t(x * 255 / std::max(1, w - 1)), uint8_t(y * 255 / std::max(1, h - 1)), uint8_t((x * 7 + y * 13) % 256), 255};
    }));
}

// A scene of opaque and transparent, rotated, scaled, tinted and faded pictures, and a render
// target painted into; `change` moves it on by one step each frame.
struct Stage {
    Scene* scene;
    std::vector<Sprite*> sprites;
    RenderTarget* canvas = nullptr;
    RefPtr<Sprite> brush;
};

Stage buildStage(test::HeadlessEngine& e)
{
    Stage st{e.runNewScene(), {}, nullptr, nullptr};
    auto add = [&](const RefPtr<Texture>& t, float x, float y, float scale, float rotation, int z) {
        RefPtr<Sprite> s = Sprite::createWithTexture(t);
        s->setPosition(x, y);
        s->setScale(scale);
        s->setRotation(rotation);
        st.scene->addChild(s, z);
        st.sprites.push_back(s.get());
        return s.get();
    };
    add(gradient(64, 48), 160, 120, 5.1f, 0, 0)->setScale(5.03f, 5.11f); // the background, stretched
    add(blot(300, 300, {255, 120, 200, 255}), 100, 110, 0.9f, 0, 1);
    add(blot(256, 200, {40, 200, 90, 220}), 220, 140, 1.3f, 17, 2)->setFlippedX(true);
    add(gradient(20, 30), 60, 60, 2.3f, 33, 3);                             // opaque and rotated
    add(gradient(30, 30), 250, 60, 1.7f, 0, 4)->setColor({255, 200, 100, 255}); // opaque but tinted
    add(blot(200, 200, {255, 255, 255, 255}), 170, 170, 1.1f, 0, 5)->setOpacity(180);
    // An opaque strip over the whole height at the right edge hides part of what is below it.
    add(gradient(10, 60), 311, 120, 1, 0, 4)->setScale(2.2f, 4.5f);
    RefPtr<RenderTarget> rt = RenderTarget::create(120, 90);
    rt->setPosition(250, 190);
    st.scene->addChild(rt, 6);
    st.canvas = rt.get();
    st.brush = Sprite::createWithTexture(blot(40, 40, {30, 30, 255, 255}));
    return st;
}

// The frames of a little play: something different changes in most of them, nothing in some.
void change(Stage& st, int frame)
{
    switch (frame % 9) {
    case 0:
        st.sprites[1]->setPosition(st.sprites[1]->position() + Vec2{3.25f, -1.5f});
        st.sprites[6]->setPosition(st.sprites[6]->position() + Vec2{-1.5f, 0});
        break;
    case 1: st.sprites[2]->setRotation(st.sprites[2]->rotation() + 7); break;
    case 2: break; // nothing: the frame may be skipped
    case 3: st.sprites[5]->setOpacity(uint8_t(st.sprites[5]->opacity() - 20)); break;
    case 4: st.sprites[3]->setVisible(!st.sprites[3]->isVisible()); break;
    case 5:
        // Painting into the target between frames: the quads stay, the picture changes.
        st.brush->setPosition(float(10 + frame * 3 % 100), float(20 + frame * 5 % 60));
        st.canvas->drawNode(st.brush.get());
        break;
    case 6: st.sprites[4]->setColor(Color4B{uint8_t(100 + frame), 220, 160, 255}); break;
    case 7: st.sprites[1]->setLocalZOrder(st.sprites[1]->localZOrder() == 1 ? 7 : 1); break;
    case 8: break;
    }
}

// Screenshots of every frame of the play.
std::vector<Image> play(bool shortcuts, int frames, std::vector<bool>* drawn = nullptr)
{
    test::HeadlessEngine e(320, 240);
    if (!shortcuts) e.runtime().renderer().setShortcuts(Renderer::Shortcuts::none());
    Stage st = buildStage(e);
    std::vector<Image> shots;
    for (int f = 0; f < frames; ++f) {
        change(st, f);
        e.step();
        shots.push_back(e.screenshot());
        if (drawn) drawn->push_back(e.runtime().renderer().drewLastFrame());
    }
    return shots;
}

bool samePixels(const Image& a, const Image& b) { return a.width == b.width && a.height == b.height && a.pixels == b.pixels; }

} // namespace

TEST(RendererShortcuts, EveryFrameHasThePixelsOfAPlainRedraw)
{
    const int frames = 36;
    std::vector<Image> fast = play(true, frames), plain = play(false, frames);
    ASSERT_EQ(fast.size(), plain.size());
    for (int f = 0; f < frames; ++f) EXPECT_TRUE(samePixels(fast[size_t(f)], plain[size_t(f)])) << "frame " << f;
}

TEST(RendererShortcuts, OnlyFramesWithoutChangeAreSkipped)
{
    std::vector<bool> drawn;
    play(true, 27, &drawn);
    for (size_t f = 0; f < drawn.size(); ++f) {
        // The first frame draws; afterwards steps 2 and 8 of every nine change nothing.
        bool unchanged = f > 0 && (f % 9 == 2 || f % 9 == 8);
        EXPECT_EQ(drawn[f], !unchanged) << "frame " << f;
    }
}

TEST(RendererShortcuts, ANewTextureInTheSamePlaceIsDrawn)
{
    test::HeadlessEngine e(64, 64);
    Scene* scene = e.runNewScene();
    RefPtr<Sprite> s = Sprite::createWithTexture(test::solidTexture(16, 16, {255, 0, 0, 255}));
    s->setPosition(32, 32);
    scene->addChild(s);
    e.step(2);
    EXPECT_FALSE(e.runtime().renderer().drewLastFrame());
    // Same size, same quad, another picture (it may even get the old one's GL name).
    s->setTexture(test::solidTexture(16, 16, {0, 0, 255, 255}));
    e.step();
    EXPECT_TRUE(e.runtime().renderer().drewLastFrame());
    EXPECT_TRUE(test::colorNear(test::pixelAt(e.screenshot(), 32, 32), {0, 0, 255, 255}, 0));
}

TEST(RendererShortcuts, OpaquePicturesAreDrawnWithoutBlendingToTheSamePixels)
{
    auto shot = [](bool shortcuts, uint8_t opacity) {
        test::HeadlessEngine e(100, 100);
        if (!shortcuts) e.runtime().renderer().setShortcuts(Renderer::Shortcuts::none());
        Scene* scene = e.runNewScene();
        RefPtr<Sprite> below = Sprite::createWithTexture(gradient(10, 10));
        below->setPosition(50, 50);
        below->setScale(9.3f);
        scene->addChild(below);
        RefPtr<Sprite> above = Sprite::createWithTexture(gradient(7, 5));
        above->setPosition(47, 52);
        above->setScale(6.7f, 8.1f);
        above->setRotation(11);
        above->setOpacity(opacity);
        scene->addChild(above);
        e.step();
        return e.screenshot();
    };
    // Fully opaque, and one step short of it, where blending must stay.
    for (uint8_t opacity : {uint8_t(255), uint8_t(254)}) EXPECT_TRUE(samePixels(shot(true, opacity), shot(false, opacity))) << int(opacity);
}

TEST(TextureCoverage, OpaqueFlagAndVisiblePartWidenedByOnePixel)
{
    test::HeadlessEngine e(16, 16);
    Image img;
    img.width = 10;
    img.height = 8;
    img.pixels.assign(10 * 8 * 4, 0);
    img.at(3, 2)[3] = 1;
    img.at(6, 5)[3] = 200;
    RefPtr<Texture> t = Texture::fromImage(img, "");
    EXPECT_FALSE(t->opaque());
    EXPECT_EQ(t->visibleRect(), Rect(2, 1, 6, 6));
    EXPECT_TRUE(test::solidTexture(4, 4, {9, 9, 9, 255})->opaque());
    EXPECT_FALSE(test::solidTexture(4, 4, {9, 9, 9, 254})->opaque());
    img.pixels.assign(10 * 8 * 4, 0);
    EXPECT_EQ(Texture::fromImage(img, "")->visibleRect().size.width, 0);
}
