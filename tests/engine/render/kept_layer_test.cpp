#include "engine/base/engine.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/runner/transition.h"
#include "engine/scene/render_target.h"
#include "engine/scene/sprite.h"
#include "tests/support/headless_engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A soft round blot in the middle of wide fully transparent margins.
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
RefPtr<Texture> gradient(int w, int h, int seed = 0)
{
    return Texture::fromImage(test::paintedImage(w, h, [&](int x, int y) {
        return Color4B{uint8_t(x * 255 / std::max(1, w - 1)), uint8_t(y * 255 / std::max(1, h - 1)),
                       uint8_t((x * 7 + y * 13 + seed) % 256), 255};
    }));
}

Sprite* add(Node* parent, const RefPtr<Texture>& t, Vec2 at, float scale, float rotation, int z)
{
    RefPtr<Sprite> s = Sprite::createWithTexture(t);
    s->setPosition(at);
    s->setScale(scale);
    s->setRotation(rotation);
    parent->addChild(s, z);
    return s.get();
}

// A still screen of the kind a game shows: a stretched opaque background, soft pictures over it,
// a turned one. The picture under the background moves each frame, hidden (as a painting tool's
// brush is, kept below everything so that it can print into a canvas).
void stillScreen(Node* n, Sprite** hidden = nullptr)
{
    Sprite* under = add(n, blot(40, 40, {30, 30, 255, 255}), {50, 50}, 1, 0, -1);
    under->setBlendFunc(BlendFunc::erase());
    if (hidden) *hidden = under;
    add(n, gradient(64, 48), {160, 120}, 1, 0, 0)->setScale(5.03f, 5.11f);
    add(n, blot(300, 300, {255, 120, 200, 255}), {100, 110}, 0.9f, 0, 1);
    add(n, blot(256, 200, {40, 200, 90, 220}), {220, 140}, 1.3f, 17, 2);
    add(n, gradient(20, 30, 5), {60, 60}, 2.3f, 33, 3);
}

// The exit question over a title: the dimmer fades in and the panel pops up over a title held
// still, then one of the title's own pictures moves under the dimmer and stops again.
std::function<void(int)> questionOverTitle(test::HeadlessEngine& e)
{
    Scene* scene = e.runNewScene();
    Sprite* hidden = nullptr;
    stillScreen(scene, &hidden);
    Sprite* sparkle = add(scene, blot(30, 30, {255, 255, 200, 255}), {200, 200}, 1, 0, 4);
    Sprite* dimmer = add(scene, test::solidTexture(4, 4, {0, 0, 0, 255}), {160, 120}, 1, 0, 20);
    dimmer->setScale(80, 60);
    dimmer->setOpacity(0);
    dimmer->setVisible(false);
    Sprite* panel = add(scene, gradient(40, 30, 9), {160, 120}, 0.1f, 0, 21);
    panel->setVisible(false);
    return [=](int frame) {
        hidden->setPosition(float(30 + frame * 7 % 200), float(40 + frame * 5 % 150));
        if (frame == 3) dimmer->setVisible(true), panel->setVisible(true);
        if (frame >= 3 && frame < 15) {
            dimmer->setOpacity(uint8_t((frame - 2) * 12));
            panel->setScale(0.1f + 0.25f * float(frame - 3));
        }
        if (frame >= 20 && frame < 24) sparkle->setPosition(sparkle->position() + Vec2{3.5f, -2.25f});
    };
}

// Foam that builds up as a tool moves over it, a little more each frame, drawn over a still
// screen; now and then pieces in the middle of it are washed away, and once all of it.
std::function<void(int)> foamUnderATool(test::HeadlessEngine& e)
{
    Scene* scene = e.runNewScene();
    stillScreen(scene);
    auto foam = std::make_shared<std::vector<RefPtr<Sprite>>>();
    RefPtr<Texture> bubble = blot(16, 16, {250, 250, 255, 230});
    Sprite* tool = add(scene, blot(60, 60, {200, 80, 40, 255}), {40, 40}, 1, 0, 30);
    return [=](int frame) {
        Vec2 at{float(40 + frame * 9 % 240), float(40 + frame * 13 % 160)};
        tool->setPosition(at);
        for (int i = 0; i < 25; ++i) {
            RefPtr<Sprite> s = Sprite::createWithTexture(bubble);
            s->setPosition(at + Vec2{float(i * 7 % 30) - 15, float(i * 11 % 30) - 15});
            s->setScale(0.8f + 0.02f * float(i));
            scene->addChild(s, 12);
            foam->push_back(s);
        }
        if (frame % 11 == 7) {
            for (size_t i = foam->size() / 3; i < foam->size() / 3 + 10; ++i) (*foam)[i]->removeFromParent();
            foam->erase(foam->begin() + long(foam->size() / 3), foam->begin() + long(foam->size() / 3 + 10));
        }
        if (frame == 30) {
            for (auto& s : *foam) s->removeFromParent();
            foam->clear();
        }
    };
}

// A canvas over a still screen, printed into where a tool moves over it (painting, then erasing),
// the tool drawn above; the brush that prints sits hidden under the background.
std::function<void(int)> paintingUnderATool(test::HeadlessEngine& e)
{
    Scene* scene = e.runNewScene();
    Sprite* hidden = nullptr;
    stillScreen(scene, &hidden);
    RefPtr<RenderTarget> canvas = RenderTarget::create(320, 240);
    canvas->clear({0.9f, 0.8f, 0.2f, 0.5f});
    canvas->setPosition(160, 120);
    scene->addChild(canvas, 11);
    Sprite* tool = add(scene, blot(60, 60, {200, 80, 40, 255}), {40, 40}, 1, 0, 30);
    RefPtr<Sprite> print = Sprite::createWithTexture(blot(30, 30, {20, 60, 230, 255}));
    return [=](int frame) {
        Vec2 at{float(30 + frame * 11 % 260), float(30 + frame * 7 % 180)};
        tool->setPosition(at);
        hidden->setPosition(at);
        if (frame % 5 == 4) return; // the tool held still, nothing printed
        print->setPosition(at);
        print->setBlendFunc(frame < 16 ? BlendFunc::alphaPremultiplied() : BlendFunc::erase());
        canvas->drawNode(print.get());
    };
}

// A snapshot of some pictures into a canvas over a still screen, drawn whole from a clear each
// time a tool is first touched (one of the pictures moved before the third), and erased by a
// brush under the moving tool in between.
std::function<void(int)> snapshotIntoACanvas(test::HeadlessEngine& e)
{
    Scene* scene = e.runNewScene();
    stillScreen(scene);
    RefPtr<Node> pictures = Node::create();
    add(pictures.get(), gradient(64, 48, 9), {160, 120}, 1, 0, 0)->setScale(5.03f, 5.11f);
    add(pictures.get(), blot(200, 160, {255, 200, 60, 255}), {120, 100}, 1.1f, 0, 1);
    Sprite* pimple = add(pictures.get(), blot(40, 40, {200, 40, 40, 255}), {230, 160}, 1, 0, 2);
    RefPtr<RenderTarget> canvas = RenderTarget::create(320, 240);
    canvas->setPosition(160, 120);
    scene->addChild(canvas, 11);
    Sprite* tool = add(scene, blot(60, 60, {200, 80, 40, 255}), {40, 40}, 1, 0, 30);
    RefPtr<Sprite> brush = Sprite::createWithTexture(blot(40, 40, {0, 0, 0, 255}));
    brush->setBlendFunc(BlendFunc::erase());
    return [=](int frame) {
        if (frame == 19) pimple->setPosition(250, 60);
        if (frame % 10 == 0) {
            canvas->beginWithClear({0, 0, 0, 1});
            canvas->drawNode(pictures.get());
            canvas->end();
            return;
        }
        Vec2 at{float(30 + frame * 7 % 80), float(30 + frame * 5 % 60)};
        tool->setPosition(at);
        brush->setPosition(at);
        canvas->drawNode(brush.get());
    };
}

// A picture that moves hidden under an opaque panel, above something else that moves (so the
// panel lies above the still part); then it stops and the panel goes away.
std::function<void(int)> hiddenUnderAPanel(test::HeadlessEngine& e)
{
    Scene* scene = e.runNewScene();
    stillScreen(scene);
    Sprite* hidden = add(scene, blot(40, 40, {250, 30, 30, 255}), {160, 120}, 1, 0, 5);
    Sprite* moving = add(scene, blot(50, 50, {30, 250, 30, 255}), {60, 60}, 1, 0, 6);
    Sprite* panel = add(scene, gradient(40, 30, 3), {160, 120}, 1, 0, 7);
    panel->setScale(3.2f, 3.0f);
    return [=](int frame) {
        moving->setPosition(float(40 + frame * 9 % 240), 40);
        if (frame < 14) hidden->setPosition(float(130 + frame * 5 % 60), float(100 + frame * 3 % 40));
        if (frame == 18) panel->setVisible(false);
    };
}

// A slide from one still screen to another, whose own picture turns as it comes in.
std::function<void(int)> slide(test::HeadlessEngine& e)
{
    Scene* first = e.runNewScene();
    stillScreen(first);
    RefPtr<Scene> second = Scene::create();
    add(second.get(), gradient(32, 32, 77), {160, 120}, 1, 0, 0)->setScale(10.1f, 7.6f);
    Sprite* turning = add(second.get(), blot(48, 48, {90, 40, 200, 255}), {150, 130}, 1, 0, 1);
    return [=, &e](int frame) {
        if (frame == 2) e.runner().replaceScene(TransitionMoveIn::create(0.3f, second, TransitionMoveIn::Edge::Right));
        if (frame > 2 && frame < 30) turning->setRotation(float(frame * 4));
    };
}

struct Play {
    std::vector<Image> shots;
    long fromLayer = 0;
    std::vector<long> filled;
};

Play play(bool shortcuts, int frames, const std::function<std::function<void(int)>(test::HeadlessEngine&)>& setup,
          bool kept = true)
{
    test::HeadlessEngine e(320, 240);
    if (!shortcuts) e.runtime().renderer().setShortcuts(Renderer::Shortcuts::none());
    Renderer::Shortcuts noKeeping;
    noKeeping.keptLayer = false;
    if (shortcuts && !kept) e.runtime().renderer().setShortcuts(noKeeping);
    std::function<void(int)> change = setup(e);
    Play out;
    for (int f = 0; f < frames; ++f) {
        change(f);
        e.step();
        out.shots.push_back(e.screenshot());
        out.fromLayer += e.runtime().renderer().pixelsFromLayerThisFrame();
        out.filled.push_back(e.runtime().renderer().pixelsFilledThisFrame());
    }
    return out;
}

struct Case {
    std::string name;
    std::function<std::function<void(int)>(test::HeadlessEngine&)> setup;
    // Some frames are drawn from the kept layer (a slide keeps its incoming scene in a layer of its own).
    bool usesLayer;
};

} // namespace

TEST(KeptLayer, EveryFrameHasThePixelsOfAPlainRedraw)
{
    const int frames = 36;
    const Case cases[] = {{"question over the title", questionOverTitle, true},
                          {"foam under a tool", foamUnderATool, true},
                          {"painting into a canvas under the kept layer", paintingUnderATool, true},
                          {"a snapshot into a canvas, erased between", snapshotIntoACanvas, true},
                          {"a picture hidden under a panel above what moves", hiddenUnderAPanel, true},
                          {"slide", slide, false}};
    for (const Case& c : cases) {
        Play fast = play(true, frames, c.setup);
        Play plain = play(false, frames, c.setup);
        ASSERT_EQ(fast.shots.size(), plain.shots.size());
        for (int f = 0; f < frames; ++f) {
            const Image &a = fast.shots[size_t(f)], &b = plain.shots[size_t(f)];
            EXPECT_TRUE(a.width == b.width && a.height == b.height && a.pixels == b.pixels)
                << c.name << ", frame " << f;
        }
        if (c.usesLayer) { EXPECT_GT(fast.fromLayer, 0) << c.name; }
    }
}

TEST(KeptLayer, ASlideDrawsOfTheIncomingSceneOnlyWhatNewlyShowsOrChanges)
{
    const int frames = 24;
    Play fast = play(true, frames, slide), plain = play(true, frames, slide, false);
    // Frames 4 to 20 slide: not kept, the layer gets all of the incoming scene that shows, again
    // each frame; kept, it gets the strip newly shown and the turning picture's box.
    long kept = 0, whole = 0;
    for (int f = 4; f < 20; ++f) {
        kept += fast.filled[size_t(f)];
        whole += plain.filled[size_t(f)];
    }
    EXPECT_LT(kept, whole * 3 / 4) << kept << " against " << whole;
}
