#include "scenes/spa/spa.h"

#include "app/game_sound.h"
#include "app/game_state.h"
#include "app/layer_factory.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/engine.h"
#include "scenes/spa/spa_layouts.h"

using engine::ImageButton;
using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr int kMenuZ = 14;
constexpr Vec2 kOffScreen{100000, 100000};
// The grid row of the lower rim of the background's round window.
constexpr float kWindowRow = 444;
// The grid rows of the robe's lower edge at 3:4 (under the table's top) and its height.
constexpr float kRobeBottomRow = 73;
constexpr float kRobeHeight = 300;

} // namespace

RefPtr<Spa> Spa::create() { return buildLayer<Spa>(); }

RefPtr<engine::Scene> Spa::createScene() { return sceneWithLayer<Spa>(); }

Spa::Spa() : ScreenLayer(kSpaControls) {}

Spa::~Spa() = default;

Sprite* Spa::addPicture(const char* file, Vec2 position, float scale, int z, bool shown)
{
    RefPtr<Sprite> s = Sprite::create(file);
    s->setPosition(position);
    s->setScale(scale);
    s->setVisible(shown);
    addChild(s, z);
    return s.get();
}

bool Spa::init()
{
    if (!Layer::init()) return false;
    itemIndex = 0;
    computeGrid();

    background_ = addPicture("spa_bg.png", at(384, 512), 1, 0, true);
    background_->setScale(sx, sy);
    addTouchListener();

    brush_ = addPicture("doting.png", kOffScreen, sm, -1, true);
    brush_->setBlendFunc(engine::BlendFunc::erase());

    faceOffsetY = 30;
    faceLift_ = kWindowRow * (sy - sm);
    addFacePictures();
    for (int i = 0; i < spa_layout::kDetectionPointCount; ++i)
        detectionPoints_.emplace_back(addPicture("blackDetect.png", {}, sm, 11, false));

    table_ = addPicture("table.png", at(384, 77), 1, 13, true);
    table_->setScale(sx, sy);

    paintCanvas_ = engine::RenderTarget::create(int(W), int(H));
    if (paintCanvas_) {
        paintCanvas_->setPosition(W / 2, H / 2);
        paintCanvas_->sprite()->setColor({255, 255, 255, 255});
        paintCanvas_->setVisible(false);
        addChild(paintCanvas_, 11);
    }

    addMenuItem();
    addSprites();
    SoundChecking();
    scheduleCheck();
    addKeyListener();
    return true;
}

void Spa::addFacePictures()
{
    girl_ = addPicture("1.png", face(384, 588), sm, 0, true);
    dress_ = addPicture("spa-dress.png", face(395, 253), sm, 0, true);
    if (faceLift_ > 0) {
        // Lifted with her, the robe reaches down to where it ends at 3:4 on the stretched table.
        const float top = dress_->position().y + kRobeHeight * sm / 2, bottom = kRobeBottomRow * sy;
        dress_->setPosition(dress_->position().x, (top + bottom) / 2);
        dress_->setScale(sm, (top - bottom) / kRobeHeight);
    }
    eyes_ = addPicture("eyes.png", girl_->position(), sm, 12, true);
    towel_ = addPicture("towel.png", face(384, 610), sm, 12, false);
    lips_ = addPicture("lips.png", girl_->position(), sm, 0, true);
    greenOverlay_ = addPicture("face_green.png", face(384, 588), sm, 1, false);
    maskOverlay_ = addPicture("mask.png", face(384, 588), sm, 1, false);
    pinkOverlay_ = addPicture("face_pink.png", face(384, 588), sm, 1, false);
    hairOverlay_ = addPicture("hair_Shampoo.png", girl_->position(), sm, 12, true);
    pickPoint_ = addPicture("blackDetect.png", face(512, 384), sm, 11, false);
}

void Spa::addSprites()
{
    addTray();
    addBlemishes();
    addClock();
}

void Spa::addTray()
{
    for (const TrayRow& row : kTrayRows) {
        const Vec2 place = row.form == TrayForm::kGrid ? at(row.place) : tray(row.place.x, row.place.y);
        const bool shown = row.page == 0 || row.page == TrayRow::kButLast;
        Sprite* picture = addPicture(row.file, place, row.scale * sm, row.z, shown);
        trayParts_[size_t(row.part)] = picture;
        homes_[size_t(row.part)] = picture->position();
        if (row.page == 0 && row.hops) hop(row.part);
    }
    part(TrayPart::kHand)->setFlippedY(true);
}

void Spa::addBlemishes()
{
    for (Vec2 p : spa_layout::kPimples) {
        Sprite* pimple = addPicture("pimple_single.png", face(p.x, p.y), sm, 0, true);
        pimple->setTag(0);
        pimpleList_.emplace_back(pimple);
    }
    for (const spa_layout::StrayHair& h : spa_layout::kStrayHairs) {
        Sprite* hair = addPicture(h.picture, face(h.place.x, h.place.y), sm, 0, true);
        hair->setTag(0);
        hairList_.emplace_back(hair);
    }
}

void Spa::addClock()
{
    clock_ = addPicture("clock.png", at(1000, 805), sm, 11, false);
    minuteHand_ = addPicture("minute.png", at(1000, 805), sm, 11, false);
    secondHand_ = addPicture("second.png", at(1000, 805), sm, 11, false);
}

void Spa::addMenuItem()
{
    addSettingsMenu();

    auto button = [this](const char* file, void (Spa::*handler)(engine::Ref*), Vec2 place, float rotation,
                         float scale) {
        RefPtr<ImageButton> b = makeButton(file, handler);
        b->setPosition(at(place));
        b->setRotation(rotation);
        b->setScale(scale);
        return b;
    };
    RefPtr<ImageButton> prev = button("up_btn.png", &Spa::onPrevItem, {48, 90}, -90, sm);
    RefPtr<ImageButton> next = button("up_btn.png", &Spa::onNextItem, {720, 90}, 90, sm);
    RefPtr<ImageButton> back = button("back.png", &Spa::onPrevScene, {645, 910}, 0, 0.65f * sm);
    RefPtr<ImageButton> onward = button("next.png", &Spa::onNextScene, {720, 910}, 0, 0.65f * sm);
    prev->setVisible(false);

    RefPtr<engine::Menu> menu = engine::Menu::create();
    menu->setPosition(0, 0);
    for (const auto& b : {prev, next, back, onward}) menu->addItem(b);
    addChild(menu, kMenuZ);
    secondMenu_ = menu.get();
    prevPageButton_ = prev.get();
    nextPageButton_ = next.get();
    nextButton_ = onward.get();
}

void Spa::onNextScene(engine::Ref*)
{
    if (!takeWayOut()) return;
    playClick();
    nextButton_->runAction(engine::Sequence::create({engine::ScaleTo::create(0.2f, 0.6f * sm),
                                                     engine::ScaleTo::create(0.2f, 0.65f * sm),
                                                     engine::CallFunc::create([this] { Next_Wait(); })}));
}
