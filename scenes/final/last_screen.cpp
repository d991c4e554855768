/*
 * Builds the final look screen and answers its background, replay and home buttons. The init
 * method lays down the background, the girl and two menus in turn. The top menu works from the
 * start, while the photo menu is built hidden and waits for enableMenu2 once a photo is taken. The
 * photo code uses settingsMenu_ and secondMenu_ without a null check, so addMenus has to run
 * before any press can arrive. Replay and home both ask takeWayOut first, and a refused press does
 * nothing.
 */
#include "scenes/final/last_screen.h"

#include "app/dressup_girl.h"
#include "app/game_sound.h"
#include "app/game_state.h"
#include "app/layer_factory.h"
#include "app/screen_manager.h"
#include "app/shaped_picture.h"
#include "engine/base/log.h"

using engine::ImageButton;
using engine::RefPtr;
using engine::Sprite;

namespace {

// One above the photo frame's 12, so the photo menu's buttons are drawn over the frame.
constexpr int kPhotoMenuZ = 13;

} // namespace

RefPtr<LastScreen> LastScreen::create() { return buildLayer<LastScreen>(); }

RefPtr<engine::Scene> LastScreen::createScene() { return sceneWithLayer<LastScreen>(); }

LastScreen::LastScreen() : ScreenLayer(kLastScreenControls) {}

LastScreen::~LastScreen() = default;

bool LastScreen::init()
{
    if (!Layer::init()) return false;
    computeGrid();

    // Drawn stretched; the picture made for this screen's shape keeps the sun and flowers round.
    RefPtr<Sprite> bg = Sprite::create(shapedPicture("last-bg1", *this));
    bg->setPosition(at(384, 512));
    bg->setScale(sx, sy);
    addChild(bg, 0);
    background_ = bg.get();

    addTouchListener();
    // Has to agree with the "last-bg1" picture set above, because onChangeBG counts on from this
    // number.
    backgroundNumber_ = 1;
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
    // The dress-up screen's girl, without the blusher; a picture that does not exist leaves its
    // layer empty (the sprite logs it).
    DressupGirl girl = addDressupGirl(*this, GirlPlacement(*this), false);
    body_ = girl.model;
    bag_ = girl[GirlLayer::Bag];
    hat_ = girl[GirlLayer::Hat];
    // As in dress-up: no hat until one was chosen there.
    if (hat_) hat_->setVisible(hatChosen);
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
    // Replay gets no place or scale here, unlike the other two; that is left to addSettingsMenu.
    addSettingsMenu({replay, photo, change});

    struct PhotoItem {
        const char* picture;
        void (LastScreen::*handler)(engine::Ref*);
        float x;
    };
    // The x places are 125 apart, from 134 to 634, which centres the row on 384.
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
    // Hidden and disabled are separate switches, and enableMenu2 turns both back on.
    menu->setVisible(false);
    menu->setEnabled(false);
    secondMenu_ = menu.get();
}

void LastScreen::onChangeBG(engine::Ref*)
{
    playClick();
    pulse(changeBgButton_);
    // From 1 the number goes to 2; from 2 it drops to 0 and is raised to 1, so the name below is
    // made with 1 or 2.
    if (backgroundNumber_ > 1) backgroundNumber_ = 0;
    ++backgroundNumber_;
    // The picture is swapped on the same sprite: place, scale and picture rectangle stay.
    background_->setTexture(shapedPicture(engine::format("last-bg%d", backgroundNumber_), *this));
}

void LastScreen::onReplay(engine::Ref*)
{
    if (!takeWayOut()) return;
    playClick();
    // The way out is already taken here, but Next_Wait is left to the pulse's callback, so the
    // button's animation is seen before the screen changes.
    pulse(replayButton_, [this] { Next_Wait(); });
}

void LastScreen::onHomePhoto(engine::Ref*)
{
    if (!takeWayOut()) return;
    playClick();
    ScreenManager::onSplash();
}

void LastScreen::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*)
{
    noteTouch(touches, "End: X= %f  and  Y=%f");
}

void LastScreen::onTouchesMoved(const std::vector<engine::Touch*>&, engine::Event*) {}

void LastScreen::onTouchesEnded(const std::vector<engine::Touch*>&, engine::Event*) {}
