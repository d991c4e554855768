/*
 * Checks how touches and keys travel from the host, through the dispatcher, to listeners attached
 * to scene nodes. The fixture puts a counting layer into the running scene, and addMenu() lays a
 * menu with one button over it. A touch the menu takes therefore shows up in `pressed`, and one it
 * lets through in the layer's `began`. The later tests leave the menu out: they switch a listener
 * off, attach listeners directly to nodes to see the order of asking, and watch what a transition
 * or a node's destruction does to delivery.
 */
#include "engine/input/event_dispatcher.h"
#include "engine/runner/transition.h"
#include "engine/scene/image_button.h"
#include "engine/scene/layer.h"
#include "engine/scene/menu.h"
#include "tests/support/headless_engine.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A screen layer that counts the touches its all-at-once listener gets.
struct CountingLayer : Layer {
    int began = 0, ended = 0, keys = 0;
    TouchAllAtOnceListener* listener = nullptr;
    bool init() override
    {
        listener = listenForTouches();
        listenForKeys();
        return true;
    }
    void onTouchesBegan(const std::vector<Touch*>&, Event*) override { ++began; }
    void onTouchesEnded(const std::vector<Touch*>&, Event*) override { ++ended; }
    void onKeyReleased(KeyCode, Event*) override { ++keys; }
};

struct InputTest : ::testing::Test {
    test::HeadlessEngine e{200, 200};
    Scene* scene = e.runNewScene();
    // Members are initialised in the order they are declared, and this lambda uses `scene`, which
    // in turn comes from `e`, so all three must keep this order. init() has to be called by hand
    // here because it is what registers the two listeners.
    RefPtr<CountingLayer> layer = [this] {
        RefPtr<CountingLayer> l = make<CountingLayer>();
        l->init();
        scene->addChild(l);
        return l;
    }();
    int pressed = 0;
    Menu* menu = nullptr;
    ImageButton* button = nullptr;

    // The plain pointers `menu` and `button` own nothing: they stay valid only while the layer
    // holds the menu. A second call simply overwrites them, so the old menu has to be removed
    // first.
    void addMenu()
    {
        RefPtr<Menu> m = Menu::create();
        RefPtr<ImageButton> b =
            ImageButton::create(test::solidTexture(40, 40, {255, 0, 0, 255}, "up"),
                                test::solidTexture(40, 40, {0, 255, 0, 255}, "down"), [this](Ref*) { ++pressed; });
        b->setPosition(100, 100);
        m->addItem(b);
        layer->addChild(m, 5);
        menu = m.get();
        button = b.get();
    }
};

} // namespace

// Both halves of the touch count as swallowed: the layer sees neither the press nor the release.
TEST_F(InputTest, MenuSwallowsATouchOnAnEnabledVisibleItem)
{
    addMenu();
    e.host().touchDown({100, 100});
    EXPECT_TRUE(button->isSelected());
    e.host().touchUp({100, 100});
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(button->isSelected());
    EXPECT_EQ(layer->began, 0);
    EXPECT_EQ(layer->ended, 0);
}

// The cases share one fixture, so each adds its own menu, spoils one thing about it and removes it
// again at the end.
TEST_F(InputTest, MenuPassesTouchesOnWhenItCannotTakeThem)
{
    struct Case {
        const char* name;
        std::function<void(InputTest&)> setUp;
    } cases[] = {
        {"off the item", [](InputTest&) {}},
        {"disabled item", [](InputTest& t) { t.button->setEnabled(false); }},
        {"hidden item", [](InputTest& t) { t.button->setVisible(false); }},
        {"hidden menu", [](InputTest& t) { t.menu->setVisible(false); }},
        {"hidden ancestor", [](InputTest& t) { t.layer->setVisible(false); }},
        {"disabled menu", [](InputTest& t) { t.menu->setEnabled(false); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        addMenu();
        c.setUp(*this);
        Vec2 at = std::string(c.name) == "off the item" ? Vec2(10, 10) : Vec2(100, 100);
        // `began` keeps growing from case to case, so only the difference made by this tap is
        // compared.
        int before = layer->began;
        e.host().tap(at);
        EXPECT_EQ(pressed, 0);
        // This holds for "hidden ancestor" too: hiding the layer stops its menu from taking the
        // touch, but the layer's own listener still hears it.
        EXPECT_EQ(layer->began, before + 1);
        menu->removeFromParent();
        // Only "hidden ancestor" changes the layer, which outlives the case; the other changes
        // disappear with the removed menu.
        layer->setVisible(true);
    }
}

// The button is 40 by 40 and placed at (100, 100), so (180, 180) is well outside it. Moving there
// already clears the selection, before the finger lifts.
TEST_F(InputTest, TouchEndingOffTheItemDoesNotPressIt)
{
    addMenu();
    e.host().touchDown({100, 100});
    e.host().touchMove({180, 180});
    EXPECT_FALSE(button->isSelected());
    e.host().touchUp({180, 180});
    EXPECT_EQ(pressed, 0);
}

TEST_F(InputTest, SwitchedOffListenerGetsNothing)
{
    layer->listener->setEnabled(false);
    e.host().tap({10, 10});
    EXPECT_EQ(layer->began, 0);
    // The listener stays registered while it is off, so switching it on is enough to get the next
    // tap.
    layer->listener->setEnabled(true);
    e.host().tap({10, 10});
    EXPECT_EQ(layer->began, 1);
}

// Listeners are added in a different order from the one expected, and `low` joins the scene after
// `high`, so neither registration nor insertion order could give this result. The whole subtree of
// `high` (z 10) comes before `low` (z 1).
TEST_F(InputTest, TheNodeDrawnOnTopIsAskedFirst)
{
    std::vector<std::string> order;
    auto listen = [&](Node* n, std::string name) {
        RefPtr<TouchAllAtOnceListener> l = TouchAllAtOnceListener::create();
        // `name` is captured by value because the parameter is gone by the time the tap arrives,
        // while `order` lives until the end of the test.
        l->onTouchesBegan = [&order, name](const std::vector<Touch*>&, Event*) { order.push_back(name); };
        e.runtime().dispatcher().addListener(l, n);
    };
    // A child below its parent's own picture (z < 0) is drawn before the parent, so it is asked after it.
    RefPtr<Node> low = Node::create(), high = Node::create(), highChild = Node::create(), underHigh = Node::create();
    scene->addChild(high, 10);
    scene->addChild(low, 1);
    high->addChild(highChild);
    high->addChild(underHigh, -1);
    listen(low.get(), "low");
    listen(high.get(), "high");
    listen(highChild.get(), "highChild");
    listen(underHigh.get(), "underHigh");
    e.host().tap({5, 5});
    EXPECT_EQ(order, (std::vector<std::string>{"highChild", "high", "underHigh", "low"}));
}

TEST_F(InputTest, KeysReachKeyListenersAndNotDuringATransition)
{
    e.host().keyRelease(KeyCode::Back);
    e.host().keyRelease(KeyCode::Letter);
    EXPECT_EQ(layer->keys, 2);

    RefPtr<Scene> next = Scene::create();
    e.runner().replaceScene(TransitionMoveIn::create(0.5f, next, TransitionMoveIn::Edge::Right));
    e.step();
    // The checks below mean something only while the transition is still running.
    ASSERT_NE(e.runner().transition(), nullptr);
    e.host().keyRelease(KeyCode::Back);
    e.host().tap({10, 10});
    EXPECT_EQ(layer->keys, 2);
    EXPECT_EQ(layer->began, 0);
}

TEST_F(InputTest, ListenersOfADestroyedNodeAreDropped)
{
    RefPtr<CountingLayer> other = make<CountingLayer>();
    other->init();
    // The two listeners are the touch and key listeners that init() registers.
    EXPECT_EQ(e.runtime().dispatcher().listenersFor(other.get()).size(), 2u);
    // The layer was never added to a scene, so clearing `other` drops the last reference. After
    // that `raw` is only a key for the lookup and must not be dereferenced.
    CountingLayer* raw = other.get();
    other = nullptr;
    EXPECT_TRUE(e.runtime().dispatcher().listenersFor(raw).empty());
}
