/*
 * Launches a single scene whose layer paints its own textures and lays everything out as fractions
 * of the visible size. The menu's button calls back into the layer, which sends the star to the
 * other side. The application's background and foreground calls stop and restart the runner's
 * animation.
 */
#include "demo_app.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/engine.h"
#include "engine/base/log.h"
#include "engine/render/image.h"
#include "engine/runner/scene_runner.h"
#include "engine/scene/image_button.h"
#include "engine/scene/layer.h"
#include "engine/scene/menu.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

#include <cmath>

namespace glimmerly {

using namespace engine;

namespace {

// A filled disc (or a square when `round` is false) of one colour with a soft edge.
RefPtr<Texture> paint(int size, Color4B c, bool round, const char* name)
{
    Image img;
    img.width = img.height = size;
    img.pixels.resize(size_t(size) * size_t(size) * 4);
    float r = float(size) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measured from the pixel's centre, hence the half. The alpha falls from 1 to 0 over
            // the last pixel of the radius: at size 96 (r = 48) a distance of 47 is solid, 47.5 is
            // half and 48 is clear.
            float d = std::hypot(float(x) + 0.5f - r, float(y) + 0.5f - r);
            float a = round ? std::clamp(r - d, 0.0f, 1.0f) : 1.0f;
            uint8_t* p = img.at(x, y);
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = uint8_t(float(c.a) * a);
        }
    return Texture::fromImage(std::move(img), name);
}

class DemoLayer : public Layer {
public:
    std::string className() const override { return "DemoLayer"; }

    bool init() override
    {
        Size s = Engine::get().visibleSize();
        // One flat colour needs only a 4 × 4 picture; dividing the visible size by 4 gives the
        // scale that stretches it over the whole screen.
        auto sky = Sprite::createWithTexture(paint(4, {255, 214, 232, 255}, false, "demo_sky"));
        sky->setPosition(s.width / 2, s.height / 2);
        sky->setScale(s.width / 4, s.height / 4);
        addChild(sky, -1);

        const Color4B colours[] = {{255, 120, 170, 255}, {120, 200, 255, 255}, {255, 210, 90, 255}};
        for (int i = 0; i < 3; ++i) {
            auto bubble = Sprite::createWithTexture(paint(96, colours[i], true, "demo_bubble"));
            // The three stand at 0.25, 0.5 and 0.75 of the width.
            bubble->setPosition(s.width * (0.25f + 0.25f * float(i)), s.height * 0.7f);
            bubble->setOpacity(200);
            addChild(bubble, 1);
        }

        // Painted white, so that the tint set next gives the star its colour.
        RefPtr<Sprite> star = Sprite::createWithTexture(paint(80, {255, 255, 255, 255}, true, "demo_star"));
        star->setColor({255, 90, 140, 255});
        star->setPosition(s.width * 0.2f, s.height * 0.45f);
        addChild(star, 2);
        // A plain pointer, valid as long as the star stays a child of this layer: removing the
        // star means clearing star_ too, since onGo() uses it unchecked.
        star_ = star.get();

        auto button =
            ImageButton::create(paint(160, {90, 170, 110, 255}, true, "demo_button"),
                                paint(160, {50, 120, 70, 255}, true, "demo_button_pressed"), [this](Ref*) { onGo(); });
        button->setPosition(s.width / 2, s.height * 0.2f);
        auto menu = Menu::create();
        menu->addItem(button);
        addChild(menu, 3);
        return true;
    }

private:
    void onGo()
    {
        // A line in the trace: how a test sees that a press reached the demo.
        log("demo", "The star jumps.");
        Size s = Engine::get().visibleSize();
        // The half the star is in decides, even in mid-jump: on a width of 1000 a star at 200 goes
        // to 800, and one caught at 450 also goes to 800.
        float target = star_->position().x < s.width / 2 ? s.width * 0.8f : s.width * 0.2f;
        // Without this, a second press during a jump would leave two sequences moving the star at
        // once.
        star_->stopAllActions();
        // The jump makes two hops in 0.6 s and the full turn follows in 0.3 s. The target is
        // absolute, so a star stopped in the middle of a hop still comes down at 0.45 of the
        // height.
        star_->runAction(Sequence::create(
            {JumpTo::create(0.6f, {target, s.height * 0.45f}, s.height * 0.08f, 2), RotateBy::create(0.3f, 360)}));
    }

    Sprite* star_ = nullptr;
};

} // namespace

bool DemoApp::applicationDidFinishLaunching()
{
    auto& runner = Engine::get().runner();
    runner.setDisplayStats(false);
    runner.setAnimationInterval(1.0 / 60.0);
    RefPtr<DemoLayer> layer = make<DemoLayer>();
    // The layer is filled before any scene holds it, so a failed init() ends the launch with
    // nothing running.
    if (!layer->init()) return false;
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(layer);
    runner.runWithScene(scene);
    return true;
}

void DemoApp::applicationDidEnterBackground() { Engine::get().runner().stopAnimation(); }

void DemoApp::applicationWillEnterForeground() { Engine::get().runner().startAnimation(); }

} // namespace glimmerly
