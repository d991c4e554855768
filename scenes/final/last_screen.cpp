#include "scenes/final/last_screen.h"

#include "app/game_sound.h"
#include "app/game_state.h"
#include "app/layer_factory.h"
#include "app/screen_manager.h"
#include "engine/base/log.h"

#include <cstdint>

using engine::ImageButton;
using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr int kPhotoMenuZ = 13;

// Where a look layer hangs: on the body, in its own units, or on the layer at a girl placement.
enum class Hang { Body, Layer };

// One layer of the girl, in the order the layers are made. `index` is null for the two hand
// pictures, which have no choice.
struct LookLayer {
    const char* pattern;
    const int32_t* index;
    Hang hang;
    Vec2 place;
    float scale;
    int z;
};

// The bag and the hat hang on the layer, drawn over the whole body; the hand-part (z 1) is drawn
// over every other layer of the body.
const LookLayer kLookLayers[] = {
    {"dress_%d.png", &indexDress, Hang::Body, {316, 379}, 1, 0},
    {"shoe_%d.png", &indexShoes, Hang::Body, {300, 151}, 1, 0},
    {"necklace_%d.png", &indexNecklash, Hang::Body, {298, 708}, 1, 0},
    {"shadow_%d.png", &indexEyeShadow, Hang::Body, {307, 820}, 0.34f, 0},
    {"eye_%d.png", &indexLense, Hang::Body, {306, 810}, 0.32f, 0},
    {"lash_%d.png", &indexEyeLash, Hang::Body, {306, 814}, 0.32f, 0},
    {"lip_%d.png", &indexLips, Hang::Body, {306, 776}, 0.29f, 0},
    {"bag_%d.png", &indexFlower, Hang::Layer, {283, 577}, 1, 0},
    {"hair_big_%d.png", &indexHair, Hang::Body, {305, 795}, 1, 0},
    {"earring_%d.png", &indexEaring, Hang::Body, {306, 770}, 0.31f, 0},
    {"hat_%d.png", &indexHat, Hang::Layer, {391, 915}, 1, 0},
    {"hand-part.png", nullptr, Hang::Body, {162, 734}, 1, 1},
    {"hand.png", nullptr, Hang::Body, {385, 570}, 1, 0},
};

} // namespace

RefPtr<LastScreen> LastScreen::create() { return buildLayer<LastScreen>(); }

RefPtr<engine::Scene> LastScreen::createScene() { return sceneWithLayer<LastScreen>(); }

LastScreen::LastScreen() : ScreenLayer(kLastScreenControls) {}

LastScreen::~LastScreen() = default;

bool LastScreen::init()
{
    if (!Layer::init()) return false;
    computeGrid();

    RefPtr<Sprite> bg = Sprite::create("last-bg1.png");
    bg->setPosition(at(384, 512));
    bg->setScale(sx, sy);
    addChild(bg, 0);
    background_ = bg.get();

    addTouchListener();
    backgroundNumber_ = 1;
    // On a screen taller than the grid the girl keeps her proportions and rises by the slack.
    lift_ = 384 * (sy - sm);
    addGirl();
    addMenus();
    SoundChecking();
    scheduleCheck();
    scheduleIntertial(1.0f);
    addKeyListener();
    return true;
}

void LastScreen::addGirl()
{
    auto girlPlace = [this](Vec2 p) { return Vec2{p.x * sx, p.y * sm + lift_}; };
    RefPtr<Sprite> body = Sprite::create("dress_model_1.png");
    body->setPosition(girlPlace({384, 512}));
    body->setScale(sm);
    addChild(body, 0);
    body_ = body.get();

    for (const LookLayer& l : kLookLayers) {
        // A picture that does not exist leaves its layer empty (the sprite logs it).
        std::string file = l.index ? engine::format(l.pattern, int(*l.index)) : std::string(l.pattern);
        RefPtr<Sprite> s = Sprite::create(file);
        if (l.hang == Hang::Body) {
            s->setPosition(l.place);
            s->setScale(l.scale);
            body_->addChild(s, l.z);
            continue;
        }
        s->setPosition(girlPlace(l.place));
        s->setScale(l.scale * sm);
        addChild(s, l.z);
        (l.index == &indexFlower ? bag_ : hat_) = s.get();
    }
}

void LastScreen::addMenus()
{
    float topScale = kLastScreenControls.buttonScale * sm;
    RefPtr<ImageButton> replay = makeButton("replay.png", &LastScreen::onReplay);
    RefPtr<ImageButton> photo = makeButton("bt_photos.png", &LastScreen::onSaveToGallery);
    RefPtr<ImageButton> change = makeButton("bg_change.png", &LastScreen::onChangeBG);
    photo->setPosition(at(700, 890));
    photo->setScale(topScale);
    change->setPosition(at(700, 800));
    change->setScale(topScale);
    replayButton_ = replay.get();
    photoButton_ = photo.get();
    changeBgButton_ = change.get();
    addSettingsMenu({replay, photo, change});

    struct PhotoItem {
        const char* picture;
        void (LastScreen::*handler)(engine::Ref*);
        float x;
    };
    const PhotoItem items[] = {{"bt_home.png", &LastScreen::onHomePhoto, 134},
                               {"bt_fb.png", &LastScreen::onFacebook, 259},
                               {"bt_twitter.png", &LastScreen::onTwitter, 384},
                               {"bt_email.png", &LastScreen::onMail, 509},
                               {"bt_photos.png", &LastScreen::onSavePhoto, 634}};
    RefPtr<engine::Menu> menu = engine::Menu::create();
    menu->setPosition(0, 0);
    for (const PhotoItem& item : items) {
        RefPtr<ImageButton> b = makeButton(item.picture, item.handler);
        b->setPosition(at(item.x, 75));
        b->setScale(sm);
        menu->addItem(b);
    }
    addChild(menu, kPhotoMenuZ);
    menu->setVisible(false);
    menu->setEnabled(false);
    secondMenu_ = menu.get();
}

void LastScreen::onChangeBG(engine::Ref*)
{
    playClick();
    pulse(changeBgButton_);
    if (backgroundNumber_ > 1) backgroundNumber_ = 0;
    ++backgroundNumber_;
    // The picture is swapped on the same sprite: place, scale and picture rectangle stay.
    background_->setTexture(engine::format("last-bg%d.png", backgroundNumber_));
}

void LastScreen::onReplay(engine::Ref*)
{
    playClick();
    // One press leaves: a second during the pulse would build the title screen twice.
    replayButton_->setEnabled(false);
    pulse(replayButton_, [this] { Next_Wait(); });
}

void LastScreen::onHomePhoto(engine::Ref*)
{
    playClick();
    ScreenManager::onSplash();
}

void LastScreen::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*)
{
    noteTouch(touches, "End: X= %f  and  Y=%f");
}

void LastScreen::onTouchesMoved(const std::vector<engine::Touch*>&, engine::Event*) {}

void LastScreen::onTouchesEnded(const std::vector<engine::Touch*>&, engine::Event*) {}
