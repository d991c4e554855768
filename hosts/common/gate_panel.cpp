/*
 * Lays a question over the running scene and reports one choice through a callback. The buttons
 * and the ring share one numbering: slots 0 to 2 are the answers and slot 3 is the refusal, which
 * becomes kNotNow only on its way to the callback. Button presses and released keys both end in
 * choose(), which closes the panel before it calls back.
 */
#include "hosts/common/gate_panel.h"

#include "app/design_grid.h"
#include "engine/base/engine.h"
#include "engine/base/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/menu.h"

namespace glimmerly {

using engine::RefPtr;

namespace {

constexpr uint8_t kDimmerOpacity = 145;
constexpr engine::Color4B kInk{0x6a, 0x3d, 0x66, 255};
// In the box's own units ("gate_box.png", 460 × 420, from its bottom-left corner).
constexpr engine::Vec2 kSumAt{230, 260};
constexpr float kSumScale = 0.8f;
constexpr int kSumWidth = 540;
constexpr float kAnswersY = 170, kAnswerScale = 0.75f;
// At scale 0.75 a 156-wide pill covers 117 units, so centres 135 apart leave gaps of 18.
constexpr float kAnswersX[3] = {95, 230, 365};
constexpr engine::Vec2 kNotNowAt{230, 75};
constexpr float kNotNowScale = 0.8f;
// The answer's number on its pill, in the pill's own units (156 × 88).
constexpr engine::Vec2 kLabelAt{78, 47};
constexpr float kLabelScale = 0.75f;

} // namespace

RefPtr<GatePanel> GatePanel::create(const GateQuestion& question, const TextFont& font, Answered answered)
{
    RefPtr<GatePanel> panel = engine::make<GatePanel>();
    panel->answered_ = std::move(answered);
    panel->build(question, font);
    return panel;
}

void GatePanel::build(const GateQuestion& question, const TextFont& font)
{
    DesignGrid grid;
    grid.computeGrid();
    if (RefPtr<engine::Sprite> dimmer = engine::Sprite::create("black_screen.png")) {
        dimmer->setPosition(grid.at(384, 512));
        // Stretched separately in x and y, while the box takes one factor for both and keeps its
        // proportions.
        dimmer->setScale(grid.sx, grid.sy);
        dimmer->setOpacity(kDimmerOpacity);
        addChild(dimmer);
    }
    RefPtr<engine::Sprite> box = engine::Sprite::create("gate_box.png");
    // An empty sprite stands in for a missing picture, since everything below hangs on the box.
    if (!box) box = engine::Sprite::create();
    // Set explicitly, so the layout units hold whatever size the picture has.
    box->setContentSize({460, 420});
    box->setPosition(grid.at(384, 512));
    box->setScale(grid.sa);
    addChild(box);

    if (RefPtr<engine::Sprite> sum = font.sprite(question.text(), kInk, kSumWidth)) {
        sum->setPosition(kSumAt);
        sum->setScale(kSumScale);
        box->addChild(sum);
    }
    RefPtr<engine::Menu> menu = engine::Menu::create();
    // At the box's origin, button positions are also box positions, which lets moveRing() copy
    // them to the ring.
    menu->setPosition(0, 0);
    auto labels = question.labels();
    for (int i = 0; i < 4; ++i) {
        bool notNow = i == 3;
        const char* picture = notNow ? "not_now_button.png" : "answer_button.png";
        RefPtr<engine::ImageButton> b =
            engine::ImageButton::create(picture, picture, [this, i](engine::Ref*) { choose(i == 3 ? kNotNow : i); });
        b->setPosition(notNow ? kNotNowAt : engine::Vec2{kAnswersX[i], kAnswersY});
        b->setScale(notNow ? kNotNowScale : kAnswerScale);
        if (!notNow)
            if (RefPtr<engine::Sprite> label = font.sprite(labels[size_t(i)], kInk, kSumWidth)) {
                label->setPosition(kLabelAt);
                label->setScale(kLabelScale);
                b->addChild(label);
            }
        // Plain pointers for moveRing(); the menu is given the buttons themselves.
        buttons_[size_t(i)] = b.get();
        menu->addItem(b);
    }
    box->addChild(menu);
    RefPtr<engine::Sprite> ring = engine::Sprite::create("answer_focus.png");
    if (!ring) ring = engine::Sprite::create();
    ring_ = ring.get();
    box->addChild(ring);
    // Needs ring_ and the filled buttons_, so it comes after both.
    moveRing(3);

    // Nothing under the question hears a touch or a key while it is open.
    auto touches = engine::TouchOneByOneListener::create();
    touches->swallowTouches = true;
    touches->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    auto keys = engine::KeyListener::create();
    keys->onKeyPressed = [this](engine::KeyCode k, engine::Event* e) { key(k, false, e); };
    keys->onKeyReleased = [this](engine::KeyCode k, engine::Event* e) { key(k, true, e); };
    engine::EventDispatcher& dispatcher = engine::Engine::get().dispatcher();
    dispatcher.addListener(touches, this);
    dispatcher.addListener(keys, this);
}

void GatePanel::key(engine::KeyCode k, bool released, engine::Event* e)
{
    using engine::KeyCode;
    // Comes before any test, so presses and keys without a meaning here are stopped too.
    e->stopPropagation();
    // On the release, as the game's own keys: the press of the key that answers never reaches the
    // screen underneath either.
    if (!released) return;
    switch (k) {
    case KeyCode::Tab:
    case KeyCode::Right:
    case KeyCode::Down: moveRing((ringed_ + 1) % 4); break;
    case KeyCode::Left:
    // Adding 3 is one step back modulo 4 without going negative: 0 goes to 3, and 3 to 2.
    case KeyCode::Up: moveRing((ringed_ + 3) % 4); break;
    case KeyCode::Enter:
    case KeyCode::Space: choose(ringed()); break;
    case KeyCode::Back: choose(kNotNow); break;
    default: break;
    }
}

void GatePanel::moveRing(int button)
{
    ringed_ = button;
    engine::ImageButton* b = buttons_[size_t(button)];
    ring_->setPosition(b->position());
    ring_->setScale(b->scale());
}

void GatePanel::choose(int index)
{
    if (!answered_) return;
    Answered answered = std::move(answered_);
    // A moved-from function has no specified content, so it is cleared; a second choice then
    // returns at the check above.
    answered_ = nullptr;
    // Keeps the panel alive until this method returns, even if close() or the callback drops the
    // last other reference.
    RefPtr<GatePanel> self(this);
    close();
    answered(index);
}

} // namespace glimmerly
