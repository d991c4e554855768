#include "engine/base/engine.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/scene/render_target.h"
#include "engine/scene/sprite.h"
#include "tests/support/headless_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using namespace engine;

namespace {

// A picture with a soft round blot in the middle of wide fully transparent margins.
RefPtr<Texture> blot(int w, int h, Color4B c)
{
    return Texture::fromImage(test::paintedImage(w, h, [&](int x, int y) {
        float dx = (float(x) + 0.5f - float(w) / 2) / (float(w) / 4),
              dy = (float(y) + 0.5f - float(h) / 2) / (float(h) / 4);
        float d = dx * dx + dy * dy;
        return d >= 1 ? Color4B{0, 0, 0, 0} : Color4B{c.r, c.g, c.b, uint8_t(float(c.a) * (1 - d))};
    }));
}

// An opaque picture with a gradient, so that filtering shows.
RefPtr<Texture> gradient(int w, int h)
{
    return Texture::fromImage(test::paintedImage(w, h, [&](int x, int y) {
        return Color4B{uint8_t(x * 255 / std::max(1, w - 1)), uint8_t(y * 255 / std::max(1, h - 1)),
                       uint8_t((x * 7 + y * 13) % 256), 255};
    }));
}

// A scene of opaque and transparent, rotated, scaled, tinted and faded pictures, and a render
// target painted into, shown also by two more sprites, turned, scaled and flipped; a second
// target is painted into but not shown. `change` moves it on by one step each frame.
struct Stage {
    Scene* scene;
    std::vector<Sprite*> sprites;
    RenderTarget* canvas = nullptr;
    RefPtr<RenderTarget> unseen;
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
    add(gradient(20, 30), 60, 60, 2.3f, 33, 3);                                 // opaque and rotated
    add(gradient(30, 30), 250, 60, 1.7f, 0, 4)->setColor({255, 200, 100, 255}); // opaque but tinted
    add(blot(200, 200, {255, 255, 255, 255}), 170, 170, 1.1f, 0, 5)->setOpacity(180);
    // An opaque strip over the whole height at the right edge hides part of what is below it.
    add(gradient(10, 60), 311, 120, 1, 0, 4)->setScale(2.2f, 4.5f);
    RefPtr<RenderTarget> rt = RenderTarget::create(120, 90);
    rt->setPosition(250, 190);
    st.scene->addChild(rt, 6);
    st.canvas = rt.get();
    RefPtr<Sprite> magnified = Sprite::createWithTexture(rt->texture());
    magnified->setTextureRowsBottomUp(true);
    magnified->setPosition(95, 170);
    magnified->setScale(1.6f, 1.3f);
    magnified->setRotation(23);
    st.scene->addChild(magnified, 8);
    // Upside down (rows top first), mirrored and shrunk.
    RefPtr<Sprite> shrunk = Sprite::createWithTexture(rt->texture());
    shrunk->setPosition(280, 50);
    shrunk->setScale(0.45f);
    shrunk->setRotation(-50);
    shrunk->setFlippedX(true);
    st.scene->addChild(shrunk, 3);
    st.unseen = RenderTarget::create(64, 64);
    st.brush = Sprite::createWithTexture(blot(40, 40, {30, 30, 255, 255}));
    return st;
}

// A brush print into the canvas at a place that depends on the frame, erasing on odd frames.
void paint(Stage& st, int frame)
{
    st.brush->setPosition(float(10 + frame * 37 % 130), float(20 + frame * 23 % 90) - 15);
    st.brush->setBlendFunc(frame % 2 ? BlendFunc::erase() : BlendFunc::alphaPremultiplied());
    st.canvas->drawNode(st.brush.get());
}

// The frames of a little play: something different changes in most of them, nothing on screen in
// some.
void change(Stage& st, int frame)
{
    switch (frame % 9) {
    case 0:
        st.sprites[1]->setPosition(st.sprites[1]->position() + Vec2{3.25f, -1.5f});
        st.sprites[6]->setPosition(st.sprites[6]->position() + Vec2{-1.5f, 0});
        paint(st, frame);
        break;
    case 1: st.sprites[2]->setRotation(st.sprites[2]->rotation() + 7); break;
    case 2:
        // Nothing shown changes (the painted target is not on screen): the frame may be skipped.
        st.unseen->drawNode(st.brush.get());
        break;
    case 3: st.sprites[5]->setOpacity(uint8_t(st.sprites[5]->opacity() - 20)); break;
    case 4: st.sprites[3]->setVisible(!st.sprites[3]->isVisible()); break;
    case 5:
        // Painting into the target between frames: the quads stay, the picture changes; once, the
        // target is cleared first.
        if (frame % 27 == 23) st.canvas->clear({0.2f, 0.5f, 0.1f, 0.6f});
        paint(st, frame);
        paint(st, frame + 1);
        break;
    case 6: st.sprites[4]->setColor(Color4B{uint8_t(100 + frame), 220, 160, 255}); break;
    case 7: st.sprites[1]->setLocalZOrder(st.sprites[1]->localZOrder() == 1 ? 7 : 1); break;
    case 8: break;
    }
}

// Builds a scene and gives what moves it on by one step each frame.
using Setup = std::function<std::function<void(int frame)>(test::HeadlessEngine&)>;

std::function<void(int)> stage(test::HeadlessEngine& e)
{
    auto st = std::make_shared<Stage>(buildStage(e));
    return [st](int frame) { change(*st, frame); };
}

// A target shown by one sprite alone, turned, stretched and mirrored, its rows either way up
// (bottom up, the way a target's own sprite shows it, with a border beyond the texture's edges
// where the edge texels stretch on), over a picture; each frame prints a brush somewhere else in
// it, soft or hard-edged, painting or erasing, partly beyond its edges at times.
Setup paintingThroughOneSprite(bool rowsBottomUp)
{
    return [rowsBottomUp](test::HeadlessEngine& e) -> std::function<void(int)> {
        Scene* scene = e.runNewScene();
        RefPtr<Sprite> below = Sprite::createWithTexture(gradient(32, 24));
        below->setPosition(160, 120);
        below->setScale(10);
        scene->addChild(below);
        RefPtr<RenderTarget> rt = RenderTarget::create(100, 80);
        rt->clear({0.9f, 0.8f, 0.2f, 0.9f});
        RefPtr<Sprite> shown = Sprite::createWithTexture(rt->texture());
        shown->setTextureRowsBottomUp(rowsBottomUp);
        if (rowsBottomUp) shown->setTextureRect({-12, -9, 124, 98});
        shown->setPosition(150, 115);
        shown->setScale(1.7f, 1.2f);
        shown->setRotation(31);
        shown->setFlippedX(true);
        scene->addChild(shown, 1);
        RefPtr<Sprite> soft = Sprite::createWithTexture(blot(30, 30, {200, 20, 60, 255}));
        RefPtr<Sprite> hard = Sprite::createWithTexture(test::solidTexture(7, 5, {20, 60, 230, 255}));
        return [rt, soft, hard](int frame) {
            Sprite* brush = frame % 3 ? soft.get() : hard.get();
            brush->setPosition(float(frame * 29 % 110) - 5, float(frame * 17 % 90) - 5);
            brush->setBlendFunc(frame % 2 ? BlendFunc::erase() : BlendFunc::alphaPremultiplied());
            rt->drawNode(brush);
        };
    };
}

// Prints a brush into a target whenever it is drawn.
class PrintsWhenDrawn : public Node {
public:
    RefPtr<RenderTarget> target;
    RefPtr<Sprite> brush;
    void draw(Renderer&, const AffineTransform&, uint8_t) override { target->drawNode(brush.get()); }
};

// A target printed into while the screen is drawn, shown by its own sprite before the print and
// by another one after it: the first shows it as it was, the second as it is.
std::function<void(int)> paintingWhileDrawn(test::HeadlessEngine& e)
{
    Scene* scene = e.runNewScene();
    RefPtr<RenderTarget> rt = RenderTarget::create(100, 80);
    rt->clear({0.9f, 0.8f, 0.2f, 0.9f});
    rt->setPosition(20, 20);
    scene->addChild(rt, 0);
    RefPtr<PrintsWhenDrawn> printer = make<PrintsWhenDrawn>();
    printer->target = rt;
    printer->brush = Sprite::createWithTexture(blot(30, 30, {200, 20, 60, 255}));
    scene->addChild(printer, 1);
    RefPtr<Sprite> after = Sprite::createWithTexture(rt->texture());
    after->setTextureRowsBottomUp(true);
    after->setPosition(230, 150);
    scene->addChild(after, 2);
    Sprite* brush = printer->brush.get();
    return [brush](int frame) { brush->setPosition(float(frame * 29 % 110) - 5, float(frame * 17 % 90) - 5); };
}

// Every frame of a play: its screenshot, whether it was drawn, and the screen pixels drawn.
struct Frames {
    std::vector<Image> shots;
    std::vector<bool> drawn;
    std::vector<long> pixels;
};

Frames play(bool shortcuts, int frames, const Setup& setup = stage)
{
    test::HeadlessEngine e(320, 240);
    if (!shortcuts) e.runtime().renderer().setShortcuts(Renderer::Shortcuts::none());
    std::function<void(int)> change = setup(e);
    Frames out;
    for (int f = 0; f < frames; ++f) {
        change(f);
        e.step();
        out.shots.push_back(e.screenshot());
        out.drawn.push_back(e.runtime().renderer().drewLastFrame());
        out.pixels.push_back(e.runtime().renderer().pixelsDrawnThisFrame());
    }
    return out;
}

bool samePixels(const Image& a, const Image& b)
{
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

} // namespace

TEST(RendererShortcuts, EveryFrameHasThePixelsOfAPlainRedraw)
{
    const int frames = 36;
    std::vector<Image> fast = play(true, frames).shots, plain = play(false, frames).shots;
    ASSERT_EQ(fast.size(), plain.size());
    for (int f = 0; f < frames; ++f) EXPECT_TRUE(samePixels(fast[size_t(f)], plain[size_t(f)])) << "frame " << f;
}

TEST(RendererShortcuts, PaintingSeenThroughATurnedSpriteHasThePixelsOfAPlainRedraw)
{
    const int frames = 24;
    for (bool rowsBottomUp : {true, false}) {
        Frames fast = play(true, frames, paintingThroughOneSprite(rowsBottomUp));
        std::vector<Image> plain = play(false, frames, paintingThroughOneSprite(rowsBottomUp)).shots;
        for (int f = 0; f < frames; ++f) {
            EXPECT_TRUE(samePixels(fast.shots[size_t(f)], plain[size_t(f)]))
                << "frame " << f << ", rows bottom up " << rowsBottomUp;
            // After the first frame, each redraws only a part of the screen.
            if (f > 0) { EXPECT_LT(fast.pixels[size_t(f)], 320 * 240 / 4) << "frame " << f; }
        }
    }
}

TEST(RendererShortcuts, PaintingWhileTheScreenIsDrawnHasThePixelsOfAPlainRedraw)
{
    const int frames = 8;
    std::vector<Image> fast = play(true, frames, paintingWhileDrawn).shots,
                       plain = play(false, frames, paintingWhileDrawn).shots;
    for (int f = 0; f < frames; ++f) EXPECT_TRUE(samePixels(fast[size_t(f)], plain[size_t(f)])) << "frame " << f;
}

TEST(RendererShortcuts, OnlyFramesWithoutChangeAreSkipped)
{
    std::vector<bool> drawn = play(true, 27).drawn;
    for (size_t f = 0; f < drawn.size(); ++f) {
        // The first frame draws; afterwards steps 2 and 8 of every nine change nothing on screen.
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

TEST(RendererShortcuts, APrintIntoAShownTargetRedrawsOnlyAroundIt)
{
    test::HeadlessEngine e(320, 240);
    Scene* scene = e.runNewScene();
    RefPtr<RenderTarget> canvas = RenderTarget::create(320, 240);
    canvas->clear({1, 1, 1, 1});
    canvas->setAnchorPoint({0.5f, 0.5f});
    canvas->setPosition(160, 120);
    scene->addChild(canvas);
    e.step(2);
    RefPtr<Sprite> brush = Sprite::createWithTexture(test::solidTexture(20, 20, {255, 0, 0, 255}));
    brush->setPosition(100, 60);
    canvas->drawNode(brush.get());
    e.step();
    const Renderer& r = e.runtime().renderer();
    EXPECT_TRUE(r.drewLastFrame());
    // The print's 20 × 20 pixels with a margin of a few, not the 320 × 240 screen.
    EXPECT_GE(r.pixelsDrawnThisFrame(), 20 * 20);
    EXPECT_LE(r.pixelsDrawnThisFrame(), 30 * 30);
    Image shot = e.screenshot();
    EXPECT_TRUE(test::colorNear(test::pixelAt(shot, 100, 60), {255, 0, 0, 255}, 0));
    EXPECT_TRUE(test::colorNear(test::pixelAt(shot, 200, 60), {255, 255, 255, 255}, 0));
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
    for (uint8_t opacity : {uint8_t(255), uint8_t(254)})
        EXPECT_TRUE(samePixels(shot(true, opacity), shot(false, opacity))) << int(opacity);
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
